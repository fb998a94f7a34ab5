/*
 * Builds the text of write logs and keeps their files in one folder. Begin opens a new file and
 * writes the head, Line appends to it, and End closes it and prunes the folder. The one QFile
 * carries the state between the calls: while it is not open, Line and End do nothing, so a failed
 * Begin needs no special care from the caller.
 */
#include "ui/files/WriteLogKeeper.h"

#include <QDir>

QString WriteLogHeadText(const TWriteLogHead& head) {
  QString text = QStringLiteral("Tarvelo " TARVELO_VERSION_TEXT ": a write to the car\n");
  text +=
      QStringLiteral("Started: ") + head.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t")) + QLatin1Char('\n');
  text += QStringLiteral("Gateway: ") + head.gateway + QLatin1Char('\n');
  if (!head.vin.isEmpty()) text += QStringLiteral("VIN: ") + head.vin + QLatin1Char('\n');
  text += QStringLiteral("List: ") + (head.listFile.isEmpty() ? QStringLiteral("(no file)") : head.listFile) +
          QStringLiteral(", %1 %2")
              .arg(head.entries)
              .arg(head.entries == 1 ? QStringLiteral("entry") : QStringLiteral("entries")) +
          QLatin1Char('\n');
  text += QStringLiteral("Erase old service data: ") + (head.erase ? QStringLiteral("yes") : QStringLiteral("no")) +
          QStringLiteral("\n\n");
  return text;
}

QString WriteLogLineText(const QTime& at, const TMessageLine& line) {
  const QString text = QString::fromStdString(EnglishText(line));
  const QString time = at.toString(QStringLiteral("HH:mm:ss.zzz"));
  return text.isEmpty() ? time + QLatin1Char('\n') : time + QStringLiteral("  ") + text + QLatin1Char('\n');
}

QString WriteLogFileName(const QDateTime& started) {
  return QStringLiteral("write-") + started.toString(QStringLiteral("yyyy-MM-dd-HHmmss-zzz")) + QStringLiteral(".txt");
}

bool TWriteLogKeeper::Begin(const TWriteLogHead& head) {
  // Closes a log left open by an earlier Begin, because a QFile must not be renamed while it is
  // open.
  End();
  problem_.clear();
  const QDir folder(folder_);
  if (!folder.mkpath(QStringLiteral("."))) {
    problem_ = QStringLiteral("the folder cannot be made");
    return false;
  }
  file_.setFileName(folder.absoluteFilePath(WriteLogFileName(head.started)));
  // A name of its own even when two writes begin within the same millisecond.
  for (int n = 2; file_.exists(); ++n) {
    // Each round starts again from the plain name, so suffixes do not pile up: "-2.txt", then
    // "-3.txt".
    file_.setFileName(folder.absoluteFilePath(
        WriteLogFileName(head.started).replace(QStringLiteral(".txt"), QStringLiteral("-%1.txt").arg(n))));
  }
  // NewOnly makes the open fail, rather than empty a log, if a file of that name appeared after
  // the check above.
  if (!file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Text)) {
    problem_ = file_.errorString();
    return false;
  }
  file_.write(WriteLogHeadText(head).toUtf8());
  file_.flush();
  return true;
}

void TWriteLogKeeper::Line(const TMessageLine& line, const QTime& said) {
  if (!file_.isOpen()) return;
  file_.write(WriteLogLineText(said, line).toUtf8());
  file_.flush();
}

void TWriteLogKeeper::End() {
  if (!file_.isOpen()) return;
  file_.close();
  Prune();
}

void TWriteLogKeeper::Prune() const {
  QDir folder(folder_);
  // The names hold year to millisecond in fixed widths, so reversed name order puts the newest
  // first. With 103 logs, indexes 100 to 102 are removed.
  const QStringList logs = folder.entryList({QStringLiteral("write-*.txt")}, QDir::Files, QDir::Name | QDir::Reversed);
  for (qsizetype i = kKeptWriteLogs; i < logs.size(); ++i) folder.remove(logs[i]);
}
