#pragma once
// Export and import of a history in either format, for `tarvelo-cli export`/`import` and the
// desktop program alike. The round trip .kelta -> export -> import gives the same bytes back for
// every valid history file, also after a spreadsheet opened the CSV and saved it again (in another
// separator or character set); what a spreadsheet rewrote is refused with its line, never taken.

#include <optional>
#include <string>
#include <string_view>

#include "exchange/CsvText.h"
#include "exchange/FileTypes.h"
#include "exchange/TextEncoding.h"
#include "history/HistoryFile.h"

enum class TExchangeFormat { Csv, Json };

// "csv" or "json" (either case) to the format; nullopt for anything else.
std::optional<TExchangeFormat> ExchangeFormatNamed(std::string_view name);

// The format a path's extension names (".csv", ".json", either case, by the table of file types);
// nullopt for another one.
std::optional<TExchangeFormat> ExchangeFormatOfPath(const std::string& path);
// The exchange format of a form of file, or nullopt for a history file or the service book.
std::optional<TExchangeFormat> ExchangeFormatOf(TFileForm form);

// "comma", "semicolon" or "tab" (either case) to the CSV separator; nullopt for anything else.
std::optional<char> CsvSeparatorNamed(std::string_view name);

// The separator spreadsheets in a locale split CSV lines at: a semicolon where the locale writes
// decimals with a comma (German, French: "1,5"), else a comma.
char CsvSeparatorForDecimalPoint(char32_t decimalPoint);

struct TExportOptions {
  char csvSeparator = kCsvComma;  // CSV only
};

std::string ExportHistory(const THistoryList& list, TExchangeFormat format, const TExportOptions& options = {});

// The bytes of a CSV or JSON file (in any character set of TextEncoding.h) as a history. Throws
// TImportError ("Line 4: ...") when they are refused; never returns an empty list. encoding, when
// given, gets the character set the bytes were read in, also when the text is then refused.
THistoryList ImportHistory(std::string_view bytes, TExchangeFormat format, TTextEncoding* encoding = nullptr);

// How a loaded CSV or JSON file was written: its character set and, for CSV, the separator its
// header row shows. What a save back into the same file keeps (it writes UTF-8).
struct TExchangeFileForm {
  TTextEncoding encoding = TTextEncoding::Utf8;
  char csvSeparator = kCsvComma;
};

// A CSV or JSON file as a history: read whole, then imported. Unreadable: the "Cannot open file ..."
// text; refused: InvalidData with "Line 4: ..." as the problem (also when memory runs out). The
// note says the character set when it was not UTF-8 (EncodingNote), whether the file loaded or not.
// form, when given, gets the form of a file that loaded.
THistoryLoad LoadExchangeFile(const std::string& path, TExchangeFormat format,
                              const std::function<void()>& afterRead = {}, TExchangeFileForm* form = nullptr);

// The file at path as a history, read as form says (FormToOpen: by its name): a history file, or
// a CSV or JSON file as LoadExchangeFile reads it. loaded, when given, gets the form of a file
// that loaded, a CSV's with the separator its header row shows: what "Save" writes back.
THistoryLoad LoadHistoryOfForm(const std::string& path, TFileForm form, const std::function<void()>& afterRead = {},
                               TFileForm* loaded = nullptr);

// The list at path in form: a history file, or its CSV (with the form's separator) or JSON text,
// written as WriteFileAtomically writes. The failure ("Cannot create file ..."), or nullopt when
// the file is written. Not for the service book, which is typeset (book/ServiceBook.h).
std::optional<TMessageLine> SaveHistoryOfForm(const std::string& path, const THistoryList& list, TFileForm form);
