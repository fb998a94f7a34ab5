#include "ui/windows/DateField.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>

#include "history/TextParsing.h"

namespace {

// "01.06.2024" is the longest form the field takes.
constexpr int kMaxLength = 10;

// The run of digits around position: the day, month or year of a date with full stops (or the
// whole text of one without).
std::pair<int, int> DigitsAround(const QString& text, int position) {
  int start = std::min(position, static_cast<int>(text.size()));
  while (start > 0 && text[start - 1] != QLatin1Char('.')) --start;
  int end = start;
  while (end < text.size() && text[end] != QLatin1Char('.')) ++end;
  return {start, end - start};
}

// A text typed to its end (a four-digit year, or all eight digits): whether it is a date shows
// at once. Before that, while the user still types, it does not.
bool TypedToTheEnd(const QString& text) {
  static const QRegularExpression kWhole(QStringLiteral("^(\\d{1,2}\\.\\d{1,2}\\.\\d{4}|\\d{8})$"));
  return kWhole.match(text).hasMatch();
}

}  // namespace

TDateField::TDateField(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("dateText"));
  // Digits and full stops; whether they make a date is seen when the keyboard leaves.
  edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), edit_));
  edit_->setMaxLength(kMaxLength);
  edit_->installEventFilter(this);
  button_ = new QToolButton(this);
  button_->setObjectName(QStringLiteral("dateCalendar"));
  button_->setArrowType(Qt::DownArrow);
  button_->setFocusPolicy(Qt::NoFocus);
  button_->setToolTip(QCoreApplication::translate("TFEditor", "Pick the date from a calendar"));
  button_->setAccessibleName(button_->toolTip());
  row->addWidget(edit_, 1);
  row->addWidget(button_);
  setFocusProxy(edit_);
  connect(edit_, &QLineEdit::textChanged, this,
          [this](const QString& text) { ShowValidity(!edit_->hasFocus() || TypedToTheEnd(text)); });
  connect(edit_, &QLineEdit::editingFinished, this, &TDateField::FinishTyping);
  connect(button_, &QToolButton::clicked, this, &TDateField::OpenCalendar);
}

std::optional<QDate> TDateField::Date() const {
  const std::optional<TCalendarDate> typed = ReadTypedDate(edit_->text().toStdString());
  if (!typed) return std::nullopt;
  const QDate date(typed->year, typed->month, typed->day);
  if (!date.isValid() || date < first_ || date > last_) return std::nullopt;
  return date;
}

void TDateField::SetDate(const QDate& date) {
  edit_->setText(date.toString(QString::fromLatin1(kFormat)));
  edit_->setCursorPosition(0);  // where the text puts it when the keyboard comes (see eventFilter)
}

QString TDateField::Text() const { return edit_->text(); }

void TDateField::SetRange(const QDate& first, const QDate& last) {
  first_ = first;
  last_ = last;
  ShowValidity(true);
}

void TDateField::SetAccessibleName(const QString& name, const QString& description) {
  setAccessibleName(name);
  edit_->setAccessibleName(name);
  edit_->setAccessibleDescription(description);
}

void TDateField::SelectSectionAt(int position) {
  const auto [start, length] = DigitsAround(edit_->text(), position);
  // Selected from its end, so the caret stays at the start of the day, month or year.
  edit_->setSelection(start + length, -length);
}

void TDateField::FinishTyping() {
  if (const std::optional<QDate> date = Date(); date && edit_->text() != date->toString(QString::fromLatin1(kFormat))) {
    SetDate(*date);
  }
  ShowValidity(true);
}

bool TDateField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_) {
    // After the text has placed its cursor (on the release), the day, month or year there is
    // taken; a double-click still selects as the text does.
    if (event->type() == QEvent::MouseButtonRelease && !edit_->hasSelectedText()) {
      SelectSectionAt(edit_->cursorPosition());
    } else if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
      // The keyboard came (Tab, the editor opened, a message box closed): what is typed next
      // replaces the whole date. Selected from the end, after the text's own focus handling, so
      // the caret stays at the start: a screen reader then says the field and its whole date.
      QMetaObject::invokeMethod(
          this,
          [this] {
            edit_->setSelection(static_cast<int>(edit_->text().size()), -static_cast<int>(edit_->text().size()));
          },
          Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut) {
      FinishTyping();
      // The caret waits at the start, where the text puts it when Tab brings the keyboard back: a
      // caret that moved there as the field gets the keyboard would reach a screen reader before
      // the field's focus, and the reader would say only the selection, not the field.
      edit_->setCursorPosition(0);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TDateField::ShowValidity(bool markInvalid) {
  const bool invalid = !Date().has_value();
  const bool shown = edit_->property("invalid").toBool();
  // A valid date clears the mark at once; an invalid one is marked only when asked to.
  if (shown == invalid || (invalid && !markInvalid)) return;
  edit_->setProperty("invalid", invalid);
  // The style sheet shows an invalid date in red.
  edit_->style()->unpolish(edit_);
  edit_->style()->polish(edit_);
}

void TDateField::OpenCalendar() {
  if (!calendar_) {
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("dateCalendarPopup"));
    calendar_->setWindowFlags(Qt::Popup);
    calendar_->setGridVisible(true);
    connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& date) {
      SetDate(date);
      calendar_->hide();
      edit_->setFocus();
    });
  }
  calendar_->setDateRange(first_, last_);
  calendar_->setSelectedDate(Date().value_or(QDate::currentDate()));
  calendar_->move(mapToGlobal(QPoint(0, height())));
  calendar_->show();
}
