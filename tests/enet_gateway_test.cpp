// The rest of a real gateway's language, against the simulated car: alive checks wherever they
// come, its error frames in place of an acknowledgement, answers that are not the tester's, a
// gateway that never takes the connection, a head unit that asks for more time without end, and a
// write that starts over and then meets a refusal or silence. Every write must end with the log
// saying exactly what the simulated head unit then holds.
#include <gtest/gtest.h>

#include <chrono>

#include "enet/HeadUnitProtocol.h"
#include "enet/HistoryWriter.h"
#include "tests/TestEntries.h"
#include "tests/support/SimulatedCar.h"
#include "tests/support/WaitFor.h"

namespace {

using Clock = std::chrono::steady_clock;
using Lines = std::vector<std::string>;
using std::chrono::milliseconds;

const THistoryList kOld = {EntryWithProcedures(2, 700), EntryWithProcedures(1, 600)};

THistoryList FiveEntries() {
  return {EntryWithProcedures(1, 1), EntryWithProcedures(1, 2), EntryWithProcedures(2, 3), EntryWithProcedures(1, 4),
          EntryWithProcedures(3, 5)};
}

struct Written {
  bool complete = false;
  Lines log;
};

// A write of the list into the car, over a session with the timings given; onProgress is told of
// every progress step (each try begins with 0).
Written Write(SimulatedCar& car, const THistoryList& list, bool erase, TEnetTimings timings = QuickTimings(),
              std::function<void(std::size_t, std::size_t)> onProgress = {}) {
  TEnetSession session(timings);
  TWriteJob job{"127.0.0.1", car.Port(), list, erase, {}};
  TWriteObserver observer;
  observer.progress = std::move(onProgress);
  Written w;
  w.complete = WriteServiceHistory(
      session, job, [&](const TMessageLine& line) { w.log.push_back(EnglishText(line)); }, observer);
  return w;
}

Lines ErrLines(const Lines& log) {
  Lines errors;
  for (const std::string& line : log) {
    if (line.rfind("ERR: ", 0) == 0) errors.push_back(line);
  }
  return errors;
}

bool Contains(const Lines& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

// The first count entries of list, as a write leaves them in the head unit when it stops.
THistoryList TopOf(const THistoryList& list, std::size_t count) { return {list.begin(), list.begin() + count}; }

THistoryList WithOld(const THistoryList& list) {
  THistoryList held = kOld;
  held.insert(held.end(), list.begin(), list.end());
  return held;
}

const std::string kAliveNote =
    "- The gateway checks that Tarvelo is still there (alive check); Tarvelo answers each check at once.";

struct AliveCase {
  const char* name;
  TAliveCheckPlace place;
  int at;      // the request whose exchange it comes in (0: every one)
  int idleMs;  // and while idle
};

// The alive check never takes the place of the acknowledgement or the answer, wherever it comes:
// the write completes with the head unit holding exactly the list, and every alive check is
// answered in time (the car drops a tester that does not answer within a second).
TEST(GatewayAliveChecks, NeverDesyncAWriteAndAreAnsweredAtOnce) {
  const AliveCase cases[] = {
      {"before the acknowledgement of the first request", TAliveCheckPlace::BeforeAck, 1, 0},
      {"before the acknowledgement of the 3rd request", TAliveCheckPlace::BeforeAck, 3, 0},
      {"between the acknowledgement and the answer of the 3rd request", TAliveCheckPlace::BeforeAnswer, 3, 0},
      {"before the acknowledgement of every request", TAliveCheckPlace::BeforeAck, 0, 0},
      {"between acknowledgement and answer of every request", TAliveCheckPlace::BeforeAnswer, 0, 0},
      {"while the tester pauses between requests", TAliveCheckPlace::None, 0, 30},
  };
  for (const AliveCase& c : cases) {
    for (const bool erase : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (erase ? ", with the erase" : ", without"));
      TCarSimFaults alive;
      alive.aliveCheck = c.place;
      alive.aliveCheckAt = c.at;
      alive.aliveIdleMs = c.idleMs;
      alive.aliveAnswerMs = 1000;
      SimulatedCar car(alive, CarSimOptionsLoading(kOld));
      // The car's own pauses, so that the gateway finds the tester idle between its requests.
      TEnetTimings timings;
      timings.entryPause = milliseconds(100);
      const Written w = Write(car, FiveEntries(), erase, timings);
      EXPECT_TRUE(w.complete) << ::testing::PrintToString(w.log);
      EXPECT_TRUE(ErrLines(w.log).empty());
      EXPECT_TRUE(Contains(w.log, kAliveNote));
      EXPECT_EQ(car->History(), erase ? FiveEntries() : WithOld(FiveEntries()));
      EXPECT_GE(car->AliveChecksSent(), 1);
      // (An idle check may go out as the write ends and its connection closes.)
      EXPECT_GE(car->AliveChecksAnswered(), car->AliveChecksSent() - 1);
      EXPECT_EQ(car->Connections(), 1);  // never dropped for a silent tester
    }
  }
}

struct ErrorFrameCase {
  uint16_t control;
  std::string reason;
};

// The gateway's error frame in place of the acknowledgement: the request never reached the head
// unit, the write ends at once with the reason in words, and the log says what the head unit holds.
TEST(GatewayErrorFrames, EndTheWriteAtOnceWithTheirMeaningAndTheTruthAboutTheHeadUnit) {
  const ErrorFrameCase cases[] = {
      {0x0040, "the gateway does not accept the tester address F4 (error frame 0x0040)"},
      {0x0041, "the gateway does not know the frame's control word (error frame 0x0041)"},
      {0x0042, "the gateway found the frame malformed (error frame 0x0042)"},
      {0x0043, "the gateway has no control unit at address 63 (error frame 0x0043)"},
      {0x0044, "the request is too large for the gateway (error frame 0x0044)"},
      {0x0045, "the gateway's diagnostic application is not ready: is the ignition on? (error frame 0x0045)"},
      {0x00FF, "the gateway is out of memory (error frame 0x00FF)"},
  };
  for (const ErrorFrameCase& c : cases) {
    SCOPED_TRACE(c.reason);
    const bool retried = c.control == kControlDiagnosticApplicationNotReady;
    const int sends = retried ? 1 + kNotReadyRetries : 1;
    {
      SCOPED_TRACE("in place of the erase's acknowledgement");
      TCarSimFaults error;
      error.errorFrame = c.control;
      SimulatedCar car(error, CarSimOptionsLoading(kOld));
      TEnetTimings timings = QuickTimings();
      timings.receiveTimeout = std::chrono::minutes(1);  // an error frame must end the wait, not a time-out
      const auto start = Clock::now();
      const Written w = Write(car, FiveEntries(), true, timings);
      EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
      EXPECT_FALSE(w.complete);
      EXPECT_EQ(ErrLines(w.log), (Lines{"ERR: The erase request did not reach the head unit: " + c.reason,
                                        "ERR: The old service history was not erased, so nothing was written."}));
      EXPECT_EQ(car->History(), kOld);
      EXPECT_EQ(car->ReceivedRequests().size(), static_cast<std::size_t>(sends));
    }
    {
      SCOPED_TRACE("in place of the acknowledgement of #3, the 4th request");
      TCarSimFaults error;
      error.errorFrame = c.control;
      error.errorAt = 4;
      SimulatedCar car(error, CarSimOptionsLoading(kOld));
      const Written w = Write(car, FiveEntries(), true);
      EXPECT_FALSE(w.complete);
      EXPECT_EQ(ErrLines(w.log), (Lines{"ERR: #3 (1.2.2020) did not reach the head unit: " + c.reason,
                                        "ERR: The head unit holds #5 to #4 of 5; #3 to #1 were not written."}));
      EXPECT_EQ(car->History(), TopOf(FiveEntries(), 2));
      EXPECT_EQ(car->ReceivedRequests().size(), static_cast<std::size_t>(3 + sends));  // no reset after it
    }
  }
}

// A gateway whose diagnostic application wakes up late gets the same request again, and the write
// goes on as if nothing had happened.
TEST(GatewayErrorFrames, ADiagnosticApplicationNotReadyIsAskedAgainAFewTimes) {
  TCarSimFaults waking;
  waking.errorFrame = kControlDiagnosticApplicationNotReady;
  waking.errorAt = 1;
  waking.errorTimes = 2;
  SimulatedCar car(waking, CarSimOptionsLoading(kOld));
  const Written w = Write(car, FiveEntries(), true);
  EXPECT_TRUE(w.complete);
  const std::string again =
      "- The gateway's diagnostic application is not ready for the erase request (is the ignition on?); trying "
      "again in 0 s (";
  EXPECT_EQ(w.log[4].rfind(again + "1 of 3)...", 0), 0u) << w.log[4];
  EXPECT_EQ(w.log[5].rfind(again + "2 of 3)...", 0), 0u) << w.log[5];
  EXPECT_EQ(car->History(), FiveEntries());
}

// Diagnostic messages from another unit, or to another tester, are not the answer: a negative
// answer from unit 40 before each real answer must not read as a refusal.
TEST(GatewayForeignAnswers, AreSkippedAndLoggedAFewTimes) {
  TCarSimFaults foreign;
  foreign.foreignAnswers = true;
  SimulatedCar car(foreign);
  const Written w = Write(car, FiveEntries(), true);
  EXPECT_TRUE(w.complete) << ::testing::PrintToString(w.log);
  EXPECT_EQ(car->History(), FiveEntries());
  EXPECT_TRUE(Contains(w.log, "- Skipped a diagnostic message from address 40 to F4, not the one asked: 7F 31 22"));
  EXPECT_TRUE(Contains(w.log, "- Skipped a diagnostic message from address 63 to F5, not the one asked: 71 01 A0 80"));
  const auto skipped =
      std::count_if(w.log.begin(), w.log.end(), [](const std::string& l) { return l.rfind("- Skipped ", 0) == 0; });
  EXPECT_EQ(skipped, kMaxNoticeLines);  // 14 were skipped; the trace has them all
  EXPECT_TRUE(Contains(w.log,
                       "- Further frames that the gateway sent besides its answers are not logged here; the "
                       "trace of the write holds them."));
}

// A gateway that never takes the connection: the connect gives up after its limit, and says so.
TEST(GatewayLimits, AConnectThatIsNeverAcceptedGivesUpAfterItsLimit) {
  TCarSimOptions options;
  options.neverAccept = true;
  SimulatedCar car({}, options);
  TEnetTimings timings = QuickTimings();
  timings.connectTimeout = std::chrono::seconds(1);
  const auto start = Clock::now();
  const Written w = Write(car, FiveEntries(), true, timings);
  const auto took = Clock::now() - start;
  EXPECT_FALSE(w.complete);
  EXPECT_EQ(w.log, (Lines{"[ BEGIN ]", "", "ERR: Could not connect to target: 127.0.0.1",
                          "ERR: The gateway did not accept the connection within 1 s.", "", "[ ERROR ]", ""}));
  EXPECT_GE(took, milliseconds(900));
  EXPECT_LT(took, std::chrono::seconds(20));
}

// A head unit that asks for more time without end is given up after the limit; the write stops and
// says what the head unit may hold.
TEST(GatewayLimits, AnEndlessResponsePendingEndsAtItsLimit) {
  TCarSimFaults endless;
  endless.pending = kEndlessPending;
  endless.pendingIntervalMs = 20;
  endless.aliveCheck = TAliveCheckPlace::BeforeAnswer;  // and the gateway checks on the tester meanwhile
  endless.aliveCheckAt = 1;
  SimulatedCar car(endless, CarSimOptionsLoading(kOld));
  TEnetTimings timings = QuickTimings();
  timings.responsePendingWait = milliseconds(100);
  timings.responsePendingLimit = std::chrono::seconds(1);
  const auto start = Clock::now();
  const Written w = Write(car, FiveEntries(), true, timings);
  const auto took = Clock::now() - start;
  EXPECT_FALSE(w.complete);
  EXPECT_EQ(ErrLines(w.log),
            (Lines{"ERR: No answer to the erase request (the head unit asked for more time for longer than 1 s)",
                   "ERR: The erase got no answer: the head unit holds its old history, or nothing if it erased it; "
                   "nothing of the list was written."}));
  EXPECT_GE(took, milliseconds(900));
  EXPECT_LT(took, std::chrono::seconds(20));
  EXPECT_TRUE(car->History().empty());  // "or nothing": the simulated head unit erases before it asks for time
  EXPECT_TRUE(WaitFor([&] { return car->OpenConnections() == 0; }));  // the connection was given up
}

// A write that lost its connection starts over from the erase; when that erase then fails, the log
// says what the first try left, never that the old history is still there.
struct StartOverCase {
  const char* name;
  std::function<TCarSimFaults()> secondTry;  // what the car does from the second try on
  Lines tail;                                // the "ERR: " lines after the first try's
  bool mayHoldNothing;                       // the second erase may have taken place
};

TEST(GatewayStartOver, ASecondEraseThatFailsSaysWhatTheFirstTryLeft) {
  const std::string firstTryLeft =
      "#5 to #4 of 5; #3 got no answer or an unexpected one, so it may be there too; #2 to #1 were not written.";
  const StartOverCase cases[] = {
      {"refused",
       [] {
         TCarSimFaults f;
         f.refuseErase = uds::kConditionsNotCorrect;
         return f;
       },
       {"ERR: Head unit refused the erase request: 7F 31 22 (conditionsNotCorrect)",
        "ERR: The erase of try 2 did not take place, so the head unit still holds what the try before left; "
        "nothing more of the list was written.",
        "ERR: The head unit holds " + firstTryLeft},
       false},
      {"not passed on by the gateway",
       [] {
         TCarSimFaults f;
         f.errorFrame = kControlIncorrectDestinationAddress;
         return f;
       },
       {"ERR: The erase request did not reach the head unit: the gateway has no control unit at address 63 (error "
        "frame 0x0043)",
        "ERR: The erase of try 2 did not take place, so the head unit still holds what the try before left; "
        "nothing more of the list was written.",
        "ERR: The head unit holds " + firstTryLeft},
       false},
      {"late",
       [] { return SilentCar(); },
       {"ERR: No answer to the erase request (the car did not answer in time)",
        "ERR: The erase of try 2 got no answer, so the head unit may have erased what the try before left; "
        "nothing more of the list was written.",
        "ERR: The head unit holds #5 to #4 of 5, or nothing if the last erase took place; #3 got no answer or an "
        "unexpected one, so it may be there too; #2 to #1 were not written."},
       true},
  };
  for (const StartOverCase& c : cases) {
    SCOPED_TRACE(c.name);
    TCarSimFaults drop;
    drop.dropAtEntry = 3;
    SimulatedCar car(drop, CarSimOptionsLoading(kOld));
    int tries = 0;
    const Written w = Write(car, FiveEntries(), true, ImpatientTimings(), [&](std::size_t done, std::size_t) {
      if (done == 0 && ++tries == 2) car->SetFaults(c.secondTry());
    });
    EXPECT_FALSE(w.complete);
    Lines expected = {"ERR: No answer to #3 (1.2.2020) (the car closed the connection)"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(ErrLines(w.log), expected);
    const THistoryList firstTry = TopOf(FiveEntries(), 2);
    if (c.mayHoldNothing) {
      EXPECT_TRUE(car->History() == firstTry || car->History().empty());
    } else {
      EXPECT_EQ(car->History(), firstTry);
    }
  }
}

// Every entry is in, and the head unit does not confirm its restart: the log says both.
TEST(GatewayStartOver, AResetWithoutAnAnswerSaysTheHeadUnitHoldsTheList) {
  for (const bool erase : {true, false}) {
    SCOPED_TRACE(erase ? "with the erase" : "without");
    SimulatedCar car({}, CarSimOptionsLoading(kOld));
    const Written w = Write(car, FiveEntries(), erase, ImpatientTimings(), [&](std::size_t done, std::size_t total) {
      if (done == total) car->SetFaults(SilentCar());
    });
    EXPECT_FALSE(w.complete);
    EXPECT_EQ(ErrLines(w.log),
              (Lines{"ERR: No answer to the reset request (the car did not answer in time)",
                     erase ? "ERR: The head unit holds all 5 entries of the list; its restart is not confirmed."
                           : "ERR: The head unit holds its old history and all 5 entries of the list; its restart is "
                             "not confirmed."}));
    EXPECT_EQ(car->History(), erase ? FiveEntries() : WithOld(FiveEntries()));
  }
}

}  // namespace
