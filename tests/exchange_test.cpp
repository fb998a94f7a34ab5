/*
 * Checks that histories survive a trip out to CSV or JSON and back without losing a byte, and that
 * text which cannot be taken is refused with a line number and a reason. Entries are built as raw
 * record bytes, by overwriting single offsets of an example entry or by filling a record from a
 * random generator, then exported, imported and compared as joined bytes. The refusal tests work
 * on hand-written text instead and compare the whole message, so a change of wording in the
 * importer has to be repeated here. Smaller tests hold the parts this rests on, such as CSV
 * quoting, hex cells and single exported cells. The last ones fix how a file name decides the kind
 * of file, for opening as well as for saving.
 */
#include <gtest/gtest.h>

#include <random>

#include "exchange/CsvProcedures.h"
#include "exchange/CsvText.h"
#include "exchange/ExchangeEntry.h"
#include "exchange/HexCells.h"
#include "exchange/HistoryCsv.h"
#include "exchange/HistoryExchange.h"
#include "exchange/HistoryJson.h"
#include "exchange/ImportError.h"
#include "history/HistoryFile.h"
#include "tests/TestEntries.h"

namespace {

// The round trip runs each history through both formats, so a new format has to be added here to
// be covered.
constexpr TExchangeFormat kFormats[] = {TExchangeFormat::Csv, TExchangeFormat::Json};

// Labels the trace of a failing round trip. Whatever is not Csv is called json, so a third format
// would need its own branch.
const char* FormatName(TExchangeFormat f) { return f == TExchangeFormat::Csv ? "csv" : "json"; }

// A failed load is only an expectation here, so the calling test is marked as failed but goes on
// with whatever entries the load holds.
THistoryList Sample() {
  THistoryLoad load = LoadHistoryFile(std::string(TARVELO_SOURCE_DIR) + "/examples/sample.kelta");
  EXPECT_TRUE(load.Loaded());
  return load.entries;
}

// Any well-formed entry: every field from the generator, reserved bytes included.
TBuffer RandomEntry(std::mt19937& random, std::size_t procedures) {
  // The distribution draws int and the result is narrowed, because the standard does not allow
  // uniform_int_distribution over 8-bit types.
  std::uniform_int_distribution<int> byte(0, 255);
  TBuffer rec(RecordSize(procedures));
  for (uint8_t& b : rec) b = static_cast<uint8_t>(byte(random));
  // The count goes in after the random fill, since it has to agree with the size the record was
  // allocated with. It is one byte, so callers must stay within 255: a count of 256 would be
  // stored as 0 in front of 256 procedures.
  rec[kOffProcCount] = static_cast<uint8_t>(procedures);
  return rec;
}

// Bends a random entry towards what a history usually holds, or towards one of its corners.
void Shape(std::mt19937& random, TBuffer& rec) {
  // Draws 0 to 99, so chance(60) holds for 0 to 59. Each call advances the shared generator, which
  // means that adding or moving a call changes the entries drawn after it.
  const auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
  if (chance(60)) {  // a calendar date
    // Days stop at 28 so that the date exists in every month, and years run from 1 to 9999 so that
    // they fit the four digits of YYYY. The entries that skip this step mostly keep an impossible
    // date, which the export has to carry as date bytes.
    rec[kOffDay] = static_cast<uint8_t>(std::uniform_int_distribution<int>(1, 28)(random));
    rec[kOffMonth] = static_cast<uint8_t>(std::uniform_int_distribution<int>(1, 12)(random));
    StoreBigEndian16(&rec[kOffYear], static_cast<uint16_t>(std::uniform_int_distribution<int>(1, 9999)(random)));
  }
  if (chance(60)) rec[kOffReserved] = 0;
  // The length may be 0, an empty ID, or the full 7, which leaves no zero byte at the end.
  // Printable text can still need its raw bytes in the export, for example when it begins with a
  // space or looks like a number.
  if (chance(50)) {  // a workshop ID of printable text, zero-filled
    const std::size_t length = std::uniform_int_distribution<std::size_t>(0, kWorkshopIDSize)(random);
    for (std::size_t i = 0; i < kWorkshopIDSize; ++i) {
      rec[kOffWorkshopID + i] =
          i < length ? static_cast<uint8_t>(std::uniform_int_distribution<int>(0x20, 0x7E)(random)) : 0;
    }
  }
  if (chance(50)) {  // procedures with zero reserved bytes
    // The count is read back from the record, so the loop stays inside the buffer that RandomEntry
    // sized for it.
    for (std::size_t i = 0; i < ProcCount(rec); ++i) {
      const std::size_t item = kRecordHeadSize + kProcedureEntrySize * i;
      // An item is a type byte, a status byte and six reserved bytes. For the second item, at head
      // size + 8, this clears the bytes at head size + 10 to head size + 15 and leaves its random
      // type and status alone.
      std::fill(rec.begin() + static_cast<std::ptrdiff_t>(item + 2),
                rec.begin() + static_cast<std::ptrdiff_t>(item + 8), 0);
    }
  }
}

// Stores the numbers unchecked, as the tests need dates that no calendar has. The record is taken
// by value, so the caller's example stays as it was. The year is big-endian: 40, 13, 2023 becomes
// 28 0D 07 E7.
TBuffer WithDate(TBuffer rec, int day, int month, int year) {
  rec[kOffDay] = static_cast<uint8_t>(day);
  rec[kOffMonth] = static_cast<uint8_t>(month);
  StoreBigEndian16(&rec[kOffYear], static_cast<uint16_t>(year));
  return rec;
}

// Fills the field to its full 7 bytes with zeros, so nothing of the previous ID remains, and drops
// what goes beyond 7. An ID with a zero byte inside must come as a string of known length, because
// a plain literal would end at that zero.
TBuffer WithIDBytes(TBuffer rec, std::string_view bytes) {
  for (std::size_t i = 0; i < kWorkshopIDSize; ++i) rec[kOffWorkshopID + i] = i < bytes.size() ? bytes[i] : 0;
  return rec;
}

// The histories of the round trip: the sample, fixed corner cases, and 3,000 random histories of
// 1 to 6 entries (seed 20260601).
std::vector<THistoryList> RoundTripHistories() {
  // The order of the groups only matters for reading a failure, since the round trip test names a
  // history by its index. Their number is asserted there too, so adding a group means changing
  // that sum.
  std::vector<THistoryList> histories = {Sample()};
  const TBuffer example = ExampleEntryBytes();
  // Every byte value in every position of the workshop ID, with zero bytes before and after.
  for (std::size_t position = 0; position < kWorkshopIDSize; ++position) {
    THistoryList list;
    // Each position gives 256 values in two entries each, so 512 entries per history and 3,584
    // over the seven positions.
    for (int b = 0; b < 256; ++b) {
      // Text stands on both sides of the byte under test. With the value 0 at position 2 the field
      // is "AB", a zero, then "DEFG", so bytes after a zero have to survive as well.
      std::string id = "ABCDEFG";
      id[position] = static_cast<char>(b);
      list.push_back(WithIDBytes(example, id));
      // The same byte in an otherwise zero field: from position 1 on, the ID starts with zeros and
      // text shown up to the first zero would be empty. With the value 0 the whole field is zero.
      std::string afterZero(kWorkshopIDSize, '\0');
      afterZero[position] = static_cast<char>(b);
      list.push_back(WithIDBytes(example, afterZero));
    }
    histories.push_back(std::move(list));
  }
  // Each bad date, each unknown code, 0 and 255 procedures, the largest km.
  histories.push_back({WithDate(example, 40, 13, 2023), WithDate(example, 0, 0, 0), WithDate(example, 29, 2, 2023),
                       WithDate(example, 31, 4, 2020), WithDate(example, 1, 1, 10000),
                       WithDate(example, 255, 255, 65535), WithDate(example, 29, 2, 2024), WithDate(example, 1, 1, 1),
                       WithDate(example, 31, 12, 9999)});
  // A fixed seed makes a failing history come up again under the same index. The engine's numbers
  // are laid down by the standard but those of the distributions are not, so another standard
  // library may draw other histories.
  std::mt19937 random(20260601);
  // These three skip Shape and stay fully random. 0 and 255 are the ends of what the count byte
  // can say. A braced list is evaluated from left to right, so the draws keep their order.
  THistoryList extremes = {RandomEntry(random, 0), RandomEntry(random, 255), RandomEntry(random, 1)};
  // Index 2 is the entry with one procedure. Its km becomes 4294967295, the largest value that the
  // importer accepts for KM.
  StoreBigEndian32(&extremes[2][kOffKMStand], UINT32_MAX);
  histories.push_back(extremes);
  for (int h = 0; h < 3000; ++h) {
    THistoryList list;
    const int entries = std::uniform_int_distribution<int>(1, 6)(random);
    for (int e = 0; e < entries; ++e) {
      // One entry in ten draws from the full range of 0 to 255 procedures, the others from 0 to 6.
      // Long records are covered this way without making all 3,000 histories large.
      const std::size_t procedures = std::uniform_int_distribution<int>(0, 9)(random) == 0
                                         ? std::uniform_int_distribution<std::size_t>(0, 255)(random)
                                         : std::uniform_int_distribution<std::size_t>(0, 6)(random);
      // RandomEntry has to come first: Shape reads the procedure count from the record and only
      // overwrites parts of it.
      TBuffer rec = RandomEntry(random, procedures);
      Shape(random, rec);
      list.push_back(std::move(rec));
    }
    histories.push_back(std::move(list));
  }
  return histories;
}

TEST(ExchangeRoundTrip, EveryHistoryComesBackByteForByteInBothFormats) {
  const std::vector<THistoryList> histories = RoundTripHistories();
  // The sample, one history per ID position, the dates and the extremes, then the random ones:
  // 3,010 in all. The check stops the test if a group has been dropped from or added to
  // RoundTripHistories.
  ASSERT_EQ(histories.size(), 1u + 7u + 2u + 3000u);
  std::size_t entries = 0, rawIDs = 0, rawDates = 0, reserved = 0, procedureReserved = 0;
  for (std::size_t h = 0; h < histories.size(); ++h) {
    SCOPED_TRACE("history " + std::to_string(h));
    // The joined bytes are what is compared, so an entry lost, added, moved or changed in length
    // shows up just like a changed byte.
    const TBuffer bytes = JoinHistory(histories[h]);
    for (TExchangeFormat format : kFormats) {
      SCOPED_TRACE(FormatName(format));
      // Export and import use the same format value, and the text passes between them untouched.
      // What a spreadsheet does to it in between is not part of this test.
      const std::string text = ExportHistory(histories[h], format);
      THistoryList back;
      try {
        back = ImportHistory(text, format);
      } catch (const TImportError& e) {
        // FAIL leaves the whole test at the first refusal. The text is cut to 2,000 characters
        // because an entry may hold 255 procedures.
        FAIL() << e.what() << "\n" << text.substr(0, 2000);
      }
      // An assertion and not an expectation, so that one fault in the exporter does not print
      // thousands of nearly equal failures.
      ASSERT_EQ(JoinHistory(back), bytes) << text.substr(0, 2000);
    }
    for (std::size_t row = 0; row < histories[h].size(); ++row) {
      // Exports the entry once more on its own, only to count which raw cells were needed. The row
      // and the number of entries are passed because the exported number counts down from the
      // newest entry.
      const TExportEntry e = ExportEntry(histories[h][row], row, histories[h].size());
      // The fixed groups give 3,605 entries: 3,584 for the IDs, 9 from the sample, 9 dates and 3
      // extremes. The random histories add about 10,500, at 3.5 entries on average, which is why
      // more than 12,000 are expected below.
      ++entries;
      rawIDs += !e.workshopIDBytes.empty();
      rawDates += !e.dateBytes.empty();
      reserved += !e.reserved.empty();
      procedureReserved += !ProcedureReservedCell(e.procedures).empty();
    }
  }
  // The corners were there: raw workshop IDs, raw dates, reserved bytes, in many entries each.
  EXPECT_GT(entries, 12000u);
  // If the percentages in Shape are raised too far, few entries need raw cells and the round trip
  // proves little. These lower bounds make that visible, and they may need a new look when Shape
  // or the seed changes.
  EXPECT_GT(rawIDs, 2000u);
  EXPECT_GT(rawDates, 1000u);
  EXPECT_GT(reserved, 1000u);
  EXPECT_GT(procedureReserved, 1000u);
}

// Holds the exact text of the export, down to column order, quoting and line ends. The cells that
// carry raw bytes are all empty in these rows, because text and codes already say everything.
TEST(ExchangeCsv, TheSampleAsTheSpreadsheetGetsIt) {
  const std::string csv = HistoryToCsv(Sample());
  const std::string expected =
      "\xEF\xBB\xBF#,Date,KM,Workshop type,Workshop type code,Workshop ID,Status,Status code,CNT,Procedures,"
      "Date bytes,Reserved,Workshop ID bytes,Procedure reserved\r\n"
      "9,2024-03-14,98450,BMW Service,1,M4021,ON TIME,1,3,Engine oil (1): ON TIME (1); Micro-filter (4): ON TIME (1); "
      "Vehicle check (100): ON TIME (1),,,,\r\n"
      "8,2023-09-02,86120,Independent,0,KFZ-BAU,LATE,2,3,Brake fluid (3): LATE (2); Front Brake (2): ON TIME (1); "
      "Rear Brake (6): OVERDUE (3),,,,\r\n"
      "7,2023-01-21,79300,BMW Service,1,M4021,ON TIME,1,5,Engine oil (1): ON TIME (1); Air filter element (11): ON TIME (1); "
      "Spark plugs (10): ON TIME (1); Statutory vehicle inspection (32): ON TIME (1); "
      "Statutory emissions test (33): ON TIME (1),,,,\r\n"
      "6,2021-06-08,61875,Independent,0,M\xC3\xBCller,INCOMPLETE,3,2,Engine oil (1): ON TIME (1); Fuel filter (12): OVERDUE (3),"
      ",,,\r\n";
  // Only the header and the first four rows are compared here. The entries stand newest first, and
  // their number counts down from 9.
  EXPECT_EQ(csv.substr(0, expected.size()), expected);
  // Ten line feeds are the header and nine entries. Counting them works because no cell of the
  // sample has a line break inside.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 10);
  EXPECT_TRUE(csv.ends_with(
      "1,2017-06-12,12,BMW Service,1,M4021,ON TIME,1,1,Pre-delivery inspection (20): ON TIME (1),,,,\r\n"));
}

// Exports single entries and compares their cells. The rule behind the expected values is that a
// bytes cell is filled only when the text beside it could not give the bytes back, or when a
// spreadsheet might rewrite that text.
TEST(ExchangeEntry, TheCellsOfOddEntries) {
  struct Case {
    const char* name;
    TBuffer rec;
    std::string date, dateBytes, workshopID, workshopIDBytes, reserved, procedureReserved, procedures;
  };
  // The explicit length 3 keeps the zero and the B behind it. The text cell then shows only "A",
  // so the ID also needs its bytes, 41 00 42 followed by four zeros.
  TBuffer odd = WithDate(WithIDBytes(ExampleEntryBytes(), std::string("A\0B", 3)), 40, 13, 2023);
  odd[kOffReserved] = 0x7E;
  odd[kOffWorkshopTYP] = 9;
  odd[kOffSVCStatus] = 0;
  // The second item starts 8 bytes after the head, with its type at 0, its status at 1 and its
  // reserved bytes at 2 to 7. The single 01 set at 7 makes the export write the reserved bytes of
  // both procedures, those of the first as six zeros.
  odd[kRecordHeadSize + 8 + 0] = 7;     // the second procedure's type
  odd[kRecordHeadSize + 8 + 1] = 9;     // and status
  odd[kRecordHeadSize + 8 + 7] = 0x01;  // its last reserved byte
  const std::vector<Case> cases = {
      {"the example entry", ExampleEntryBytes(), "2020-02-01", "", "A1", "", "", "",
       "Engine oil (1): ON TIME (1); Vehicle check (100): OVERDUE (3)"},
      {"bytes after a zero in the ID, day 40 of month 13, reserved bytes, unknown codes", odd, "2023-13-40",
       "28 0D 07 E7", "A", "41 00 42 00 00 00 00", "7E", "00 00 00 00 00 00; 00 00 00 00 00 01",
       "Engine oil (1): ON TIME (1); UNKNOWN(7) (7): UNKNOWN(9) (9)"},
      {"bytes Windows-1252 leaves undefined, a control byte",
       WithIDBytes(ExampleEntryBytes(), "\x81\x8D\x8F\x90\x9D\x09Z"), "2020-02-01", "", "??????Z",
       "81 8D 8F 90 9D 09 5A", "", "", "Engine oil (1): ON TIME (1); Vehicle check (100): OVERDUE (3)"},
      {"all seven bytes, no zero",
       WithIDBytes(ExampleEntryBytes(),
                   "M\xFC"
                   "ller\xE9"),
       "2020-02-01", "", "M\xC3\xBCller\xC3\xA9", "", "", "",
       "Engine oil (1): ON TIME (1); Vehicle check (100): OVERDUE (3)"},
      {"an ID a spreadsheet would take for a number", WithIDBytes(ExampleEntryBytes(), "0042"), "2020-02-01", "",
       "0042", "30 30 34 32 00 00 00", "", "", "Engine oil (1): ON TIME (1); Vehicle check (100): OVERDUE (3)"},
      {"an ID a spreadsheet would take for a formula", WithIDBytes(ExampleEntryBytes(), "=A1"), "2020-02-01", "", "=A1",
       "3D 41 31 00 00 00 00", "", "", "Engine oil (1): ON TIME (1); Vehicle check (100): OVERDUE (3)"},
      {"a date or an exponent", WithIDBytes(ExampleEntryBytes(), "1E5"), "2020-02-01", "", "1E5",
       "31 45 35 00 00 00 00", "", "", "Engine oil (1): ON TIME (1); Vehicle check (100): OVERDUE (3)"},
      {"letters, digits and a dash say it all", WithIDBytes(ExampleEntryBytes(), "B-1187"), "2020-02-01", "", "B-1187",
       "", "", "", "Engine oil (1): ON TIME (1); Vehicle check (100): OVERDUE (3)"},
      {"an empty ID and year 0", WithDate(WithIDBytes(ExampleEntryBytes(), ""), 1, 1, 0), "0000-01-01", "01 01 00 00",
       "", "", "", "", "Engine oil (1): ON TIME (1); Vehicle check (100): OVERDUE (3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Row 0 of a history of one entry. None of the cells compared below depends on the position.
    const TExportEntry e = ExportEntry(c.rec, 0, 1);
    EXPECT_EQ(e.date, c.date);
    EXPECT_EQ(e.dateBytes, c.dateBytes);
    EXPECT_EQ(e.workshopID, c.workshopID);
    EXPECT_EQ(e.workshopIDBytes, c.workshopIDBytes);
    EXPECT_EQ(e.reserved, c.reserved);
    EXPECT_EQ(ProcedureReservedCell(e.procedures), c.procedureReserved);
    EXPECT_EQ(ProceduresCell(e.procedures), c.procedures);
  }
}

TEST(ExchangeCsv, ParsesQuotingLineEndsAndTheByteOrderMark) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<TCsvRecord> records;
  };
  const std::vector<Case> cases = {
      {"plain, CRLF", "a,b\r\n1,2\r\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
      {"LF, no line end at the end, BOM",
       "\xEF\xBB\xBF"
       "a,b\n1,2",
       {{1, {"a", "b"}}, {2, {"1", "2"}}}},
      {"quotes, commas, a doubled quote and a line break inside a field",
       "a,\"x, \"\"y\"\"\nz\",c\n1,,\"\"\n",
       {{1, {"a", "x, \"y\"\nz", "c"}}, {3, {"1", "", ""}}}},
      {"empty lines are skipped", "a\n\n\r\nb\n", {{1, {"a"}}, {4, {"b"}}}},
      {"empty fields at the end", "a,,\n", {{1, {"a", "", ""}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TCsvRecord> records = ParseCsv(c.text);
    // Stops the test when the numbers differ, as the loop below indexes both lists by the same i.
    ASSERT_EQ(records.size(), c.records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].line, c.records[i].line);
      EXPECT_EQ(records[i].fields, c.records[i].fields);
    }
  }
  // A comma, a quote, a line break or a space at the edge puts a field in quotes. The break inside
  // the field stays a bare LF while the record itself ends with CRLF, and an empty last field is
  // only the comma before it.
  EXPECT_EQ(CsvLine({"a", "b,c", "say \"hi\"", " x", "line\nbreak", ""}),
            "a,\"b,c\",\"say \"\"hi\"\"\",\" x\",\"line\nbreak\",\r\n");
}

// The writer gives one form, upper case with single spaces, while the reader also takes lower case
// and digits without spaces.
TEST(ExchangeHex, CellsBothWays) {
  EXPECT_EQ(BytesToSpacedHexText(TBuffer{0x41, 0x00, 0xFF}), "41 00 FF");
  EXPECT_EQ(BytesToSpacedHexText(TBuffer{}), "");
  EXPECT_EQ(ParseHexCell("41 00 ff", 3), (TBuffer{0x41, 0x00, 0xFF}));
  EXPECT_EQ(ParseHexCell("4100FF", 3), (TBuffer{0x41, 0x00, 0xFF}));
  // The length has to be exactly the one asked for, neither 2 nor 4 bytes for 3. "4 100 FF" holds
  // the same six digits as a good cell but is refused, because a space may not split a byte.
  for (const char* bad : {"41 00", "41 00 FF 00", "4 100 FF", "41 0G FF", "41,00,FF", "0x41 00 FF"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ParseHexCell(bad, 3), std::nullopt);
  }
}

const std::string kHeader =
    "#,Date,KM,Workshop type,Workshop type code,Workshop ID,Status,Status code,CNT,Procedures,"
    "Date bytes,Reserved,Workshop ID bytes,Procedure reserved\n";
// Gives exactly the bytes of ExampleEntryBytes, which the test of accepted files relies on. In the
// refusals it is filler that pushes the bad row down, so that a line number counted wrongly is
// noticed.
const std::string kGoodRow =
    "1,2020-02-01,1000,BMW Service,1,A1,LATE,2,2,Engine oil (1): ON TIME (1); Vehicle check (100): OVERDUE (3),,,,\n";

// A row of the columns above: date, km, workshop ID, status code, procedures, the four raw cells.
std::string Row(const std::string& date, const std::string& km, const std::string& id, const std::string& status,
                const std::string& procedures, const std::string& raw = ",,,") {
  // The workshop type, status and count texts stay empty, so no mismatch between text and code is
  // reported in place of the fault under test. Values go in unquoted, so one with a comma must
  // bring its own quotes. The raw part stands for four cells and needs its three commas, or the
  // row no longer has 14 fields.
  return "1," + date + "," + km + ",,1," + id + ",," + status + ",," + procedures + "," + raw + "\n";
}

// Shared by the CSV and JSON refusals. The error is the complete message, not just its beginning.
struct RefusalCase {
  const char* name;
  std::string text;
  std::string error;
};

TEST(ExchangeImport, CsvRefusalsSayTheLineAndWhy) {
  const std::string oil = "Engine oil (1): ON TIME (1)";
  const std::vector<RefusalCase> cases = {
      {"empty", "", "Line 1: no header row; the first line names the columns, as export writes it"},
      {"only the header", kHeader, "Line 1: no entry below the header row; a history has at least one"},
      {"a missing column", "Date,Workshop type code,Workshop ID,Status code,Procedures\n2020-02-01,1,A1,2,(1): (1)\n",
       "Line 1: the column \"KM\" is missing; the header row needs the columns Date, KM, Workshop type code, Workshop "
       "ID, Status code and Procedures, named as export names them, separated by commas, semicolons or tabs (this one "
       "has 5 columns separated by commas)"},
      {"a column twice", "Date,KM,Date\n", "Line 1: the column \"Date\" is there twice; delete one of them"},
      {"an open quote", kHeader + kGoodRow + "1,\"2020-02-01,1000\n",
       "Line 3: a quoted field is not closed; add its closing quote (a quote inside a "
       "quoted field is written twice: \"\")"},
      {"a quote inside a field", kHeader + "1,20\"20,1000\n",
       "Line 2: a quote inside a field that does not begin with one; "
       "put the whole field in quotes and write the quote twice (\"\")"},
      {"text after a closing quote", kHeader + "1,\"2020\"-02-01\n",
       "Line 2: text after the closing quote of a field; a quote "
       "inside a quoted field is written twice (\"\"), and the field ends at its closing quote"},
      {"a short row", kHeader + kGoodRow + "1,2020-02-01\n",
       "Line 3: 2 fields where the header row has 14; a field with a "
       "\",\" in it must be in quotes"},
      {"a date that is not a date", kHeader + kGoodRow + kGoodRow + Row("2020-02-30", "1000", "A1", "2", oil),
       "Line 4: Date \"2020-02-30\" is not a calendar date written YYYY-MM-DD (or D.M.YYYY)"},
      {"a date as a spreadsheet may write it", kHeader + Row("02/01/2020", "1000", "A1", "2", oil),
       "Line 2: Date \"02/01/2020\" is not a calendar date written YYYY-MM-DD (or D.M.YYYY)"},
      {"a date the editor would not take", kHeader + Row("30.2.2020", "1000", "A1", "2", oil),
       "Line 2: Date \"30.2.2020\" is not a calendar date written YYYY-MM-DD (or D.M.YYYY)"},
      {"a German date saved with a short year", kHeader + Row("21.01.23", "1000", "A1", "2", oil),
       "Line 2: Date \"21.01.23\" has a year of 2 digits; write the year in full (YYYY-MM-DD or D.M.YYYY): a "
       "spreadsheet that saves dates with short years drops the century"},
      {"a date typed with a short year", kHeader + Row("21.1.23", "1000", "A1", "2", oil),
       "Line 2: Date \"21.1.23\" has a year of 2 digits; write the year in full (YYYY-MM-DD or D.M.YYYY): a "
       "spreadsheet that saves dates with short years drops the century"},
      {"a date with a one-digit year", kHeader + Row("1.1.5", "1000", "A1", "2", oil),
       "Line 2: Date \"1.1.5\" has a year of 1 digit; write the year in full (YYYY-MM-DD or D.M.YYYY): a "
       "spreadsheet that saves dates with short years drops the century"},
      {"an ISO date with a short year", kHeader + Row("23-01-21", "1000", "A1", "2", oil),
       "Line 2: Date \"23-01-21\" is not a calendar date written YYYY-MM-DD (or D.M.YYYY)"},
      {"no date", kHeader + Row("", "1000", "A1", "2", oil), "Line 2: Date is empty; write the date as YYYY-MM-DD"},
      {"date bytes that are not 4 bytes", kHeader + Row("", "1000", "A1", "2", oil, "28 0D 07,,,"),
       "Line 2: Date bytes \"28 0D 07\" is not 4 bytes (day, month, year) of hex"},
      {"km with a separator", kHeader + Row("2020-02-01", "\"1,000\"", "A1", "2", oil),
       "Line 2: KM \"1,000\" is not a whole number from 0 to 4294967295"},
      {"km too large", kHeader + Row("2020-02-01", "4294967296", "A1", "2", oil),
       "Line 2: KM \"4294967296\" is not a whole number from 0 to 4294967295"},
      {"a code out of range", kHeader + Row("2020-02-01", "1000", "A1", "256", oil),
       "Line 2: Status code \"256\" is not a whole number from 0 to 255"},
      {"a negative code", kHeader + "1,2020-02-01,1000,,-1,A1,,2,,(1): (1),,,,\n",
       "Line 2: Workshop type code \"-1\" is not a whole number from 0 to 255"},
      {"a procedure code out of range", kHeader + Row("2020-02-01", "1000", "A1", "2", oil + "; Brake (300): LATE (2)"),
       "Line 2: procedure 2's type code \"300\" is not a whole number from 0 to 255"},
      {"procedures without codes", kHeader + Row("2020-02-01", "1000", "A1", "2", "Engine oil: ON TIME"),
       "Line 2: Procedures \"Engine oil: ON TIME\" are not \"TYPE (code): STATUS (code)\" items separated by \";\", "
       "for example \"Engine oil (1): ON TIME (1)\""},
      {"a workshop ID over 7 bytes", kHeader + Row("2020-02-01", "1000", "ABCDEFGH", "2", oil),
       "Line 2: Workshop ID \"ABCDEFGH\" takes 8 bytes in the code page, at most 7 fit"},
      {"a workshop ID the code page cannot hold", kHeader + Row("2020-02-01", "1000", "A\xD0\x96", "2", oil),
       "Line 2: Workshop ID \"A\xD0\x96\" holds \"\xD0\x96\", which the code page cannot hold"},
      {"a workshop ID that is no UTF-8", kHeader + Row("2020-02-01", "1000", "A\xFC", "2", oil),
       "Line 2: Workshop ID \"A\xFC\" holds \"\xFC\", which the code page cannot hold"},
      {"workshop ID bytes that are not 7", kHeader + Row("2020-02-01", "1000", "A", "2", oil, ",,41,"),
       "Line 2: Workshop ID bytes \"41\" is not 7 bytes of hex"},
      {"reserved that is not a byte", kHeader + Row("2020-02-01", "1000", "A", "2", oil, ",1FF,,"),
       "Line 2: Reserved \"1FF\" is not 1 byte of hex"},
      {"procedure reserved for another count",
       kHeader + Row("2020-02-01", "1000", "A", "2", oil + "; (2): (2)", ",,,00 00 00 00 00 01"),
       "Line 2: Procedure reserved \"00 00 00 00 00 01\" has 1 items for 2 procedures"},
      {"a status text that is not the code's", kHeader + "1,2020-02-01,1000,,1,A1,ON TIME,2,,(1): (1),,,,\n",
       "Line 2: Status \"ON TIME\" is not the text of Status code 2 (\"LATE\")"},
      {"a count that is not the procedures'", kHeader + "1,2020-02-01,1000,,1,A1,,2,3,(1): (1),,,,\n",
       "Line 2: CNT \"3\" is not the text of the number of procedures (\"1\")"},
      {"a procedure text that is not its code's",
       kHeader + Row("2020-02-01", "1000", "A1", "2", "Engine oil (1): LATE (1)"),
       "Line 2: procedure 1's status \"LATE\" is not the text of status code 1 (\"ON TIME\")"},
      {"256 procedures",
       kHeader + Row("2020-02-01", "1000", "A1", "2",
                     [&] {
                       std::string procedures = oil;
                       // Starts at 1 because the string already holds one item; 255 more make 256,
                       // one beyond what the count byte can hold.
                       for (int i = 1; i < 256; ++i) procedures += "; " + oil;
                       return procedures;
                     }()),
       "Line 2: 256 procedures, at most 255 fit in an entry"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // Calls the CSV reader directly. ImportHistory would first look at the character set and
      // read text that is not UTF-8 as Windows-1252, and the lone FC byte would not reach the
      // workshop ID check as it does here.
      HistoryFromCsv(c.text);
      // Marks the case as failed when nothing is thrown, but lets the cases after it run. An
      // exception of another type is not caught here and ends the test.
      ADD_FAILURE() << "taken";
    } catch (const TImportError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

TEST(ExchangeImport, CsvTakesColumnsInAnyOrderTextsLeftOutAndTheListsDates) {
  struct Case {
    const char* name;
    std::string csv;
  };
  // Each text describes the example entry. Columns are found by name, so their order is free and
  // the unknown "Notes" does no harm. Dates with dots are day first, so 1.2.2020 is 1 February,
  // and the spaces around the parts of a procedure may be missing.
  const std::vector<Case> cases = {
      {"as exported", kHeader + kGoodRow},
      {"other columns, in another order, the texts left out",
       "Notes,Procedures,Status code,Workshop ID,Workshop type code,KM,Date\nfirst,(1): (1); (100): (3),2,A1,1,1000,2020-02-01\n"},
      {"the date as the lists show it, LF, no byte order mark, an empty line at the end",
       "Date,KM,Workshop type code,Workshop ID,Status code,Procedures\n1.2.2020,1000,1,A1,2,"
       "Engine oil (1): ON TIME (1);Vehicle check(100):OVERDUE (3)\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One entry joined is just that entry's bytes, so the history can be compared with the example
    // directly.
    EXPECT_EQ(JoinHistory(HistoryFromCsv(c.csv)), ExampleEntryBytes());
  }
}

TEST(ExchangeImport, JsonRefusalsSayTheLineAndWhy) {
  const std::string good = R"({"Date": "2020-02-01", "KM": 1000, "Workshop type code": 1, "Workshop ID": "A1",
  "Status code": 2, "Procedures": [{"Type code": 1, "Status code": 1}, {"Type code": 100, "Status code": 3}]})";
  // Many entries stop right after the faulty value, which works because fields are checked in a
  // fixed order and the first fault is the one told. A missing key is reported on the line where
  // its object begins. Numbers are judged as typed, so 1e2 and 1.0 are refused although their
  // values are whole.
  const std::vector<RefusalCase> cases = {
      {"a syntax error", "{\n  \"entries\": [\n    {\"Date\": }\n  ]\n}",
       "Line 3: JSON syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"},
      {"not an object", "[]",
       "Line 1: no \"entries\" list in a JSON object; the text must be {\"entries\": [...]}, "
       "as export writes it"},
      {"no entries", "{\"entries\": []}", "Line 1: the \"entries\" list is empty; a history has at least one entry"},
      {"a missing key", "{\"entries\": [\n" + good + ",\n{\"Date\": \"2020-02-01\",\n \"Workshop type code\": 1}]}",
       "Line 4: no \"KM\"; add it, as export writes it"},
      {"a date that is not a date", "{\"entries\": [\n{\"KM\": 5,\n \"Date\": \"2020-13-01\"}]}",
       "Line 3: Date \"2020-13-01\" is not a calendar date written YYYY-MM-DD (or D.M.YYYY)"},
      {"km as a negative number", "{\"entries\": [{\"Date\": \"2020-02-01\",\n\"KM\": -5}]}",
       "Line 2: KM \"-5\" is not a whole number from 0 to 4294967295"},
      {"km as a fraction", "{\"entries\": [{\"Date\": \"2020-02-01\",\n\"KM\": 5.5}]}",
       "Line 2: KM \"5.5\" is not a whole number from 0 to 4294967295"},
      {"km as a list", "{\"entries\": [{\"Date\": \"2020-02-01\",\n\n\"KM\": [5]}]}",
       "Line 3: \"KM\" is array, not a number or a text; write it as export writes it"},
      {"a code out of range",
       "{\"entries\": [\n{\"Date\": \"2020-02-01\", \"KM\": 1, \"Workshop type code\": 1,\n"
       "\"Workshop ID\": \"A\", \"Status code\": 2, \"Procedures\": [\n{\"Type code\": 1,\n"
       "\"Status code\": 999}]}]}",
       "Line 5: procedure 1's status code \"999\" is not a whole number from 0 to 255"},
      {"a procedure without its type code",
       "{\"entries\": [\n{\"Date\": \"2020-02-01\", \"KM\": 1, \"Workshop type code\": 1,\n"
       "\"Workshop ID\": \"A\", \"Status code\": 2, \"Procedures\": [\n{\"Status code\": 1}]}]}",
       "Line 4: no \"procedure 1's Type code\"; add it, as export writes it"},
      {"a workshop ID over 7 bytes",
       "{\"entries\": [{\"Date\": \"2020-02-01\", \"KM\": 1, \"Workshop type code\": 1,\n"
       "\"Workshop ID\": \"\\u00e9\\u00e9\\u00e9\\u00e9\\u00e9\\u00e9\\u00e9\\u00e9\"}]}",
       "Line 2: Workshop ID \"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\" takes 8 bytes in the code "
       "page, at most 7 fit"},
      {"a zero character in the workshop ID",
       "{\"entries\": [{\"Date\": \"2020-02-01\", \"KM\": 1, \"Workshop type code\": 1,\n"
       "\"Workshop ID\": \"A\\u0000B\"}]}",
       "Line 2: Workshop ID \"A\\x00B\" holds a zero character; give its bytes in \"Workshop ID bytes\""},
      {"entries twice", "{\"entries\": [" + good + "],\n\"entries\": [" + good + "]}",
       "Line 3: the key \"entries\" is there twice in one object (first on line 1); remove one of them, as only one "
       "can count"},
      {"a key twice in an entry", "{\"entries\": [{\"Date\": \"2020-02-01\",\n\"KM\": 5,\n\"KM\": 6}]}",
       "Line 3: the key \"KM\" is there twice in one object (first on line 2); remove one of them, as only one can count"},
      {"a number beyond every range", "{\"entries\": [{\"Date\": \"2020-02-01\",\n\"KM\": 1e999}]}",
       "Line 2: KM \"1e999\" is a number out of every range; write a whole number, as export writes it"},
      {"km as typed with an exponent", "{\"entries\": [{\"Date\": \"2020-02-01\",\n\"KM\": 1e2}]}",
       "Line 2: KM \"1e2\" is not a whole number from 0 to 4294967295"},
      {"km too large for any integer", "{\"entries\": [{\"Date\": \"2020-02-01\",\n\"KM\": 123456789012345678901234}]}",
       "Line 2: KM \"123456789012345678901234\" is not a whole number from 0 to 4294967295"},
      {"a code as typed", "{\"entries\": [{\"Date\": \"2020-02-01\", \"KM\": 1,\n\"Workshop type code\": 1.0}]}",
       "Line 2: Workshop type code \"1.0\" is not a whole number from 0 to 255"},
      {"a date with a short year", "{\"entries\": [{\"Date\": \"1.2.20\", \"KM\": 1}]}",
       "Line 1: Date \"1.2.20\" has a year of 2 digits; write the year in full (YYYY-MM-DD or D.M.YYYY): a spreadsheet "
       "that saves dates with short years drops the century"},
      {"procedures not a list",
       "{\"entries\": [{\"Date\": \"2020-02-01\", \"KM\": 1, \"Workshop type code\": 1,\n"
       "\"Workshop ID\": \"A\", \"Status code\": 2,\n\"Procedures\": 3}]}",
       "Line 3: \"Procedures\" is not a list; write it as [...], as export does"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      HistoryFromJson(c.text);
      ADD_FAILURE() << "taken";
    } catch (const TImportError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  // Shows that the entry used as a building block is itself accepted, so the refusals above come
  // from the faults put around it.
  EXPECT_EQ(JoinHistory(HistoryFromJson("{\"entries\": [" + good + "]}")), ExampleEntryBytes());
}

// Upper and lower case are the same for names and extensions. A path that is just "csv" has no
// extension and gives no format.
TEST(ExchangeFormat, NamesAndExtensions) {
  EXPECT_EQ(ExchangeFormatNamed("csv"), TExchangeFormat::Csv);
  EXPECT_EQ(ExchangeFormatNamed("JSON"), TExchangeFormat::Json);
  EXPECT_EQ(ExchangeFormatNamed("xml"), std::nullopt);
  EXPECT_EQ(ExchangeFormatOfPath("a/b.CSV"), TExchangeFormat::Csv);
  EXPECT_EQ(ExchangeFormatOfPath("b.json"), TExchangeFormat::Json);
  EXPECT_EQ(ExchangeFormatOfPath("b.kelta"), std::nullopt);
  EXPECT_EQ(ExchangeFormatOfPath("csv"), std::nullopt);
  EXPECT_EQ(ExchangeFormatOfPath(""), std::nullopt);
}

// One table tells every kind of file by its name: what "Open", a drop and `import` take, what "Save
// As" and `export` write.
TEST(FileTypes, ByTheNamesExtension) {
  using Kind = TFileForm::Kind;
  struct Case {
    const char* path;
    std::optional<Kind> kind;  // of the name's type
    TFileForm opened;          // what "Open" reads the file as
  };
  // Only an extension at the end of the last path part counts: the dot in "a.b/noextension"
  // belongs to the folder, and a name that is nothing but ".csv" has none. Names without a known
  // type are still opened, with the default form.
  const Case cases[] = {
      {"car.kelta", Kind::HistoryFile, {}},
      {"C:\\Cars\\CAR.KELTA", Kind::HistoryFile, {}},
      {"saved.bin", Kind::HistoryFile, {}},
      {"a/b.CSV", Kind::Csv, {Kind::Csv}},  // the separator as its header row shows
      {"h.json", Kind::Json, {Kind::Json}},
      {"BOOK.PDF", Kind::ServiceBook, {}},  // never read back: "Open" tries it as a history file
      {"car.kelta.txt", std::nullopt, {}},
      {"a.b/noextension", std::nullopt, {}},
      {"folder/.csv", std::nullopt, {}},
      {"car.", std::nullopt, {}},
      {"", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::optional<TFileType> type = FileTypeOfPath(c.path);
    // Has to stop the test on a mismatch, since the block below reads c.kind whenever a type was
    // found.
    ASSERT_EQ(type.has_value(), c.kind.has_value());
    if (type) {
      EXPECT_EQ(type->form.kind, *c.kind);
    }
    EXPECT_EQ(FormToOpen(c.path), c.opened);
  }
  // The separator plays no part in the format, so tab-separated text is still CSV. A service book
  // is no exchange format and gives none.
  EXPECT_EQ(ExchangeFormatOf(TFileForm{Kind::Csv, kCsvTab}), TExchangeFormat::Csv);
  EXPECT_EQ(ExchangeFormatOf(TFileForm{Kind::ServiceBook}), std::nullopt);
}

// The recovery file records the form of the list's file by the table's name for it, and reads
// back the same form; a form that is never a list's file has none, an unknown name gives none.
TEST(FileTypes, RecordsOfTheListsForm) {
  using Kind = TFileForm::Kind;
  // These words are written to disk and read back later, so renaming one would make records
  // already saved unreadable. Each separator has a word of its own, as the kind alone could not
  // bring it back.
  const std::pair<TFileForm, std::string_view> records[] = {
      {{Kind::HistoryFile}, "history"},
      {{Kind::Csv, kCsvComma}, "csv-comma"},
      {{Kind::Csv, kCsvSemicolon}, "csv-semicolon"},
      {{Kind::Csv, kCsvTab}, "csv-tab"},
      {{Kind::Json}, "json"},
  };
  for (const auto& [form, record] : records) {
    SCOPED_TRACE(std::string(record));
    // Tested in both directions, so two forms cannot share a word and no word can lead to another
    // form.
    EXPECT_EQ(FormRecord(form), record);
    EXPECT_EQ(FormOfRecord(record), form);
  }
  EXPECT_EQ(FormRecord({Kind::ServiceBook}), "");
  // A CSV form without a chosen separator, as FormToOpen gives it, has no record, because nothing
  // would say which of the three to write with.
  EXPECT_EQ(FormRecord({Kind::Csv}), "");
  EXPECT_EQ(FormOfRecord(""), std::nullopt);
  EXPECT_EQ(FormOfRecord("csv-pipe"), std::nullopt);
}

// "Save As": a name keeps an extension of its form's kind and gets the form's default extension
// otherwise; a name whose extension says another kind is the one to ask about.
TEST(FileTypes, TheNameASaveGets) {
  using Kind = TFileForm::Kind;
  struct Case {
    const char* path;
    TFileForm form;
    const char* saved;   // PathWithSuffixOf
    const char* denies;  // the type OtherKindNamed gives, by its first extension; "" none
  };
  // A foreign extension is kept and the right one added behind it, so "car.2019" becomes
  // "car.2019.bin"; a bare dot at the end is not doubled. History files get ".bin" by default
  // although ".kelta" is kept when given. An extension that belongs to no kind, such as ".txt",
  // raises no question.
  const Case cases[] = {
      {"/d/car", {Kind::HistoryFile}, "/d/car.bin", ""},
      {"/d/car.kelta", {Kind::HistoryFile}, "/d/car.kelta", ""},
      {"/d/car.BIN", {Kind::HistoryFile}, "/d/car.BIN", ""},
      {"/d/car.2019", {Kind::HistoryFile}, "/d/car.2019.bin", ""},
      {"/d/car.", {Kind::HistoryFile}, "/d/car.bin", ""},
      {"/d/car.csv", {Kind::HistoryFile}, "/d/car.csv.bin", "csv"},
      {"/d/car.pdf", {Kind::HistoryFile}, "/d/car.pdf.bin", "pdf"},
      {"/d/car", {Kind::Csv, kCsvSemicolon}, "/d/car.csv", ""},
      {"/d/car.Csv", {Kind::Csv, kCsvComma}, "/d/car.Csv", ""},
      {"/d/car.txt", {Kind::Csv, kCsvComma}, "/d/car.txt.csv", ""},
      {"/d/car.kelta", {Kind::Csv, kCsvComma}, "/d/car.kelta.csv", "kelta"},
      {"/d/car.json", {Kind::Json}, "/d/car.json", ""},
      {"/d/car.csv", {Kind::Json}, "/d/car.csv.json", "csv"},
      {"/d/v1.2/book", {Kind::ServiceBook}, "/d/v1.2/book.pdf", ""},
      {"/d/book.json", {Kind::ServiceBook}, "/d/book.json.pdf", "json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(PathWithSuffixOf(c.path, c.form), c.saved);
    const std::optional<TFileType> denied = OtherKindNamed(c.path, c.form);
    // The first extension stands for the whole type, so a history file's name is reported as
    // "kelta" although a new one would be saved as ".bin". An empty string means that there is
    // nothing to ask about.
    EXPECT_EQ(denied ? std::string(denied->suffixes[0]) : std::string(), c.denies);
  }
}

}  // namespace
