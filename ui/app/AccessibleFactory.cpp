#include "ui/app/AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QWidget>

#include "ui/platform/Announcer.h"
#include "ui/platform/LineEditAccessible.h"
#include "ui/windows/AnimatedLogo.h"
#include "ui/windows/HeaderBar.h"
#include "ui/windows/HeaderBarAccessible.h"
#include "ui/windows/LinkLabel.h"

namespace {

// Asked for each class of an object from the most derived one up, before Qt's own factory is asked
// for the same class: null leaves the object to Qt.
QAccessibleInterface* TarveloAccessibleFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String(THeaderBar::staticMetaObject.className())) {
    return new THeaderBarAccessible(static_cast<THeaderBar*>(widget));
  }
  if (className == QLatin1String(TLinkLabel::staticMetaObject.className())) {
    return new TLinkLabelAccessible(static_cast<TLinkLabel*>(widget));
  }
  if (className == QLatin1String(QLineEdit::staticMetaObject.className())) {
    return new TLineEditAccessible(static_cast<QLineEdit*>(widget));
  }
  if (className == QLatin1String(TAnnouncer::staticMetaObject.className())) {
    return new QAccessibleWidget(widget, QAccessible::Notification);
  }
  if (className == QLatin1String(TAnimatedLogo::staticMetaObject.className())) {
    return new QAccessibleWidget(widget, QAccessible::Animation);
  }
  // Reached only for a window whose classes Qt has no interface for (QMainWindow, QDialog and the
  // like were taken on the way up).
  if (className == QLatin1String("QWidget") && widget->isWindow())
    return new QAccessibleWidget(widget, QAccessible::Window);
  return nullptr;
}

}  // namespace

void InstallAccessibleFactory() { QAccessible::installFactory(TarveloAccessibleFactory); }
