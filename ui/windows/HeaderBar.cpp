#include "ui/windows/HeaderBar.h"

#include <algorithm>

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionHeader>
#include <QKeySequence>
#include <QPainter>
#include <QProxyStyle>

#include "ui/platform/Icons.h"

namespace {

const QColor kFocusFrameColour(0x00, 0x78, 0xd7);

// The header bar draws its icons at 24 x 24; a header's label otherwise takes the small icon size.
class THeaderBarStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_SmallIconSize) return kIconSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

THeaderBar::THeaderBar(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setFocusPolicy(Qt::TabFocus);
  setIconSize(QSize(kIconSize, kIconSize));
  auto* headerStyle = new THeaderBarStyle(QStringLiteral("Fusion"));
  headerStyle->setParent(this);
  setStyle(headerStyle);
}

void THeaderBar::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
      MoveFocusTo(focused_ - 1);
      return;
    case Qt::Key_Right:
      MoveFocusTo(focused_ + 1);
      return;
    case Qt::Key_Home:
      MoveFocusTo(0);
      return;
    case Qt::Key_End:
      MoveFocusTo(count() - 1);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        PressSection(focused_);
        return;
      }
      break;
    default:
      break;
  }
  // Tab and everything else as any widget: the focus moves on, shortcuts reach the window.
  QWidget::keyPressEvent(event);
}

void THeaderBar::mousePressEvent(QMouseEvent* event) {
  if (!SectionEnabled(logicalIndexAt(event->position().toPoint()))) return;
  QHeaderView::mousePressEvent(event);
}

void THeaderBar::mouseReleaseEvent(QMouseEvent* event) {
  if (!SectionEnabled(logicalIndexAt(event->position().toPoint()))) return;
  QHeaderView::mouseReleaseEvent(event);
}

void THeaderBar::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
  QHeaderView::initStyleOptionForIndex(option, logicalIndex);
  if (SectionEnabled(logicalIndex)) return;
  // Drawn as a disabled control is: the icon greyed, the caption in the disabled colour.
  option->state &= ~QStyle::State_Enabled;
  option->state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
  option->palette.setCurrentColorGroup(QPalette::Disabled);
}

void THeaderBar::focusInEvent(QFocusEvent* event) {
  QHeaderView::focusInEvent(event);
  viewport()->update();
  // Qt tells assistive technology that the bar itself has the keyboard after this returns, and a
  // screen reader speaks what was focused last: the command follows from the event loop.
  QMetaObject::invokeMethod(this, &THeaderBar::AnnounceFocusedSection, Qt::QueuedConnection);
}

void THeaderBar::focusOutEvent(QFocusEvent* event) {
  QHeaderView::focusOutEvent(event);
  viewport()->update();
}

void THeaderBar::MoveFocusTo(int section) {
  if (count() == 0) return;
  focused_ = std::clamp(section, 0, count() - 1);
  viewport()->update();
  AnnounceFocusedSection();
}

void THeaderBar::AnnounceFocusedSection() {
  if (!hasFocus() || count() == 0) return;
  QAccessibleEvent event(this, QAccessible::Focus);
  event.setChild(focused_);
  QAccessible::updateAccessibility(&event);
}

void THeaderBar::PressSection(int section) {
  if (section < 0 || section >= count() || !SectionEnabled(section)) return;
  emit sectionClicked(section);
}

bool THeaderBar::SectionEnabled(int section) const {
  if (!model()) return true;
  const QVariant enabled = model()->headerData(section, orientation(), kSectionEnabledRole);
  return !enabled.isValid() || enabled.toBool();
}

QString THeaderBar::SectionCaption(int section) const {
  return model() ? model()->headerData(section, orientation(), Qt::DisplayRole).toString() : QString();
}

QString THeaderBar::SectionToolTip(int section) const {
  return model() ? model()->headerData(section, orientation(), Qt::ToolTipRole).toString() : QString();
}

QKeySequence THeaderBar::SectionKey(int section) const {
  return model() ? model()->headerData(section, orientation(), kSectionKeyRole).value<QKeySequence>() : QKeySequence();
}

QRect THeaderBar::SectionRect(int section) const {
  const QPoint inViewport(sectionViewportPosition(section), 0);
  return QRect(viewport()->mapTo(this, inViewport), QSize(sectionSize(section), viewport()->height()));
}

void THeaderBar::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  QHeaderView::paintSection(painter, rect, logicalIndex);
  if (!hasFocus() || logicalIndex != focused_) return;
  // The frame every control shows when it has the keyboard (the visual style's blue, dotted as the
  // check box's), around the command that Enter runs.
  painter->save();
  painter->setClipRect(rect);  // the section's own painting leaves a clip that would hide it
  painter->setPen(QPen(kFocusFrameColour, 1, Qt::DotLine));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(rect.adjusted(2, 2, -3, -3));
  painter->restore();
}
