/*
 * Writes a history list as CSV text and builds a list back from such text. Going out, ExportEntry
 * turns each entry into cells, which become one row under a fixed header. Coming in, the header
 * becomes a map from column name to field index, and each row's cells are looked up through it,
 * gathered into a TImportEntry and passed to ImportEntry. A fault in the header or in a row's
 * width ends the import at once, while refused entries are collected until the last row, and a
 * list is returned only when there were none.
 */
#include "exchange/HistoryCsv.h"

#include <map>

#include "exchange/CsvProcedures.h"
#include "exchange/CsvText.h"
#include "exchange/ExchangeEntry.h"
#include "exchange/ImportError.h"

namespace {

// HistoryToCsv lists its values in this same order with nothing to tie the two together, so a
// column added or moved here must change there too, or values end up under the wrong header.
constexpr std::string_view kColumns[] = {column::kNumber,
                                         column::kDate,
                                         column::kKM,
                                         column::kWorkshopType,
                                         column::kWorkshopTypeCode,
                                         column::kWorkshopID,
                                         column::kStatus,
                                         column::kStatusCode,
                                         column::kCount,
                                         column::kProcedures,
                                         column::kDateBytes,
                                         column::kReserved,
                                         column::kWorkshopIDBytes,
                                         column::kProcedureReserved};

// Checked in this order, so the first one missing is the one the refusal names. HistoryFromCsv
// also dereferences the Procedures cell without a test, which holds only while that column is
// listed here.
constexpr std::string_view kNeededColumns[] = {column::kDate,       column::kKM,         column::kWorkshopTypeCode,
                                               column::kWorkshopID, column::kStatusCode, column::kProcedures};

// "Date, KM, Workshop type code, Workshop ID, Status code and Procedures"
// "Date, KM, ... and Procedures": the names as they are, joined in the refusal's language.
TMessageLine NeededColumnNames() {
  std::string first;
  for (std::size_t i = 0; i + 1 < std::size(kNeededColumns); ++i)
    first += (i > 0 ? ", " : "") + std::string(kNeededColumns[i]);
  return {{TMessageId::ColumnsAnd, {first, std::string(kNeededColumns[std::size(kNeededColumns) - 1])}}};
}

TPhrase SeparatorName(char separator) {
  switch (separator) {
    case kCsvSemicolon:
      return {TMessageId::SeparatorSemicolons};
    case kCsvTab:
      return {TMessageId::SeparatorTabs};
    default:
      return {TMessageId::SeparatorCommas};
  }
}

}  // namespace

std::string HistoryToCsv(const THistoryList& list, char separator) {
  std::string csv(kUtf8ByteOrderMark);
  csv += CsvLine(std::vector<std::string>(std::begin(kColumns), std::end(kColumns)), separator);
  for (std::size_t row = 0; row < list.size(); ++row) {
    const TExportEntry e = ExportEntry(list[row], row, list.size());
    csv += CsvLine(
        {std::to_string(e.number), e.date, std::to_string(e.km), e.workshopType, std::to_string(e.workshopTypeCode),
         e.workshopID, e.status, std::to_string(e.statusCode), std::to_string(e.procedures.size()),
         ProceduresCell(e.procedures), e.dateBytes, e.reserved, e.workshopIDBytes, ProcedureReservedCell(e.procedures)},
        separator);
  }
  return csv;
}

THistoryList HistoryFromCsv(std::string_view text) {
  const char separator = DetectCsvSeparator(text);
  const std::vector<TCsvRecord> records = ParseCsv(text, separator);
  if (records.empty()) throw TImportError(1, {TMessageId::CsvNoHeader, {}});
  const TCsvRecord& header = records.front();
  std::map<std::string, std::size_t, std::less<>> columns;
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    // emplace leaves the first index in place and reports false for a repeated name. This refuses
    // repeated unknown columns too, and two empty header names.
    if (!columns.emplace(header.fields[i], i).second) {
      throw TImportError(header.line, {TMessageId::CsvColumnTwice, {header.fields[i]}});
    }
  }
  for (std::string_view needed : kNeededColumns) {
    if (!columns.contains(needed)) {
      if (header.fields.size() == 1) {
        throw TImportError(header.line, {TMessageId::CsvColumnMissingOne,
                                         {std::string(needed), NeededColumnNames(), SeparatorName(separator)}});
      }
      throw TImportError(header.line, {TMessageId::CsvColumnMissing,
                                       {std::string(needed), NeededColumnNames(),
                                        static_cast<std::int64_t>(header.fields.size()), SeparatorName(separator)}});
    }
  }
  // Only the header was found. Past this point there is at least one row to import.
  if (records.size() == 1) throw TImportError(header.line, {TMessageId::CsvNoEntry, {}});

  THistoryList list;
  list.reserve(records.size() - 1);
  TImportRefusals refusals;
  for (std::size_t r = 1; r < records.size(); ++r) {
    const TCsvRecord& row = records[r];
    // Must come before any lookup: cell uses positions from the header, so a shorter row would be
    // read past its end. With 14 header fields, a row of 13 is refused with the numbers 13 and 14.
    // The throw is outside the try below, so it leaves at once and refusals collected so far are
    // not reported.
    if (row.fields.size() != header.fields.size()) {
      const auto fields = static_cast<std::int64_t>(row.fields.size());
      const auto wanted = static_cast<std::int64_t>(header.fields.size());
      if (separator == kCsvTab) throw TImportError(row.line, {TMessageId::CsvFieldsTab, {fields, wanted}});
      throw TImportError(row.line, {TMessageId::CsvFields, {fields, wanted, std::string(1, separator)}});
    }
    // nullopt means the header lacks the column, while an empty field gives a cell with empty
    // text. The lambda refers to this pass's row and must not outlive it.
    const auto cell = [&](std::string_view name) -> std::optional<TImportCell> {
      const auto found = columns.find(name);
      if (found == columns.end()) return std::nullopt;
      return TImportCell{row.fields[found->second], row.line};
    };
    try {
      TImportEntry entry = EntryCells(row.line, cell);
      // EntryCells leaves the procedures to the format. The reserved column is optional, so its
      // cell is passed on as it is, perhaps nullopt.
      entry.procedures = ParseProcedureCells(*cell(column::kProcedures), cell(column::kProcedureReserved));
      list.push_back(ImportEntry(entry));
    } catch (const TImportError& refused) {
      // The loop goes on with the next row, so from here the list lacks an entry; ThrowIfAny below
      // keeps such a partial list from being returned.
      refusals.Add(refused);
    }
  }
  refusals.ThrowIfAny();
  return list;
}
