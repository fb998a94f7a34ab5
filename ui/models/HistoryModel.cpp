/*
 * Changes the list strictly between Qt's begin and end calls, which is what keeps views and
 * persistent indexes in step with it. Rows outside the list are ignored by Remove and InsertAt,
 * while Replace appends for them.
 */
#include "ui/models/HistoryModel.h"

void THistoryModel::ReplaceAll(THistoryList entries) {
  beginResetModel();
  list_ = std::move(entries);
  endResetModel();
}

void THistoryModel::InsertAtFront(TBuffer entry) {
  beginInsertRows({}, 0, 0);
  InsertEntryAtFront(list_, entry);
  endInsertRows();
}

int THistoryModel::Replace(int row, TBuffer edited) {
  if (IsListIndex(list_, row)) {
    ReplaceEntryAt(list_, row, edited);
    emit dataChanged(index(row), index(row));
    return row;
  }
  // The insert must be announced before it happens, so the end row is worked out first: with 5
  // entries and row -1, the edit is announced and placed at row 5.
  const int end = Count();
  beginInsertRows({}, end, end);
  const auto placed = static_cast<int>(ReplaceEntryAt(list_, row, edited));
  endInsertRows();
  return placed;
}

void THistoryModel::Remove(int row) {
  if (!IsListIndex(list_, row)) return;
  beginRemoveRows({}, row, row);
  RemoveEntryAt(list_, row);
  endRemoveRows();
}

void THistoryModel::InsertAt(int row, TBuffer entry) {
  // A row equal to Count() is allowed, so that undoing the deletion of the last entry can put it
  // back.
  if (row < 0 || row > Count()) return;
  beginInsertRows({}, row, row);
  list_.insert(list_.begin() + row, std::move(entry));
  endInsertRows();
}

int THistoryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant THistoryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count() || role != Qt::UserRole) return {};
  const TBuffer& entry = Entry(index.row());
  return QByteArray(reinterpret_cast<const char*>(entry.data()), static_cast<qsizetype>(entry.size()));
}
