#include "ui/platform/Announcer.h"

#include <QAccessible>

TAnnouncer::TAnnouncer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("announcer"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Never on the screen, so that a window that shows does not show it too (a screen reader would
  // announce an empty notification): it is heard only when it says something.
  setGeometry(0, 0, 0, 0);
  setVisible(false);
}

void TAnnouncer::Announce(const QString& text) {
  if (text.isEmpty()) return;
  setAccessibleName(text);
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
  emit Said(text);
}
