#pragma once
// The kinds of file Tarvelo reads and writes, told by the extension of their names: the one table
// that the desktop program's "Open", "Save", "Save As", a dropped file and `tarvelo FILE`, and
// `tarvelo-cli export` and `import` all go by. A name with another extension (or none) is a
// history file wherever a history is read.

#include <optional>
#include <string_view>

enum class TFileKind { HistoryFile, Csv, Json, ServiceBook };

struct TFileType {
  std::string_view suffix;  // the extension without its dot, in lower case
  TFileKind kind;
  bool opens;  // "Open", a drop and `tarvelo FILE` take it as a history; `tarvelo-cli import` too (CSV, JSON)
  bool saves;  // "Save As" writes it, `tarvelo-cli export` too (CSV, JSON, the service book)
};

// The first suffix of a kind is the one a name without an extension gets when it is saved (a
// history file gets ".bin", as it always has).
inline constexpr TFileType kFileTypes[] = {
    {"bin", TFileKind::HistoryFile, true, true},  {"kelta", TFileKind::HistoryFile, true, true},
    {"csv", TFileKind::Csv, true, true},          {"json", TFileKind::Json, true, true},
    {"pdf", TFileKind::ServiceBook, false, true},  // the service book: to print, never read back
};

// The type the path's extension names (either case), or nullopt for one the table does not have.
std::optional<TFileType> FileTypeOfPath(std::string_view path);

// The extension a saved file of the kind gets when its name has none: "bin", "csv", "json", "pdf".
std::string_view DefaultSuffix(TFileKind kind);
