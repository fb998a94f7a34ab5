#include "ui/models/HistoryDocument.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUndoStack>
#include <algorithm>
#include <memory>

#include "ui/models/FileState.h"
#include "ui/models/HistoryUndo.h"

THistoryDocument::THistoryDocument(QObject* parent) : QObject(parent), undo_(new QUndoStack(this)) {
  // Any change of the entries shows the whole list again (the views' full rebuild), so the views
  // are no longer cleared.
  const auto entriesChanged = [this] {
    SetViewsCleared(false);
    emit EntriesChanged();
  };
  connect(&model_, &QAbstractItemModel::modelReset, this, entriesChanged);
  connect(&model_, &QAbstractItemModel::rowsInserted, this, entriesChanged);
  connect(&model_, &QAbstractItemModel::rowsRemoved, this, entriesChanged);
  connect(&model_, &QAbstractItemModel::dataChanged, this, entriesChanged);
  connect(undo_, &QUndoStack::indexChanged, this, &THistoryDocument::UpdateModified);
  connect(undo_, &QUndoStack::cleanChanged, this, &THistoryDocument::UpdateModified);
}

THistoryDocument::~THistoryDocument() {
  // The commands refer to the model: they go first.
  delete undo_;
  undo_ = nullptr;
}

QString THistoryDocument::DisplayName() const {
  if (path_.isEmpty()) return QCoreApplication::translate("TFMain", "Untitled");
  return QFileInfo(path_).fileName();
}

bool THistoryDocument::FileChangedOnDisk() const {
  if (fileState_.isEmpty()) return false;
  const QString now = FileStateOf(path_);
  return !now.isEmpty() && now != fileState_;
}

bool THistoryDocument::Modified() const {
  if (unsavedWithoutUndo_) return true;
  const int clean = undo_->cleanIndex();
  if (clean < 0) return true;  // the state of the file was undone past, or never reached again
  const int from = std::min(clean, undo_->index());
  const int to = std::max(clean, undo_->index());
  for (int i = from; i < to; ++i) {
    if (!ChangesNoEntry(*undo_->command(i))) return true;
  }
  return false;
}

void THistoryDocument::UpdateModified() {
  const bool modified = Modified();
  if (modified == modified_) return;
  modified_ = modified;
  emit ModifiedChanged(modified);
}

void THistoryDocument::SetViewsCleared(bool cleared) {
  // Cleared views of an empty list hide nothing.
  cleared = cleared && model_.Count() > 0;
  if (cleared == viewsCleared_) return;
  viewsCleared_ = cleared;
  emit ViewsClearedChanged(cleared);
}

namespace {

// The commands' names, as "Undo" and "Redo" show them ("Undo Delete").
QString CommandName(const char* name) { return QCoreApplication::translate("TFMain", name); }

}  // namespace

void THistoryDocument::Add(TBuffer entry) {
  const bool cleared = viewsCleared_;
  undo_->push(ListCommand(
      CommandName(QT_TRANSLATE_NOOP("TFMain", "Add")), [this, entry] { model_.InsertAtFront(entry); },
      [this, cleared] {
        model_.Remove(0);
        SetViewsCleared(cleared);
      }));
}

void THistoryDocument::Edit(const QPersistentModelIndex& entry, TBuffer edited) {
  // The row the edit came from, or none when the entry went meanwhile (or another file came):
  // the list's rule puts the edit at the end then, and undoing it takes it away again.
  const int row = entry.isValid() && entry.model() == &model_ ? entry.row() : -1;
  std::optional<TBuffer> before;
  if (row >= 0) before = model_.Entry(row);
  auto placed = std::make_shared<int>(row);
  const bool cleared = viewsCleared_;
  undo_->push(ListCommand(
      CommandName(QT_TRANSLATE_NOOP("TFMain", "Edit")),
      [this, row, edited, placed] { *placed = model_.Replace(row, edited); },
      [this, before, placed, cleared] {
        if (before) {
          model_.Replace(*placed, *before);
        } else {
          model_.Remove(*placed);
        }
        SetViewsCleared(cleared);
      }));
}

void THistoryDocument::Delete(int row) {
  if (row < 0 || row >= model_.Count()) return;
  TBuffer deleted = model_.Entry(row);
  const bool cleared = viewsCleared_;
  undo_->push(ListCommand(
      CommandName(QT_TRANSLATE_NOOP("TFMain", "Delete")), [this, row] { model_.Remove(row); },
      [this, row, deleted, cleared] {
        model_.InsertAt(row, deleted);
        SetViewsCleared(cleared);
      }));
}

void THistoryDocument::ClearViews() {
  undo_->push(ListCommand(
      CommandName(QT_TRANSLATE_NOOP("TFMain", "Clear")), [this] { SetViewsCleared(true); },
      [this] { SetViewsCleared(false); }, TCommandReach::ViewsOnly));
}

void THistoryDocument::Load(THistoryList entries, const QString& path, std::optional<TFileForm> form) {
  // What was done to the list before is not undone into another file's list.
  undo_->clear();
  model_.ReplaceAll(std::move(entries));
  unsavedWithoutUndo_ = false;
  MarkSaved(path, std::move(form));
}

void THistoryDocument::Restore(THistoryList entries, const QString& path, std::optional<TFileForm> form,
                               const QString& fileState) {
  undo_->clear();
  model_.ReplaceAll(std::move(entries));
  path_ = path;
  form_ = std::move(form);
  fileState_ = fileState;
  unsavedWithoutUndo_ = true;
  emit FileChanged();
  UpdateModified();
}

void THistoryDocument::MarkSaved(const QString& path, std::optional<TFileForm> form) {
  path_ = path;
  form_ = std::move(form);
  fileState_ = FileStateOf(path);
  unsavedWithoutUndo_ = false;
  undo_->setClean();
  emit FileChanged();
  UpdateModified();
}
