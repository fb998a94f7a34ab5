/*
 * Fills both texts into one translatable pattern in a single pass, so a "%2" inside column stays
 * as it is.
 */
#include "ui/texts/CellReading.h"

#include <QCoreApplication>
#include <QString>

QString CellReading(const QString& column, const QString& text) {
  return QCoreApplication::translate("CellReading", "%1: %2").arg(column, text);
}
