/*
 * Writes single CSV lines, guesses the separator of a text and parses a text into records.
 * DetectCsvSeparator looks only at the first line, and its result is meant to be passed to
 * ParseCsv, which takes the separator as given. ParseCsv walks the text once with a single index
 * and counts input lines as it goes, so that each record and each error can name its line.
 */
#include "exchange/CsvText.h"

#include "exchange/ImportError.h"

namespace {

bool NeedsQuotes(std::string_view field, char separator) {
  if (field.find_first_of("\"\r\n") != std::string_view::npos) return true;
  if (field.find(separator) != std::string_view::npos) return true;
  return !field.empty() && (field.front() == ' ' || field.back() == ' ');
}

}  // namespace

// A field such as 5" disc is written as "5"" disc", while an empty field is written as nothing
// between its separators.
std::string CsvLine(const std::vector<std::string>& fields, char separator) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += separator;
    if (!NeedsQuotes(fields[i], separator)) {
      line += fields[i];
      continue;
    }
    line += '"';
    for (char c : fields[i]) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line + "\r\n";
}

char DetectCsvSeparator(std::string_view text) {
  if (text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) text.remove_prefix(kUtf8ByteOrderMark.size());
  std::size_t commas = 0, semicolons = 0, tabs = 0;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;  // a doubled quote inside a field toggles twice
    // Line breaks inside quotes are passed over here as well, so a quoted heading of two lines
    // still counts as one first line.
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    commas += c == kCsvComma;
    semicolons += c == kCsvSemicolon;
    tabs += c == kCsvTab;
  }
  // A tie with the comma goes to the comma, but semicolons win a tie with tabs: 1 comma, 2
  // semicolons and 2 tabs give the semicolon.
  if (semicolons > commas && semicolons >= tabs) return kCsvSemicolon;
  if (tabs > commas && tabs > semicolons) return kCsvTab;
  return kCsvComma;
}

std::vector<TCsvRecord> ParseCsv(std::string_view text, char separator) {
  if (text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) text.remove_prefix(kUtf8ByteOrderMark.size());
  std::vector<TCsvRecord> records;
  std::size_t line = 1;
  std::size_t i = 0;
  // The end of the text counts as a line end, so the last record needs no line break.
  const auto atLineEnd = [&](std::size_t at) { return at >= text.size() || text[at] == '\n' || text[at] == '\r'; };
  while (i < text.size()) {
    if (text[i] == '\n' || text[i] == '\r') {  // an empty line
      // CRLF is stepped over as a pair and counted as one line.
      i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      ++line;
      continue;
    }
    TCsvRecord record;
    record.line = line;
    for (;;) {  // one field per turn
      // A separator at the very end still leads to another turn, so "a," gives two fields, the
      // second empty.
      std::string field;
      if (i < text.size() && text[i] == '"') {
        // Kept because an unclosed quote is noticed only at the end of the text, far from where it
        // began.
        const std::size_t opened = line;
        ++i;
        for (;;) {
          if (i >= text.size()) throw TImportError(opened, {TMessageId::CsvQuoteNotClosed, {}});
          if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          // Only LF is counted, so a CRLF inside a field adds one line. Both characters stay in
          // the field.
          if (text[i] == '\n') ++line;
          field += text[i++];
        }
        if (i < text.size() && text[i] != separator && !atLineEnd(i)) {
          throw TImportError(line, {TMessageId::CsvTextAfterQuote, {}});
        }
      } else {
        while (i < text.size() && text[i] != separator && !atLineEnd(i)) {
          if (text[i] == '"') throw TImportError(line, {TMessageId::CsvQuoteInField, {}});
          field += text[i++];
        }
      }
      record.fields.push_back(std::move(field));
      if (i < text.size() && text[i] == separator) {
        ++i;
        continue;
      }
      break;  // the end of the line or of the text
    }
    if (i < text.size()) {
      i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      ++line;
    }
    records.push_back(std::move(record));
  }
  return records;
}
