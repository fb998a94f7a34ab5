/*
 * Answers the help and version requests on standard output, or else starts the desktop program.
 * The arguments are scanned from left to right and the first request found decides, so "--version
 * --help" prints the version. Other arguments are passed over without a check and reach RunTarvelo
 * unchanged, and its result becomes the exit code.
 */
#include <iostream>
#include <string_view>

#include "ui/app/AppWindows.h"
#include "ui/app/CallersConsole.h"

namespace {

// The adjacent literals join into one text, so each line needs its own \n, and a backslash in a
// Windows path is written twice.
constexpr std::string_view kUsage =
    "Usage: tarvelo [--help] [--version] [--lang de|en] [--reset-settings] [FILE]\n"
    "\n"
    "Tarvelo, the desktop program: keep a BMW car's service history (*.kelta files) and write it\n"
    "into the car's head unit over the Ethernet diagnostic access (ENET). It looks for its user\n"
    "guide tarvelo_help.pdf in the folder it is started from; the desktop entry starts it in the\n"
    "folder of the installed guide.\n"
    "\n"
    "FILE, a history file (*.kelta, *.bin) or its form as a spreadsheet or JSON (*.csv, *.json),\n"
    "is opened at start as \"Open\" opens it; so is a file dropped on the main window. A file\n"
    "that cannot be read is reported, and the program stays open with an empty list. Give a\n"
    "name that begins with \"-\" after \"--\".\n"
    "\n"
    "Unsaved changes are kept in the user's data folder within a second of each change and\n"
    "offered at the next start when the program did not end normally; the log of every write to\n"
    "a car is kept there too (TARVELO_DATA_DIR names another folder). The folder of the last\n"
    "file opened or saved and the gateway address of the last write are remembered in the\n"
    "settings file (~/.config/Tarvelo/Tarvelo.ini, %APPDATA%\\Tarvelo\\Tarvelo.ini on Windows).\n"
    "\n"
    "Options:\n"
    "  -h, --help        print this help and exit\n"
    "  --version         print the version and exit\n"
    "  --lang de|en      the language of the windows: German or English (also TARVELO_LANG);\n"
    "                    without it, German where the system's language is German, English\n"
    "                    elsewhere\n"
    "  --reset-settings  forget the remembered folder and gateway address (the settings file\n"
    "                    goes), then start as on a first run\n"
    "\n"
    "The same work from the command line: tarvelo-cli (tarvelo-cli --help).\n"
    "A simulated car to try it with: tarvelo-carsim (tarvelo-carsim --help).\n";

}  // namespace

int main(int argc, char** argv) {
  // Answered before the application object exists, so that they need no display.
  for (int i = 1; i < argc; ++i) {
    // As a string_view, == compares the characters; on the bare char pointers it would compare
    // addresses.
    const std::string_view arg = argv[i];
    // What follows "--" is a name, not an option: "tarvelo -- --help" goes on to RunTarvelo
    // instead of printing the usage.
    if (arg == "--") break;
    if (arg == "-h" || arg == "--help") {
      UseTheCallersConsole();
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--version") {
      UseTheCallersConsole();
      // TARVELO_VERSION_TEXT has to be a string literal, as the compiler joins it with its
      // neighbours.
      std::cout << "tarvelo " TARVELO_VERSION_TEXT "\n";
      return 0;
    }
  }
  return RunTarvelo(argc, argv);
}
