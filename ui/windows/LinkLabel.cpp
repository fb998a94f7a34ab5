#include "ui/windows/LinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);  // reached by Tab, opened by Enter or Space
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit Activated();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      emit Activated();
      return;
    default:
      QLabel::keyPressEvent(event);
  }
}

TLinkLabelAccessible::TLinkLabelAccessible(TLinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

QString TLinkLabelAccessible::text(QAccessible::Text t) const {
  // Its name is what it shows, unless it was given another.
  if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return static_cast<QLabel*>(widget())->text();
  return QAccessibleWidget::text(t);
}

// Pressed, as a link is; and given the keyboard, as any control is.
QStringList TLinkLabelAccessible::actionNames() const { return {pressAction(), setFocusAction()}; }

void TLinkLabelAccessible::doAction(const QString& action) {
  if (action != pressAction()) {
    QAccessibleWidget::doAction(action);
    return;
  }
  // From the event loop, as a click is: what it opens must not wait inside the caller's request.
  QMetaObject::invokeMethod(
      widget(), [link = static_cast<TLinkLabel*>(widget())] { emit link->Activated(); }, Qt::QueuedConnection);
}

QStringList TLinkLabelAccessible::keyBindingsForAction(const QString&) const { return {}; }
