#pragma once
// The application object, set up as the program is wherever it is made (the program, the window
// tests, the benchmarks): named "Tarvelo" (the caption of its message boxes) and in the visual
// style "Windows10". It installs the program's accessible interfaces (ui/app/AccessibleFactory).
//
// No error travels through the event loop: a command that fails (a file that cannot be read or
// created, a failing UDP port) gets the failure as a value from the layer below and shows it,
// where it happens, with ShowErrorReport (ui/platform/MessageBoxes); the program goes on.

#include <QApplication>

class TTarveloApplication : public QApplication {
  Q_OBJECT
 public:
  TTarveloApplication(int& argc, char** argv);
};
