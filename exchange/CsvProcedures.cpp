/*
 * Turns a list of procedures into two flat cells and back. Writing joins one item per procedure
 * with semicolons, and parsing splits at the semicolons and pairs the two cells by position, so
 * both must hold the same number of items. Codes stay as text here: this parser checks the
 * punctuation and leaves the numbers to whoever reads the resulting cells.
 */
#include "exchange/CsvProcedures.h"

#include <algorithm>

#include "exchange/ImportError.h"
#include "history/Bytes.h"
#include "history/ServiceRecord.h"

namespace {

// Parsing splits at the semicolon alone. The space is trimmed from procedure items but stays at
// the front of reserved items.
constexpr std::string_view kItemSeparator = "; ";

template <typename T>
std::string JoinItems(const std::vector<TExportProcedure>& procedures, T item) {
  std::string cell;
  for (std::size_t i = 0; i < procedures.size(); ++i) {
    if (i > 0) cell += kItemSeparator;
    cell += item(procedures[i]);
  }
  return cell;
}

}  // namespace

std::string ProceduresCell(const std::vector<TExportProcedure>& procedures) {
  return JoinItems(procedures, [](const TExportProcedure& p) {
    return p.serviceType + " (" + std::to_string(p.typeCode) + "): " + p.status + " (" + std::to_string(p.statusCode) +
           ")";
  });
}

std::string ProcedureReservedCell(const std::vector<TExportProcedure>& procedures) {
  // An empty reserved text stands for all zero bytes.
  if (std::all_of(procedures.begin(), procedures.end(), [](const TExportProcedure& p) { return p.reserved.empty(); })) {
    return {};
  }
  // Procedures without reserved bytes still get an item once another has some, otherwise the later
  // items would move to the wrong procedure.
  const std::string zero = BytesToSpacedHexText(TBuffer(kProcedureReservedSize, 0));
  return JoinItems(procedures, [&](const TExportProcedure& p) { return p.reserved.empty() ? zero : p.reserved; });
}

std::vector<TImportProcedure> ParseProcedureCells(const TImportCell& cell, const std::optional<TImportCell>& reserved) {
  const auto invalid = [&] {
    return TImportError(cell.line, {TMessageId::ProceduresNotItems, {EscapedValue(cell.text)}});
  };
  // "Engine oil (1" and "ON TIME (1)" without the last ")": the text before the last "(" and the code after it.
  const auto split = [&](std::string_view part, TImportCell& text, TImportCell& code) {
    // The last parenthesis is taken, so the text may contain some of its own: "Filter (cabin) (4"
    // gives "Filter (cabin)" and "4".
    const std::size_t open = part.rfind('(');
    if (open == std::string_view::npos) throw invalid();
    text = {std::string(TrimmedSpaces(part.substr(0, open))), cell.line};
    code = {std::string(part.substr(open + 1)), cell.line};
  };
  std::vector<TImportProcedure> procedures;
  if (TrimmedSpaces(cell.text).empty()) return procedures;
  std::string_view rest = cell.text;
  for (;;) {
    const std::size_t end = rest.find(';');
    const std::string_view item = TrimmedSpaces(rest.substr(0, end));
    // In "Engine oil (1): ON TIME (1)" this finds the first "):", leaving "Engine oil (1" before
    // it and "ON TIME (1)" after it. An empty item, as after a trailing semicolon, has no such
    // mark and is refused.
    const std::size_t middle = item.find("):");
    if (middle == std::string_view::npos) throw invalid();
    const std::string_view status = TrimmedSpaces(item.substr(middle + 2));
    if (status.empty() || status.back() != ')') throw invalid();
    TImportProcedure p;
    p.line = cell.line;
    // The optionals must hold a cell before split assigns through them.
    p.serviceType.emplace();
    p.typeCode.emplace();
    p.status.emplace();
    p.statusCode.emplace();
    split(item.substr(0, middle), *p.serviceType, *p.typeCode);
    split(status.substr(0, status.size() - 1), *p.status, *p.statusCode);
    procedures.push_back(std::move(p));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  if (CellGiven(reserved)) {
    std::vector<std::string_view> items;
    std::string_view text = reserved->text;
    for (std::size_t end; (end = text.find(';')) != std::string_view::npos; text.remove_prefix(end + 1)) {
      items.push_back(text.substr(0, end));
    }
    // The text after the last semicolon is an item too, so the count is one more than the number
    // of semicolons.
    items.push_back(text);
    if (items.size() != procedures.size()) {
      throw TImportError(reserved->line, {TMessageId::ProcedureReservedCount,
                                          {EscapedValue(reserved->text), static_cast<std::int64_t>(items.size()),
                                           static_cast<std::int64_t>(procedures.size())}});
    }
    for (std::size_t i = 0; i < items.size(); ++i)
      procedures[i].reserved = TImportCell{std::string(items[i]), reserved->line};
  }
  return procedures;
}
