/*
 * Builds undo commands as pairs of closures over the history model. The factories change no entry
 * themselves: QUndoStack::push runs redo at once, and later undo and redo calls replay the pair.
 * Rows are kept as plain numbers, so they fit only while the commands run in stack order. The
 * closures hold the model by reference, so it must outlive them.
 */
#include "ui/HistoryUndo.h"

#include <QCoreApplication>

#include "ui/HistoryModel.h"

namespace {

// The id of the commands that change no entry; they are never merged (QUndoCommand::mergeWith).
constexpr int kViewOnlyCommand = 1;

// A command made of its two directions.
class TListCommand : public QUndoCommand {
 public:
  TListCommand(const QString& text, std::function<void()> redo, std::function<void()> undo, int id = -1)
      : QUndoCommand(text), redo_(std::move(redo)), undo_(std::move(undo)), id_(id) {}
  void redo() override { redo_(); }
  void undo() override { undo_(); }
  int id() const override { return id_; }

 private:
  std::function<void()> redo_, undo_;
  int id_;
};

}  // namespace

QUndoCommand* AddEntryCommand(THistoryModel& history, TBuffer entry) {
  return new TListCommand(
      QCoreApplication::translate("TFMain", "Add"), [&history, entry] { history.InsertAtFront(entry); }, [&history] { history.Remove(0); });
}

QUndoCommand* EditEntryCommand(THistoryModel& history, int row, TBuffer edited) {
  // Decided once, when the command is built. With 3 entries and row 3, redo inserts at 3 and undo
  // removes Count() - 1, again 3.
  if (row < 0 || row >= history.Count()) {
    return new TListCommand(
        QCoreApplication::translate("TFMain", "Edit"), [&history, edited] { history.InsertAt(history.Count(), edited); },
        [&history] { history.Remove(history.Count() - 1); });
  }
  TBuffer before = history.Entry(row);
  // The index is asked for on each run, as one kept here could go stale when rows change.
  return new TListCommand(
      QCoreApplication::translate("TFMain", "Edit"), [&history, row, edited] { history.Replace(history.index(row), edited); },
      [&history, row, before] { history.Replace(history.index(row), before); });
}

QUndoCommand* DeleteEntryCommand(THistoryModel& history, int row) {
  // Taken before redo removes the row, so that undo can put the same bytes back there.
  TBuffer deleted = history.Entry(row);
  return new TListCommand(
      QCoreApplication::translate("TFMain", "Delete"), [&history, row] { history.Remove(row); },
      [&history, row, deleted] { history.InsertAt(row, deleted); });
}

QUndoCommand* ClearListCommand(std::function<void()> clear, std::function<void()> show) {
  return new TListCommand(QCoreApplication::translate("TFMain", "Clear"), std::move(clear), std::move(show),
                          kViewOnlyCommand);
}

bool ChangesNoEntry(const QUndoCommand& command) { return command.id() == kViewOnlyCommand; }
