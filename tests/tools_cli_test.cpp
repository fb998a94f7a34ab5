/*
 * Runs tarvelo-cli's commands and compares exit code, stdout and stderr, often to the letter.
 * Commands run inside the test process through Cli, or as the built executable through RunProgram
 * where a real process matters, as for Ctrl-C. Files live in a temporary folder, and the car is a
 * SimulatedCar on a local port whose history and received requests show what a command really did.
 * In these tests 0 means success, 1 bad data, a failed exchange with the car or findings under
 * --strict, and 2 wrong usage or a file that cannot be opened or created.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <filesystem>
#include <sstream>

#include "exchange/HistoryExchange.h"
#include "history/HistoryCheck.h"
#include "history/HistoryFile.h"
#include "tests/TestEntries.h"
#include "tests/support/AllocationFailure.h"
#include "tests/support/CliInProcess.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SimulatedCar.h"
#include "tests/support/TempDir.h"
#include "tools/cli/CliSupport.h"
#include "tools/cli/ServiceBookExport.h"

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own empty folder and may
// reuse file names such as invalid.kelta.
class CliFiles : public ::testing::Test {
 protected:
  // Returns the full path, which the tests pass to the command and look for again in its messages.
  std::string Write(const std::string& name, const TBuffer& bytes) {
    const std::string path = dir_.File(name);
    WriteBytes(path, bytes);
    return path;
  }
  TempDir dir_;
};

// What tarvelo-cli says of a file of 20 zero bytes, which is no history: the path, then why.
std::string InvalidDataLine(const std::string& path) {
  // The text fits exactly TBuffer(20, 0): a head of zeros names no procedures, so the first entry
  // ends at byte 19 and one byte is left for the next. Another size or content needs another text.
  return "Invalid data: " + path +
         " (its 20 bytes do not split into entries: the entry at byte offset 19 has only 1 of the 19 bytes of an "
         "entry's head)\n";
}

TEST_F(CliFiles, ShowJsonGivesTheTextsOfTheMainWindow) {
  const std::string path = Write("example.kelta", ExampleEntryBytes());
  const CliResult r = Cli({"show", "--json", path});
  ASSERT_EQ(r.code, 0) << r.err;
  // In nlohmann's brace notation a list made up of pairs that start with a string becomes an
  // object, and other lists become arrays. The extra braces therefore make "entries" an array of
  // one object and "procedures" an array of two. All values are strings, numbers included.
  const nlohmann::json expected = {{"file", path},
                                   {"entries",
                                    {{{"#", "1"},
                                      {"Date", "1.2.2020"},
                                      {"KM stand", "1000"},
                                      {"Workshop type", "BMW Service"},
                                      {"Workshop ID", "A1"},
                                      {"Status", "LATE"},
                                      {"CNT", "2"},
                                      {"procedures",
                                       {{{"#", "1"}, {"SERVICE TYPE", "Engine oil"}, {"STATUS", "ON TIME"}},
                                        {{"#", "2"}, {"SERVICE TYPE", "Vehicle check"}, {"STATUS", "OVERDUE"}}}}}}}};
  // Comparing parsed values ignores white space and the order of keys, so the order is checked on
  // the raw text below.
  EXPECT_EQ(nlohmann::json::parse(r.out), expected);
  // Keys in the order of the columns.
  EXPECT_LT(r.out.find("\"#\""), r.out.find("\"Date\""));
  // Sorted keys would put CNT before Status, so this fails if the output goes through a JSON type
  // that sorts them. The search is case-sensitive and does not stop at a procedure's "STATUS".
  EXPECT_LT(r.out.find("\"Status\""), r.out.find("\"CNT\""));
}

TEST_F(CliFiles, ShowPrintsAlignedRowsWithProceduresUnderEachEntry) {
  // 4294967295 is the largest 32-bit unsigned value; a signed conversion would print it as -1.
  TBuffer unknown = EntryWithProcedures(0, 4294967295u);
  unknown[9] = 2;   // workshop type outside the table
  unknown[17] = 0;  // service status outside the table
  const std::string path = Write("two.kelta", JoinHistory({ExampleEntryBytes(), unknown}));
  const CliResult r = Cli({"show", path});
  ASSERT_EQ(r.code, 0) << r.err;
  // Numbers count down in file order, so the first of two entries is 2 and the last is 1. An
  // unknown workshop type prints as plain UNKNOWN, an unknown status with its value, and an entry
  // without procedures gets no inner table. The column widths follow from the longest cell, here
  // the ten digits of the second KM stand.
  EXPECT_EQ(r.out,
            "#      Date    KM stand  Workshop type  Workshop ID    Status    CNT\n"
            "2  1.2.2020        1000   BMW Service       A1          LATE       2\n"
            "    #  SERVICE TYPE   STATUS\n"
            "    1  Engine oil     ON TIME\n"
            "    2  Vehicle check  OVERDUE\n"
            "1  1.2.2020  4294967295     UNKNOWN         A1       UNKNOWN(0)    0\n");
}

TEST_F(CliFiles, CheckReportsValidInvalidAndUnreadableFiles) {
  const std::string valid = Write("valid.kelta", JoinHistory({ExampleEntryBytes(), EntryWithProcedures(1)}));
  CliResult r = Cli({"check", valid});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "File: " + valid + "\nEntries: 2\n");

  const std::string invalid = Write("invalid.kelta", TBuffer(20, 0));
  r = Cli({"check", invalid});
  // Exit code 1 means the file was read but is no history; the missing file below gives 2. Scripts
  // can tell the two apart, and show uses the same 1 for bad data.
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, InvalidDataLine(invalid));

  const std::string missing = dir_.File("missing.kelta");
  r = Cli({"check", missing});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "Cannot open file \"" + missing + "\". No such file or directory.\n");

  r = Cli({"show", invalid});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, InvalidDataLine(invalid));
}

TEST_F(CliFiles, CheckPrintsFindingsAfterTheCountAndStrictTurnsThemIntoFailure) {
  TServiceFields later = ExampleFields();  // 1.2.2020, 1000 km
  // Higher mileage than the other entries keeps the 2999 entry to a single finding, its date,
  // while 900 km a year after 1000 km gives the mileage finding.
  later.day = 3, later.month = 3, later.year = 2021, later.km = 900;
  TServiceFields future = ExampleFields();
  future.year = 2999, future.km = 5000;
  // The first entry in the file has the highest number: future is 4, later is 3 and the two equal
  // ones are 2 and 1. The findings come in that descending order too.
  const std::string path = Write("findings.kelta", JoinHistory({BuildServiceRecord(future), BuildServiceRecord(later),
                                                                ExampleEntryBytes(), ExampleEntryBytes()}));
  const std::string expected =
      "File: " + path + "\nEntries: 4\n" + "WARN: Entry 4: 1.2.2999 is after today, " +
      [] {
        // The warning names the current day, so the expected text has to be worked out at run
        // time, in the D.M.YYYY form without leading zeros.
        const TCalendarDate t = LocalToday();
        return std::to_string(t.day) + "." + std::to_string(t.month) + "." + std::to_string(t.year);
      }() +
      ".\n" +
      "WARN: Entry 3: 900 km on 3.3.2021 is less than entry 1's 1,000 km on 1.2.2020.\n"
      "WARN: Entry 1: the same as entry 2 (1.2.2020, 1,000 km).\n";
  // The flag changes the exit code alone: both runs print the same findings on stdout and nothing
  // on stderr.
  for (const bool strict : {false, true}) {
    SCOPED_TRACE(strict);
    const CliResult r = strict ? Cli({"check", "--strict", path}) : Cli({"check", path});
    EXPECT_EQ(r.code, strict ? 1 : 0);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
  }
  const std::string sample = std::string(TARVELO_SOURCE_DIR) + "/examples/sample.kelta";
  // Under --strict a single finding would give 1, so this also keeps the sample free of findings.
  const CliResult r = Cli({"check", "--strict", sample});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "File: " + sample + "\nEntries: 9\n");
}

TEST_F(CliFiles, ExportAndImportGiveTheSameFileBack) {
  const std::string sample = std::string(TARVELO_SOURCE_DIR) + "/examples/sample.kelta";
  const THistoryList list = *SplitHistory(ReadBytes(sample));
  struct Case {
    std::vector<std::string> exportArgs;  // the output file last
    TExchangeFormat format;
    std::vector<std::string> importArgs;  // before IN
  };
  // The extension picks the format for .csv and .json. An unknown one such as .txt exports as
  // JSON, but import does not guess and has to be told. The last case shows that --format
  // overrides .dat and that import takes the format's name in capitals.
  const std::vector<Case> cases = {
      {{"export", sample, "-o", dir_.File("s.csv")}, TExchangeFormat::Csv, {"import"}},
      {{"export", sample, "-o", dir_.File("s.json")}, TExchangeFormat::Json, {"import"}},
      {{"export", sample, "-o", dir_.File("s.txt")}, TExchangeFormat::Json, {"import", "--format", "json"}},
      {{"export", "--format", "csv", sample, "-o", dir_.File("s.dat")},
       TExchangeFormat::Csv,
       {"import", "--format", "CSV"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exportArgs.back());
    CliResult r = Cli(c.exportArgs);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const TBuffer text = ReadBytes(c.exportArgs.back());
    EXPECT_EQ(std::string(text.begin(), text.end()), ExportHistory(list, c.format));
    const std::string back = dir_.File("back.kelta");
    std::vector<std::string> importArgs = c.importArgs;
    // The import reads the file just exported, and back.kelta is overwritten in each round.
    importArgs.insert(importArgs.end(), {c.exportArgs.back(), "-o", back});
    r = Cli(importArgs);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    // The round trip has to be exact to the byte, so a field that an export format drops or rounds
    // fails here.
    EXPECT_EQ(ReadBytes(back), ReadBytes(sample));
  }
  // Without -o, on stdout, JSON unless told.
  EXPECT_EQ(Cli({"export", sample}).out, ExportHistory(list, TExchangeFormat::Json));
  EXPECT_EQ(Cli({"export", "--format", "csv", sample}).out, ExportHistory(list, TExchangeFormat::Csv));
}

TEST_F(CliFiles, ImportRefusesBadInputWithItsLineAndWritesNothing) {
  // An existing output with known content, to show that a refused import leaves it alone.
  const std::string out = Write("kept.kelta", ExampleEntryBytes());
  const std::string csv = Write("bad.csv", TBuffer());
  WriteBytes(csv, [] {
    const std::string text =
        "Date,KM,Workshop type code,Workshop ID,Status code,Procedures\n"
        "2020-02-01,1000,1,A1,2,(1): (1)\n2020-02-01,1000,1,A1,2,(1): (1)\n"
        "2020-02-30,1000,1,A1,2,(1): (1)\n";
    return TBuffer(text.begin(), text.end());
  }());
  CliResult r = Cli({"import", csv, "-o", out});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, csv + ": Line 4: Date \"2020-02-30\" is not a calendar date written YYYY-MM-DD (or D.M.YYYY)\n");
  EXPECT_EQ(ReadBytes(out), ExampleEntryBytes());  // the file that was there stays as it was
  const std::string fresh = dir_.File("fresh.kelta");
  EXPECT_EQ(Cli({"import", csv, "-o", fresh}).code, 1);
  EXPECT_FALSE(std::filesystem::exists(fresh));
  // Only kept.kelta and bad.csv may be in the folder at this point; a file added above this line
  // changes the count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 2);  // no temporary file left

  struct UsageCase {
    std::vector<std::string> args;
    std::string err;
  };
  const std::string missing = dir_.File("missing.csv");
  // Each case fails before any output is made, with 2 and one exact message. The file kept.kelta
  // serves as an import whose extension names no known format, although it exists and can be read.
  const std::vector<UsageCase> usage = {
      {{"import", missing, "-o", fresh}, "Cannot open file \"" + missing + "\". No such file or directory.\n"},
      {{"import", out, "-o", fresh},
       "tarvelo-cli: cannot tell the format of " + out + " by its extension; give --format csv or json\n"},
      {{"import", "--format", "xml", csv, "-o", fresh}, "tarvelo-cli: --format takes csv or json, not \"xml\"\n"},
      {{"export", "--format", "xml", out}, "tarvelo-cli: --format takes csv or json, not \"xml\"\n"},
      {{"export", missing}, "Cannot open file \"" + missing + "\". No such file or directory.\n"},
      {{"export", out, "-o", dir_.File("no/such/dir/x.csv")},
       "Cannot create file \"" + dir_.File("no/such/dir/x.csv") + "\". No such file or directory.\n"},
  };
  for (const UsageCase& c : usage) {
    // Each case has at least two arguments, which this trace relies on.
    SCOPED_TRACE(c.args.front() + " " + c.args[1]);
    r = Cli(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_EQ(Cli({"import", csv}).code, 2);  // no -o
  EXPECT_FALSE(std::filesystem::exists(fresh));
  // Readable but no history, so export gives 1, unlike the usage errors above.
  const std::string invalid = Write("invalid.kelta", TBuffer(20, 0));
  r = Cli({"export", invalid});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, InvalidDataLine(invalid));
}

TEST_F(CliFiles, CheckOfAFileTooBigForTheMemoryLeftSaysInvalidData) {
  const std::size_t entries = 1000;
  const std::string path = Write("many.kelta", JoinHistory(THistoryList(entries, EntryWithProcedures(0))));
  // Set up after the file is written, so that Write is not affected, and in force until the test
  // ends. The size is that of 1,000 TBuffer objects in one block, not of the bytes they hold.
  ScopedAllocationFailure noMemory(entries * sizeof(TBuffer));  // the list the entries would go into
  const CliResult r = Cli({"check", path});
  // Shows that an allocation was really refused; otherwise the error below could have another
  // cause.
  EXPECT_GT(FailedAllocations(), 0u);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Invalid data: " + path + " (the file is too big for the memory left)\n");
}

// `export --format pdf`: the service book, as the desktop program's "Save As" makes it, without a
// display; or the reason it is not made.
TEST_F(CliFiles, ExportPdfWritesTheServiceBook) {
  const std::string sample = TARVELO_SOURCE_DIR "/examples/sample.kelta";
  const std::string book = dir_.File("book.pdf");
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;  // the start of stderr
  };
  // The first two are usage errors that a build without the service book reports just the same.
  // The third names a valid PDF output, so it gets as far as creating the file only where the book
  // can be made.
  const std::vector<Case> refused = {
      {{"export", "--format", "pdf", sample},
       2,
       "tarvelo-cli: the service book is a PDF file: name it with -o BOOK.pdf\n"},
      {{"export", "--vin", "WBA8E9C57GK123456", sample},
       2,
       "tarvelo-cli: --vin is for the service book (--format pdf)\n"},
      {{"export", "--format", "pdf", sample, "-o", dir_.File("no-such-folder/book.pdf")},
       2,
       "Cannot create file \"" + dir_.File("no-such-folder/book.pdf") + "\". "},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.args[1]);
    const CliResult r = Cli(c.args);
    EXPECT_EQ(r.code, c.code);
    // Only the third case has more than four arguments (six), so it alone expects the other
    // message in a build without the service book.
    if (!ServiceBookExportAvailable() && c.args.size() > 4) {
      EXPECT_NE(r.err.find("no PDF service book"), std::string::npos) << r.err;
      continue;
    }
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
  }

  // By the extension of OUT, with the VIN on the title.
  const CliResult r = Cli({"export", sample, "-o", book, "--vin", "WBA8E9C57GK123456"});
  if (!ServiceBookExportAvailable()) {
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("no PDF service book"), std::string::npos) << r.err;
    GTEST_SKIP() << "this build has no Qt, so no service book";
  }
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "");
  const TBuffer pdf = ReadBytes(book);
  // An assertion that stops the test, as the next line reads the first five bytes.
  ASSERT_GT(pdf.size(), 1000u);
  EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 5), "%PDF-");
#ifdef _WIN32
  GTEST_SKIP() << "the book is read back with Linux's pdftotext, which a Windows program cannot start";
#else
  // The final "-" makes pdftotext write to stdout, where RunProgram collects it. A failure to run
  // it skips the rest and does not fail the test.
  const ProgramRun text = RunProgram("pdftotext " + book + " -");
  if (text.code != 0) GTEST_SKIP() << "pdftotext (Debian's poppler-utils) is needed to read the book back";
  // These texts depend on the sample: its 9 entries, the newest at 98,450 km, and a book that fits
  // on one page.
  for (const char* seen : {"Vehicle identification number (VIN): WBA8E9C57GK123456", "9 services, the newest first.",
                           "No. 9", "98,450 km", "KFZ-BAU", "Pre-delivery inspection", "Page 1 of 1"}) {
    EXPECT_NE(text.out.find(seen), std::string::npos) << seen;
  }
#endif
}

TEST(Cli, HelpVersionAndUsageErrors) {
  CliResult r = Cli({"--version"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "1.00.100\n");

  for (const char* command : {"show", "check"}) {
    SCOPED_TRACE(command);
    r = Cli({command, "--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("FILE"), std::string::npos);
  }
  r = Cli({"--help"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("show"), std::string::npos);

  // The first element spells out its type because the list's type is deduced from it; the braces
  // after it could not supply one. The cases are no command, an unknown one, a missing file, one
  // file too many and an unknown option, each answered by a single line that points to --help.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{}, {"frobnicate"}, {"show"}, {"check", "a", "b"}, {"show", "--bogus", "x"}}) {
    r = Cli(bad);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
  }
}

TEST(CliRequest, PrintsTheAnswerOrSaysThereWasNone) {
  // Kept outside the block, so that the port is still known once the car is gone and can be tried
  // with nobody listening.
  std::string port;
  {
    SimulatedCar car;
    port = car.PortText();
    // Spaces and small letters are accepted in the request; the answer is printed in capitals
    // without spaces.
    CliResult r = Cli({"request", "--host", "127.0.0.1", "--port", port, "31 01 a0 80"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "7101A080\n");
    r = Cli({"request", "--host", "localhost", "--port", port, "--target", "12", "2201"});
    EXPECT_EQ(r.out, "7F2211\n");
    // The target is read as hex, so "12" arrives as 0x12 and not as decimal 12.
    EXPECT_EQ(car->ReceivedFrames().back().target, 0x12);
  }
  const CliResult r = Cli({"request", "--host", "127.0.0.1", "--port", port, "1101"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "ERR: no answer (no connection to the car)\n");
  // No host is given, which is a usage error and not a failed connection.
  EXPECT_EQ(Cli({"request", "1101"}).code, 2);
}

// Nothing a shell script starts waits for ever: a gateway that never takes the connection, a unit
// that asks for more time without end, a gateway that refuses the request with its error frame.
TEST(CliRequest, EveryWaitHasItsLimitAndEveryRefusalItsReason) {
  // The err text is compared whole, and its beginning also decides the exit code expected in the
  // loop.
  struct Case {
    const char* name;
    TCarSimFaults faults;
    bool neverAccept;
    std::vector<std::string> options;
    std::string err;
  };
  TCarSimFaults endless;
  // The car asks for more time every 50 ms and never answers, so only the 1 s of --pending-limit
  // ends the wait.
  endless.pending = kEndlessPending;
  endless.pendingIntervalMs = 50;
  TCarSimFaults noUnit;
  noUnit.errorFrame = kControlIncorrectDestinationAddress;
  TCarSimFaults alive;
  alive.aliveCheck = TAliveCheckPlace::BeforeAnswer;
  const Case cases[] = {
      {"a gateway that never accepts",
       {},
       true,
       {"--connect-timeout", "1"},
       "ERR: no answer (the gateway did not accept the connection in time)\n"},
      {"endless response pending",
       endless,
       false,
       {"--pending-limit", "1"},
       "ERR: no answer (the head unit asked for more time for longer than 1 s)\n"},
      {"no unit at the address",
       noUnit,
       false,
       {"--target", "12"},
       "ERR: no answer (the gateway has no control unit at address 12 (error frame 0x0043))\n"},
      {"an alive check on the way",
       alive,
       false,
       {},
       "- The gateway checks that Tarvelo is still there (alive check); Tarvelo answers each check at once.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCarSimOptions options;
    options.neverAccept = c.neverAccept;
    SimulatedCar car(c.faults, options);
    std::vector<std::string> args = {"request", "--host", "127.0.0.1", "--port", car.PortText()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    // The hex request goes last, after the options of the case.
    args.push_back("1101");
    const auto start = std::chrono::steady_clock::now();
    const CliResult r = Cli(args);
    // A generous upper bound: it catches a wait without end, not a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(r.err, c.err);
    // Searching backwards from position 0 can match only at the start, so this asks whether err
    // begins with "ERR: ". The alive check's notice begins with "- " and goes with a successful
    // request, hence 0.
    EXPECT_EQ(r.code, c.err.rfind("ERR: ", 0) == 0 ? 1 : 0) << r.out;
  }
  const CliResult help = Cli({"write", "--help"});
  EXPECT_NE(help.out.find("--connect-timeout"), std::string::npos);
  EXPECT_NE(help.out.find("--pending-limit"), std::string::npos);
}

TEST_F(CliFiles, WriteGivesUpOnAGatewayThatNeverAcceptsAfterItsConnectTimeout) {
  const std::string file = Write("one.kelta", JoinHistory({ExampleEntryBytes()}));
  TCarSimOptions options;
  options.neverAccept = true;
  SimulatedCar car({}, options);
  const CliResult r = Cli({"write", "--host", "127.0.0.1", "--port", car.PortText(), "--connect-timeout", "1", file});
  EXPECT_EQ(r.code, 1);
  // The write command puts its errors in the log on stdout, between [ BEGIN ] and [ ERROR ],
  // whereas request reports them on stderr.
  EXPECT_EQ(r.out,
            "[ BEGIN ]\n\nERR: Could not connect to target: 127.0.0.1\n"
            "ERR: The gateway did not accept the connection within 1 s.\n\n[ ERROR ]\n\n");
}

TEST_F(CliFiles, WritePrintsTheLogAndExitsWithTheOutcome) {
  const std::string file = Write("three.kelta", JoinHistory({ExampleEntryBytes(), EntryWithProcedures(1)}));
  SimulatedCar car;
  CliResult r = Cli({"write", "--host", "127.0.0.1", "--port", car.PortText(), file});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "[ BEGIN ]\n\n- Connected to 127.0.0.1\n- Erasing current service history...\n"
            "- Writing new service history...\n- Finished writing, restarting Headunit...\n\n[ COMPLETE ]\n\n");
  // Comparing the car's joined history with the file shows that the erase removed what was there
  // and that the entries kept their order.
  EXPECT_EQ(JoinHistory(car->History()), ReadBytes(file));

  r = Cli({"write", "--host", "127.0.0.1", "--port", car.PortText(), "--no-erase", file});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.find("Erasing"), std::string::npos);
  // Without the erase the two entries are added to the two from the run before: 2 + 2 = 4.
  EXPECT_EQ(car->History().size(), 4u);

  // The car now refuses service 0x11, the reset, with reason 0x22. Erase and writes still succeed,
  // so the command fails at its last step, and the log has to say that the list is stored although
  // the exit code is 1.
  car->SetFaults([] {
    TCarSimFaults f;
    f.nrc = {{0x11, 0x22}};
    return f;
  }());
  r = Cli({"write", "--host", "127.0.0.1", "--port", car.PortText(), file});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("ERR: Head unit refused the reset request: 7F 11 22 (conditionsNotCorrect)\n"
                       "ERR: The head unit holds all 2 entries of the list; its restart is not "
                       "confirmed.\n\n[ ERROR ]\n\n"),
            std::string::npos)
      << r.out;

  // The codes match those of check: 1 for a file that is no history, 2 for one that cannot be
  // opened, and 2 when no host is given.
  EXPECT_EQ(Cli({"write", "--host", "127.0.0.1", Write("bad.kelta", TBuffer(20, 0))}).code, 1);
  EXPECT_EQ(Cli({"write", "--host", "127.0.0.1", dir_.File("missing.kelta")}).code, 2);
  EXPECT_EQ(Cli({"write", file}).code, 2);
}

// Checks on the real executable what Cli cannot show: that main passes the command's result on as
// the process's exit code.
TEST(CliProgram, ExecutableAnswersAndExitsWithTheCode) {
  const std::string cli = BuiltProgram("tools/cli/tarvelo-cli");
  const ProgramRun version = RunProgram(cli + " --version");
  EXPECT_EQ(version.out, "1.00.100\n");
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(RunProgram(cli + " check nonexistent/x.kelta" + kNoStderr).code, 2);
}

// Ctrl-C in the middle of a write to a car that keeps silent: the write stops before its next
// request, says so, and the program exits with 130; a second Ctrl-C ends it at once.
TEST(CliProgram, CtrlCStopsAWriteBeforeItsNextRequest) {
#ifdef _WIN32
  GTEST_SKIP() << "the test sends Ctrl-C as a POSIX signal (SIGINT) from a POSIX shell; "
                  "a Windows program gets Ctrl-C as a console control event instead";
#endif
  SimulatedCar car(SilentCar());
  const std::string cli = BuiltProgram("tools/cli/tarvelo-cli");
  const std::string sample = std::string(TARVELO_SOURCE_DIR) + "/examples/sample.kelta";
  // The shell sends the interrupt once the car has the first request (the erase), while the
  // write waits for its answer; a second run gets two interrupts.
  const std::string write = cli + " write --host 127.0.0.1 --port " + car.PortText() + " " + sample;
  // The write runs in the background so that the shell can signal it by its process id after
  // giving it a second to connect and send the erase. The interrupts text has to end with a
  // semicolon, as "wait" follows it directly. The exit code is echoed because the shell's own
  // result would be that of echo.
  const auto run = [&](const std::string& interrupts) {
    return RunProgram("(" + write + " & pid=$!; sleep 1; " + interrupts + " wait $pid; echo \"exit $?\") 2>&1");
  };
  // A shell without job control starts background commands with SIGINT ignored, so the signal
  // takes effect only because the program installs a handler of its own.
  const ProgramRun once = run("kill -INT $pid;");
  EXPECT_EQ(once.out,
            "[ BEGIN ]\n\n- Connected to 127.0.0.1\n- Erasing current service history...\n"
            "ERR: Stopped by the user while waiting for the answer to the erase request.\n"
            "ERR: The erase got no answer: the head unit holds its old history, or nothing if it erased it; nothing of "
            "the list was written.\n\n[ ERROR ]\n\nexit 130\n");
  // Only the erase was sent; the interrupt kept the write from going on to the entries.
  EXPECT_EQ(car->ReceivedRequests().size(), 1u);

  // Runs against the same car, which by now holds the earlier request, so the test looks only at
  // the exit code here.
  const ProgramRun twice = run("kill -INT $pid; kill -INT $pid;");
  EXPECT_NE(twice.out.find("exit 130"), std::string::npos) << twice.out;  // killed by the signal: 128 + 2
}

TEST(SampleFile, IsWhatTheGeneratorWritesAndShowsEveryStatus) {
  TempDir dir;
  const std::string out = dir.File("sample.kelta");
  ASSERT_EQ(RunProgram(BuiltProgram("examples/tarvelo-make-sample") + " " + out).code, 0);
  const TBuffer committed = ReadBytes(std::string(TARVELO_SOURCE_DIR) + "/examples/sample.kelta");
  // Equal to the byte, so a change to the generator needs the sample file written anew. Other
  // tests rely on its content too, such as its 9 entries.
  EXPECT_EQ(ReadBytes(out), committed);

  const std::optional<THistoryList> list = SplitHistory(committed);
  // Stops the test if the sample does not split, as the lines below dereference the list.
  ASSERT_TRUE(list);
  EXPECT_GE(list->size(), 6u);
  EXPECT_LE(list->size(), 10u);
  std::set<int> workshopTypes, serviceStatuses, procedureStatuses;
  for (const TBuffer& e : *list) {
    workshopTypes.insert(WorkshopTYP(e));
    serviceStatuses.insert(SVCStatus(e));
    for (std::size_t i = 0; i < ProcCount(e); ++i) procedureStatuses.insert(ProcStatus(e, i));
  }
  // Comparing whole sets checks both directions: each known value occurs in the sample, and no
  // value outside the tables does, such as workshop type 2 or service status 0, which show prints
  // as UNKNOWN.
  EXPECT_EQ(workshopTypes, (std::set<int>{0, 1}));
  EXPECT_EQ(serviceStatuses, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(procedureStatuses, (std::set<int>{1, 2, 3}));
}

}  // namespace
