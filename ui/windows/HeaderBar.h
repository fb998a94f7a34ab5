#pragma once
// THeaderBar: the main window's header bar, whose sections are its commands ("Open", "Save As",
// ...). Clicked with the mouse as a header is; and from the keyboard: Tab brings it the focus,
// Left and Right (Home, End) move between the commands, Enter or Space runs the one with the
// focus frame. Either way it emits sectionClicked. To assistive technology (screen readers, UI
// Automation) it is a tool bar of push buttons, one per command, each pressable
// (ui/windows/HeaderBarAccessible).

#include <QHeaderView>

// The key of a section's command (a QKeySequence), in the header's model beside its caption and
// tool tip; empty for a command without one.
inline constexpr int kSectionKeyRole = Qt::UserRole;
// false for a section whose command cannot run (greyed out; a click, Enter and Space do nothing;
// its tool tip says why); a section without it is enabled.
inline constexpr int kSectionEnabledRole = Qt::UserRole + 1;

class THeaderBar : public QHeaderView {
  Q_OBJECT
 public:
  explicit THeaderBar(QWidget* parent);

  int FocusedSection() const { return focused_; }

  // Runs the command of a section, as a click on it does; a disabled section does nothing.
  void PressSection(int section);
  bool SectionEnabled(int section) const;

  // The texts and the key of a section, from the header's model.
  QString SectionCaption(int section) const;
  QString SectionToolTip(int section) const;
  QKeySequence SectionKey(int section) const;
  // Where a section lies, in the bar's coordinates.
  QRect SectionRect(int section) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // A disabled section takes no click (and shows no press).
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  void MoveFocusTo(int section);
  // Tells assistive technology which command has the keyboard.
  void AnnounceFocusedSection();

  int focused_ = 0;
};
