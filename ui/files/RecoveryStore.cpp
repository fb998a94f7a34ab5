#include "ui/files/RecoveryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <span>

#include "exchange/FileTypes.h"
#include "history/FileIo.h"
#include "history/RecoveryFile.h"
#include "history/TarveloError.h"
#include "ui/models/FileState.h"
#include "ui/models/HistoryDocument.h"
#include "ui/texts/MessageText.h"
#include "ui/platform/MessageBoxes.h"

namespace {

// The list is kept this long after the first change that is not yet kept: changes that come in a
// burst (a few deletes) are written once.
constexpr int kKeepDelayMs = 1000;
const QString kRecoverySuffix = QStringLiteral(".recovery");
const QString kLockSuffix = QStringLiteral(".lock");
const QString kBrokenSuffix = QStringLiteral(".broken");

QString Tr(const char* source) { return QCoreApplication::translate("Recovery", source); }

std::string FileSystemName(const QString& path) { return QFile::encodeName(path).toStdString(); }

// When a list was kept, in local time and in the form the list gives its dates: "11.12.2026 10:44".
QString KeptAtText(const std::string& savedAt) {
  const QDateTime at = QDateTime::fromString(QString::fromStdString(savedAt), Qt::ISODate);
  if (!at.isValid()) return QString::fromStdString(savedAt);
  return at.toLocalTime().toString(QStringLiteral("d.M.yyyy HH:mm"));
}

// A name beside path that no file has yet: path + ".broken", or with a number.
QString FreeBrokenName(const QString& path) {
  QString name = path + kBrokenSuffix;
  for (int n = 2; QFileInfo::exists(name); ++n) name = path + QStringLiteral(".%1").arg(n) + kBrokenSuffix;
  return name;
}

// The list's file by its name, as the title shows it.
QString ListFileName(const TRecovery& left) {
  return left.file.empty() ? Tr(QT_TRANSLATE_NOOP("Recovery", "a list of no file"))
                           : QFileInfo(QString::fromStdString(left.file)).fileName();
}

// The offer of a left list: which file, when it was kept, how many entries, whether the file
// changed since, and what each answer does.
QString LeftChangesQuestion(const TRecovery& left, const QString& listFile) {
  const int count = static_cast<int>(left.entries.size());
  QString question =
      count == 1 ? Tr(QT_TRANSLATE_NOOP("Recovery",
                                        "Tarvelo ended without saving the changes to %1. They were kept at %2: a "
                                        "list of 1 entry."))
                       .arg(listFile, KeptAtText(left.savedAt))
                 : Tr(QT_TRANSLATE_NOOP("Recovery",
                                        "Tarvelo ended without saving the changes to %1. They were kept at %2: a "
                                        "list of %3 entries."))
                       .arg(listFile, KeptAtText(left.savedAt), QString::number(count));
  // The file was written by something else after the changes were kept (or their program last
  // read it): the changes are older than it.
  const QString path = QString::fromStdString(left.file);
  const QString now = FileStateOf(path);
  if (!left.fileState.empty() && !now.isEmpty() && now != QString::fromStdString(left.fileState)) {
    question += Tr(QT_TRANSLATE_NOOP("Recovery",
                                     "\n\nThe file has changed since then: it was written on %1. Saving these "
                                     "changes into it will ask before it replaces the newer file."))
                    .arg(FileStateTime(now).toLocalTime().toString(QStringLiteral("d.M.yyyy HH:mm")));
  }
  return question + Tr(QT_TRANSLATE_NOOP("Recovery",
                                         "\n\nShow them as the unsaved changes of that file? \"Decide later\" (or "
                                         "Escape) keeps them for the next start; only \"Delete them\" deletes them."));
}

}  // namespace

TRecoveryStore::TRecoveryStore(THistoryDocument& document, QString folder, QObject* parent)
    : QObject(parent), document_(document), folder_(std::move(folder)) {
  // Unique among the programs of this folder: the time to the millisecond and the process.
  id_ = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + QLatin1Char('-') +
        QString::number(QCoreApplication::applicationPid());
  QDir().mkpath(folder_);
  lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(id_ + kLockSuffix));
  // Held for the whole run: only a program that is gone leaves a lock another one may take.
  lock_->setStaleLockTime(0);
  lock_->tryLock(0);

  keepTimer_ = new QTimer(this);
  keepTimer_->setObjectName(QStringLiteral("RecoveryKeep"));
  keepTimer_->setSingleShot(true);
  keepTimer_->setInterval(kKeepDelayMs);
  connect(keepTimer_, &QTimer::timeout, this, &TRecoveryStore::KeepNow);
  connect(&document_, &THistoryDocument::EntriesChanged, this, &TRecoveryStore::ScheduleKeep);
  connect(&document_, &THistoryDocument::ModifiedChanged, this, &TRecoveryStore::ScheduleKeep);
  connect(&document_, &THistoryDocument::FileChanged, this, &TRecoveryStore::ScheduleKeep);
}

TRecoveryStore::~TRecoveryStore() {
  Forget();
  lock_->unlock();
}

QString TRecoveryStore::RecoveryPath() const { return QDir(folder_).filePath(id_ + kRecoverySuffix); }

void TRecoveryStore::ScheduleKeep() {
  if (!document_.Modified()) {
    Forget();
    return;
  }
  // Not restarted by later changes: the list is kept at most this long after any change.
  if (!keepTimer_->isActive()) keepTimer_->start();
}

void TRecoveryStore::KeepNow() {
  keepTimer_->stop();
  if (!document_.Modified()) {
    Forget();
    return;
  }
  TRecovery recovery;
  recovery.file = document_.FilePath().toStdString();
  // The form of the list's file, as "Save" writes it back (exchange/FileTypes.h names it).
  if (const std::optional<TFileForm> form = document_.FileForm()) recovery.form = FormRecord(*form);
  recovery.savedAt = QDateTime::currentDateTime()
                         .toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc())
                         .toString(Qt::ISODate)
                         .toStdString();
  recovery.entries = document_.Entries();
  recovery.fileState = document_.FileState().toStdString();
  try {
    WriteFileAtomically(FileSystemName(RecoveryPath()), RecoveryFileBytes(recovery));
  } catch (const ETarveloError& e) {
    // The data folder refuses the file (full, read-only): the list itself is untouched, and the
    // next change tries again.
    qWarning("Tarvelo: the unsaved changes could not be kept: %s", e.what());
  }
}

void TRecoveryStore::Forget() {
  keepTimer_->stop();
  QFile::remove(RecoveryPath());
}

void TRecoveryStore::OfferLeftChanges() {
  const QDir folder(folder_);
  const QFileInfoList files = folder.entryInfoList({QStringLiteral("*") + kRecoverySuffix}, QDir::Files, QDir::Time);
  for (const QFileInfo& file : files) {
    const QString base = file.fileName().chopped(kRecoverySuffix.size());
    if (base == id_) continue;
    // Its program still runs (or another program is offering it right now): not ours to take.
    QLockFile lock(folder.filePath(base + kLockSuffix));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) continue;

    TRecoveryRead read;
    try {
      const TBuffer bytes = ReadWholeFile(FileSystemName(file.filePath()));
      read = ReadRecoveryFile(bytes);
    } catch (const ETarveloError&) {
      read = {std::nullopt, TMessageId::RecoveryNotRecovery};
    }
    if (!read.recovery) {
      const QString brokenName = FreeBrokenName(file.filePath());
      QFile::rename(file.filePath(), brokenName);
      ShowErrorReport(Tr(QT_TRANSLATE_NOOP("Recovery",
                                           "The unsaved changes kept in %1 cannot be read: %2. The file was "
                                           "set aside as %3"))
                          .arg(QDir::toNativeSeparators(file.filePath()), MessageText(TMessage{read.problem, {}}),
                               QDir::toNativeSeparators(brokenName)));
      continue;
    }
    const TRecovery& left = *read.recovery;
    const QString listFile = left.file.empty() ? Tr(QT_TRANSLATE_NOOP("Recovery", "a list of no file"))
                                               : QDir::toNativeSeparators(QString::fromStdString(left.file));
    switch (AskAboutLeftChanges(LeftChangesQuestion(left, listFile))) {
      case TLeftChangesAnswer::Delete:
        QFile::remove(file.filePath());
        continue;
      case TLeftChangesAnswer::Later:
        // Kept where it is, and offered again at the next start; the status bar says where (last,
        // as a long path may not show whole).
        emit Reported(Tr(QT_TRANSLATE_NOOP("Recovery",
                                           "Changes to %1 not recovered yet (offered again at the next start); kept "
                                           "in %2"))
                          .arg(ListFileName(left), QDir::toNativeSeparators(file.filePath())));
        continue;
      case TLeftChangesAnswer::Show:
        break;
    }
    document_.Restore(left.entries, QString::fromStdString(left.file), FormOfRecord(left.form),
                      QString::fromStdString(left.fileState));
    // Kept as this program's own before the other file goes: nothing is ever held nowhere.
    KeepNow();
    QFile::remove(file.filePath());
    emit Reported(Tr(QT_TRANSLATE_NOOP("Recovery", "Recovered: the unsaved changes to %1 of %2"))
                      .arg(listFile, KeptAtText(left.savedAt)));
    return;
  }
}
