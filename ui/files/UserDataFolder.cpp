/*
 * Finds the data folder anew at each call; an empty TARVELO_DATA_DIR counts as unset.
 */
#include "ui/files/UserDataFolder.h"

#include <QStandardPaths>

QString UserDataFolder() {
  const QString chosen = qEnvironmentVariable("TARVELO_DATA_DIR");
  if (!chosen.isEmpty()) return chosen;
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
