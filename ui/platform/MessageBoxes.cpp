/*
 * Shows modal message boxes and turns the button clicked into an answer for the caller. Each
 * function first records where the keyboard is, then builds its box over that window and waits in
 * exec until it is closed. Locals are destroyed in reverse order, so the origin has to stay
 * declared before the box: the box is gone by the time the keyboard is handed back.
 */
#include "ui/platform/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "history/TarveloError.h"

namespace {

// A message box belongs to the window the user is working in: it opens over it, and when it closes
// that window has the keyboard again, on the control that had it. (Left to the window system, a
// tool window's message would hand the keyboard to the main window.)
class TMessageOrigin {
 public:
  // Taken before the box opens, as the box then becomes the active window itself.
  TMessageOrigin() : window_(QApplication::activeWindow()), focus_(window_ ? window_->focusWidget() : nullptr) {}
  TMessageOrigin(const TMessageOrigin&) = delete;
  TMessageOrigin& operator=(const TMessageOrigin&) = delete;
  ~TMessageOrigin() {
    // The window may have been closed or hidden while the box was open; QPointer turns null for a
    // deleted widget.
    if (!window_ || !window_->isVisible()) return;
    window_->activateWindow();
    if (focus_ && focus_->isVisible()) focus_->setFocus(Qt::ActiveWindowFocusReason);
  }

  QWidget* Window() const { return window_; }

 private:
  // Declared before focus_, whose initial value is read from it.
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

}  // namespace

void ShowErrorReport(const QString& text) {
  const TMessageOrigin origin;
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                  QString::fromStdString(ErrorReportText(text.toStdString())), QMessageBox::Ok, origin.Window());
  box.setObjectName(QStringLiteral("ErrorReport"));
  box.exec();
}

void ShowMessage(const QString& text) {
  const TMessageOrigin origin;
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok, origin.Window());
  box.setObjectName(QStringLiteral("Message"));
  box.exec();
}

bool AskYesNo(const QString& question, TDefaultAnswer defaultAnswer) {
  const TMessageOrigin origin;
  QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), question,
                  QMessageBox::Yes | QMessageBox::No, origin.Window());
  box.setObjectName(QStringLiteral("Question"));
  box.setDefaultButton(defaultAnswer == TDefaultAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
  // Escape counts as No, the box's one button with a rejecting role.
  return box.exec() == QMessageBox::Yes;
}

TSaveAnswer AskSaveChanges(const QString& question) {
  const TMessageOrigin origin;
  QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), question,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, origin.Window());
  box.setObjectName(QStringLiteral("SaveChanges"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return TSaveAnswer::Save;
    case QMessageBox::Discard:
      return TSaveAnswer::Discard;
    // Closing the box without a choice ends here too, through the escape button.
    default:
      return TSaveAnswer::Cancel;
  }
}

TLeftChangesAnswer AskAboutLeftChanges(const QString& question) {
  const TMessageOrigin origin;
  QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), question, QMessageBox::Yes,
                  origin.Window());
  box.setObjectName(QStringLiteral("LeftChanges"));
  QPushButton* erase =
      box.addButton(QCoreApplication::translate("Recovery", "Delete them"), QMessageBox::DestructiveRole);
  erase->setObjectName(QStringLiteral("DeleteThem"));
  QPushButton* later = box.addButton(QCoreApplication::translate("Recovery", "Decide later"), QMessageBox::RejectRole);
  later->setObjectName(QStringLiteral("DecideLater"));
  box.setDefaultButton(QMessageBox::Yes);
  // Escape or closing the box counts as "Decide later", not as a wish to delete.
  box.setEscapeButton(later);
  box.exec();
  // exec's result does not identify a button added with a text of its own, so the buttons are
  // compared; they belong to the box, which still exists here.
  if (box.clickedButton() == box.button(QMessageBox::Yes)) return TLeftChangesAnswer::Show;
  if (box.clickedButton() == erase) return TLeftChangesAnswer::Delete;
  return TLeftChangesAnswer::Later;
}
