/*
 * Puts the end of a write into one sentence: the counts on success, otherwise the joined error
 * lines from its log.
 */
#include "ui/texts/WriteOutcomeText.h"

#include <QCoreApplication>

#include "history/Message.h"
#include "ui/texts/MessageText.h"

QString WriteOutcomeText(bool complete, int written, int total, const QStringList& blockLines) {
  if (complete) return QCoreApplication::translate("TFConnect", "Complete: %1 of %2 written").arg(written).arg(total);
  // Rendered by MessageText like the log lines, so the prefix is in the program's language and
  // matches theirs.
  const QString errorPrefix = MessageText(TMessage{TMessageId::ErrPrefix, {}});
  QStringList problems;
  for (const QString& line : blockLines) {
    if (line.startsWith(errorPrefix)) problems << line.mid(errorPrefix.size()).trimmed();
  }
  if (problems.isEmpty()) return QCoreApplication::translate("TFConnect", "Error: see the log");
  return QCoreApplication::translate("TFConnect", "Error: %1").arg(problems.join(QLatin1Char(' ')));
}
