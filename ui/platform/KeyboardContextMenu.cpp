/*
 * Opens a list's menu below its current row when the menu key or Shift+F10 asks for it. Both
 * routes, an event filter and a shortcut, end in PopUpAtCurrentRow; their objects are children of
 * the list, and they hold the menu weakly, so it may go first.
 */
#include "ui/platform/KeyboardContextMenu.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QShortcut>

namespace {

void PopUpAtCurrentRow(QAbstractItemView* list, QMenu* menu) {
  // Without a current row the rectangle is invalid, and the menu opens at the viewport's top left
  // corner.
  const QRect row = list->visualRect(list->currentIndex());
  const QPoint at = row.isValid() ? row.bottomLeft() : QPoint(0, 0);
  menu->popup(list->viewport()->mapToGlobal(at));
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator() && action->isEnabled() && action->isVisible()) {
      menu->setActiveAction(action);
      break;
    }
  }
}

class TKeyboardMenuFilter : public QObject {
 public:
  TKeyboardMenuFilter(QAbstractItemView* list, QMenu* menu) : QObject(list), list_(list), menu_(menu) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == list_ && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard && menu_) {
      PopUpAtCurrentRow(list_, menu_);
      // Handled here, so the list does not answer the same event again.
      return true;
    }
    return false;
  }

 private:
  QAbstractItemView* list_;
  QPointer<QMenu> menu_;
};

}  // namespace

void OpenContextMenuByKeyboard(QAbstractItemView* list, QMenu* menu) {
  list->installEventFilter(new TKeyboardMenuFilter(list, menu));
  auto* shiftF10 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), list);
  shiftF10->setContext(Qt::WidgetShortcut);
  QObject::connect(shiftF10, &QShortcut::activated, list, [list, menu = QPointer<QMenu>(menu)] {
    if (menu) PopUpAtCurrentRow(list, menu);
  });
}
