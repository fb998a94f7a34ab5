#pragma once
// The program's message boxes: the default error report, a message, and its questions. Each is
// captioned with the application title, opens over the window the user works in (the active one),
// and gives that window the keyboard back when it closes, on the control that had it.

#include <QString>

// The default error report: a modal message box with the error icon and one "OK", captioned with
// the application title, showing the text with a full stop appended when its last character sorts
// above ".".
void ShowErrorReport(const QString& text);

// A message for the user: a modal message box without icon and with one "OK", captioned with the
// application title.
void ShowMessage(const QString& text);

// A question for the user: a modal message box with the question icon, "Yes" and "No", captioned
// with the application title. True when the answer is "Yes". Enter gives the default: "No" where
// "Yes" would do something to the car or the files, "Yes" where "No" would throw work away.
enum class TDefaultAnswer { No, Yes };
bool AskYesNo(const QString& question, TDefaultAnswer defaultAnswer = TDefaultAnswer::No);

// The question before unsaved changes would be lost: "Save", "Discard" and "Cancel" (the platform's
// own buttons and keys; "Save" the default, Escape "Cancel"), captioned with the application title.
enum class TSaveAnswer { Save, Discard, Cancel };
TSaveAnswer AskSaveChanges(const QString& question);

// The question about unsaved changes that a program left behind when it ended: "Yes" shows them
// (the default: Enter by habit deletes nothing), "Delete them" deletes them (the only answer that
// does), "Decide later" keeps them for the next start, as Escape and the close button do.
enum class TLeftChangesAnswer { Show, Delete, Later };
TLeftChangesAnswer AskAboutLeftChanges(const QString& question);
