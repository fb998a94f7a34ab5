#pragma once
// What assistive technology (AT-SPI on Linux, UI Automation on Windows) sees of the header bar: a
// tool bar (named by its window, "Commands") whose children are its sections as push buttons, each with its
// caption as name, its tool tip (caption and key) as description, its key as key binding, and the
// action "Press", which runs the command as a click does. The one with the keyboard is focused.
//
// Made by the application's accessible factory (ui/app/AccessibleFactory); the bar's interface owns
// its children's interfaces, which are registered with QAccessible as Qt's own item interfaces are.

#include <QAccessibleWidget>
#include <QHash>

class THeaderBar;

class THeaderBarAccessible : public QAccessibleWidget {
 public:
  explicit THeaderBarAccessible(THeaderBar* bar);
  ~THeaderBarAccessible() override;

  THeaderBar* Bar() const;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

 private:
  mutable QHash<int, QAccessible::Id> commands_;  // section -> its registered interface
};
