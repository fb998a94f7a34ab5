/*
 * Edits the history vector in place by a signed row index, which IsListIndex tests before a
 * replacement or a removal touches an element.
 */
#include "history/HistoryList.h"

bool IsListIndex(const THistoryList& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

void InsertEntryAtFront(THistoryList& list, const TBuffer& entry) { list.insert(list.begin(), entry); }

std::size_t ReplaceEntryAt(THistoryList& list, int index, const TBuffer& entry) {
  if (IsListIndex(list, index)) {
    list[static_cast<std::size_t>(index)] = entry;
    return static_cast<std::size_t>(index);
  }
  // With 3 elements, index 3 or -1 lands here.
  list.push_back(entry);
  return list.size() - 1;
}

bool RemoveEntryAt(THistoryList& list, int index) {
  if (!IsListIndex(list, index)) return false;
  list.erase(list.begin() + index);
  return true;
}
