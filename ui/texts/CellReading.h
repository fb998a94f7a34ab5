#pragma once
// What a screen reader says for one cell of a list: the column's caption, then the cell's text
// ("Date: 14.3.2024"). A screen reader reads a list's row cell by cell and says a column's name
// only when the keyboard moves into another column, which a list of whole rows never does; so each
// cell says its column itself (the models give it as Qt::AccessibleTextRole; the screen shows only
// the text).

class QString;

QString CellReading(const QString& column, const QString& text);
