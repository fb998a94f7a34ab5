/*
 * Turns the bytes of one record into the strings that list cells show. The two cell functions pick
 * a text by column: row numbers come from the position passed in, while the other cells read the
 * record through its accessors and pass codes on to text functions.
 */
#include "history/RecordTexts.h"

#include "history/CodePage.h"
#include "history/CodeTables.h"

std::string DateText(const TBuffer& rec) {
  // Day and Month return uint8_t, which std::to_string promotes to int, so they come out as digits
  // and not as characters.
  return std::to_string(Day(rec)) + "." + std::to_string(Month(rec)) + "." + std::to_string(Year(rec));
}

std::string KMText(const TBuffer& rec) { return std::to_string(KMStand(rec)); }

std::string WorkshopIDText(const TBuffer& rec) { return AnsiToUtf8(WorkshopIDBytes(rec)); }

std::string CountText(const TBuffer& rec) { return std::to_string(ProcCount(rec)); }

std::string EntryCellText(const TBuffer& rec, std::size_t row, std::size_t rowCount, TEntryColumn column) {
  switch (column) {
    case TEntryColumn::Number:
      // With 5 rows, row 0 shows 5 and row 4 shows 1. The subtraction is unsigned, so row must not
      // exceed rowCount.
      return std::to_string(rowCount - row);
    case TEntryColumn::Date:
      return DateText(rec);
    case TEntryColumn::KMStand:
      return KMText(rec);
    case TEntryColumn::WorkshopType:
      return WorkshopTypeText(WorkshopTYP(rec));
    case TEntryColumn::WorkshopID:
      return WorkshopIDText(rec);
    case TEntryColumn::Status:
      return ServiceStatusText(SVCStatus(rec));
    case TEntryColumn::Count:
      return CountText(rec);
  }
  return {};
}

std::string ProcedureCellText(const TBuffer& rec, std::size_t k, TProcedureColumn column) {
  switch (column) {
    case TProcedureColumn::Number:
      return std::to_string(k + 1);
    case TProcedureColumn::ServiceType:
      return ProcedureTypeText(ProcTYP(rec, k));
    case TProcedureColumn::Status:
      return ProcedureStatusText(ProcStatus(rec, k));
  }
  return {};
}
