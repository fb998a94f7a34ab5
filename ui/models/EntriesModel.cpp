/*
 * Presents the history model as a table without copying its entries. The only state kept here is
 * the number of rows shown: Refresh takes it from the history, Clear sets it to zero, and both do
 * so inside a model reset so that attached views ask again. Cell texts are made in data from the
 * entry at that moment.
 */
#include "ui/models/EntriesModel.h"

#include "book/CodeTexts.h"
#include "history/RecordTexts.h"
#include "ui/models/HistoryModel.h"
#include "ui/texts/CellReading.h"

Qt::Alignment ToQtAlignment(TTextAlignment alignment) {
  switch (alignment) {
    case TTextAlignment::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case TTextAlignment::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case TTextAlignment::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

TEntriesModel::TEntriesModel(const THistoryModel& history, QObject* parent)
    : QAbstractTableModel(parent), history_(history) {
  // Every kind of change ends in the same full reset, which also drops the persistent indexes and
  // selections that views hold on this model.
  connect(&history_, &QAbstractItemModel::modelReset, this, &TEntriesModel::Refresh);
  connect(&history_, &QAbstractItemModel::rowsInserted, this, &TEntriesModel::Refresh);
  connect(&history_, &QAbstractItemModel::rowsRemoved, this, &TEntriesModel::Refresh);
  connect(&history_, &QAbstractItemModel::dataChanged, this, &TEntriesModel::Refresh);
}

void TEntriesModel::Refresh() {
  beginResetModel();
  rows_ = history_.Count();
  endResetModel();
}

void TEntriesModel::Clear() {
  beginResetModel();
  rows_ = 0;
  endResetModel();
}

int TEntriesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TEntriesModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(kEntryColumnCount);
}

QVariant TEntriesModel::data(const QModelIndex& index, int role) const {
  // Both limits are needed: after Clear the history still has entries while no row is shown, and
  // after a removal the history is already shorter until Refresh has run.
  if (!index.isValid() || index.row() >= rows_ || index.row() >= history_.Count()) return {};
  const auto column = static_cast<std::size_t>(index.column());
  if (role == Qt::AccessibleTextRole) {
    // Built from this model's own header and display text, so what is read aloud matches what is
    // shown.
    return CellReading(headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString(),
                       data(index, Qt::DisplayRole).toString());
  }
  if (role == Qt::DisplayRole) {
    const auto shown = static_cast<TEntryColumn>(column);
    // The text gets the row and the number of rows shown besides the entry, so it may depend on
    // the position; this is one reason why a change refreshes all rows.
    const std::string text = EntryCellText(history_.Entry(index.row()), static_cast<std::size_t>(index.row()),
                                           static_cast<std::size_t>(rows_), shown);
    // The code tables' words in the program's language; dates, numbers and workshop IDs as they are.
    if (shown == TEntryColumn::WorkshopType || shown == TEntryColumn::Status) return CodeText(text);
    return QString::fromStdString(text);
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(ToQtAlignment(kEntryColumnAlignments[column]));
  return {};
}

QVariant TEntriesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(kEntryColumnCount)) return {};
  const auto column = static_cast<std::size_t>(section);
  if (role == Qt::DisplayRole) {
    return ColumnCaption(kEntryColumnCaptions[column]);
  }
  // The header takes its alignment from the same table as the cells, which keeps a caption in line
  // with its column.
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(ToQtAlignment(kEntryColumnAlignments[column]));
  return {};
}
