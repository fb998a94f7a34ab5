/*
 * Converts a service record between its binary layout and the text cells of the exchange files.
 * ExportEntry reads the record's bytes and adds hex cells only where the readable text may not
 * bring the same bytes back. ImportEntry goes the other way: it starts from a zero-filled record,
 * fills it field by field and throws TImportError at the first cell it refuses. Codes and hex
 * cells decide what is stored, and the descriptive texts are only compared with them. EntryCells
 * collects an entry's cells for import through a lookup, except for its procedures.
 */
#include "exchange/ExchangeEntry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "exchange/HexCells.h"
#include "exchange/ImportError.h"
#include "exchange/SpreadsheetText.h"
#include "exchange/TextEncoding.h"
#include "history/CodePage.h"
#include "history/CodeTables.h"
#include "history/HistoryCheck.h"
#include "history/TextParsing.h"

namespace {

constexpr std::size_t kDateSize = 4;  // day, month, year (2 bytes)

// The entries follow the fixed head without gaps. Export and import both take their positions from
// here.
std::size_t ProcedureOffset(std::size_t i) { return kRecordHeadSize + kProcedureEntrySize * i; }

// Formats without checking, so a damaged date still gives a text, such as "2024-00-00" for day 0
// and month 0. Import builds the same text to compare a date cell with its bytes.
std::string DateCell(int day, int month, int year) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

// The workshop ID's text with every byte that is a control character shown as "?".
std::string ReadableWorkshopID(std::string_view bytes) {
  std::string text;
  for (char byte : bytes) {
    // Bytes are converted one at a time so that a control character costs only its own place and
    // its neighbours stay readable.
    const std::string character = AnsiToUtf8(std::string_view(&byte, 1));
    text += HasControlCharacter(character) ? "?" : character;
  }
  return text;
}

// Whether the text of the workshop ID gives back all 7 bytes of its field.
bool TextGivesWorkshopIDBack(std::span<const uint8_t> field, const std::string& bytes, const std::string& text) {
  const bool zeroAfter = std::all_of(field.begin() + static_cast<std::ptrdiff_t>(bytes.size()), field.end(),
                                     [](uint8_t b) { return b == 0; });
  // Three things can lose bytes: something other than zeros after the first zero, a control
  // character, or a byte that the code page does not map back to itself.
  return zeroAfter && !HasControlCharacter(text) && Utf8ToAnsi(text) == bytes;
}

// The workshop ID field as the text cell shows it, and whether the bytes cell must be given beside
// it: when the text does not give the field back, or when a spreadsheet may rewrite the text.
struct TWorkshopIDCells {
  std::string text;
  bool bytesNeeded = false;
};

TWorkshopIDCells WorkshopIDCells(std::span<const uint8_t> field) {
  // The ID ends at the first zero byte, or fills all 7 bytes when there is none.
  const std::string bytes(reinterpret_cast<const char*>(field.data()),
                          std::find(field.begin(), field.end(), uint8_t{0}) - field.begin());
  const std::string text = AnsiToUtf8(bytes);
  if (!TextGivesWorkshopIDBack(field, bytes, text)) return {ReadableWorkshopID(bytes), true};
  // A text that a spreadsheet turns into a value, or that looks like UTF-8 read in the code page
  // ("Ã¼", which import refuses without its bytes), gets its bytes too.
  return {text, SpreadsheetMayRewrite(text) || LooksDecodedTwice(text)};
}

// A whole number of digits only, at most max.
std::optional<uint32_t> ParseNumber(std::string_view text, uint32_t max) {
  // Ten digits are enough for 4294967295, and the limit keeps the sum far below what 64 bits hold.
  // Leading zeros count towards it.
  if (text.empty() || text.size() > 10) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value > max) return std::nullopt;
  return static_cast<uint32_t>(value);
}

// A field as a refusal names it: a column of the spreadsheet or a key of the JSON, by the name the
// file has, or a value of a procedure ("procedure 2's type code").
TMessageArg Field(std::string_view column) { return TMessageLine{{TMessageId::FieldName, {EscapedValue(column)}}}; }
// The index counts from 0 and the message from 1, so index 1 is reported as procedure 2.
TMessageArg ProcedureField(std::size_t index, TMessageArg what) {
  return TMessageLine{{TMessageId::ProcedureField, {static_cast<std::int64_t>(index + 1), std::move(what)}}};
}
TMessageArg Phrase(TMessageId id) { return TPhrase{id}; }

// Refuses only a cell that is absent. An empty one is returned, and the parser of that field
// decides: a number refuses it, a workshop ID accepts it. The reference points into the caller's
// optional, so the entry must outlive it.
const TImportCell& Needed(const std::optional<TImportCell>& cell, const TMessageArg& field, std::size_t line) {
  if (!cell) throw TImportError(line, {TMessageId::FieldMissing, {field}});
  return *cell;
}

// Checks only the range 0 to 255, not whether a code is known, so an unfamiliar code in a record
// can be exported and imported again.
uint8_t ParseCode(const TImportCell& cell, const TMessageArg& field) {
  const auto value = ParseNumber(cell.text, 255);
  if (!value) throw TImportError(cell.line, {TMessageId::CodeNotNumber, {field, EscapedValue(cell.text)}});
  return static_cast<uint8_t>(*value);
}

// size bytes of hex; what names their count ("7 bytes").
TBuffer ParseBytes(const TImportCell& cell, const TMessageArg& field, std::size_t size, TMessageId what) {
  auto bytes = ParseHexCell(cell.text, size);
  if (!bytes) throw TImportError(cell.line, {TMessageId::NotHexBytes, {field, EscapedValue(cell.text), TPhrase{what}}});
  return *bytes;
}

// The head's reserved byte: two hex digits, or one, as a spreadsheet leaves "05" after it took it
// for the number 5.
uint8_t ParseReservedByte(const TImportCell& cell) {
  const std::string_view text = TrimmedSpaces(cell.text);
  if (text.size() == 1)
    return ParseBytes({"0" + std::string(text), cell.line}, Field(column::kReserved), 1, TMessageId::OneByte)[0];
  return ParseBytes(cell, Field(column::kReserved), 1, TMessageId::OneByte)[0];
}

// "2024-03-14" (four digits, two, two) or, as the lists and the editor write it, "14.3.2024"; a
// calendar date either way, the year in four digits: a spreadsheet that saves "21.01.2023" as
// "21.01.23" has dropped the century, which must not come back as the year 23.
void PutDate(const TImportCell& cell, TBuffer& rec) {
  const std::string_view t = cell.text;
  const auto invalid = [&] { return TImportError(cell.line, {TMessageId::DateNotCalendar, {EscapedValue(t)}}); };
  if (t.empty()) throw TImportError(cell.line, {TMessageId::DateEmpty, {}});
  TCalendarDate date;
  // A point anywhere selects the day-first form, and the year is whatever follows the last point.
  if (t.find('.') != std::string_view::npos) {
    const std::string_view year = t.substr(t.rfind('.') + 1);
    // Only a short year made of digits gets its own message. With "21.01.23" the user is told that
    // the year has 2 digits, while "21.01.2x" is reported as no calendar date.
    if (!year.empty() && year.size() < 4 &&
        std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      if (year.size() == 1) throw TImportError(cell.line, {TMessageId::DateYearOneDigit, {EscapedValue(t)}});
      throw TImportError(cell.line,
                         {TMessageId::DateYearDigits, {EscapedValue(t), static_cast<std::int64_t>(year.size())}});
    }
    if (year.size() != 4) throw invalid();
    // The parser's own error is replaced by one that carries the line of the cell.
    try {
      date = ParseDateText(t);
    } catch (const ETarveloError&) {
      throw invalid();
    }
  } else {
    // In "2024-03-14" the hyphens stand at indexes 4 and 7, which fixes the year at 0, the month
    // at 5 and the day at 8. ParseNumber then refuses anything but digits in those places.
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') throw invalid();
    const auto year = ParseNumber(t.substr(0, 4), 9999);
    const auto month = ParseNumber(t.substr(5, 2), 99);
    const auto day = ParseNumber(t.substr(8, 2), 99);
    if (!year || !month || !day) throw invalid();
    date = {static_cast<int>(*day), static_cast<int>(*month), static_cast<int>(*year)};
    if (!IsCalendarDate(date.day, date.month, date.year)) throw invalid();
  }
  rec[kOffDay] = static_cast<uint8_t>(date.day);
  rec[kOffMonth] = static_cast<uint8_t>(date.month);
  // The year is stored high byte first: 2024 becomes 07 E8.
  StoreBigEndian16(&rec[kOffYear], static_cast<uint16_t>(date.year));
}

// A text cell and the bytes cell beside it that say different things: a spreadsheet rewrote the
// text, or the text was edited and the bytes were left. Neither is taken without the user's word.
TImportError Disagreement(const TImportCell& text, std::string_view textColumn, const TImportCell& bytes,
                          std::string_view bytesColumn, const std::string& bytesText) {
  return TImportError(text.line, {TMessageId::CellsDisagree,
                                  {Field(textColumn), EscapedValue(text.text), Field(bytesColumn),
                                   EscapedValue(bytes.text), EscapedValue(bytesText)}});
}

// Expects the ID field in rec to be zero already, since it copies only the bytes the text has and
// leaves the rest as padding.
void PutWorkshopIDText(const TImportCell& cell, TBuffer& rec) {
  const std::string id = EscapedValue(cell.text);
  // Tested before the conversion, so that the refusal can name the character that has no place in
  // the code page.
  if (const std::optional<std::string> refused = FirstCharacterOutsideCodePage(cell.text)) {
    throw TImportError(cell.line, {TMessageId::IdOutsideCodePage, {id, EscapedValue(*refused)}});
  }
  const std::string bytes = Utf8ToAnsi(cell.text);
  // The limit applies to the converted bytes, not to the UTF-8 text: "Müller" takes 7 bytes in
  // UTF-8 but 6 in the record.
  if (bytes.size() > kWorkshopIDSize) {
    throw TImportError(cell.line,
                       {TMessageId::IdTooLong,
                        {id, static_cast<std::int64_t>(bytes.size()), static_cast<std::int64_t>(kWorkshopIDSize)}});
  }
  // A zero inside the ID would be read back as its end, and the rest would be missing from the
  // text.
  if (bytes.find('\0') != std::string::npos) throw TImportError(cell.line, {TMessageId::IdZeroCharacter, {id}});
  if (LooksDecodedTwice(cell.text)) {
    throw TImportError(cell.line, {TMessageId::IdDecodedTwice, {id, EscapedValue(Utf8ToAnsi(cell.text))}});
  }
  std::memcpy(&rec[kOffWorkshopID], bytes.data(), bytes.size());
}

// ofWhat: the code the text must be the text of ("Status code 2", "the number of procedures").
void ExpectText(const std::optional<TImportCell>& cell, const TMessageArg& field, const std::string& expected,
                const TMessage& ofWhat) {
  // A text is optional, but one that is given must match exactly, including case and spaces. This
  // catches a file in which someone changed the text and left the code.
  if (!CellGiven(cell) || cell->text == expected) return;
  throw TImportError(cell->line, {TMessageId::NotTheTextOf,
                                  {field, EscapedValue(cell->text), TMessageLine{ofWhat}, EscapedValue(expected)}});
}

}  // namespace

std::string EscapedValue(std::string_view text) {
  std::string quoted;
  for (char c : text) {
    // The cast matters where char is signed: the bytes of "ü" would be negative there, fall below
    // 0x20 and be escaped. A tab becomes \x09.
    const auto b = static_cast<uint8_t>(c);
    if (b < 0x20 || b == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", b);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted;
}

// Removes plain spaces only, so tabs and line breaks stay. The result points into the caller's
// text and is valid only as long as that is.
std::string_view TrimmedSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// An empty cell counts as not given, because a table has a cell in every row even where there is
// nothing to say.
bool CellGiven(const std::optional<TImportCell>& cell) { return cell && !cell->text.empty(); }

// Expects a complete record with as many procedure entries as its count byte says. Rows are
// numbered from the end: with 9 rows, row 0 gets number 9 and row 8 gets number 1, so the oldest
// entry of a newest-first list is 1.
TExportEntry ExportEntry(const TBuffer& rec, std::size_t row, std::size_t rowCount) {
  TExportEntry e;
  e.number = rowCount - row;
  e.date = DateCell(Day(rec), Month(rec), Year(rec));
  // A date that the calendar does not have would be refused as text on import, so its four bytes
  // go along.
  if (!IsCalendarDate(Day(rec), Month(rec), Year(rec)))
    e.dateBytes = BytesToSpacedHexText(std::span(rec).subspan(kOffDay, kDateSize));
  e.km = KMStand(rec);
  e.workshopType = WorkshopTypeText(WorkshopTYP(rec));
  e.workshopTypeCode = WorkshopTYP(rec);
  const auto field = std::span(rec).subspan(kOffWorkshopID, kWorkshopIDSize);
  const TWorkshopIDCells id = WorkshopIDCells(field);
  e.workshopID = id.text;
  if (id.bytesNeeded) e.workshopIDBytes = BytesToSpacedHexText(field);
  e.status = ServiceStatusText(SVCStatus(rec));
  e.statusCode = SVCStatus(rec);
  // Zero is left out, here and for each procedure below, because import begins with zeros and
  // arrives at the same bytes.
  if (rec[kOffReserved] != 0) e.reserved = BytesToSpacedHexText(std::span(rec).subspan(kOffReserved, 1));
  for (std::size_t i = 0; i < ProcCount(rec); ++i) {
    TExportProcedure p;
    p.typeCode = ProcTYP(rec, i);
    p.serviceType = ProcedureTypeText(p.typeCode);
    p.statusCode = ProcStatus(rec, i);
    p.status = ProcedureStatusText(p.statusCode);
    const auto reserved = std::span(rec).subspan(ProcedureOffset(i) + kOffProcReserved, kProcedureReservedSize);
    if (std::any_of(reserved.begin(), reserved.end(), [](uint8_t b) { return b != 0; }))
      p.reserved = BytesToSpacedHexText(reserved);
    e.procedures.push_back(std::move(p));
  }
  return e;
}

// Every cell is checked before or as it is stored, and a refusal leaves by exception, so a caller
// never receives a half-filled record.
TBuffer ImportEntry(const TImportEntry& entry) {
  const std::size_t n = entry.procedures.size();
  // Tested before the record is allocated, and before the count is narrowed to a single byte
  // further down.
  if (n > kMaxProcedures) {
    throw TImportError(entry.line, {TMessageId::ImportTooManyProcedures,
                                    {static_cast<std::int64_t>(n), static_cast<std::int64_t>(kMaxProcedures)}});
  }
  // Zero is the value of whatever is not given: the reserved bytes and the end of a short workshop
  // ID.
  TBuffer rec(RecordSize(n), 0);
  // Bytes take precedence over the text and are not checked against the calendar, so an odd date
  // from an export comes back unchanged.
  if (CellGiven(entry.dateBytes)) {
    const TBuffer date = ParseBytes(*entry.dateBytes, Field(column::kDateBytes), kDateSize, TMessageId::DateBytes);
    std::copy(date.begin(), date.end(), rec.begin() + kOffDay);
    const std::string shown = DateCell(Day(rec), Month(rec), Year(rec));
    // The comparison is with the exported form only, so "14.3.2024" beside bytes for that very day
    // is refused as a disagreement.
    if (CellGiven(entry.date) && entry.date->text != shown) {
      throw Disagreement(*entry.date, column::kDate, *entry.dateBytes, column::kDateBytes, shown);
    }
  } else {
    PutDate(Needed(entry.date, Field(column::kDate), entry.line), rec);
  }
  const TImportCell& km = Needed(entry.km, Field(column::kKM), entry.line);
  const auto kmValue = ParseNumber(km.text, UINT32_MAX);
  if (!kmValue) throw TImportError(km.line, {TMessageId::KmNotNumber, {EscapedValue(km.text)}});
  // Stored high byte first: 98450 becomes 00 01 80 92.
  StoreBigEndian32(&rec[kOffKMStand], *kmValue);
  if (CellGiven(entry.reserved)) rec[kOffReserved] = ParseReservedByte(*entry.reserved);

  const TImportCell& typeCode = Needed(entry.workshopTypeCode, Field(column::kWorkshopTypeCode), entry.line);
  // The code is stored first, because the text check that follows looks up the expected text from
  // the stored byte.
  rec[kOffWorkshopTYP] = ParseCode(typeCode, Field(column::kWorkshopTypeCode));
  ExpectText(entry.workshopType, Field(column::kWorkshopType), WorkshopTypeText(rec[kOffWorkshopTYP]),
             {TMessageId::OfWorkshopTypeCode, {typeCode.text}});
  if (CellGiven(entry.workshopIDBytes)) {
    const TBuffer id =
        ParseBytes(*entry.workshopIDBytes, Field(column::kWorkshopIDBytes), kWorkshopIDSize, TMessageId::SevenBytes);
    std::copy(id.begin(), id.end(), rec.begin() + kOffWorkshopID);
    // Uses the same function as export, so a text with "?" in place of a control character agrees
    // with its bytes.
    const std::string shown = WorkshopIDCells(id).text;
    if (CellGiven(entry.workshopID) && entry.workshopID->text != shown) {
      throw Disagreement(*entry.workshopID, column::kWorkshopID, *entry.workshopIDBytes, column::kWorkshopIDBytes,
                         shown);
    }
  } else {
    PutWorkshopIDText(Needed(entry.workshopID, Field(column::kWorkshopID), entry.line), rec);
  }
  const TImportCell& statusCode = Needed(entry.statusCode, Field(column::kStatusCode), entry.line);
  rec[kOffSVCStatus] = ParseCode(statusCode, Field(column::kStatusCode));
  ExpectText(entry.status, Field(column::kStatus), ServiceStatusText(rec[kOffSVCStatus]),
             {TMessageId::OfServiceStatusCode, {statusCode.text}});

  // An entry without procedures has to say so with an empty list. Leaving the field out is an
  // error, so a lost column does not pass for a service with nothing done.
  if (!entry.proceduresGiven)
    throw TImportError(entry.line, {TMessageId::FieldMissingProcedures, {Field(column::kProcedures)}});
  rec[kOffProcCount] = static_cast<uint8_t>(n);
  // The count in the file is only a cross-check. The stored one comes from the list itself.
  ExpectText(entry.count, Field(column::kCount), std::to_string(n), {TMessageId::OfNumberOfProcedures, {}});
  for (std::size_t i = 0; i < n; ++i) {
    const TImportProcedure& p = entry.procedures[i];
    const TImportCell& type = Needed(p.typeCode, ProcedureField(i, Field(procedure_key::kTypeCode)), p.line);
    const TImportCell& status = Needed(p.statusCode, ProcedureField(i, Field(procedure_key::kStatusCode)), p.line);
    // Lies within the record for every i below n, because the record was sized for n entries.
    const std::size_t item = ProcedureOffset(i);
    rec[item + kOffProcTYP] = ParseCode(type, ProcedureField(i, Phrase(TMessageId::PhraseTypeCode)));
    rec[item + kOffProcStatus] = ParseCode(status, ProcedureField(i, Phrase(TMessageId::PhraseStatusCode)));
    ExpectText(p.serviceType, ProcedureField(i, Phrase(TMessageId::PhraseServiceType)),
               ProcedureTypeText(rec[item + kOffProcTYP]), {TMessageId::OfTypeCode, {type.text}});
    ExpectText(p.status, ProcedureField(i, Phrase(TMessageId::PhraseStatus)),
               ProcedureStatusText(rec[item + kOffProcStatus]), {TMessageId::OfStatusCode, {status.text}});
    if (CellGiven(p.reserved)) {
      const TBuffer reserved = ParseBytes(*p.reserved, ProcedureField(i, Phrase(TMessageId::PhraseReservedBytes)),
                                          kProcedureReservedSize, TMessageId::SixBytes);
      std::copy(reserved.begin(), reserved.end(), rec.begin() + static_cast<std::ptrdiff_t>(item + kOffProcReserved));
    }
  }
  return rec;
}

// Only collects: nothing is checked until ImportEntry. The procedures and the mark that they were
// given are not set here, so the caller has to fill them in before importing the entry.
TImportEntry EntryCells(std::size_t line, const TCellLookup& cell) {
  TImportEntry entry;
  entry.line = line;
  entry.date = cell(column::kDate);
  entry.km = cell(column::kKM);
  entry.workshopType = cell(column::kWorkshopType);
  entry.workshopTypeCode = cell(column::kWorkshopTypeCode);
  entry.workshopID = cell(column::kWorkshopID);
  entry.status = cell(column::kStatus);
  entry.statusCode = cell(column::kStatusCode);
  entry.count = cell(column::kCount);
  entry.dateBytes = cell(column::kDateBytes);
  entry.reserved = cell(column::kReserved);
  entry.workshopIDBytes = cell(column::kWorkshopIDBytes);
  return entry;
}
