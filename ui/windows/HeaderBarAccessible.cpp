#include "ui/windows/HeaderBarAccessible.h"

#include <QKeySequence>
#include <QPointer>

#include "ui/windows/HeaderBar.h"

namespace {

// One section of the bar: a push button that runs its command.
class THeaderCommandAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  THeaderCommandAccessible(THeaderBar* bar, int section) : bar_(bar), section_(section) {}

  int Section() const { return section_; }

  bool isValid() const override { return bar_ && section_ < bar_->count(); }
  // A part of the bar, not an object of its own (as the cells of Qt's item views).
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
  QAccessibleInterface* parent() const override {
    return bar_ ? QAccessible::queryAccessibleInterface(bar_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QAccessible::Role role() const override { return QAccessible::Button; }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    state.focusable = bar_->focusPolicy() != Qt::NoFocus;
    state.focused = bar_->hasFocus() && bar_->FocusedSection() == section_;
    state.disabled = !bar_->isEnabled() || !bar_->SectionEnabled(section_);
    state.invisible = !bar_->isVisible();
    return state;
  }

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect section = bar_->SectionRect(section_);
    return QRect(bar_->mapToGlobal(section.topLeft()), section.size());
  }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    switch (t) {
      case QAccessible::Name:
        return bar_->SectionCaption(section_);
      case QAccessible::Description:
        // The tool tip says more than the caption only when it names a key.
        return bar_->SectionToolTip(section_) != bar_->SectionCaption(section_) ? bar_->SectionToolTip(section_)
                                                                                : QString();
      case QAccessible::Accelerator:
        return bar_->SectionKey(section_).toString(QKeySequence::NativeText);
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  // A command that cannot run offers nothing to press, as a disabled button does.
  QStringList actionNames() const override {
    return isValid() && bar_->SectionEnabled(section_) ? QStringList{pressAction()} : QStringList();
  }
  void doAction(const QString& action) override {
    // A screen reader's call may come from inside a window system event: the command runs from the
    // event loop, as a click's does, so that its dialogs and message boxes open in their own time.
    if (!isValid() || action != pressAction()) return;
    QMetaObject::invokeMethod(
        bar_.data(),
        [bar = bar_, section = section_] {
          if (bar) bar->PressSection(section);
        },
        Qt::QueuedConnection);
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    if (!isValid() || action != pressAction() || bar_->SectionKey(section_).isEmpty()) return {};
    return {bar_->SectionKey(section_).toString(QKeySequence::NativeText)};
  }

 private:
  QPointer<THeaderBar> bar_;
  int section_;
};

}  // namespace

THeaderBarAccessible::THeaderBarAccessible(THeaderBar* bar) : QAccessibleWidget(bar, QAccessible::ToolBar) {}

THeaderBarAccessible::~THeaderBarAccessible() {
  for (const QAccessible::Id id : std::as_const(commands_)) QAccessible::deleteAccessibleInterface(id);
}

THeaderBar* THeaderBarAccessible::Bar() const { return static_cast<THeaderBar*>(widget()); }

int THeaderBarAccessible::childCount() const { return Bar()->count(); }

QAccessibleInterface* THeaderBarAccessible::child(int index) const {
  if (index < 0 || index >= Bar()->count()) return nullptr;
  if (const QAccessible::Id id = commands_.value(index)) return QAccessible::accessibleInterface(id);
  auto* command = new THeaderCommandAccessible(Bar(), index);
  commands_.insert(index, QAccessible::registerAccessibleInterface(command));
  return command;
}

int THeaderBarAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (!child) return -1;
  for (auto it = commands_.cbegin(); it != commands_.cend(); ++it) {
    if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
  }
  return -1;
}

QAccessibleInterface* THeaderBarAccessible::childAt(int x, int y) const {
  const QPoint at = Bar()->mapFromGlobal(QPoint(x, y));
  for (int i = 0; i < Bar()->count(); ++i) {
    if (Bar()->SectionRect(i).contains(at)) return child(i);
  }
  return nullptr;
}

QAccessibleInterface* THeaderBarAccessible::focusChild() const {
  return Bar()->hasFocus() ? child(Bar()->FocusedSection()) : nullptr;
}
