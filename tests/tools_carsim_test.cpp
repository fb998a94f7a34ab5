/*
 * Checks a simulated car at three levels: the head unit's answers by direct calls, the gateway's
 * frames over a loopback TCP socket, and the built program's help and exit codes. A frame is a
 * four-byte length, a two-byte control word and then that many bytes, which for a request are
 * source address, target address and data. The gateway tests start the simulator on a port the
 * system picks and then connect to it. The simulator runs beside the test, so what it records
 * after sending its bytes is polled with WaitFor.
 */
#include <gtest/gtest.h>

#include "enet/HexText.h"
#include "history/HistoryFile.h"
#include "tests/TestEntries.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SimulatedCar.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tools/carsim/CarSim.h"
#include "tools/carsim/SocketIo.h"

namespace {

TBuffer Hex(const std::string& text) { return HexTextToBytes(text); }

// Request and answer are hex text without a frame around them. The entriesAfter count includes the
// one entry that each head unit in the loop starts with.
struct HeadUnitCase {
  const char* name;
  std::string request;
  std::string answer;
  std::size_t entriesAfter;
};

TEST(HeadUnit, AnswersAndKeepsTheHistory) {
  // Two hex digits make one byte, so cutting two characters leaves the entry one byte short and
  // appending 00 makes it one byte long.
  const std::string entry = BytesToHexText(ExampleEntryBytes());
  // A positive answer starts with the request's service plus 0x40 (31 gives 71, 11 gives 51). A
  // refusal is 7F, the service and a reason code, with 00 as the service when the request is
  // empty.
  const HeadUnitCase cases[] = {
      {"write a well-formed entry", "3101A081" + entry, "7101A081", 2},
      {"write an entry one byte short", "3101A081" + entry.substr(0, entry.size() - 2), "7F3113", 1},
      {"write an entry one byte long", "3101A081" + entry + "00", "7F3113", 1},
      {"write nothing", "3101A081", "7F3113", 1},
      {"erase", "3101A080", "7101A080", 0},
      {"erase with data", "3101A08000", "7F3113", 1},
      {"another routine", "3101A082", "7F3131", 1},
      {"stop routine", "3102A080", "7F3112", 1},
      {"routine control cut short", "3101", "7F3113", 1},
      {"hard reset", "1101", "5101", 1},
      {"soft reset", "1103", "7F1112", 1},
      {"another service", "2201", "7F2211", 1},
      {"empty request", "", "7F0013", 1},
  };
  for (const HeadUnitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new head unit, so an erase or a write in one row cannot change the count
    // expected in the next.
    THeadUnit hu({EntryWithProcedures(1)});
    const THeadUnit::Outcome outcome = hu.Answer(Hex(c.request));
    EXPECT_EQ(BytesToHexText(outcome.answer), c.answer);
    EXPECT_EQ(hu.History().size(), c.entriesAfter);
  }
  // The loop only counts entries. Starting from an empty head unit shows that exactly the entry's
  // bytes are kept, without the four routine bytes before them.
  THeadUnit hu;
  hu.Answer(Hex("3101A081" + entry));
  EXPECT_EQ(hu.History(), THistoryList{ExampleEntryBytes()});
}

// A raw tester: connects, sends one frame and reads whatever comes back.
class RawTester {
 public:
  // A failed connect is recorded, not reported, so a test can assert Connected() before it relies
  // on the socket.
  explicit RawTester(uint16_t port) {
    fd_ = OpenSocket(SOCK_STREAM);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
#ifdef _WIN32
    // Winsock takes the time-out as a DWORD of milliseconds, POSIX as a timeval. Both limit a
    // single recv to 5 s, so a Receive whose bytes come in pieces can last longer.
    const DWORD timeoutMs = 5000;
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeoutMs), sizeof timeoutMs);
#else
    const timeval tv{5, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
#endif
  }
  ~RawTester() { CloseSocketHandle(fd_); }
  bool Connected() const { return connected_; }
  // ASSERT_TRUE returns from Send alone: a failed send fails the test, but the caller carries on.
  void Send(const TBuffer& bytes) { ASSERT_TRUE(SendAll(fd_, bytes.data(), bytes.size())); }
  // The bytes that came within the time-out, at most size.
  TBuffer Receive(std::size_t size) {
    // TCP keeps no frame boundaries, so recv is repeated until size bytes are there. A close, an
    // error or the time-out ends the loop, and a missing frame then shows as a shorter buffer.
    TBuffer bytes(size);
    std::size_t got = 0;
    while (got < size) {
      const auto n = recv(fd_, reinterpret_cast<char*>(bytes.data() + got), static_cast<int>(size - got), 0);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
  }

 private:
  TSocketHandle fd_;
  bool connected_;
};

TEST(Gateway, AcknowledgesWithTheFirstFiveBytesThenAnswersWithAddressesSwapped) {
  TempDir dir;
  TCarSimOptions options;
  options.tcpPort = 0;
  options.udpPort = kNoDiscovery;
  options.storeFile = dir.File("hu.kelta");
  std::vector<std::string> log;
  std::mutex logMutex;
  // The callback refers to log and logMutex, which are declared before sim and so outlive it.
  options.log = [&](const std::string& line) {
    std::lock_guard lock(logMutex);
    log.push_back(line);
  };
  TCarSim sim(options);
  sim.Start();
  EXPECT_TRUE(ReadBytes(options.storeFile).empty());

  RawTester tester(sim.TcpPort());
  ASSERT_TRUE(tester.Connected());
  // Length 0x29 is 41: two addresses, the four bytes 31 01 A0 81 and the 35 bytes of the example
  // entry.
  const TBuffer request = Hex("000000290001F4633101A081" + BytesToHexText(ExampleEntryBytes()));
  tester.Send(request);
  // Length 7 is the two addresses as sent plus five data bytes, the fifth being the entry's first
  // byte, 01. With the six-byte header that makes 13.
  EXPECT_EQ(tester.Receive(13), Hex("000000070002F4633101A08101"));
  EXPECT_EQ(tester.Receive(12), Hex("00000006000163F47101A081"));
  // Read without waiting, so the gateway has to write the store before it sends the answer.
  EXPECT_EQ(ReadBytes(options.storeFile), ExampleEntryBytes());

  // Only two data bytes, fewer than five, so the acknowledgement repeats them all.
  tester.Send(Hex("000000040001F4631101"));
  EXPECT_EQ(tester.Receive(10), Hex("000000040002F4631101"));
  EXPECT_EQ(tester.Receive(10), Hex("00000004000163F45101"));

  // Two exchanges log three lines each: request, acknowledgement, answer. The last may be logged
  // after the tester already has the bytes.
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard lock(logMutex);
    return log.size() == 6;
  }));
  // A std::mutex is not recursive, so this lock has to come after WaitFor, whose condition takes
  // the same mutex. Declared after sim, it is released before sim is destroyed.
  std::lock_guard lock(logMutex);
  EXPECT_EQ(log[0], "<- " + BytesToSpacedHexText(request));
  EXPECT_EQ(log[1], "-> 00 00 00 07 00 02 F4 63 31 01 A0 81 01");
  EXPECT_EQ(log[2], "-> 00 00 00 06 00 01 63 F4 71 01 A0 81");
  EXPECT_EQ(sim.ReceivedRequests(),
            (std::vector<TBuffer>{Hex("3101A081" + BytesToHexText(ExampleEntryBytes())), Hex("1101")}));
}

TEST(Gateway, StartsWithALoadedHistoryAndRefusesABadOne) {
  TempDir dir;
  const std::string file = dir.File("start.kelta");
  WriteBytes(file, JoinHistory({ExampleEntryBytes(), EntryWithProcedures(0)}));
  TCarSimOptions options;
  options.tcpPort = 0;
  options.udpPort = kNoDiscovery;
  options.loadFile = file;
  TCarSim sim(options);
  sim.Start();
  EXPECT_EQ(sim.History().size(), 2u);

  // A head of zeros names no procedures and ends after 19 bytes, so the 20th byte begins a second
  // entry that is incomplete.
  WriteBytes(file, TBuffer(20, 0));
  TCarSim bad(options);
  try {
    bad.Start();
    ADD_FAILURE() << "started";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Invalid data: " + file +
                                         " (its 20 bytes do not split into entries: the entry at byte offset 19 "
                                         "has only 1 of the 19 bytes of an entry's head)");
  }
}

TEST(Gateway, OversizeAnnouncesMoreThanTheReceiveBuffer) {
  TCarSimOptions options;
  options.tcpPort = 0;
  options.udpPort = kNoDiscovery;
  options.faults.oversize = true;
  TCarSim sim(options);
  sim.Start();
  RawTester tester(sim.TcpPort());
  tester.Send(Hex("000000040001F4631101"));
  EXPECT_EQ(tester.Receive(10), Hex("000000040002F4631101"));
  // The length field 0x1388 is 5000, so the whole frame is 6 + 5000 bytes.
  const TBuffer answer = tester.Receive(6 + 5000);
  ASSERT_EQ(answer.size(), 5006u);
  EXPECT_EQ(TBuffer(answer.begin(), answer.begin() + 6), Hex("000013880001"));
}

// The rest of the gateway's HSFZ, frame by frame, for the reset request 11 01.
TEST(Gateway, SpeaksAliveChecksErrorFramesAndOtherUnitsAnswers) {
  const TBuffer ack = Hex("000000040002F4631101");
  const TBuffer answer = Hex("00000004000163F45101");
  // An alive check is a bare header: length 0, control 0012, no addresses.
  const TBuffer alive = Hex("000000000012");
  struct Case {
    const char* name;
    std::function<void(TCarSimFaults&)> set;
    std::vector<TBuffer> frames;
    std::size_t historyChanges;  // the reset reached the head unit
  };
  // The frames are listed in the order expected on the wire. In the last case 40 F4 marks an
  // answer from another unit and 63 F5 one to another tester, both ahead of the real answer.
  const Case cases[] = {
      {"an alive check before the acknowledgement",
       [](TCarSimFaults& f) { f.aliveCheck = TAliveCheckPlace::BeforeAck; },
       {alive, ack, answer},
       1},
      {"an alive check between acknowledgement and answer",
       [](TCarSimFaults& f) { f.aliveCheck = TAliveCheckPlace::BeforeAnswer; },
       {ack, alive, answer},
       1},
      {"an error frame in place of the acknowledgement",
       [](TCarSimFaults& f) { f.errorFrame = kControlIncorrectDestinationAddress; },
       {Hex("000000020043F463")},
       0},
      {"answers of another unit and to another tester first",
       [](TCarSimFaults& f) { f.foreignAnswers = true; },
       {ack, Hex("00000005000140F47F1122"), Hex("00000004000163F55101"), answer},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCarSimFaults faults;
    c.set(faults);
    SimulatedCar car(faults);
    RawTester tester(car.Port());
    tester.Send(Hex("000000040001F4631101"));
    for (const TBuffer& frame : c.frames) EXPECT_EQ(tester.Receive(frame.size()), frame);
    // The tester's answer to an alive check is counted, and is no request.
    tester.Send(Hex("00000002001300F4"));
    // Once the count is 1 the gateway has handled that frame, so the list of requests below would
    // already show it if it had been taken for one.
    EXPECT_TRUE(WaitFor([&] { return car->AliveChecksAnswered() == 1; }));
    EXPECT_EQ(car->ReceivedRequests(), std::vector<TBuffer>{Hex("1101")});
  }
}

// While no request comes the gateway checks on the tester now and then, and drops one that does not
// answer in time.
TEST(Gateway, ChecksOnAnIdleTesterAndDropsOneThatDoesNotAnswer) {
  TCarSimFaults checking;
  checking.aliveIdleMs = 50;
  checking.aliveAnswerMs = 300;
  SimulatedCar car(checking);
  RawTester answering(car.Port());
  EXPECT_EQ(answering.Receive(6), Hex("000000000012"));
  answering.Send(Hex("00000002001300F4"));
  EXPECT_EQ(answering.Receive(6), Hex("000000000012"));  // and again, the connection kept
  RawTester silent(car.Port());
  // More checks, then the end of the connection, long before the receive's own 5 s run out.
  const auto start = std::chrono::steady_clock::now();
  // Asks for far more than can come, so Receive returns only when the connection ends or falls
  // silent for 5 s. Staying under 4 s proves the former, and a multiple of six bytes proves that
  // only whole checks came.
  const TBuffer checks = silent.Receive(6 * 1000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  EXPECT_GE(checks.size(), 6u);
  EXPECT_EQ(checks.size() % 6, 0u);
  EXPECT_GE(car->AliveChecksAnswered(), 1);
}

// A gateway that never takes a connection: a connect gets no answer at all.
TEST(Gateway, ThatNeverAcceptsLeavesAConnectWithoutAnswer) {
  TCarSimOptions options;
  options.neverAccept = true;
  SimulatedCar car({}, options);
  TEnetSession session(ImpatientTimings());
  session.SetTarget("127.0.0.1", car.Port());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(session.EnetConnect());
  EXPECT_EQ(session.ConnectFailure(), TNoAnswer::ConnectTimedOut);
  // The lower bound, with 100 ms of slack, tells a connect that waited from one that was refused
  // at once.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kConnectTimeoutMs - 100));
  EXPECT_EQ(car->Connections(), 0);
}

TEST(CarSimProgram, HelpAndBadOptions) {
  const std::string carsim = BuiltProgram("tools/carsim/tarvelo-carsim");
  const ProgramRun run = RunProgram(carsim + " --help");
  EXPECT_EQ(run.code, 0);
  const std::string& help = run.out;
  for (const char* option : {"--bind",
                             "--port",
                             "--vin",
                             "--load",
                             "--store",
                             "--pending",
                             "--nrc",
                             "--close-after",
                             "--split",
                             "--delay-ms",
                             "--silent",
                             "--oversize",
                             "--verbose",
                             "--alive-check",
                             "--alive-check-at",
                             "--alive-idle-ms",
                             "--alive-answer-ms",
                             "--error-frame",
                             "--error-at",
                             "--error-times",
                             "--foreign-answers",
                             "--never-accept"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(RunProgram(carsim + " --nrc 31" + kNoStderr).code, 2);
  for (const char* bad :
       {" --error-frame 46", " --error-frame 0x0001", " --error-frame zz", " --alive-check sometimes"}) {
    EXPECT_EQ(RunProgram(carsim + bad + kNoStderr).code, 2) << bad;
  }
  EXPECT_EQ(RunProgram(carsim + " --bind 999.1.1.1 --port 0" + kNoStderr).code, 1);
}

}  // namespace
