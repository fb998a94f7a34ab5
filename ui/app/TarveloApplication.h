#pragma once
// The application object, set up as the program is wherever it is made (the program, the window
// tests, the benchmarks): named "Tarvelo" (the caption of its message boxes) and in the visual
// style "Windows10". It installs the program's accessible interfaces (ui/AccessibleFactory).
//
// No error travels through the event loop: a command that fails (a file that cannot be read or
// created, a failing UDP port) gets the failure as a value from the layer below and shows it,
// where it happens, with ShowErrorReport; the program goes on.
//
// Every message box below opens over the window the user works in (the active one), and closing it
// gives that window the keyboard back, on the control that had it.

#include <QApplication>

class TTarveloApplication : public QApplication {
  Q_OBJECT
 public:
  TTarveloApplication(int& argc, char** argv);
};

// The default error report: a modal message box with the error icon and one "OK", captioned with
// the application title, showing the text with a full stop appended when its last character sorts
// above ".".
void ShowErrorReport(const QString& text);

// A message for the user: a modal message box without icon and with one "OK", captioned with the
// application title.
void ShowMessage(const QString& text);

// A question for the user: a modal message box with the question icon, "Yes" and "No", captioned
// with the application title. True when the answer is "Yes". Enter gives the default: "No" where
// "Yes" would do something to the car or the files, "Yes" where "No" would throw work away.
enum class TDefaultAnswer { No, Yes };
bool AskYesNo(const QString& question, TDefaultAnswer defaultAnswer = TDefaultAnswer::No);

// The question before unsaved changes would be lost: "Save", "Discard" and "Cancel" (the platform's
// own buttons and keys; "Save" the default, Escape "Cancel"), captioned with the application title.
enum class TSaveAnswer { Save, Discard, Cancel };
TSaveAnswer AskSaveChanges(const QString& question);

// The question about unsaved changes that a program left behind when it ended: "Yes" shows them
// (the default: Enter by habit deletes nothing), "Delete them" deletes them (the only answer that
// does), "Decide later" keeps them for the next start, as Escape and the close button do.
enum class TLeftChangesAnswer { Show, Delete, Later };
TLeftChangesAnswer AskAboutLeftChanges(const QString& question);
