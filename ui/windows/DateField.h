#pragma once
// TDateField: a date typed or picked, shown as "dd.MM.yyyy".
//
// It takes the date as people type it: "1.6.2024", "01.06.2024" or "01062024" (ReadTypedDate), and
// shows it as "01.06.2024" once the keyboard leaves it. When the field gets the keyboard (Tab, the
// editor opening), its whole text is selected, so that typing replaces it; a click into a date
// takes the day, month or year under the pointer into the selection. The button beside the text
// opens a calendar. A text that is no date of the calendar (31.02.2020), or one outside the
// field's range, stays exactly as typed and shows as invalid once it is typed to its end or the
// keyboard leaves it: Date() is then empty, so whoever reads the field can refuse it instead of storing another date.

#include <QDate>
#include <QWidget>
#include <optional>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

class TDateField : public QWidget {
  Q_OBJECT
 public:
  explicit TDateField(QWidget* parent = nullptr);

  // The date the text stands for, or nullopt when it stands for none in the range.
  std::optional<QDate> Date() const;
  void SetDate(const QDate& date);
  QString Text() const;  // as typed, or "15.12.2019" as set

  void SetRange(const QDate& first, const QDate& last);

  // The name (and description) assistive technology gives the field: its text, which has the
  // keyboard, takes them, since a screen reader announces the part that has the focus.
  void SetAccessibleName(const QString& name, const QString& description);
  QDate Minimum() const { return first_; }
  QDate Maximum() const { return last_; }

  static constexpr const char* kFormat = "dd.MM.yyyy";

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SelectSectionAt(int position);
  // Typing shows a text that becomes a date as valid at once; one that is none is marked once it
  // is typed to its end or the keyboard leaves the field (while typing, every date is none for a
  // moment).
  void ShowValidity(bool markInvalid);
  void FinishTyping();  // a typed date in its full form, and its validity shown
  void OpenCalendar();

  QLineEdit* edit_ = nullptr;
  QToolButton* button_ = nullptr;
  QCalendarWidget* calendar_ = nullptr;
  QDate first_{1, 1, 1};
  QDate last_{9999, 12, 31};
};
