#pragma once
// The file dialogs of the windows: "Open" of a history (or its spreadsheet or JSON form), "Save As"
// with the types it offers, and the save dialog of one type (the ENET log, the trace). Their types,
// extensions and texts come from the table of file types (exchange/FileTypes.h); the texts are in
// the program's language, made when a dialog opens.

#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

#include "exchange/FileTypes.h"

class QWidget;

// The forms "Save As" offers, in the order its dialog lists them: the history file, the CSV that
// the locale's spreadsheets read without being asked (semicolons where decimals have a comma), the
// other CSV, JSON, the service book.
std::vector<TFileForm> SaveAsForms(const QLocale& locale);

// A type as the dialogs list it: its name and its extensions, "BMW SERVICE HISTORY FILES (*.kelta
// *.bin)".
QString FilterOf(const TFileType& type);

// The path the user chose in "Open" (native separators), or empty when the dialog was cancelled.
// The dialog starts in folder.
QString AskOpenHistoryPath(QWidget* parent, const QString& folder);

// Where "Save As" starts: in folder, with name proposed (empty: none) in the type of form (the
// form of the list's file; without one the history file's).
struct TSaveStart {
  QString folder;
  QString name;
  std::optional<TFileForm> form;
};

// The path and the form the user chose in "Save As", or nullopt when the dialog was cancelled.
// Choosing another type changes the proposed name's extension with it. A name is never written in
// a form its extension denies, and always under the extension of its form:
//   - a name without one of the type's extensions gets the type's ("car" -> "car.bin", "car.2019"
//     -> "car.2019.csv");
//   - a name whose extension says another type ("car.csv" with the history file's type) is asked
//     about: "Yes" saves in the type its name says, "No" goes back to the dialog;
// and only then is a file that exists replaced, when the user says so in the platform's question.
struct TSaveChoice {
  QString path;
  TFileForm form;
};
std::optional<TSaveChoice> AskSaveHistoryPath(QWidget* parent, const QLocale& locale, const TSaveStart& start);

// A save dialog of one type (named, for the tests), or empty when it was cancelled.
QString AskSavePath(QWidget* parent, const QString& name, const QString& title, const QString& filter,
                    const QString& suffix);
