#pragma once
// THistoryDocument: the history the user works on, with everything that says what it is worth
// keeping. It owns the list (as the model the windows share) and the undo stack of its changes,
// and knows the file the list came from (and in which form, to save it back there) and whether the
// list differs from that file. Every change of the user goes through its undo stack, so the stack's
// clean state is the file's state; "Clear" only empties the views and changes nothing worth saving.

#include <QObject>
#include <QPersistentModelIndex>
#include <QString>
#include <optional>

#include "exchange/FileTypes.h"
#include "history/HistoryList.h"
#include "ui/models/HistoryModel.h"

class QUndoStack;

class THistoryDocument : public QObject {
  Q_OBJECT
 public:
  explicit THistoryDocument(QObject* parent = nullptr);
  ~THistoryDocument() override;

  THistoryModel& Model() { return model_; }
  const THistoryModel& Model() const { return model_; }
  const THistoryList& Entries() const { return model_.SHRecord(); }
  QUndoStack& UndoStack() { return *undo_; }

  // The file the list came from, or was last saved as (native separators); empty for a list of no
  // file. Its form says how "Save" writes it back; without one, "Save" asks for a file.
  const QString& FilePath() const { return path_; }
  const std::optional<TFileForm>& FileForm() const { return form_; }
  // How the list's file stood on disk when the list last read or wrote it (ui/models/FileState);
  // empty when not known.
  const QString& FileState() const { return fileState_; }
  // Something else wrote the list's file since the list read or wrote it: a save would replace
  // what that wrote. False when not known, and for a file that is gone.
  bool FileChangedOnDisk() const;
  // The file's name as the title shows it, or "Untitled" for a list of no file.
  QString DisplayName() const;
  // The list differs from its file (or, without one, holds a change of the user).
  bool Modified() const;

  // "Clear" emptied the views while the list still holds entries: a save or a write then takes
  // entries that are not shown.
  bool ViewsCleared() const { return viewsCleared_; }

  // The user's changes, each undoable. An edited entry that is no longer in the list (deleted
  // meanwhile, or another file opened) is added at the end rather than replacing another one.
  // A change shows the views again after "Clear"; undoing it clears them again, as they were.
  void Add(TBuffer entry);
  void Edit(const QPersistentModelIndex& entry, TBuffer edited);
  void Delete(int row);
  void ClearViews();

  // A file's entries in place of the list: nothing to undo, nothing unsaved.
  void Load(THistoryList entries, const QString& path, std::optional<TFileForm> form);
  // Entries kept from a session that ended without saving them: the list of that file, unsaved;
  // fileState: how that file stood when that session last read or wrote it.
  void Restore(THistoryList entries, const QString& path, std::optional<TFileForm> form, const QString& fileState);
  // The list is now what the file at path holds, in that form.
  void MarkSaved(const QString& path, std::optional<TFileForm> form);

 signals:
  // The title's parts: the file, or whether the list differs from it.
  void FileChanged();
  void ModifiedChanged(bool modified);
  // The entries changed (a change, its undo, a file loaded or restored).
  void EntriesChanged();
  void ViewsClearedChanged(bool cleared);

 private:
  void SetViewsCleared(bool cleared);
  void UpdateModified();

  THistoryModel model_;
  QUndoStack* undo_ = nullptr;
  QString path_;
  std::optional<TFileForm> form_;
  QString fileState_;
  bool unsavedWithoutUndo_ = false;  // restored: the list differs from its file, with nothing to undo
  bool modified_ = false;
  bool viewsCleared_ = false;
};
