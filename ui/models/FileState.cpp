/*
 * Packs a file's size and write time into one comparable text, and reads the time back out.
 */
#include "ui/models/FileState.h"

#include <QFileInfo>
#include <QStringList>

QString FileStateOf(const QString& path) {
  if (path.isEmpty()) return {};
  const QFileInfo file(path);
  if (!file.exists() || !file.isFile()) return {};
  return QString::number(file.size()) + QLatin1Char(' ') + QString::number(file.lastModified().toMSecsSinceEpoch());
}

QDateTime FileStateTime(const QString& state) {
  const QStringList parts = state.split(QLatin1Char(' '));
  bool number = false;
  // For "35 1765446286123" the second part is read; without exactly two parts, number stays false
  // and the result is an invalid time.
  const qint64 ms = parts.size() == 2 ? parts[1].toLongLong(&number) : 0;
  if (!number) return {};
  return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}
