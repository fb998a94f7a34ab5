/*
 * Connects the CSV and JSON converters to files and to the names users give for formats. A load
 * goes from LoadHistoryOfForm to LoadExchangeFile, which hands LoadHistoryFileAs a callback that
 * decodes and parses the bytes through ImportHistory. A save goes from SaveHistoryOfForm through
 * ExportHistory to SaveFileAtomically. In both directions, a form without an exchange format takes
 * the plain history file functions instead.
 */
#include "exchange/HistoryExchange.h"

#include <algorithm>

#include "exchange/FileTypes.h"
#include "exchange/HistoryCsv.h"
#include "exchange/HistoryJson.h"
#include "exchange/ImportError.h"
#include "history/FileIo.h"

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

}  // namespace

std::optional<TExchangeFormat> ExchangeFormatNamed(std::string_view name) {
  const std::string lower = Lower(name);
  if (lower == "csv") return TExchangeFormat::Csv;
  if (lower == "json") return TExchangeFormat::Json;
  return std::nullopt;
}

std::optional<TExchangeFormat> ExchangeFormatOf(TFileForm form) {
  switch (form.kind) {
    case TFileForm::Kind::Csv:
      return TExchangeFormat::Csv;
    case TFileForm::Kind::Json:
      return TExchangeFormat::Json;
    // These kinds are listed instead of a default case, so a compiler that warns about unhandled
    // enumerators points here when a kind is added.
    case TFileForm::Kind::HistoryFile:
    case TFileForm::Kind::ServiceBook:
      break;
  }
  return std::nullopt;
}

std::optional<TExchangeFormat> ExchangeFormatOfPath(const std::string& path) {
  const std::optional<TFileType> type = FileTypeOfPath(path);
  return type ? ExchangeFormatOf(type->form) : std::nullopt;
}

std::optional<char> CsvSeparatorNamed(std::string_view name) {
  const std::string lower = Lower(name);
  if (lower == "comma") return kCsvComma;
  if (lower == "semicolon") return kCsvSemicolon;
  if (lower == "tab") return kCsvTab;
  return std::nullopt;
}

// Where the comma is the decimal point, spreadsheet programs usually expect semicolons between
// fields.
char CsvSeparatorForDecimalPoint(char32_t decimalPoint) { return decimalPoint == U',' ? kCsvSemicolon : kCsvComma; }

std::string ExportHistory(const THistoryList& list, TExchangeFormat format, const TExportOptions& options) {
  switch (format) {
    case TExchangeFormat::Csv:
      return HistoryToCsv(list, options.csvSeparator);
    case TExchangeFormat::Json:
      return HistoryToJson(list);
  }
  // Reached only by a value outside the enumerators.
  return {};
}

THistoryList ImportHistory(std::string_view bytes, TExchangeFormat format, TTextEncoding* encoding) {
  const TDecodedText text = DecodeExchangeText(bytes);
  // Set before the parse, so the caller learns the encoding even when the parser then throws.
  if (encoding) *encoding = text.encoding;
  return format == TExchangeFormat::Csv ? HistoryFromCsv(text.utf8) : HistoryFromJson(text.utf8);
}

THistoryLoad LoadExchangeFile(const std::string& path, TExchangeFormat format, const std::function<void()>& afterRead,
                              TExchangeFileForm* form) {
  // The callback writes both through references. These start values stand when it never runs or
  // the text does not decode.
  TTextEncoding encoding = TTextEncoding::Utf8;
  char separator = kCsvComma;
  const auto import = [format, &encoding, &separator](std::span<const uint8_t> bytes) {
    THistoryList list =
        ImportHistory(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), format, &encoding);
    // Taken: the text decodes, and its header row shows the separator.
    if (format == TExchangeFormat::Csv) separator = DetectCsvSeparator(DecodeExchangeText(bytes).utf8);
    return list;
  };
  THistoryLoad load = LoadHistoryFileAs(path, import, afterRead);
  // Set whether or not the load succeeded, so a refused file carries its encoding note too.
  load.note = EncodingNote(encoding);
  // For JSON the separator is still the comma it started as, and LoadHistoryOfForm does not pass
  // it on.
  if (form && load.Loaded()) *form = {encoding, separator};
  return load;
}

// Only the kind in form matters for reading; its separator is ignored. A semicolon file opened as
// {Csv, 0} sets loaded to {Csv, kCsvSemicolon}, and SaveHistoryOfForm given that form writes
// semicolons again. When the load fails, loaded keeps its old value.
THistoryLoad LoadHistoryOfForm(const std::string& path, TFileForm form, const std::function<void()>& afterRead,
                               TFileForm* loaded) {
  const std::optional<TExchangeFormat> exchange = ExchangeFormatOf(form);
  if (!exchange) {
    THistoryLoad load = LoadHistoryFile(path, afterRead);
    if (loaded && load.Loaded()) *loaded = TFileForm{};
    return load;
  }
  TExchangeFileForm read;
  THistoryLoad load = LoadExchangeFile(path, *exchange, afterRead, &read);
  if (loaded && load.Loaded()) {
    *loaded = *exchange == TExchangeFormat::Csv ? TFileForm{TFileForm::Kind::Csv, read.csvSeparator}
                                                : TFileForm{TFileForm::Kind::Json};
  }
  return load;
}

std::optional<TMessageLine> SaveHistoryOfForm(const std::string& path, const THistoryList& list, TFileForm form) {
  const std::optional<TExchangeFormat> exchange = ExchangeFormatOf(form);
  if (!exchange) return SaveHistoryFile(path, list);
  TExportOptions options;
  // 0 stands for a separator not known yet, so the default of TExportOptions stays; copying it
  // would put zero bytes between the fields.
  if (form.csvSeparator != 0) options.csvSeparator = form.csvSeparator;
  const std::string text = ExportHistory(list, *exchange, options);
  return SaveFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
