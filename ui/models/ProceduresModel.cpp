/*
 * Shows the procedures of one entry as a table. ShowEntry and Clear swap the stored bytes inside a
 * model reset, and the row count and cell texts are worked out from those bytes on each request.
 */
#include "ui/models/ProceduresModel.h"

#include "book/CodeTexts.h"
#include "history/RecordTexts.h"
#include "ui/texts/CellReading.h"

void TProceduresModel::ShowEntry(const TBuffer& entry) {
  beginResetModel();
  entry_ = entry;
  endResetModel();
}

void TProceduresModel::Clear() {
  beginResetModel();
  entry_.clear();
  endResetModel();
}

int TProceduresModel::rowCount(const QModelIndex& parent) const {
  // The form is checked before ProcCount reads the bytes, so a malformed entry shows no rows.
  if (parent.isValid() || !IsWellFormedRecord(entry_)) return 0;
  return ProcCount(entry_);
}

int TProceduresModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(kProcedureColumnCount);
}

QVariant TProceduresModel::data(const QModelIndex& index, int role) const {
  // Going through rowCount brings its form check along, so no cell text is made from a malformed
  // entry.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::AccessibleTextRole) {
    return CellReading(headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString(),
                       data(index, Qt::DisplayRole).toString());
  }
  if (role != Qt::DisplayRole) return {};
  const auto shown = static_cast<TProcedureColumn>(index.column());
  const std::string text = ProcedureCellText(entry_, static_cast<std::size_t>(index.row()), shown);
  // The number is shown as it is; the texts of the other columns go through CodeText.
  return shown == TProcedureColumn::Number ? QString::fromStdString(text) : CodeText(text);
}

QVariant TProceduresModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= static_cast<int>(kProcedureColumnCount)) {
    return {};
  }
  return ColumnCaption(kProcedureColumnCaptions[static_cast<std::size_t>(section)]);
}
