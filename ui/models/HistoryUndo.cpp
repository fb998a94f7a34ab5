/*
 * Wraps two functions as one undo command and marks, through the command's id, whether it touches
 * entries; ChangesNoEntry later reads that mark back from the plain QUndoCommand.
 */
#include "ui/models/HistoryUndo.h"

namespace {

// The id of the commands that change no entry; they are never merged (QUndoCommand::mergeWith).
constexpr int kViewOnlyCommand = 1;

class TListCommand : public QUndoCommand {
 public:
  TListCommand(const QString& text, std::function<void()> redo, std::function<void()> undo, int id)
      : QUndoCommand(text), redo_(std::move(redo)), undo_(std::move(undo)), id_(id) {}
  // QUndoStack::push calls this at once, so pushing a command also carries out the change for the
  // first time.
  void redo() override { redo_(); }
  void undo() override { undo_(); }
  int id() const override { return id_; }

 private:
  std::function<void()> redo_, undo_;
  int id_;
};

}  // namespace

QUndoCommand* ListCommand(const QString& text, std::function<void()> redo, std::function<void()> undo,
                          TCommandReach reach) {
  return new TListCommand(text, std::move(redo), std::move(undo),
                          reach == TCommandReach::ViewsOnly ? kViewOnlyCommand : -1);
}

bool ChangesNoEntry(const QUndoCommand& command) { return command.id() == kViewOnlyCommand; }
