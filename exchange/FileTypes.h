#pragma once
// What a file is (TFileForm), and the one table of the forms Tarvelo reads and writes with the
// extensions that name them. The desktop program's "Open" (its dialog's types, and what it reads a
// file as), a drop, `tarvelo FILE`, "Save" and "Save As" (its dialog's types, the extension a name
// gets, the question when a name says another form), the recovery file's record of the list's
// file, and `tarvelo-cli export` and `import` all go by it. A name with another extension (or
// none) is a history file wherever a history is read.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/CsvText.h"
#include "history/Translatable.h"

// What a file is: a history file, a CSV file with the separator between its fields, a JSON file,
// or the service book (to print, never read back).
struct TFileForm {
  enum class Kind { HistoryFile, Csv, Json, ServiceBook };
  Kind kind = Kind::HistoryFile;
  // CSV only: kCsvComma, kCsvSemicolon or kCsvTab; 0 for a CSV file not read yet (its header row
  // tells) and for every other kind.
  char csvSeparator = 0;
  friend bool operator==(const TFileForm&, const TFileForm&) = default;
};

struct TFileType {
  TFileForm form;
  // Without the dot, in lower case, in the order the dialogs list them; the second may be empty.
  std::array<std::string_view, 2> suffixes;
  std::string_view defaultSuffix;  // what a saved name gets when it has none of the suffixes
  std::string_view record;         // the recovery file's name of the form; empty: never a list's file
  // The dialogs' name of the type (translated in the context "TFMain"); empty: no dialog lists it.
  const char* name;
  bool opens;  // the "Open" dialog lists it, and "Open" takes a file its extensions name
  bool saves;  // the "Save As" dialog lists it
};

// The first row of an extension is what "Open" reads a file of that name as: for ".csv" a CSV in
// whatever separator its header row shows. A history file gets ".bin", as it always has.
inline constexpr TFileType kFileTypes[] = {
    {{TFileForm::Kind::HistoryFile},
     {"kelta", "bin"},
     "bin",
     "history",
     TARVELO_TR_NOOP("TFMain", "BMW SERVICE HISTORY FILES"),
     true,
     true},
    {{TFileForm::Kind::Csv}, {"csv"}, "csv", {}, TARVELO_TR_NOOP("TFMain", "CSV for spreadsheets"), true, false},
    {{TFileForm::Kind::Csv, kCsvComma},
     {"csv"},
     "csv",
     "csv-comma",
     TARVELO_TR_NOOP("TFMain", "CSV for spreadsheets, separated by commas"),
     false,
     true},
    {{TFileForm::Kind::Csv, kCsvSemicolon},
     {"csv"},
     "csv",
     "csv-semicolon",
     TARVELO_TR_NOOP("TFMain", "CSV for spreadsheets, separated by semicolons"),
     false,
     true},
    // Read from a file and written back into it, never offered.
    {{TFileForm::Kind::Csv, kCsvTab}, {"csv"}, "csv", "csv-tab", "", false, false},
    {{TFileForm::Kind::Json}, {"json"}, "json", "json", TARVELO_TR_NOOP("TFMain", "JSON"), true, true},
    {{TFileForm::Kind::ServiceBook}, {"pdf"}, "pdf", {}, TARVELO_TR_NOOP("TFMain", "PDF service book"), false, true},
};

// The type the extension of path's last name says (either case): the first row that lists it.
// nullopt for an extension the table does not have, and for a name without one ("a.b/c", ".csv").
std::optional<TFileType> FileTypeOfPath(std::string_view path);

// The form "Open" reads the file at path as: what its extension says, else a history file.
TFileForm FormToOpen(std::string_view path);

// The row of a form, or nullopt for one the table does not have.
std::optional<TFileType> FileTypeOf(TFileForm form);

// How the recovery file records the form of the list's file ("history", "csv-semicolon", ...), and
// back: empty for a form that is never a list's file; nullopt for a record of no form the table has.
std::string_view FormRecord(TFileForm form);
std::optional<TFileForm> FormOfRecord(std::string_view record);

// The path a file of form is saved at when path was given for it: path itself when its extension
// is one of the form's kind (either case), else path with the form's default extension added:
// "car" -> "car.bin", "car.2019" -> "car.2019.bin". A path whose extension says another kind
// ("car.csv" for a history file) is the caller's to ask about first (OtherKindNamed).
std::string PathWithSuffixOf(std::string_view path, TFileForm form);

// The type that path's extension says when it is of another kind than form ("car.csv" given for a
// history file): a file of form under that name would not open again as what it is. Else nullopt.
std::optional<TFileType> OtherKindNamed(std::string_view path, TFileForm form);
