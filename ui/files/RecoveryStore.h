#pragma once
// Unsaved changes kept through a crash. While the list differs from its file, the list is written
// to a recovery file of this program's own in the user's data folder (its folder "recovery"),
// within about a second of each change and atomically; saved, discarded, undone back to the file
// or ended normally, the file goes. Each running program holds a lock beside its recovery file,
// so another program never takes it; a recovery file whose program is gone (killed, crashed, the
// power lost) is offered at the next start.

#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

class THistoryDocument;

class TRecoveryStore : public QObject {
  Q_OBJECT
 public:
  // Keeps document's unsaved changes in folder. Takes this program's lock at once.
  TRecoveryStore(THistoryDocument& document, QString folder, QObject* parent = nullptr);
  // A normal end: the recovery file goes with the program.
  ~TRecoveryStore() override;

  // Offers the unsaved changes of programs that ended without saving or discarding them, newest
  // first: "Yes" shows them as the unsaved changes of their file (and ends the offers), "Delete
  // them" removes them, "Decide later" (Escape, the close button) leaves them for the next start.
  // The offer says when the list's file changed since. A file that cannot be read is reported and
  // set aside (renamed to end in ".broken"), never taken. Files of programs still running are
  // left alone.
  void OfferLeftChanges();

  // Writes the recovery file now, when the list has unsaved changes (the timer's work).
  void KeepNow();
  // The list holds nothing unsaved any more: the recovery file goes.
  void Forget();

  QString RecoveryPath() const;  // this program's recovery file

 signals:
  // What the status bar says after an offer: the changes taken back into the list, or where they
  // stay kept for later.
  void Reported(const QString& status);

 private:
  void ScheduleKeep();

  THistoryDocument& document_;
  QString folder_;
  QString id_;  // this program's name for its files
  std::unique_ptr<QLockFile> lock_;
  QTimer* keepTimer_ = nullptr;
};
