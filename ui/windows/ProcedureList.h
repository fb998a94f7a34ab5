#pragma once
// The editor's procedures list (lvProcedures): a read-only list in report view, one row per
// procedure with the columns "#", "ID", "Procedure" and "Status", whole rows selected, one at a
// time. "#" and "ID" keep their widths, "Status" is as wide as its widest text and "Procedure"
// takes the rest, so the four columns fit the list and none is cut. A screen reader hears each
// cell with its column, the current row when the list gets the keyboard, and its context menu by
// Shift+F10 or the menu key as by the right button.

#include <QTreeWidget>
#include <vector>

#include "ui/windows/EditorEntry.h"

class QMenu;

// No Q_OBJECT of its own: to Qt, its accessible interfaces and the tests it is a QTreeWidget.
class TProcedureList : public QTreeWidget {
 public:
  explicit TProcedureList(QWidget* parent);

  // The rows in place of those shown, in order, with their texts.
  void ShowRows(const std::vector<TProcedureRow>& rows);
  // The selected row's position, or -1 when none is.
  int SelectedRow() const;
  // The menu the list's context menu opens (the editor's "Delete").
  void SetContextMenu(QMenu* menu);
};
