// One diagnostic exchange: the frames that go out, the answers that come back, the waits for
// response-pending answers, and why an exchange got no answer. Against the simulated car on
// loopback, and against a connection in memory that answers at once or times out at once.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "enet/HeadUnitProtocol.h"
#include "enet/HexText.h"
#include "tests/support/MemoryTransport.h"
#include "tests/support/ScriptedPeer.h"
#include "tests/support/SimulatedCar.h"
#include "tests/support/WaitFor.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Two hex digits make a byte, so the 24 digits of the erase frame below become its 12 bytes.
TBuffer Hex(const char* text) { return HexTextToBytes(text); }

const TBuffer kErase = EraseHistoryRequest();
// Read from the left: payload length 6 in four bytes, control word 0001, tester address F4, unit
// address 63, then the four request bytes 31 01 A0 80. The length counts the two addresses and the
// request, not the six header bytes in front.
const TBuffer kEraseFrame = Hex("000000060001F4633101A080");

struct CarCase {
  const char* name;
  TCarSimFaults faults;
  // Request and answer are the bare diagnostic bytes; the session adds the header and addresses on
  // the way out and strips them on the way in.
  TBuffer request;
  TBuffer answer;
  TBuffer frameSent;  // the frame the gateway received
  // Each response-pending answer adds one wait to the shortest time the exchange may take. Rows
  // that leave it out get 0 and so no lower bound.
  int pendingWaits = 0;
};

// Each row gets a fresh car and session, so a fault or an open connection cannot leak into the
// next row. A negative answer counts as answered here: the session hands 7F 31 31 back as bytes
// and leaves its meaning to the caller.
TEST(Exchange, AgainstTheSimulatedCar) {
  TCarSimFaults onePending;
  onePending.pending = 1;
  TCarSimFaults twoPending;
  twoPending.pending = 2;
  TCarSimFaults requestOutOfRange;
  requestOutOfRange.nrc = {{0x31, 0x31}};
  TCarSimFaults bytewise;
  bytewise.split = 1;
  const CarCase cases[] = {
      {"erase request, the 12-byte frame", {}, kErase, Hex("7101A080"), kEraseFrame},
      {"one response-pending answer", onePending, kErase, Hex("7101A080"), kEraseFrame, 1},
      {"two response-pending answers", twoPending, kErase, Hex("7101A080"), kEraseFrame, 2},
      {"a negative answer 7F 31 31 comes back at once", requestOutOfRange, kErase, Hex("7F3131"), kEraseFrame},
      {"frames in 1-byte pieces", bytewise, ResetRequest(), Hex("5101"), Hex("000000040001F4631101")},
      {"an entry to another unit", {}, Hex("2201"), Hex("7F2211"), Hex("000000040001F4122201")},
  };
  TEnetTimings timings;
  // The minimum duration is a multiple of this value: two response-pending answers must take at
  // least 200 ms.
  timings.responsePendingWait = milliseconds(100);
  for (const CarCase& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedCar car(c.faults);
    const auto session = car.Session(timings);
    // Byte 7 of a frame is the address of the unit asked, after four length bytes, two control
    // bytes and the tester address. It is 63 in most rows and 12 in the last, so the row needs no
    // separate target.
    const uint8_t target = c.frameSent[7];
    const auto start = Clock::now();
    const TEnetAnswer answer = session->EnetRequest(c.request, target);
    const auto took = Clock::now() - start;
    EXPECT_TRUE(answer.Answered());
    EXPECT_EQ(answer.uds, c.answer);
    EXPECT_GE(took, c.pendingWaits * timings.responsePendingWait);
    const std::vector<TReceivedFrame> frames = car->ReceivedFrames();
    // Waiting for a pending answer must not send the request again. The check is an ASSERT because
    // the next line reads the first frame.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].raw, c.frameSent);
    EXPECT_TRUE(session->Connected());  // the connection stays open after an exchange
  }
}

// A row has either an answer or a reason why there is none. In the rows with a reason the
// connection is also expected to be closed, so leftovers of a failed exchange cannot be read as
// the answer to the next request.
struct MemoryCase {
  const char* name;
  TBuffer gatewaySends;   // everything the gateway sends after the request
  bool closesAfterwards;  // then closes the connection (else goes silent)
  // No value means that no answer is expected and its bytes are not compared. An empty buffer is
  // different: it is an answer that arrived with nothing after the addresses.
  std::optional<TBuffer> answer;
  std::optional<TNoAnswer> missing;
  bool connectedAfter;
};

// Joins frames into one run of bytes, as a TCP stream carries them: only the length fields still
// tell where one frame ends and the next begins.
TBuffer Concat(std::initializer_list<TBuffer> parts) {
  TBuffer all;
  for (const TBuffer& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The size rows sit on both sides of the limit: 4,094 answer bytes and two addresses make a
// payload of 4,096, which fits, and one byte more ends in FrameTooLong. The cut payload announces
// 6 bytes but brings only 2, so the session is still waiting for 4 when the close comes.
TEST(Exchange, AnswersAndWhyThereIsNone) {
  const TBuffer ack = AckFrame(kErase);
  const MemoryCase cases[] = {
      {"the answer", Concat({ack, AnswerFrame(Hex("7101A080"))}), false, Hex("7101A080"), {}, true},
      {"a 4-byte answer 7F xx 78 yy is no response-pending answer",
       Concat({ack, AnswerFrame(Hex("7F317800"))}),
       false,
       Hex("7F317800"),
       {},
       true},
      {"an answer of only the two address bytes is empty", Concat({ack, AnswerFrame({})}), false, TBuffer{}, {}, true},
      {"the longest answer that fits, 4,094 bytes",
       Concat({ack, AnswerFrame(TBuffer(4094, 0x71))}),
       false,
       TBuffer(4094, 0x71),
       {},
       true},
      {"nothing at all", {}, false, {}, TNoAnswer::TimedOut, false},
      {"the acknowledgement only", ack, false, {}, TNoAnswer::TimedOut, false},
      {"pending, then nothing", Concat({ack, AnswerFrame(Hex("7F3178"))}), false, {}, TNoAnswer::TimedOut, false},
      {"an answer longer than the receive buffer",  // payload 4,097 bytes
       Concat({ack, AnswerFrame(TBuffer(4095, 0x71))}),
       false,
       {},
       TNoAnswer::FrameTooLong,
       false},
      {"a header cut short, then closed", TBuffer{0, 0, 0}, true, {}, TNoAnswer::ClosedByCar, false},
      {"a payload cut short, then closed",
       Concat({ack, TBuffer{0, 0, 0, 6, 0, 1, 0x63, 0xF4}}),
       true,
       {},
       TNoAnswer::ClosedByCar,
       false},
  };
  for (const MemoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto transport = std::make_unique<TMemoryTransport>();
    // Taken before the move below, after which the local pointer is null. Moving the pointer
    // leaves the transport object where it is, so the test can go on looking at it while the
    // session lives.
    TMemoryTransport::State& car = transport->Peer();
    // Five bytes are fewer than the six of a header, so even a header has to be put together from
    // several pieces.
    car.piece = 5;  // TCP may cut the bytes anywhere
    car.closeWhenEmpty = c.closesAfterwards;
    const TBuffer sends = c.gatewaySends;
    car.responder = [sends](const TBuffer&) { return sends; };
    TEnetSession session(std::move(transport), QuickTimings());
    session.SetTarget("car", kEnetPort);
    const TEnetAnswer answer = session.EnetRequest(kErase, kHeadUnitAddress);
    // The whole list is compared, so a time-out or an early close must not lead to a second erase
    // request.
    EXPECT_EQ(car.frames, std::vector<TBuffer>{kEraseFrame});
    // Both sides are optional: in the rows with an answer, both must be empty.
    EXPECT_EQ(answer.missing, c.missing);
    if (c.answer) {
      EXPECT_EQ(answer.uds, *c.answer);
    }
    EXPECT_EQ(session.Connected(), c.connectedAfter);
  }
}

// Every frame is taken by its control word: an alive check is answered and never read as the
// acknowledgement or the answer; frames that are neither are skipped and told; the gateway's error
// frames end the exchange at once.
struct ControlWordCase {
  const char* name;
  TBuffer gatewaySends;
  std::optional<TBuffer> answer;
  std::optional<TNoAnswer> missing;
  // Zero where no error frame ends the exchange.
  uint16_t gatewayError;
  // False when the answer comes first: the exchange then ends without having read an
  // acknowledgement, and the late one raises no notice. An acknowledgement with the right
  // addresses but other echoed bytes still counts, and only adds a notice.
  bool acknowledged;
  std::vector<TGatewayNotice::Kind> notices;
  int aliveAnswers;  // frames 00 00 00 02 00 13 00 F4 the tester sent
};

// Most rows put a stray frame in front of the real answer, so a session that took the wrong frame
// would return other bytes. Where the stray frame is a 7F 31 22, taking it would look like a
// refusal by the head unit.
TEST(Exchange, FramesAreTakenByTheirControlWord) {
  using K = TGatewayNotice::Kind;
  const TBuffer ack = AckFrame(kErase);
  const TBuffer answer = AnswerFrame(Hex("7101A080"));
  // An alive check has no payload, so this frame is only a header with length 0.
  const TBuffer alive = BuildFrame(kControlAliveCheck, {});
  const ControlWordCase cases[] = {
      {"an alive check before the acknowledgement",
       Concat({alive, ack, answer}),
       Hex("7101A080"),
       {},
       0,
       true,
       {K::AliveCheck},
       1},
      {"alive checks between acknowledgement and answer",
       Concat({ack, alive, alive, answer}),
       Hex("7101A080"),
       {},
       0,
       true,
       {K::AliveCheck, K::AliveCheck},
       2},
      {"an answer before the acknowledgement", Concat({answer, ack}), Hex("7101A080"), {}, 0, false, {}, 0},
      {"a frame of another control word",
       Concat({ack, BuildFrame(kControlTerminal15, Hex("0001")), answer}),
       Hex("7101A080"),
       {},
       0,
       true,
       {K::UnknownFrame},
       0},
      {"an answer from another unit",
       Concat({ack, BuildDiagnosticFrame(0x40, kTesterAddress, Hex("7F3122")), answer}),
       Hex("7101A080"),
       {},
       0,
       true,
       {K::ForeignAnswer},
       0},
      {"an answer to another tester",
       Concat({ack, BuildDiagnosticFrame(kHeadUnitAddress, 0xF5, Hex("7F3122")), answer}),
       Hex("7101A080"),
       {},
       0,
       true,
       {K::ForeignAnswer},
       0},
      {"an acknowledgement of other addresses, then the request's",
       Concat({BuildFrame(kControlAcknowledge, Hex("F4122201")), ack, answer}),
       Hex("7101A080"),
       {},
       0,
       true,
       {K::ExtraAck},
       0},
      {"an acknowledgement that echoes other bytes",
       Concat({BuildFrame(kControlAcknowledge, Hex("F4632201")), answer}),
       Hex("7101A080"),
       {},
       0,
       true,
       {K::AckEchoDiffers},
       0},
      {"a second acknowledgement", Concat({ack, ack, answer}), Hex("7101A080"), {}, 0, true, {K::ExtraAck}, 0},
      {"an error frame in place of the acknowledgement",
       Concat({BuildFrame(kControlIncorrectDestinationAddress, Hex("F463")), answer}),
       {},
       TNoAnswer::GatewayError,
       kControlIncorrectDestinationAddress,
       false,
       {},
       0},
      {"an error frame after the acknowledgement",
       Concat({ack, BuildFrame(kControlOutOfMemory, {})}),
       {},
       TNoAnswer::GatewayError,
       kControlOutOfMemory,
       true,
       {},
       0},
  };
  for (const ControlWordCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto transport = std::make_unique<TMemoryTransport>();
    TMemoryTransport::State& car = transport->Peer();
    car.piece = 3;  // TCP may cut the bytes anywhere
    const TBuffer sends = c.gatewaySends;
    // The session's answers to alive checks reach this responder too. Sending the whole script
    // again for each of them would bring new alive checks and acknowledgements, so only the
    // diagnostic message sets it off.
    car.responder = [sends](const TBuffer& frame) {
      return FrameControlWord(frame.data()) == kControlDiagnosticMessage ? sends : TBuffer{};
    };
    TEnetSession session(std::move(transport), QuickTimings());
    session.SetTarget("car", kEnetPort);
    std::vector<TGatewayNotice::Kind> notices;
    // Keeps the order and the repeats: two alive checks must give two entries.
    session.SetNoticeObserver([&](const TGatewayNotice& n) { notices.push_back(n.kind); });
    const auto start = Clock::now();
    const TEnetAnswer got = session.EnetRequest(kErase, kHeadUnitAddress);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));  // nothing waits for a time-out
    EXPECT_EQ(got.missing, c.missing);
    if (c.answer) {
      EXPECT_EQ(got.uds, *c.answer);
    }
    EXPECT_EQ(got.gatewayError, c.gatewayError);
    EXPECT_EQ(got.acknowledged, c.acknowledged);
    EXPECT_EQ(notices, c.notices);
    EXPECT_EQ(std::count(car.frames.begin(), car.frames.end(), Hex("00000002001300F4")), c.aliveAnswers);
    // Only the first frame is compared, as answers to alive checks may follow the request.
    EXPECT_EQ(car.frames.front(), kEraseFrame);
  }
}

// The first three requests must fail without a byte going out: no host, a refused connection, and
// a request one byte too long. The last one, at the exact limit, shows that the limit is not drawn
// too tight.
TEST(Exchange, WhatIsNeverSent) {
  auto transport = std::make_unique<TMemoryTransport>();
  TMemoryTransport::State& car = transport->Peer();
  TEnetSession session(std::move(transport), QuickTimings());

  session.SetTarget("", kEnetPort);
  EXPECT_EQ(session.EnetRequest(kErase, kHeadUnitAddress).missing, TNoAnswer::NotConnected);
  session.SetTarget("car", kEnetPort);
  car.refuseConnect = true;
  EXPECT_EQ(session.EnetRequest(kErase, kHeadUnitAddress).missing, TNoAnswer::NotConnected);
  // With connecting possible again, only the size can stop the next request: 65,534 bytes and two
  // addresses make 65,536, one more than 16 bits can hold.
  car.refuseConnect = false;
  // The 16-bit length field counts the two address bytes: 65,533 request bytes at most.
  EXPECT_EQ(session.EnetRequest(TBuffer(kMaxRequestSize + 1, 0x31), kHeadUnitAddress).missing,
            TNoAnswer::RequestTooLong);
  EXPECT_TRUE(car.sent.empty());

  car.responder = [](const TBuffer&) { return TBuffer{}; };
  // The result is not looked at, since the responder sends nothing back; what matters is the frame
  // that went out. Its payload is 65,533 + 2 = 65,535 bytes.
  session.EnetRequest(TBuffer(kMaxRequestSize, 0x31), kHeadUnitAddress);
  ASSERT_EQ(car.frames.size(), 1u);
  EXPECT_EQ(car.frames[0].size(), kFrameHeaderSize + 65535);
  EXPECT_EQ(FramePayloadLength(car.frames[0].data()), 65535);
}

// The session reports a lost connection and does not repeat the request by itself. The second
// exchange fails on the first connection, and the third opens the second one, which makes two
// connections for three calls.
TEST(Exchange, ReconnectsAfterAFailedExchange) {
  TCarSimFaults closeAfterOne;
  closeAfterOne.closeAfter = 1;
  SimulatedCar car(closeAfterOne);
  const auto session = car.Session();
  EXPECT_EQ(session->EnetRequest(ResetRequest(), kHeadUnitAddress).uds, Hex("5101"));
  // The gateway closed the connection meanwhile.
  EXPECT_EQ(session->EnetRequest(ResetRequest(), kHeadUnitAddress).missing, TNoAnswer::ClosedByCar);
  EXPECT_FALSE(session->Connected());
  EXPECT_EQ(session->EnetRequest(ResetRequest(), kHeadUnitAddress).uds, Hex("5101"));
  EXPECT_EQ(car->Connections(), 2);
}

TEST(Exchange, NoGatewayMeansNoConnectionAtOnce) {
  uint16_t closedPort;
  {
    // The end of this block destroys the car, so nothing listens on its port when the session
    // tries it.
    SimulatedCar gone;  // take a free port, then let it go
    closedPort = gone.Port();
  }
  TEnetSession session(QuickTimings());
  for (const char* host : {"127.0.0.1", ""}) {
    SCOPED_TRACE(host);
    session.SetTarget(host, closedPort);
    const auto start = Clock::now();
    EXPECT_EQ(session.EnetRequest(ResetRequest(), kHeadUnitAddress).missing, TNoAnswer::NotConnected);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  }
}

// While the unit asks for more time, the gateway may check on the tester: the check is answered in
// the middle of the response-pending wait, not after it.
TEST(Exchange, TheResponsePendingWaitAnswersAliveChecksAtOnce) {
  const TBuffer pending = AnswerFrame(Hex("7F3178"));
  // The first read takes the erase request, the second the answer to the alive check. The 100 ms
  // pause lets the session enter its wait before the check arrives, and the long sleep at the end
  // leaves the stop as what ends the exchange.
  ScriptedPeer peer({ReadFrame{}, SendBytes{AckFrame(kErase)}, SendBytes{pending}, SleepMs{100},
                     SendBytes{BuildFrame(kControlAliveCheck, {})}, ReadFrame{}, SleepMs{60000}});
  TEnetTimings timings;
  timings.responsePendingWait = std::chrono::seconds(30);
  TEnetSession session(timings);
  session.SetTarget("127.0.0.1", peer.Port());
  // EnetRequest blocks until it has a result, so it runs on its own thread while this one watches
  // the peer.
  std::thread exchange([&] { EXPECT_EQ(session.EnetRequest(kErase, kHeadUnitAddress).missing, TNoAnswer::Stopped); });
  const auto start = Clock::now();
  EXPECT_TRUE(WaitFor([&] { return peer.Frames().size() == 2; }));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));  // long before the 30 s wait is over
  EXPECT_EQ(peer.Frames()[1], Hex("00000002001300F4"));
  // The stop must come before the join, which would otherwise sit out the response-pending wait.
  session.Wait().RequestStop();
  exchange.join();
}

// The user stops an exchange that would never end: the car keeps saying "response pending".
TEST(Exchange, AStopEndsAnEndlessResponsePendingWait) {
  TCarSimFaults endless;
  endless.pending = kEndlessPending;
  // A new pending answer every 50 ms is more often than the session's 100 ms wait, so it keeps
  // finding a reason to wait again.
  endless.pendingIntervalMs = 50;
  SimulatedCar car(endless);
  TEnetTimings timings;
  timings.responsePendingWait = milliseconds(100);
  const auto session = car.Session(timings);
  // The main thread is held inside EnetRequest, so the stop has to come from another one. After
  // 500 ms the exchange is well into its repeated waits.
  std::thread stopper([&] {
    std::this_thread::sleep_for(milliseconds(500));
    session->Wait().RequestStop();
  });
  const auto start = Clock::now();
  EXPECT_EQ(session->EnetRequest(kErase, kHeadUnitAddress).missing, TNoAnswer::Stopped);
  stopper.join();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
  EXPECT_FALSE(session->Connected());  // the exchange is given up with its connection
  EXPECT_TRUE(WaitFor([&] { return car->Connections() == 1; }));
}

TEST(ConnectionState, InitConnectAndEmptyHost) {
  SimulatedCar car;
  const auto session = car.Session();
  // Clears the target that the session came with and puts the port back to its default, which is
  // why the target is set again before connecting.
  session->EnetInit();
  EXPECT_EQ(session->Host(), "");
  EXPECT_EQ(session->Port(), 6801u);

  session->SetTarget("127.0.0.1", car.Port());
  ASSERT_TRUE(session->EnetConnect());
  session->SetTarget("", car.Port());
  EXPECT_FALSE(session->EnetConnect());
  EXPECT_TRUE(session->Connected());  // an empty host leaves the open connection alone
  EXPECT_TRUE(WaitFor([&] { return car->Connections() == 1; }));

  session->EnetInit();
  EXPECT_FALSE(session->Connected());
  session->EnetInit();  // a disconnected session is left as it is
  EXPECT_FALSE(session->Connected());
}

TEST(ConnectionState, ConnectByNameAndSecondConnectClosesTheFirst) {
  SimulatedCar car;
  const auto session = car.Session();
  session->SetTarget("localhost", car.Port());
  ASSERT_TRUE(session->EnetConnect());
  // Connecting while connected opens a new connection and does not keep the old one, so the car
  // counts two. The exchange below shows that the new one is in use.
  ASSERT_TRUE(session->EnetConnect());
  EXPECT_TRUE(WaitFor([&] { return car->Connections() == 2; }));
  EXPECT_EQ(session->EnetRequest(ResetRequest(), kHeadUnitAddress).uds, Hex("5101"));
  // Names under .invalid are reserved and never resolve, so this fails at the name lookup.
  session->SetTarget("no-such-host.invalid", car.Port());
  EXPECT_FALSE(session->EnetConnect());
}

}  // namespace
