/*
 * Runs WriteServiceHistory against a simulated car and compares what the user reads in the log
 * with what the car received and stored. The Write helpers gather result, log and progress of one
 * run; the tests then give the car a fault, such as a refusal, silence or a dropped connection, or
 * stop the write from outside. A full write goes erase, entries from the top of the list, reset,
 * and entries are numbered downwards, so the first of five is #5. The last tests feed the text
 * functions for held entries and failed answers directly, without a car.
 */
#include <gtest/gtest.h>

#include <thread>

#include "enet/HeadUnitProtocol.h"
#include "enet/HexText.h"
#include "enet/HistoryWriter.h"
#include "history/HistoryFile.h"
#include "tests/ExpectedLogs.h"
#include "tests/TestEntries.h"
#include "tests/support/SimulatedCar.h"
#include "tests/support/WaitFor.h"

namespace {

using Lines = std::vector<std::string>;

// Builds the list anew on each call, so a test can give one copy away and compare with another.
THistoryList ThreeEntries() { return {EntryWithProcedures(1, 3), ExampleEntryBytes(), EntryWithProcedures(0, 1)}; }

// What one run produced: the return value, the log as English text and the (done, total) pairs in
// the order they were reported.
struct Written {
  bool complete;
  Lines log;
  std::vector<std::pair<std::size_t, std::size_t>> progress;
};

using TProgress = std::function<void(std::size_t, std::size_t)>;

// Runs one write on a session the caller owns, so connection, host and a pending stop can be
// examined afterwards or carried into another write. The callbacks refer to the local result,
// which works because the write has finished when the call returns.
Written Write(TEnetSession& session, uint16_t port, THistoryList entries, bool erase, std::string host = "127.0.0.1",
              const TProgress& alsoOnProgress = {}) {
  Written w{};
  TWriteJob job{host, port, std::move(entries), erase, {}};
  TWriteObserver observer;
  observer.progress = [&](std::size_t done, std::size_t total) {
    w.progress.emplace_back(done, total);
    // Called from within the progress report, so a stop requested here is in place before the next
    // request goes out.
    if (alsoOnProgress) alsoOnProgress(done, total);
  };
  w.complete = WriteServiceHistory(
      session, job, [&](const TMessageLine& line) { w.log.push_back(EnglishText(line)); }, observer);
  return w;
}

// Uses a session of its own that ends with the call; two writes to the same car therefore go over
// two connections.
Written Write(SimulatedCar& car, THistoryList entries, bool erase, std::string host = "127.0.0.1",
              TEnetTimings timings = QuickTimings()) {
  const auto session = car.Session(timings);
  return Write(*session, car.Port(), std::move(entries), erase, std::move(host));
}

// Gives the messages as hex text and also checks the addresses of each frame: from the tester F4
// to the head unit 63.
std::vector<std::string> RequestTexts(TCarSim& sim) {
  std::vector<std::string> texts;
  for (const TReceivedFrame& f : sim.ReceivedFrames()) {
    EXPECT_EQ(f.source, 0xF4);
    EXPECT_EQ(f.target, 0x63);
    texts.push_back(BytesToHexText(f.uds));
  }
  return texts;
}

TEST(HistoryWriter, WritesWithEraseAndTheHeadUnitHoldsTheListByteForByte) {
  TCarSimOptions options;
  SimulatedCar car({}, options);
  const Written w = Write(car, ThreeEntries(), true);
  EXPECT_TRUE(w.complete);
  EXPECT_EQ(w.log, CompleteWriteLog(true));
  const THistoryList entries = ThreeEntries();
  // The order matters: an erase after the first entry would remove it again, and the reset has to
  // come last.
  EXPECT_EQ(car->ReceivedRequests(),
            (std::vector<TBuffer>{EraseHistoryRequest(), WriteEntryRequest(entries[0]), WriteEntryRequest(entries[1]),
                                  WriteEntryRequest(entries[2]), ResetRequest()}));
  // Called for the address checks inside it; the texts are not needed here.
  RequestTexts(car.Sim());  // every request from the tester to the head unit
  EXPECT_EQ(JoinHistory(car->History()), JoinHistory(entries));
  // Progress counts entries only. It starts with 0 of 3 before the first one, and neither the
  // erase nor the reset adds a step.
  EXPECT_EQ(w.progress, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
}

TEST(HistoryWriter, TheSessionKeepsTheHostAndItsOpenConnection) {
  SimulatedCar car;
  // A session outside the helper, since the one made by the other overload would be gone before it
  // could be asked.
  TEnetSession session(QuickTimings());
  EXPECT_TRUE(Write(session, car.Port(), ThreeEntries(), true).complete);
  EXPECT_EQ(session.Host(), "127.0.0.1");
  EXPECT_EQ(session.Port(), car.Port());
  EXPECT_TRUE(session.Connected());  // the connection stays open after the write
}

TEST(HistoryWriter, WithoutEraseNoEraseRequestIsSentAndTheOldHistoryStays) {
  SimulatedCar car;
  // Puts one entry into the car, which the second write must leave in place.
  Write(car, {EntryWithProcedures(2, 99)}, true);
  const auto start = std::chrono::steady_clock::now();
  const Written w = Write(car, ThreeEntries(), false, "127.0.0.1", TEnetTimings{});  // the car's own pauses
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(w.complete);
  EXPECT_EQ(w.log, CompleteWriteLog(false));
  const std::vector<std::string> requests = RequestTexts(car.Sim());
  // The simulator keeps the requests of both writes, so the one erase found here belongs to the
  // first.
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "3101A080"), 1);  // only the first write's
  // One old entry and three new ones.
  EXPECT_EQ(car->History().size(), 4u);
  EXPECT_GE(took, std::chrono::milliseconds(300));  // three pauses of 100 ms, and no 200 ms one
  EXPECT_LT(took, std::chrono::milliseconds(3000));
}

TEST(HistoryWriter, AnEmptyListOpensNoConnection) {
  SimulatedCar car;
  const Written w = Write(car, {}, true);
  EXPECT_FALSE(w.complete);
  EXPECT_EQ(w.log, (Lines{"[ BEGIN ]", "", "ERR: Service history list is empty!", "", "[ ERROR ]", ""}));
  // The list is checked before connecting, so the car notices nothing.
  EXPECT_EQ(car->Connections(), 0);
}

TEST(HistoryWriter, AnEmptyAddressOrNoGatewayCannotConnect) {
  SimulatedCar car;
  Written w = Write(car, ThreeEntries(), true, "");
  EXPECT_FALSE(w.complete);
  EXPECT_EQ(w.log, (Lines{"[ BEGIN ]", "", "ERR: Could not connect to target: ", "", "[ ERROR ]", ""}));

  uint16_t closedPort;
  {
    SimulatedCar gone;
    // The port of a car that is gone again: nothing listens there, so the connection attempt
    // fails.
    closedPort = gone.Port();
  }
  TEnetSession session(QuickTimings());
  w = Write(session, closedPort, ThreeEntries(), true);
  EXPECT_FALSE(w.complete);
  EXPECT_EQ(w.log, (Lines{"[ BEGIN ]", "", "ERR: Could not connect to target: 127.0.0.1", "", "[ ERROR ]", ""}));
}

// Refused entries do not stop the write: every request is still sent, and the end of the log names
// the entries the head unit did not take.
TEST(HistoryWriter, RefusedEntriesAreReportedAndTheSequenceGoesOn) {
  TCarSimFaults refuse;
  // Refuses service 31 with code 22. Entries go out under that service, and the erase does too,
  // while the reset is service 11 and still succeeds.
  refuse.nrc = {{0x31, 0x22}};
  SimulatedCar car(refuse);
  const Written w = Write(car, {ExampleEntryBytes(), EntryWithProcedures(1)}, false);
  EXPECT_FALSE(w.complete);
  // The first entry of the list is #2, as numbers run down to #1 at the end. One refusal is enough
  // for the write to count as failed, even though the sequence runs to its end.
  EXPECT_EQ(w.log, (Lines{"[ BEGIN ]", "", "- Connected to 127.0.0.1", "- Writing new service history...",
                          "ERR: Head unit refused #2 (1.2.2020): 7F 31 22 (conditionsNotCorrect)",
                          "ERR: Head unit refused #1 (1.2.2020): 7F 31 22 (conditionsNotCorrect)",
                          "- Finished writing, restarting Headunit...",
                          "ERR: The head unit holds its old history and no entry of the list; it refused #2 to #1.", "",
                          "[ ERROR ]", ""}));
  // Two entries and the reset.
  EXPECT_EQ(car->ReceivedFrames().size(), 3u);  // every request was still sent
}

// An erase the head unit refuses stops the write before any entry: the old history stays whole
// (no entry of the list would otherwise be added to it, as duplicates).
TEST(HistoryWriter, ARefusedEraseWritesNothing) {
  // Loaded into the car beforehand, so that the test can tell an untouched history from an empty
  // one.
  const THistoryList old = {EntryWithProcedures(2, 500), EntryWithProcedures(1, 400)};
  TCarSimFaults refuse;
  refuse.refuseErase = 0x22;
  SimulatedCar car(refuse, CarSimOptionsLoading(old));
  const Written w = Write(car, ThreeEntries(), true);
  EXPECT_FALSE(w.complete);
  EXPECT_EQ(w.log,
            (Lines{"[ BEGIN ]", "", "- Connected to 127.0.0.1", "- Erasing current service history...",
                   "ERR: Head unit refused the erase request: 7F 31 22 (conditionsNotCorrect)",
                   "ERR: The old service history was not erased, so nothing was written.", "", "[ ERROR ]", ""}));
  // Not even a reset follows the refused erase.
  EXPECT_EQ(car->ReceivedRequests(), std::vector<TBuffer>{EraseHistoryRequest()});
  EXPECT_EQ(car->History(), old);
}

TEST(HistoryWriter, AMalformedEntryIsRefusedByTheHeadUnit) {
  SimulatedCar car;
  TBuffer broken = ExampleEntryBytes();
  // One byte short: the entry no longer has the length its content calls for, and the head unit
  // answers with code 13. Its date can still be read for the log.
  broken.pop_back();
  const Written w = Write(car, {EntryWithProcedures(1), broken, EntryWithProcedures(2)}, false);
  EXPECT_FALSE(w.complete);
  EXPECT_EQ(w.log[3], "- Writing new service history...");
  EXPECT_EQ(w.log[4], "ERR: Head unit refused #2 (1.2.2020): 7F 31 13 (incorrectMessageLengthOrInvalidFormat)");
  EXPECT_EQ(w.log[5], "- Finished writing, restarting Headunit...");
  // The entries before and after the broken one are stored.
  EXPECT_EQ(car->History().size(), 2u);
}

// A head unit that keeps silent: the session gives the connection up after its time-out, and the
// write stops there rather than going on over a new connection. The log says that no answer came
// (not that the connection was lost), and where the write stopped.
TEST(HistoryWriter, ASilentHeadUnitStopsTheWriteAtTheFirstEntry) {
  SimulatedCar car(SilentCar());
  const Written w = Write(car, {ExampleEntryBytes(), ExampleEntryBytes()}, false, "127.0.0.1", ImpatientTimings());
  EXPECT_FALSE(w.complete);
  // The request for #2 did go out, so the entry may be stored although no answer came; #1 was not
  // sent at all. The log keeps these two apart.
  EXPECT_EQ(w.log,
            (Lines{"[ BEGIN ]", "", "- Connected to 127.0.0.1", "- Writing new service history...",
                   "ERR: No answer to #2 (1.2.2020) (the car did not answer in time)",
                   "ERR: The write stopped at #2 (1.2.2020): without the erase, another try could only add a gap "
                   "or a duplicate.",
                   "ERR: The head unit holds its old history and no entry of the list; #2 got no answer or an "
                   "unexpected one, so it may be there too; #1 was not written.",
                   "", "[ ERROR ]", ""}));
  // A second connection would mean that the write had tried again, which it must not do without
  // the erase.
  EXPECT_EQ(car->Connections(), 1);
}

// With the erase, a head unit that keeps silent is tried again from the erase; the log says that
// it did not answer, never that the connection was lost.
TEST(HistoryWriter, ASilentHeadUnitWithTheEraseIsTriedAgainAndTheLogSaysItGaveNoAnswer) {
  TCarSimFaults silentAtEntry;
  // The second entry sent in a try, which in a list of three is #2.
  silentAtEntry.silentAtEntry = 2;
  SimulatedCar car(silentAtEntry);
  const Written w = Write(car, {EntryWithProcedures(1, 1), EntryWithProcedures(1, 2), EntryWithProcedures(1, 3)}, true,
                          "127.0.0.1", ImpatientTimings());
  EXPECT_FALSE(w.complete);
  // Each new try starts with the erase, so the #3 stored by the try before does not become a
  // duplicate. After the third try the write gives up, and only the #3 of that last try is left
  // for certain.
  const Lines expected = {
      "[ BEGIN ]",
      "",
      "- Connected to 127.0.0.1",
      "- Erasing current service history...",
      "- Writing new service history...",
      "ERR: No answer to #2 (1.2.2020) (the car did not answer in time)",
      "- #2 (1.2.2020) got no answer; connected again, writing the whole history again...",
      "- Erasing current service history...",
      "- Writing new service history...",
      "ERR: No answer to #2 (1.2.2020) (the car did not answer in time)",
      "- #2 (1.2.2020) got no answer; connected again, writing the whole history again...",
      "- Erasing current service history...",
      "- Writing new service history...",
      "ERR: No answer to #2 (1.2.2020) (the car did not answer in time)",
      "ERR: The write stopped after 3 tries, each of which lost the connection or got no answer.",
      "ERR: The head unit holds #3 of 3; #2 got no answer or an unexpected one, so it may be there too; #1 was not "
      "written.",
      "",
      "[ ERROR ]",
      ""};
  EXPECT_EQ(w.log, expected);
  // One for each try, because a time-out also gives up the connection.
  EXPECT_EQ(car->Connections(), 3);
}

// The car drops the connection at entry 3 of 5, before or after its head unit stored the entry.
struct DropCase {
  const char* name;
  bool erase;
  // The tester sees the same in both cases, a request without an answer; only the history in the
  // car differs.
  bool dropAfterStoring;
  int drops;   // connections that drop
  Lines tail;  // the log from the first "ERR: " line on
  int connections;
  // Works out the history the car must end up with from what it held before and the list to be
  // written.
  std::function<THistoryList(const THistoryList& old, const THistoryList& list)> holds;
};

TEST(HistoryWriter, AConnectionLostOnTheWayLeavesTheCarHoldingExactlyTheListOrSaysWhatItHolds) {
  const THistoryList old = {EntryWithProcedures(2, 700), EntryWithProcedures(1, 600)};
  // The third entry sent is #3 of 5, so two entries, #5 and #4, are stored before the drop.
  const THistoryList list = {EntryWithProcedures(1, 1), EntryWithProcedures(1, 2), EntryWithProcedures(2, 3),
                             EntryWithProcedures(1, 4), EntryWithProcedures(3, 5)};
  const std::string lost = "ERR: No answer to #3 (1.2.2020) (the car closed the connection)";
  const std::string again =
      "- The connection was lost at #3 (1.2.2020); connected again, writing the whole history again...";
  // The log of a write that recovers: one lost answer, then a second try that runs through from
  // the erase.
  const Lines restarted = {lost,
                           again,
                           "- Erasing current service history...",
                           "- Writing new service history...",
                           "- Finished writing, restarting Headunit...",
                           "",
                           "[ COMPLETE ]",
                           ""};
  // After a repeated erase the car holds the list alone, whether or not #3 had been stored before
  // the drop.
  const auto exactly = [](const THistoryList&, const THistoryList& l) { return l; };
  // With the erase, one drop is made good by a second connection, and three drops use up all
  // tries. Without it, the write stops at the first drop, because repeating could store #3 twice
  // and skipping it could leave a gap.
  const DropCase cases[] = {
      {"erase, dropped before storing", true, false, 1, restarted, 2, exactly},
      {"erase, dropped after storing", true, true, 1, restarted, 2, exactly},
      {"erase, dropped every time",
       true,
       false,
       3,
       {lost, again, "- Erasing current service history...", "- Writing new service history...", lost, again,
        "- Erasing current service history...", "- Writing new service history...", lost,
        "ERR: The write stopped after 3 tries, each of which lost the connection or got no answer.",
        "ERR: The head unit holds #5 to #4 of 5; #3 got no answer or an unexpected one, so it may be there too; #2 to #1 "
        "were not written.",
        "", "[ ERROR ]", ""},
       3,
       [](const THistoryList&, const THistoryList& l) { return THistoryList(l.begin(), l.begin() + 2); }},
      {"no erase, dropped before storing",
       false,
       false,
       1,
       {lost,
        "ERR: The write stopped at #3 (1.2.2020): without the erase, another try could only add a gap or a duplicate.",
        "ERR: The head unit holds its old history and #5 to #4 of 5; #3 got no answer or an unexpected one, so it may be "
        "there too; #2 to #1 were not written.",
        "", "[ ERROR ]", ""},
       1,
       [](const THistoryList& o, const THistoryList& l) {
         // Without the erase the old entries stay, and the new ones come after them.
         THistoryList held = o;
         held.insert(held.end(), l.begin(), l.begin() + 2);
         return held;
       }},
      {"no erase, dropped after storing",
       false,
       true,
       1,
       {lost,
        "ERR: The write stopped at #3 (1.2.2020): without the erase, another try could only add a gap or a duplicate.",
        "ERR: The head unit holds its old history and #5 to #4 of 5; #3 got no answer or an unexpected one, so it may be "
        "there too; #2 to #1 were not written.",
        "", "[ ERROR ]", ""},
       1,
       [](const THistoryList& o, const THistoryList& l) {
         THistoryList held = o;
         // Three entries here, since the car stored #3 before it dropped the connection. The
         // expected log is still that of the case before, which is why it can only say that #3 may
         // be there too.
         held.insert(held.end(), l.begin(), l.begin() + 3);
         return held;
       }},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    TCarSimFaults drop;
    drop.dropAtEntry = 3;
    drop.dropAfterStoring = c.dropAfterStoring;
    drop.drops = c.drops;
    SimulatedCar car(drop, CarSimOptionsLoading(old));
    const Written w = Write(car, list, c.erase);
    // Finds the first line that begins with "ERR: "; the lines before it are the usual start of a
    // write and are not compared.
    const auto first =
        std::find_if(w.log.begin(), w.log.end(), [](const std::string& l) { return l.rfind("ERR: ", 0) == 0; });
    EXPECT_EQ(Lines(first, w.log.end()), c.tail);
    // The log ends with the verdict and an empty line, so the verdict is the last but one.
    EXPECT_EQ(w.complete, c.tail[c.tail.size() - 2] == "[ COMPLETE ]");
    EXPECT_EQ(car->Connections(), c.connections);
    // The claim of the log is held against the history the simulated head unit really has.
    EXPECT_EQ(car->History(), c.holds(old, list));
  }
}

// While the head unit asks for more time, the observer hears of it, naming the step.
TEST(HistoryWriter, AHeadUnitThatAsksForMoreTimeIsReported) {
  TCarSimFaults slow;
  // Three "response pending" answers before each real one, for the erase, the entry and the reset
  // alike.
  slow.pending = 3;
  SimulatedCar car(slow);
  TEnetSession session(QuickTimings());
  TWriteObserver observer;
  Lines waiting;
  // The text already contains the waiting time, so the second argument is left unused.
  observer.waiting = [&](const TMessage& text, std::chrono::milliseconds) { waiting.push_back(EnglishText(text)); };
  TWriteJob job{"127.0.0.1", car.Port(), {ExampleEntryBytes()}, true, {}};
  EXPECT_TRUE(WriteServiceHistory(
      session, job, [](const TMessageLine&) {}, observer));
  ASSERT_EQ(waiting.size(), 9u);  // three for each of the three requests
  const std::string prefixes[] = {"Erasing the old history", "#1 (1.2.2020)", "Restarting the head unit"};
  // The waits come in the order of the requests, so i / 3 picks the step: 0 to 2 the erase, 3 to 5
  // the entry, 6 to 8 the reset. The number of seconds is left open, as it depends on the timings.
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    SCOPED_TRACE(waiting[i]);
    EXPECT_EQ(waiting[i].rfind(prefixes[i / 3] + ": the head unit asks for more time (", 0), 0u);
    EXPECT_EQ(waiting[i].substr(waiting[i].size() - 3), " s)");
  }
}

TEST(HistoryWriter, WhatTheHeadUnitHoldsInTheListsNumbers) {
  using F = TEntryFate;
  struct Case {
    std::vector<F> fates;  // index 0, the top of the list, is sent first
    // Without the erase, the old history is named along with the new entries.
    bool erased;
    std::string line;
  };
  // The number of an entry is the size of the list minus its index. In the last case, indexes 0 to
  // 3 of nine are #9 to #6, index 5 is #4, and the gaps are #5 and #3 to #1. Neighbours are joined
  // to a range with "to", separate ones listed with "and". When every entry was taken there is
  // nothing to explain, and the text is empty.
  const Case cases[] = {
      {{F::Taken, F::Taken}, true, ""},
      {{F::Taken, F::Taken}, false, ""},
      {{F::Taken, F::Taken, F::Unconfirmed, F::NotSent},
       true,
       "The head unit holds #4 to #3 of 4; #2 got no answer or an unexpected one, so it may be there too; #1 was not "
       "written."},
      {{F::Taken, F::Refused, F::Taken, F::Refused, F::Taken},
       false,
       "The head unit holds its old history and #5, #3 and #1 of 5; it refused #4 and #2."},
      {{F::NotSent, F::NotSent},
       false,
       "The head unit holds its old history and no entry of the list; #2 to #1 were not "
       "written."},
      {{F::Unconfirmed, F::Unconfirmed, F::NotSent},
       true,
       "The head unit holds no entry of the list; #3 to #2 got no answer or an unexpected one, so they may be there too; "
       "#1 was not written."},
      {{F::Taken, F::Taken, F::Taken, F::Taken, F::NotSent, F::Taken, F::NotSent, F::NotSent, F::NotSent},
       true,
       "The head unit holds #9 to #6 and #4 of 9; #5 and #3 to #1 were not written."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(EnglishText(HeldByHeadUnit(c.fates, c.erased)), c.line);
  }
}

// What the close question says the head unit would hold if the write stopped now.
TEST(HistoryWriter, WhatAStopNowWouldLeave) {
  using F = TEntryFate;
  struct Case {
    const char* name;
    // In order: the fates of the entries, whether an erase took place, whether the answer to an
    // erase is awaited, and the index of the entry being sent, if there is one.
    TWriteState state;
    std::string line;
  };
  // An entry under way still has the fate NotSent but is reported as possibly stored: index 2 of
  // nine is #7. While an erase is awaited, it is open whether the car has already carried it out,
  // so the text names both outcomes. During a second try the fates are still those of the first
  // until its erase is answered.
  const Case cases[] = {
      {"erasing",
       {{F::NotSent, F::NotSent, F::NotSent}, false, true, std::nullopt},
       "The head unit holds its old history, or nothing if it erased it, and no entry of the list; #3 to #1 were not "
       "written."},
      {"sending #7 of 9 after the erase",
       {{F::Taken, F::Taken, F::NotSent, F::NotSent, F::NotSent, F::NotSent, F::NotSent, F::NotSent, F::NotSent},
        true,
        false,
        2},
       "The head unit holds #9 to #8 of 9; #7 got no answer or an unexpected one, so it may be there too; #6 to #1 were "
       "not written."},
      {"the erase of a second try awaited, after the first lost the connection at #7",
       {{F::Taken, F::Taken, F::Unconfirmed, F::NotSent, F::NotSent, F::NotSent, F::NotSent, F::NotSent, F::NotSent},
        true,
        true,
        std::nullopt},
       "The head unit holds #9 to #8 of 9, or nothing if the last erase took place; #7 got no answer or an unexpected "
       "one, so it may be there too; #6 to #1 were not written."},
      {"between entries, without the erase",
       {{F::Taken, F::NotSent}, false, false, std::nullopt},
       "The head unit holds its old history and #2 of 2; #1 was not written."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EnglishText(HeldIfStoppedNow(c.state)), c.line);
  }
}

// The user stops the write: before the next request, whatever the car is doing.
struct StopCase {
  const char* name;
  // Faults of the simulated car; an empty set gives a car that answers normally.
  TCarSimFaults faults;
  std::size_t stopAfterEntries;  // stop once this many entries went (0: during the first exchange)
  Lines tail;                    // the log from "- Writing new service history..." on
  // Can be more than the log is sure of: the silent car stores #4 without saying so.
  std::size_t stored;            // entries the head unit holds
};

TEST(HistoryWriter, AStopEndsTheWriteBeforeTheNextRequest) {
  // The stop falls at three different points: between two entries, between the last entry and the
  // reset, and during a wait for an answer. In the second case all entries are stored, yet the
  // write counts as failed because the restart was not requested.
  const StopCase cases[] = {
      {"after #4 and #3",
       {},
       2,
       {"- Writing new service history...", "ERR: Stopped by the user before #2 (1.2.2020).",
        "ERR: The head unit holds its old history and #4 to #3 of 4; #2 to #1 were not written.", "", "[ ERROR ]", ""},
       2},
      {"after the last entry",
       {},
       4,
       {"- Writing new service history...", "ERR: Stopped by the user before the reset request.",
        "ERR: The head unit holds its old history and all 4 entries of the list; its restart is not confirmed.", "",
        "[ ERROR ]", ""},
       4},
      {"while the car keeps silent about #4",
       SilentCar(),
       0,
       {"- Writing new service history...", "ERR: Stopped by the user while waiting for the answer to #4 (1.2.2020).",
        "ERR: The head unit holds its old history and no entry of the list; #4 got no answer or an unexpected one, so it "
        "may be there too; #3 to #1 were not written.",
        "", "[ ERROR ]", ""},
       1},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedCar car(c.faults);
    TEnetSession session(ImpatientTimings(std::chrono::minutes(1)));  // only the stop ends a wait
    // "Stop" pressed while the car keeps silent: from another thread, as the window's thread does.
    std::thread stopper;
    if (c.stopAfterEntries == 0) {
      stopper = std::thread([&] {
        // The first frame must have reached the car before the stop, otherwise the write would end
        // before #4 was sent and the log would read differently. The pause then gives the write
        // time to settle into its wait.
        WaitFor([&] { return car->ReceivedFrames().size() == 1; });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        session.Wait().RequestStop();
      });
    }
    const auto stopAfter = [&](std::size_t done, std::size_t) {
      // The check for more than 0 is needed because progress is also reported as 0 before the
      // first entry; without it, the silent case would be stopped there already.
      if (c.stopAfterEntries > 0 && done == c.stopAfterEntries) session.Wait().RequestStop();
    };
    const Written w = Write(
        session, car.Port(),
        {EntryWithProcedures(1, 1), EntryWithProcedures(1, 2), EntryWithProcedures(1, 3), EntryWithProcedures(1, 4)},
        false, "127.0.0.1", stopAfter);
    // The thread uses the car and the session by reference, so it has to end before they do;
    // destroying a thread that is still joinable would also end the program.
    if (stopper.joinable()) stopper.join();
    EXPECT_FALSE(w.complete);
    // Guards the step back from the end of the log in the next comparison.
    ASSERT_GE(w.log.size(), c.tail.size());
    EXPECT_EQ(Lines(w.log.end() - static_cast<std::ptrdiff_t>(c.tail.size()), w.log.end()), c.tail);
    EXPECT_EQ(car->History().size(), c.stored);
    // A stop gives up the connection too, so a late answer cannot be taken for the answer to a
    // later request.
    EXPECT_FALSE(session.Connected());

    // The next write starts afresh, once the stop is cleared.
    SimulatedCar healthy;
    // A stop stays in force until it is cleared; without this call the next write would end while
    // connecting.
    session.Wait().ClearStop();
    EXPECT_TRUE(Write(session, healthy.Port(), {ExampleEntryBytes()}, true).complete);
  }
}

// A stop that came before the write began (the user pressed "Stop" at once) ends it at its connect.
TEST(HistoryWriter, AStopBeforeTheWriteBeganEndsItWhileConnecting) {
  SimulatedCar car;
  TEnetSession session(QuickTimings());
  // The write does not clear a stop on its own when it starts, so one requested this early is not
  // lost.
  session.Wait().RequestStop();
  const Written w = Write(session, car.Port(), {ExampleEntryBytes()}, true);
  EXPECT_EQ(w.log,
            (Lines{"[ BEGIN ]", "", "ERR: Stopped by the user while connecting to 127.0.0.1.", "", "[ ERROR ]", ""}));
  // The stop takes effect before a connection reaches the car.
  EXPECT_EQ(car->Connections(), 0);
}

struct ProblemCase {
  TEnetAnswer answer;
  TBuffer request;
  // The expected log line; empty when the answer is the one the request calls for.
  std::string line;
};

TEST(AnswerProblem, Lines) {
  const TBuffer entry = WriteEntryRequest(ExampleEntryBytes());
  // The number and date in the messages come from this step and not from the bytes of the request.
  const TWriteStep step{TWriteStep::Kind::Entry, {7, "21.1.2023"}};
  // A positive answer carries the service plus 40 and repeats what was asked for: 31 01 A0 81
  // calls for 71 01 A0 81, and further bytes after that are accepted. 71 01 A0 80 would be right
  // for the erase, so it is unexpected for an entry. A refusal too short to hold a code, 7F 31, is
  // shown without a name. An empty message that did arrive is an unexpected answer, unlike the
  // cases where a reason says that none came.
  const ProblemCase cases[] = {
      {{HexTextToBytes("7101A081"), {}}, entry, ""},
      {{HexTextToBytes("7101A08100"), {}}, entry, ""},
      {{HexTextToBytes("5101"), {}}, ResetRequest(), ""},
      {{{}, TNoAnswer::TimedOut}, entry, "ERR: No answer to #7 (21.1.2023) (the car did not answer in time)"},
      {{{}, TNoAnswer::ClosedByCar}, entry, "ERR: No answer to #7 (21.1.2023) (the car closed the connection)"},
      {{{}, TNoAnswer::NotConnected}, entry, "ERR: No answer to #7 (21.1.2023) (no connection to the car)"},
      {{{}, TNoAnswer::FrameTooLong},
       entry,
       "ERR: No answer to #7 (21.1.2023) (the answer was longer than 4,096 bytes)"},
      {{{}, TNoAnswer::Stopped}, entry, "ERR: No answer to #7 (21.1.2023) (stopped by the user)"},
      {{HexTextToBytes("7F3113"), {}},
       entry,
       "ERR: Head unit refused #7 (21.1.2023): 7F 31 13 (incorrectMessageLengthOrInvalidFormat)"},
      {{HexTextToBytes("7F31"), {}}, entry, "ERR: Head unit refused #7 (21.1.2023): 7F 31"},
      {{HexTextToBytes("7F3178"), {}},
       entry,
       "ERR: Head unit refused #7 (21.1.2023): 7F 31 78 (requestCorrectlyReceived-ResponsePending)"},
      {{HexTextToBytes("7101A080"), {}}, entry, "ERR: Unexpected answer to #7 (21.1.2023): 71 01 A0 80"},
      {{HexTextToBytes("5101"), {}}, entry, "ERR: Unexpected answer to #7 (21.1.2023): 51 01"},
      {{TBuffer{}, {}}, entry, "ERR: Unexpected answer to #7 (21.1.2023): (an empty message)"},
  };
  for (const ProblemCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(EnglishText(AnswerProblem(c.answer, c.request, step)), c.line);
  }
}

// The erase and the reset are named as such.
TEST(AnswerProblem, TheEraseAndTheResetByTheirNames) {
  // The kind of the step chooses the wording, so the entry label can stay empty for the erase and
  // the reset.
  EXPECT_EQ(
      EnglishText(AnswerProblem({HexTextToBytes("7F3122"), {}}, EraseHistoryRequest(), {TWriteStep::Kind::Erase, {}})),
      "ERR: Head unit refused the erase request: 7F 31 22 (conditionsNotCorrect)");
  EXPECT_EQ(EnglishText(AnswerProblem({{}, TNoAnswer::TimedOut}, ResetRequest(), {TWriteStep::Kind::Reset, {}})),
            "ERR: No answer to the reset request (the car did not answer in time)");
}

}  // namespace
