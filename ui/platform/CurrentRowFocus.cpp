#include "ui/platform/CurrentRowFocus.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QEvent>
#include <QPointer>

namespace {

void FocusCurrentCell(QAbstractItemView* list) {
  if (!list->hasFocus() || !list->currentIndex().isValid()) return;
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
  QAccessibleTableInterface* table = view ? view->tableInterface() : nullptr;
  if (!table) return;
  const QModelIndex current = list->currentIndex();
  QAccessibleInterface* cell = table->cellAt(current.row(), current.column());
  if (!cell) return;
  QAccessibleEvent focus(cell, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

class TCurrentRowAnnouncer : public QObject {
 public:
  explicit TCurrentRowAnnouncer(QAbstractItemView* list) : QObject(list), list_(list) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == list_ && event->type() == QEvent::FocusIn) {
      QMetaObject::invokeMethod(
          this,
          [list = list_] {
            if (list) FocusCurrentCell(list);
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QPointer<QAbstractItemView> list_;
};

}  // namespace

void AnnounceCurrentRowOnFocus(QAbstractItemView* list) { list->installEventFilter(new TCurrentRowAnnouncer(list)); }
