/*
 * Checks how history files are split, joined, loaded and saved, and how recovery files are written
 * and read back. An entry is a 19-byte head plus 8 bytes per procedure; SplitHistory cuts bytes
 * into such entries and JoinHistory puts them end to end. The saving tests write a file, then look
 * at its bytes and, where it matters, at the mode, the link or the folder's contents. Failures are
 * compared as text, which ErrorText takes from the exception.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include "history/HistoryFile.h"
#include "history/RecoveryFile.h"
#include "history/TarveloError.h"
#include "tests/TestEntries.h"
#include "tests/support/AllocationFailure.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace {

TBuffer Concat(std::initializer_list<TBuffer> parts) {
  TBuffer out;
  for (const TBuffer& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct SplitCase {
  const char* name;
  TBuffer bytes;
  std::optional<std::vector<std::size_t>> entrySizes;  // nullopt: invalid
};

TEST(SplitHistory, Cases) {
  TBuffer nineteen = EntryWithProcedures(0);
  TBuffer announcesThreeEndsEarly = EntryWithProcedures(3);
  // Three procedures need 19 + 3 * 8 = 43 bytes. With 8 taken off, 35 are left while the head
  // still announces three, so the entry ends one procedure early.
  announcesThreeEndsEarly.resize(announcesThreeEndsEarly.size() - 8);
  // The good sizes follow from the procedure count: 19 + 8 = 27, 19 + 16 = 35 and 19 + 255 * 8 =
  // 2059. One bad entry refuses the whole buffer, even after a good one.
  const SplitCase cases[] = {
      {"empty file", {}, std::nullopt},
      {"one entry without procedures", nineteen, std::vector<std::size_t>{19}},
      {"19 bytes and one more", Concat({nineteen, {0x00}}), std::nullopt},
      {"head cut short", TBuffer(18, 0), std::nullopt},
      {"last entry 8 bytes short", Concat({ExampleEntryBytes(), announcesThreeEndsEarly}), std::nullopt},
      {"27 + 35 bytes", Concat({EntryWithProcedures(1), ExampleEntryBytes()}), std::vector<std::size_t>{27, 35}},
      {"255 procedures", EntryWithProcedures(255), std::vector<std::size_t>{2059}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<THistoryList> list = SplitHistory(c.bytes);
    // ASSERT rather than EXPECT, because the code below dereferences both optionals and must not
    // run when only one holds a value.
    ASSERT_EQ(list.has_value(), c.entrySizes.has_value());
    EXPECT_EQ(CountHistoryEntries(c.bytes).has_value(), c.entrySizes.has_value());
    if (!list) continue;
    ASSERT_EQ(list->size(), c.entrySizes->size());
    std::size_t offset = 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
      EXPECT_EQ((*list)[i].size(), (*c.entrySizes)[i]);
      EXPECT_EQ((*list)[i], TBuffer(c.bytes.begin() + offset, c.bytes.begin() + offset + (*c.entrySizes)[i]));
      offset += (*c.entrySizes)[i];
    }
  }
}

// Why bytes are no history: empty, or where the first entry that does not fit begins.
TEST(SplitHistory, SaysWhyBytesAreNoHistory) {
  TBuffer announcesThreeEndsEarly = EntryWithProcedures(3);
  announcesThreeEndsEarly.resize(announcesThreeEndsEarly.size() - 8);
  struct Case {
    const char* name;
    TBuffer bytes;
    std::optional<std::string> why;  // nullopt: the bytes split
  };
  // The offset names the start of the entry that fails. In 70 bytes the first 35 are a good entry,
  // and the next one, at offset 35, needs 43 with 35 left. In 1,500 bytes of 'x' the count byte is
  // 'x' too, which is 120, so an entry needs 19 + 120 * 8 = 979 bytes; the first fits and leaves
  // 1,500 - 979 = 521.
  const Case cases[] = {
      {"empty", {}, "the file is empty"},
      {"head cut short", TBuffer(18, 0),
       "its 18 bytes do not split into entries: the entry at byte offset 0 has only 18 of the 19 bytes of an entry's "
       "head"},
      {"one byte after an entry", Concat({EntryWithProcedures(0), {0x00}}),
       "its 20 bytes do not split into entries: the entry at byte offset 19 has only 1 of the 19 bytes of an entry's "
       "head"},
      {"last entry 8 bytes short", Concat({ExampleEntryBytes(), announcesThreeEndsEarly}),
       "its 70 bytes do not split into entries: the entry at byte offset 35 announces 3 procedures and needs 43 "
       "bytes, but only 35 are left"},
      {"a text file", TBuffer(1500, 'x'),
       "its 1,500 bytes do not split into entries: the entry at byte offset 979 announces 120 procedures and needs "
       "979 bytes, but only 521 are left"},
      {"whole entries", Concat({EntryWithProcedures(1), ExampleEntryBytes()}), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<TMessage> why = WhyNoHistory(c.bytes);
    ASSERT_EQ(why.has_value(), c.why.has_value());
    if (why) {
      EXPECT_EQ(EnglishText(*why), *c.why);
    }
  }

  // Loading says it beside "Invalid data".
  TempDir dir;
  const std::string path = dir.File("notes.kelta");
  WriteBytes(path, TBuffer(18, 0));
  const THistoryLoad load = LoadHistoryFile(path);
  EXPECT_EQ(load.outcome, THistoryLoad::Outcome::InvalidData);
  EXPECT_EQ(load.ProblemText(), "Invalid data: " + path);
  EXPECT_EQ(EnglishText(load.why), EnglishText(*WhyNoHistory(TBuffer(18, 0))));
  EXPECT_EQ(load.Message(), load.ProblemText() + " (" + EnglishText(load.why) + ")");
  WriteBytes(path, ExampleEntryBytes());
  EXPECT_TRUE(LoadHistoryFile(path).why.empty());
}

TEST(SplitHistory, FixtureFiles) {
  const std::pair<const char*, std::optional<std::size_t>> cases[] = {
      {"example.kelta", 1},           {"two-entries.kelta", 2},        {"no-procedures.kelta", 1},
      {"last-entry-short.kelta", {}}, {"one-byte-too-many.kelta", {}},
  };
  for (const auto& [name, entries] : cases) {
    SCOPED_TRACE(name);
    const std::optional<THistoryList> list =
        SplitHistory(ReadWholeFile(std::string(TARVELO_TEST_DATA_DIR) + "/" + name));
    ASSERT_EQ(list.has_value(), entries.has_value());
    if (list) {
      EXPECT_EQ(list->size(), *entries);
    }
  }
  EXPECT_EQ(ReadWholeFile(std::string(TARVELO_TEST_DATA_DIR) + "/example.kelta"), ExampleEntryBytes());
}

TEST(SplitHistory, FieldValuesPlayNoPart) {
  // Splitting goes by the procedure count and the lengths alone, so code that reads the fields of
  // a split entry has to cope with values out of range.
  TBuffer odd = ExampleEntryBytes();
  odd[0] = 40;  // day 40
  odd[17] = 9;  // service status 9
  ASSERT_TRUE(SplitHistory(odd));
}

TEST(JoinHistory, IsTheInverseOfSplit) {
  const THistoryList list = {EntryWithProcedures(1, 5), ExampleEntryBytes(), EntryWithProcedures(0, 7)};
  const TBuffer bytes = JoinHistory(list);
  EXPECT_EQ(bytes.size(), 27u + 35u + 19u);
  EXPECT_EQ(SplitHistory(bytes), list);
  // The one list that does not come back: an empty list joins to no bytes, and SplitHistory
  // refuses an empty buffer.
  EXPECT_TRUE(JoinHistory({}).empty());
}

TEST(HistoryFile, SaveAndOpenGiveTheSameEntriesByteForByte) {
  TempDir dir;
  const THistoryList list = {ExampleEntryBytes(), EntryWithProcedures(255, 9999999), EntryWithProcedures(0)};
  const std::string path = dir.File("history.kelta");
  WriteFileAtomically(path, JoinHistory(list));
  EXPECT_EQ(ReadBytes(path), JoinHistory(list));
  EXPECT_EQ(SplitHistory(ReadWholeFile(path)), list);
}

TEST(HistoryFile, SaveReplacesAnExistingFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string path = dir.File("history.kelta");
  WriteBytes(path, TBuffer(100, 0xAA));
  // A mode narrower than a new file usually gets, so that a save which puts a new file in place is
  // noticed if it does not carry the old mode over.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The mode as the system keeps it (Windows knows only "read-only or not" and shows it for all).
  const std::filesystem::perms mode = std::filesystem::status(path).permissions() & std::filesystem::perms::all;
#ifndef _WIN32
  EXPECT_EQ(mode, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
  WriteFileAtomically(path, ExampleEntryBytes());
  EXPECT_EQ(ReadBytes(path), ExampleEntryBytes());
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all, mode);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(HistoryFile, SaveThroughASymbolicLinkKeepsTheLink) {
  TempDir dir;
  const std::string real = dir.File("real.kelta");
  const std::string link = dir.File("link.kelta");
  WriteBytes(real, TBuffer(3, 1));
  std::error_code linked;
  std::filesystem::create_symlink(real, link, linked);
#ifdef _WIN32
  // Windows makes symbolic links only for administrators or in developer mode; Wine makes none.
  if (linked) GTEST_SKIP() << "cannot make a symbolic link here: " << linked.message();
#endif
  ASSERT_FALSE(linked) << linked.message();
  // Saving has to go to the file the link points to. Renaming a new file over the link's own name
  // would turn the link into a regular file and leave the real one with its three old bytes.
  WriteFileAtomically(link, ExampleEntryBytes());
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), ExampleEntryBytes());
}

// Runs the action and gives the text of the ETarveloError it throws, or "(no error)" when it
// returns. Unrelated exceptions pass through. The result is a plain string, so callbacks that run
// under special conditions can hand it back.
std::string ErrorText(const std::function<void()>& action) {
  try {
    action();
  } catch (const ETarveloError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(HistoryFile, OpenErrorsCarryTheNameAndTheSystemText) {
  TempDir dir;
  const std::string missing = dir.File("missing.kelta");
  EXPECT_EQ(ErrorText([&] { ReadWholeFile(missing); }),
            "Cannot open file \"" + missing + "\". No such file or directory");
#ifdef _WIN32
  // Windows refuses to open a folder as a file with "access denied".
  EXPECT_EQ(ErrorText([&] { ReadWholeFile(dir.Path().string()); }),
            "Cannot open file \"" + dir.Path().string() + "\". Permission denied");
#else
  // On POSIX systems a folder can often be opened for reading and fails only when it is read, yet
  // the message must still speak of opening the file.
  EXPECT_EQ(ErrorText([&] { ReadWholeFile(dir.Path().string()); }),
            "Cannot open file \"" + dir.Path().string() + "\". Is a directory");
#endif
}

TEST(HistoryFile, ADeviceWithoutEndIsRefusedAtTheLimit) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no device that reads without end, like /dev/zero";
#endif
  // The device has no size that could be checked beforehand, so the limit, here 1 << 20 bytes or 1
  // MiB, has to be kept while reading.
  EXPECT_EQ(ErrorText([] { ReadWholeFile("/dev/zero", 1 << 20); }), "Cannot open file \"/dev/zero\". File too large");
}

#ifndef _WIN32
// The most memory the process has held so far, in KiB.
long PeakMemoryKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives this figure in KiB. It is a high-water mark that does not fall when memory is
  // freed, so the caller compares two readings.
  return usage.ru_maxrss;
}
#endif

// A file over the limit is refused from its size: no byte is read and no buffer is taken, so a
// file of gigabytes costs neither time nor memory. A sparse file stands for it.
TEST(HistoryFile, AFileOverTheLimitIsRefusedFromItsSizeBeforeItIsRead) {
  TempDir dir;
#ifndef _WIN32  // a sparse file of 2 GiB, which Windows file systems may well write out whole
  const std::string path = dir.File("huge.kelta");
  WriteBytes(path, ExampleEntryBytes());
  std::filesystem::resize_file(path, std::uintmax_t{2} << 30);  // 2 GiB, holes but for the first entry
  const long before = PeakMemoryKiB();
  EXPECT_EQ(ErrorText([&] { ReadWholeFile(path); }), "Cannot open file \"" + path + "\". File too large");
  EXPECT_LT(PeakMemoryKiB() - before, 256 * 1024);  // reading up to the limit would take 1 GiB
#endif
  // At the limit a file is still read whole.
  const std::string small = dir.File("small.kelta");
  WriteBytes(small, TBuffer(100, 1));
  // The limit is inclusive: 100 bytes pass with a limit of 100 and are refused with 99.
  EXPECT_EQ(ReadWholeFile(small, 100).size(), 100u);
  EXPECT_EQ(ErrorText([&] { ReadWholeFile(small, 99); }), "Cannot open file \"" + small + "\". File too large");
}

// A device or a FIFO named as the target is written into, never replaced by a regular file.
TEST(HistoryFile, ADeviceOrAFifoIsWrittenIntoNotReplaced) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no /dev/null or FIFOs in its file system";
#else
  WriteFileAtomically("/dev/null", ExampleEntryBytes());
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  // Not every system has /dev/full. It can be opened but each write fails, so this reaches an
  // error that comes after the open.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_EQ(ErrorText([] { WriteFileAtomically("/dev/full", ExampleEntryBytes()); }),
              "Cannot create file \"/dev/full\". No space left on device");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
  }
  TempDir dir;
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string got = dir.File("got");
  WriteBytes(got, {});
  // A reader on the other end, for at most a minute should the write never come.
  ASSERT_EQ(std::system(("timeout 60 cat '" + fifo + "' > '" + got + "' &").c_str()), 0);
  WriteFileAtomically(fifo, ExampleEntryBytes());
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  // cat copies in its own process, so the bytes may arrive after the write has returned. 600 looks
  // 100 ms apart make about a minute.
  for (int i = 0; i < 600 && ReadBytes(got) != ExampleEntryBytes(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(ReadBytes(got), ExampleEntryBytes());
#endif
}

TEST(HistoryFile, CreateErrorCarriesTheNameAndTheSystemText) {
  TempDir dir;
  const std::string path = dir.File("no-such-dir/history.kelta");
  EXPECT_EQ(ErrorText([&] { WriteFileAtomically(path, ExampleEntryBytes()); }),
            "Cannot create file \"" + path + "\". No such file or directory");
}

TEST(HistoryFile, FailedSaveIntoAReadOnlyDirectoryLeavesTheOldFileWhole) {
  TempDir dir;
  const std::string path = dir.File("history.kelta");
  const TBuffer old = JoinHistory({ExampleEntryBytes(), EntryWithProcedures(3)});
  WriteBytes(path, old);
  // Only the save runs with the folder read-only; the old file is written before and checked
  // after. The callback's text comes back in outcome.output.
  const ChildOutcome outcome = RunWithReadOnlyDirectory(
      dir.Path().string(), [&] { return ErrorText([&] { WriteFileAtomically(path, EntryWithProcedures(1)); }); });
  if (!outcome.ran) GTEST_SKIP() << "no private mount namespace here: " << outcome.why;
  EXPECT_EQ(outcome.output, "Cannot create file \"" + path + "\". Read-only file system");
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(HistoryFile, FailedSaveIntoAFullFileSystemLeavesTheOldFileWhole) {
  TempDir dir;
  const std::string path = dir.File("history.kelta");
  const TBuffer old = JoinHistory({ExampleEntryBytes()});
  // 200 entries of 2,059 bytes are 411,800 bytes, against a file system of 64 * 1024 = 65,536.
  THistoryList big(200, EntryWithProcedures(255));  // about 400 KB, more than the file system holds
  // The old file is written and checked inside the callback, where the small file system is in
  // place. Three findings go back as one text: the error, the state of the old bytes and the
  // number of files.
  const ChildOutcome outcome = RunWithSmallFileSystem(dir.Path().string(), 64 * 1024, [&] {
    WriteBytes(path, old);
    std::string text = ErrorText([&] { WriteFileAtomically(path, JoinHistory(big)); });
    const bool oldWhole = ReadBytes(path) == old;
    const auto files = std::distance(std::filesystem::directory_iterator(dir.Path()), {});
    return text + "|" + (oldWhole ? "whole" : "damaged") + "|" + std::to_string(files);
  });
  if (!outcome.ran) GTEST_SKIP() << "no private mount namespace here: " << outcome.why;
  EXPECT_EQ(outcome.output, "Cannot create file \"" + path + "\". No space left on device|whole|1");
}

TEST(HistoryFile, SaveIntoAFolderThatRefusesNewFilesWritesTheFileInPlace) {
  TempDir dir;
  const std::string path = dir.File("history.kelta");
  const std::string missing = dir.File("new.kelta");
  WriteBytes(path, TBuffer(100, 0xAA));
  // An atomic save needs a new file in the same folder, which is refused here. A file that exists
  // is then written directly; a name that does not exist stays an error, because there is nothing
  // to write into.
  const ChildOutcome outcome = RunInUnwritableDirectory(dir.Path().string(), [&] {
    const std::string saved = ErrorText([&] { WriteHistoryFile(path, {ExampleEntryBytes()}); });
    const std::string created = ErrorText([&] { WriteHistoryFile(missing, {ExampleEntryBytes()}); });
    return saved + "|" + created;
  });
  if (!outcome.ran) GTEST_SKIP() << "cannot take the folder's write permission away here: " << outcome.why;
  EXPECT_EQ(outcome.output, "(no error)|Cannot create file \"" + missing + "\". Permission denied");
  // The old file had 100 bytes and the new content has 35, so writing in place must also cut the
  // file to its new length.
  EXPECT_EQ(ReadBytes(path), ExampleEntryBytes());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// Memory that runs out while a file is read, split or joined ends in the file's own error, never in
// a part of a list.
TEST(HistoryFile, MemoryRunningOutGivesTheFilesOwnOutcome) {
  const std::size_t entries = 1000;
  const TBuffer bytes = JoinHistory(THistoryList(entries, EntryWithProcedures(0)));
  // Two kinds of allocation that a split makes: the block that holds the 1,000 buffer objects, and
  // the 19 bytes of a single entry. Each is made to fail in turn.
  const std::size_t listBytes = entries * sizeof(TBuffer);
  const std::size_t entryBytes = RecordSize(0);
  for (const std::size_t failing : {listBytes, entryBytes}) {
    SCOPED_TRACE(failing);
    ScopedAllocationFailure noMemory(failing);
    EXPECT_EQ(SplitHistory(bytes), std::nullopt);
    EXPECT_GT(FailedAllocations(), 0u);
  }
  EXPECT_EQ(SplitHistory(bytes)->size(), entries);

  TempDir dir;
  const std::string path = dir.File("history.kelta");
  WriteBytes(path, bytes);
  {
    ScopedAllocationFailure noMemory(bytes.size() + 1);  // the read's one buffer
    EXPECT_EQ(ErrorText([&] { ReadWholeFile(path); }), "Cannot open file \"" + path + "\". Cannot allocate memory");
  }
  {
    ScopedAllocationFailure noMemory(listBytes);  // bytes that split, and no room for their list
    const THistoryLoad load = LoadHistoryFile(path);
    // Running out of memory shares the outcome of bad bytes; only the reason tells the two apart.
    EXPECT_EQ(load.outcome, THistoryLoad::Outcome::InvalidData);
    EXPECT_EQ(EnglishText(load.why), "the file is too big for the memory left");
  }
  // Built before the failure is switched on, so that only the save itself runs short.
  const THistoryList other(entries, ExampleEntryBytes());
  {
    ScopedAllocationFailure noMemory(entries * ExampleEntryBytes().size());  // the joined bytes
    EXPECT_EQ(ErrorText([&] { WriteHistoryFile(path, other); }),
              "Cannot create file \"" + path + "\". Cannot allocate memory");
  }
  EXPECT_EQ(ReadBytes(path), bytes);
}

// A recovery file gives back what was kept, byte for byte: a path with a line end or a backslash,
// a list the user emptied, any form's name.
TEST(RecoveryFile, GivesBackWhatWasKept) {
  // The last case also holds the state of the list's file; the others leave it empty. The third
  // case matters because an empty list joins to no bytes, which SplitHistory refuses, while a
  // recovery file has to accept it.
  const TRecovery cases[] = {
      {"/home/me/car.kelta", "history", "2026-12-11T10:44:46+01:00", {ExampleEntryBytes(), EntryWithProcedures(3, 7)}},
      {"C:\\Users\\me\\line\nend.csv", "csv-semicolon", "2026-12-11T10:44:46Z", {EntryWithProcedures(0)}},
      {"", "", "2026-12-11T10:44:46Z", {}},
      {"/home/me/car.kelta", "history", "2026-12-11T10:44:46Z", {EntryWithProcedures(1)}, "35 1765446286123"},
  };
  for (const TRecovery& kept : cases) {
    SCOPED_TRACE(kept.file);
    const TRecoveryRead read = ReadRecoveryFile(RecoveryFileBytes(kept));
    ASSERT_TRUE(read.recovery);
    EXPECT_EQ(*read.recovery, kept);
  }
  const TBuffer bytes = RecoveryFileBytes(cases[0]);
  // The head is text: a fixed first line, one key per line and an empty line to end it. The
  // entries follow as raw bytes.
  const std::string head =
      "TARVELO RECOVERY 1\nfile=/home/me/car.kelta\nform=history\nsaved=2026-12-11T10:44:46+01:00\n"
      "entries=2\n\n";
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
  EXPECT_EQ(TBuffer(bytes.begin() + static_cast<std::ptrdiff_t>(head.size()), bytes.end()),
            JoinHistory(cases[0].entries));
  // The state of the list's file, when known, on a line of its own after the form.
  const TBuffer withState = RecoveryFileBytes(cases[3]);
  EXPECT_TRUE(std::string(withState.begin(), withState.end())
                  .starts_with("TARVELO RECOVERY 1\nfile=/home/me/car.kelta\nform=history\nfilestate=35 1765446286123\n"
                               "saved=2026-12-11T10:44:46Z\nentries=1\n\n"));
}

// Anything that does not add up is refused whole, with the reason.
TEST(RecoveryFile, RefusesWhatDoesNotAddUp) {
  const TBuffer good = RecoveryFileBytes({"/car.kelta", "history", "now", {ExampleEntryBytes(), ExampleEntryBytes()}});
  const auto text = [](const std::string& t) { return TBuffer(t.begin(), t.end()); };
  // Changes the first place where the text occurs. It has to be there: with npos from find,
  // std::string::replace throws, so a case cannot silently test the unchanged file.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t(good.begin(), good.end());
    t.replace(t.find(from), from.size(), to);
    return text(t);
  };
  TBuffer cut = good;
  cut.pop_back();
  TBuffer extra = good;
  extra.push_back(0);
  struct Case {
    const char* name;
    TBuffer bytes;
    TMessageId problem;
  };
  // The problem tells how far the reader got: a wrong first line means no recovery file at all, a
  // fault in the keys or the empty line means a broken head, and entries that do not split or do
  // not match the count come last. Thirty bytes end inside the file line, since the first line
  // takes 19 and the next one 16. With entries=3 the 70 bytes still split into two good entries,
  // so only the count gives it away.
  const Case cases[] = {
      {"empty", {}, TMessageId::RecoveryNotRecovery},
      {"another file", text("\x89PNG\r\n"), TMessageId::RecoveryNotRecovery},
      {"a later version", replaced("RECOVERY 1", "RECOVERY 2"), TMessageId::RecoveryNotRecovery},
      {"head cut short", TBuffer(good.begin(), good.begin() + 30), TMessageId::RecoveryHeadCut},
      {"a key missing", replaced("form=history\n", ""), TMessageId::RecoveryHeadCut},
      {"a count that is no number", replaced("entries=2", "entries=two"), TMessageId::RecoveryHeadCut},
      {"an escape that is none", replaced("/car.kelta", "\\x"), TMessageId::RecoveryHeadCut},
      {"no empty line after the head", replaced("entries=2\n\n", "entries=2\nx\n"), TMessageId::RecoveryHeadCut},
      {"the last entry cut short", cut, TMessageId::RecoveryEntriesBroken},
      {"a byte too many", extra, TMessageId::RecoveryEntriesBroken},
      {"more entries counted", replaced("entries=2", "entries=3"), TMessageId::RecoveryEntriesBroken},
      {"bytes after an empty list", replaced("entries=2", "entries=0"), TMessageId::RecoveryEntriesBroken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TRecoveryRead read = ReadRecoveryFile(c.bytes);
    EXPECT_FALSE(read.recovery);
    EXPECT_EQ(read.problem, c.problem);
  }
}

}  // namespace
