#pragma once
// TAnnouncer: says a short text to a screen reader at once, wherever the keyboard is in the
// program: a status bar's message, the outcome of a write, what "DETECT" found. A screen reader
// follows the keyboard and speaks a change elsewhere only when it comes as a notification (as a
// desktop's notifications do): to assistive technology the announcer is a notification named by
// its last text, which shows anew for each text (ui/app/AccessibleFactory). It takes no room and draws
// nothing; the screen shows the same text where it belongs.

#include <QWidget>

class TAnnouncer : public QWidget {
  Q_OBJECT
 public:
  explicit TAnnouncer(QWidget* parent);

  // Says text (an empty text says nothing).
  void Announce(const QString& text);
  // The last text said.
  QString Text() const { return accessibleName(); }

 signals:
  void Said(const QString& text);  // after each text said
};
