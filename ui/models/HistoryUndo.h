#pragma once
// The commands that "Undo" (Ctrl+Z) takes back and "Redo" (Ctrl+Y) makes again: each made of its
// two directions. The history document builds them for its changes (an entry added, edited or
// deleted, the lists cleared from the screen); each keeps the bytes it needs, so an undone edit
// gives the entry back byte for byte.

#include <QUndoCommand>
#include <functional>

// What a command does to the list: changes an entry, or only the views ("Clear").
enum class TCommandReach { Entries, ViewsOnly };

QUndoCommand* ListCommand(const QString& text, std::function<void()> redo, std::function<void()> undo,
                          TCommandReach reach = TCommandReach::Entries);

// Whether a command changes no entry ("Clear"): a list whose stack moved only over such commands
// still holds what its file holds.
bool ChangesNoEntry(const QUndoCommand& command);
