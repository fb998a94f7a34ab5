/*
 * Shows an entry's procedures as a flat table and reports which one is selected. The constructor
 * fixes the layout; ShowRows then discards the old items and builds new ones from the rows handed
 * in, keeping only their texts. Item positions therefore match the indexes of the caller's vector,
 * so the editor can erase the procedure at SelectedRow() and show the rest.
 */
#include "ui/windows/ProcedureList.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>

#include "book/CodeTexts.h"
#include "history/CodeTables.h"
#include "ui/platform/CurrentRowFocus.h"
#include "ui/platform/KeyboardContextMenu.h"
#include "ui/texts/CellReading.h"

namespace {

// Used as column indexes, so the order must match the labels given to setHeaderLabels.
enum TEditorColumn { kColNumber, kColID, kColProcedure, kColStatus };
constexpr int kNumberColumnWidth = 30;
constexpr int kIDColumnWidth = 35;
constexpr const char* kWidestStatusText = "0 UNKNOWN(255)";
constexpr int kCellPadding = 16;

// The editor's words (its part of the translation).
QString Tr(const char* english) { return QCoreApplication::translate("TFEditor", english); }

}  // namespace

TProcedureList::TProcedureList(QWidget* parent) : QTreeWidget(parent) {
  setAccessibleName(Tr(QT_TRANSLATE_NOOP("TFEditor", "Procedures")));
  setAccessibleDescription(
      Tr(QT_TRANSLATE_NOOP("TFEditor", "The procedures of the entry; the context menu deletes the selected one")));
  setColumnCount(4);
  setHeaderLabels({QStringLiteral("#"), QStringLiteral("ID"), Tr(QT_TRANSLATE_NOOP("TFEditor", "Procedure")),
                   Tr(QT_TRANSLATE_NOOP("TFEditor", "Status"))});
  QHeaderView* columns = header();
  columns->setMinimumSectionSize(kNumberColumnWidth);
  columns->setSectionResizeMode(kColNumber, QHeaderView::Fixed);
  columns->setSectionResizeMode(kColID, QHeaderView::Fixed);
  columns->setSectionResizeMode(kColProcedure, QHeaderView::Stretch);
  columns->setSectionResizeMode(kColStatus, QHeaderView::Fixed);
  setColumnWidth(kColNumber, kNumberColumnWidth);
  setColumnWidth(kColID, kIDColumnWidth);
  setColumnWidth(kColStatus, fontMetrics().horizontalAdvance(QString::fromLatin1(kWidestStatusText)) + kCellPadding);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  columns->setSectionsMovable(false);
  // A tree's header stretches its last section by default, which would override the fixed width of
  // "Status".
  columns->setStretchLastSection(false);
  AnnounceCurrentRowOnFocus(this);
}

void TProcedureList::ShowRows(const std::vector<TProcedureRow>& rows) {
  clear();
  for (const TProcedureRow& p : rows) {
    auto* row = new QTreeWidgetItem(this);
    row->setText(kColNumber, QString::number(p.number));
    row->setText(kColID, QString::number(p.type));
    row->setText(kColProcedure, CodeText(EditorProcedureTypeText(p.type)));
    row->setText(kColStatus, CodeText(EditorProcedureStatusText(p.status)));
    // Runs after the texts are set, because each reading is built from the header's text and the
    // cell's.
    for (int column = 0; column < columnCount(); ++column) {
      row->setData(column, Qt::AccessibleTextRole, CellReading(headerItem()->text(column), row->text(column)));
    }
  }
}

int TProcedureList::SelectedRow() const {
  QTreeWidgetItem* selected = currentItem();
  // A row can be current without being selected: Qt makes the first row current when an untouched
  // list gets the keyboard. Reporting it would let "Delete" take a row nobody picked.
  if (!selected || !selected->isSelected()) return -1;
  return indexOfTopLevelItem(selected);
}

void TProcedureList::SetContextMenu(QMenu* menu) {
  setContextMenuPolicy(Qt::CustomContextMenu);
  // The position arrives in viewport coordinates, hence viewport() in the mapping. With the menu
  // as context, the connection ends when the menu is destroyed.
  connect(this, &QWidget::customContextMenuRequested, menu,
          [this, menu](const QPoint& at) { menu->popup(viewport()->mapToGlobal(at)); });
  OpenContextMenuByKeyboard(this, menu);
}
