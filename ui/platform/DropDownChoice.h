#pragma once
// A drop-down list's choice where a screen reader hears it. Orca reads a drop-down list by its
// label and role, and takes its choice from the selection of its items, which Qt's accessibility
// bridge on Linux does not offer: the choice was never said, neither on Tab nor when Up or Down
// changed it. So the description carries the choice shown (the cue text while there is none), then
// what the list is for (purpose, may be empty): Orca reads it as the list gets the keyboard. A
// change of the choice while the list has the keyboard is said through the window's announcer
// (Qt tells a change of a description with the object in place of the new text, which Orca cannot
// read).

class QComboBox;
class QString;
class TAnnouncer;

void SayChoices(QComboBox* box, const QString& purpose, TAnnouncer* announcer);
