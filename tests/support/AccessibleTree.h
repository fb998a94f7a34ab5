#pragma once
// What assistive technology (a screen reader over AT-SPI or UI Automation) sees of a window: Qt's
// tree of accessible interfaces, walked as a screen reader walks it, and the rules every window
// keeps: a window is announced as a window or a dialog with its caption, and every object that can
// take the keyboard has a name.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QMetaEnum>
#include <QString>
#include <QStringList>
#include <QWidget>

// An object of the tree: its interface and how deep below the window it lies.
struct TAccessibleObject {
  QAccessibleInterface* object = nullptr;
  int depth = 0;
};

inline QString RoleName(QAccessible::Role role) {
  return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// The window's interface and everything below it, depth first, in the order of the children.
inline QList<TAccessibleObject> AccessibleObjects(QAccessibleInterface* root, int depth = 0) {
  QList<TAccessibleObject> objects;
  if (!root) return objects;
  objects << TAccessibleObject{root, depth};
  for (int i = 0; i < root->childCount(); ++i) objects << AccessibleObjects(root->child(i), depth + 1);
  return objects;
}

inline QList<TAccessibleObject> AccessibleObjects(QWidget& window) {
  return AccessibleObjects(QAccessible::queryAccessibleInterface(&window));
}

// The tree as text, one object a line: its role and name, indented by its depth.
inline QString AccessibleTreeText(QWidget& window) {
  QStringList lines;
  for (const TAccessibleObject& o : AccessibleObjects(window)) {
    lines << QString(2 * o.depth, QLatin1Char(' ')) + RoleName(o.object->role()) + QStringLiteral(" \"") +
                 o.object->text(QAccessible::Name) + QLatin1Char('"') +
                 (o.object->state().focusable ? QStringLiteral(" focusable") : QString());
  }
  return lines.join(QLatin1Char('\n'));
}

// Whether an object takes the keyboard itself. The cells and rows of a list take it as part of
// their list, which is named; a cell shows its text as its name, and an empty cell has none.
inline bool TakesTheKeyboard(QAccessibleInterface* object) {
  switch (object->role()) {
    case QAccessible::Cell:
    case QAccessible::Row:
    case QAccessible::ListItem:
    case QAccessible::TreeItem:
    case QAccessible::ColumnHeader:
    case QAccessible::RowHeader:
      return false;
    default:
      return object->state().focusable;
  }
}

// The objects of the window that take the keyboard but have no name, as "Role (object name)".
inline QStringList UnnamedControls(QWidget& window) {
  QStringList unnamed;
  for (const TAccessibleObject& o : AccessibleObjects(window)) {
    if (!TakesTheKeyboard(o.object) || !o.object->text(QAccessible::Name).trimmed().isEmpty()) continue;
    const QObject* object = o.object->object();
    unnamed << RoleName(o.object->role()) + QStringLiteral(" (") +
                   (object ? QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') +
                                 object->objectName()
                           : QStringLiteral("a part")) +
                   QLatin1Char(')');
  }
  return unnamed;
}
