/*
 * Sets up the application object and holds its message boxes. Events pass through notify, which
 * turns an exception from a handler into an error box, so that one failed action does not end the
 * program. The boxes are modal: each function returns only after the user has answered.
 */
#include "ui/TarveloApplication.h"

#include <QMessageBox>

#include "history/TarveloError.h"
#include "ui/MessageText.h"
#include "ui/VisualStyle.h"

TTarveloApplication::TTarveloApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Tarvelo"));
  ApplyVisualStyle(*this);
}

bool TTarveloApplication::notify(QObject* receiver, QEvent* event) {
  try {
    // Exceptions must not travel on through Qt's event loop, so this is where they stop.
    return QApplication::notify(receiver, event);
  } catch (const ETarveloError& e) {
    ShowErrorReport(MessageText(e.Message()));
  } catch (const std::exception& e) {
    ShowErrorReport(QString::fromStdString(e.what()));
  } catch (...) {
    ShowErrorReport(QCoreApplication::translate("TFMain", "Unknown error"));
  }
  // Reached only after an exception: the event counts as not handled.
  return false;
}

void ShowErrorReport(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                  QString::fromStdString(ErrorReportText(text.toStdString())), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setObjectName(QStringLiteral("ErrorReport"));
  box.exec();
}

void ShowMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setObjectName(QStringLiteral("Message"));
  box.exec();
}

bool AskYesNo(const QString& question) {
  QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), question,
                  QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  box.setObjectName(QStringLiteral("Question"));
  // Enter alone must not agree to the question.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

TSaveAnswer AskSaveChanges(const QString& question) {
  QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), question,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QApplication::activeWindow());
  box.setObjectName(QStringLiteral("SaveChanges"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save: return TSaveAnswer::Save;
    case QMessageBox::Discard: return TSaveAnswer::Discard;
    // Escape and closing the box arrive here as Cancel, so changes are discarded only on an
    // explicit Discard.
    default: return TSaveAnswer::Cancel;
  }
}
