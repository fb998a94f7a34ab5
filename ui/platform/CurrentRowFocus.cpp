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

// A child of the list it watches, so it never outlives it. The list is held as the object it is
// while it is being destroyed too (the focus leaves it then): it is taken as a list only once the
// queued call finds it still there.
class TCurrentRowAnnouncer : public QObject {
 public:
  explicit TCurrentRowAnnouncer(QAbstractItemView* list) : QObject(list), list_(list) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == list_ && event->type() == QEvent::FocusIn) {
      QMetaObject::invokeMethod(
          this,
          [list = QPointer<QObject>(list_)] {
            if (auto* view = qobject_cast<QAbstractItemView*>(list.data())) FocusCurrentCell(view);
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QObject* list_;
};

}  // namespace

void AnnounceCurrentRowOnFocus(QAbstractItemView* list) { list->installEventFilter(new TCurrentRowAnnouncer(list)); }
