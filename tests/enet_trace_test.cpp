/*
 * Checks how diagnostic frames become a pcap capture, from the single headers up to a live
 * session. The layout tests compare header bytes and checksums with fixed values; ReadTrace then
 * takes a whole capture apart, verifying the lengths and checksums of each packet, so the later
 * tests can compare packets field by field. Frames reach a trace either by direct calls with
 * chosen times or through the frame observer of a session that talks to a simulated car. A trace
 * has to be fed in the order of the frames, because its sequence numbers grow with what went
 * before.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "enet/EnetSession.h"
#include "enet/HeadUnitProtocol.h"
#include "enet/HexText.h"
#include "enet/PcapTrace.h"
#include "enet/SessionTrace.h"
#include "history/TarveloError.h"
#include "tests/support/MemoryTransport.h"
#include "tests/support/SimulatedCar.h"
#include "tests/support/TempDir.h"

namespace {

// The texts below group their digits with spaces, which the conversion has to skip.
TBuffer Hex(const char* text) { return HexTextToBytes(text); }

// Builds a time from seconds and microseconds since the epoch of the clock. The cast is needed
// because the tick of the clock need not be a microsecond.
TTraceClock::time_point At(int64_t seconds, int64_t microseconds) {
  return TTraceClock::time_point(std::chrono::duration_cast<TTraceClock::duration>(
      std::chrono::seconds(seconds) + std::chrono::microseconds(microseconds)));
}

constexpr uint32_t kAddress20 = 0xC0A80014;  // 192.168.0.20, only as bytes in a header
constexpr uint32_t kAddress10 = 0xC0A8000A;
constexpr uint32_t kLoopback = 0x7F000001;

TEST(PcapLayout, FileAndRecordHeaders) {
  // The numbers of a pcap header are little-endian here, so the magic A1B2C3D4 starts with its
  // lowest byte, D4.
  EXPECT_EQ(PcapFileHeader(), Hex("D4C3B2A1 0200 0400 00000000 00000000 00000400 01000000"));
  // 1700000000 is 0x6553F100 and 123456 is 0x1E240, both lowest byte first. The length 66 (0x42)
  // stands twice, as captured and as original length, since no packet is cut.
  EXPECT_EQ(PcapRecordHeader(At(1700000000, 123456), 66), Hex("00F15365 40E20100 42000000 42000000"));
  EXPECT_EQ(PcapRecordHeader(At(0, 0), 0), TBuffer(16, 0));
}

TEST(PcapLayout, InternetChecksum) {
  struct Case {
    TBuffer bytes;
    // Added to the sum before folding, so that a caller can bring in words that are not in the
    // buffer, such as the TCP pudo-header.
    uint32_t start;
    uint16_t sum;
  };
  // Worked for the first case: 0001 + F203 + F4F5 + F6F7 = 2DDF0, the carry 2 folds back to DDF2,
  // and its complement is 220D.
  const std::vector<Case> cases = {
      {Hex("0001F203F4F5F6F7"), 0, 0x220D},  // the example of RFC 1071
      {Hex("01"), 0, 0xFEFF},                // an odd byte is the high half of a word
      {{}, 0, 0xFFFF},
      {Hex("FFFF"), 0, 0x0000},
      {Hex("0001"), 0xFFFF, 0xFFFE},  // the carry folds back in
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(BytesToHexText(c.bytes));
    EXPECT_EQ(InternetChecksum(c.bytes, c.start), c.sum);
  }
}

TEST(PcapLayout, EthernetIPv4AndTcpHeaders) {
  // The destination comes first, in the arguments as on the wire.
  EXPECT_EQ(EthernetHeader(kGatewayMac, kLocalMac), Hex("020000000002 020000000001 0800"));
  // The last argument is the length behind the IP header: 40 + 20 gives the total length 0x3C, and
  // 30 + 20 gives 0x32 below. The third is the identification, 7 in the next header.
  EXPECT_EQ(IPv4Header(kLoopback, kLoopback, 0, 40), Hex("4500003C 00004000 40063CBA 7F000001 7F000001"));
  EXPECT_EQ(IPv4Header(kAddress20, kAddress10, 7, 30), Hex("45000032 00074000 4006B950 C0A80014 C0A8000A"));
  // Ports and numbers are big-endian in the segment: 50000 is C350 and 6801 is 1A91. In 5018 the 5
  // is the header length in 32-bit words, and 18 is PSH with ACK.
  const TTcpSegment segment{{kAddress20, 50000}, {kAddress10, 6801}, 0x10000001, 0x20000001, kTcpPsh | kTcpAck};
  const TBuffer tcp = TcpSegmentBytes(segment, Hex("00000004 0001 F463 1101"));
  EXPECT_EQ(tcp, Hex("C3501A91 10000001 20000001 5018FFFF 1B060000 00000004 0001F463 1101"));
  // Both checksums verify: the sum over what they cover, the checksum included, is zero.
  EXPECT_EQ(InternetChecksum(IPv4Header(kAddress20, kAddress10, 7, 30)), 0);
  // The pseudo-header that a TCP checksum also covers: both addresses as 16-bit halves, the
  // protocol number 6 and the length of the segment, here 20 + 10 = 30.
  const uint32_t pseudo = 0xC0A8 + 0x0014 + 0xC0A8 + 0x000A + 6 + static_cast<uint32_t>(tcp.size());
  EXPECT_EQ(InternetChecksum(tcp, pseudo), 0);
}

// One packet of a trace, read back.
struct TracedPacket {
  uint32_t seconds, microseconds;
  TBuffer ethernet;
  // Addresses, ports and TCP numbers are in host order here, already converted from the big-endian
  // bytes of the packet.
  uint32_t source, destination;
  uint16_t sourcePort, destinationPort;
  uint32_t sequence, acknowledgement;
  uint8_t flags;
  TBuffer payload;
};

// The cast matters for the top byte alone: as a promoted int, a value of 0x80 or more shifted by
// 24 would reach the sign bit.
uint32_t Little32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// Walks the records from one length field to the next and splits each packet at fixed offsets.
// This relies on IP and TCP headers without options, as the trace writes them.
std::vector<TracedPacket> ReadTrace(const TBuffer& bytes) {
  EXPECT_EQ(TBuffer(bytes.begin(), bytes.begin() + 24), PcapFileHeader());
  std::vector<TracedPacket> packets;
  std::size_t at = kPcapFileHeaderSize;
  while (at < bytes.size()) {
    const uint8_t* r = &bytes[at];
    const uint32_t length = Little32(r + 8);
    // The captured and the original length have to agree, or the packet was recorded in part.
    EXPECT_EQ(Little32(r + 12), length);
    const uint8_t* p = r + kPcapRecordHeaderSize;
    const uint8_t* ip = p + kEthernetHeaderSize;
    const uint8_t* tcp = ip + kIPv4HeaderSize;
    // A sum taken over a header that includes its own right checksum comes out as zero, so the
    // checksum field needs no special treatment.
    EXPECT_EQ(InternetChecksum(std::span(ip, kIPv4HeaderSize)), 0);
    // What is left after the Ethernet and IP headers is the TCP header with its payload: 20 for a
    // bare handshake packet of 54 bytes.
    const std::size_t tcpLength = length - kEthernetHeaderSize - kIPv4HeaderSize;
    const uint32_t source = LoadBigEndian32(ip + 12), destination = LoadBigEndian32(ip + 16);
    const uint32_t pseudo = (source >> 16) + (source & 0xFFFF) + (destination >> 16) + (destination & 0xFFFF) + 6 +
                            static_cast<uint32_t>(tcpLength);
    EXPECT_EQ(InternetChecksum(std::span(tcp, tcpLength), pseudo), 0);
    // Offset 13 of the TCP header holds the flags. The payload is empty when the segment is no
    // longer than its header.
    packets.push_back({Little32(r), Little32(r + 4), TBuffer(p, p + kEthernetHeaderSize), source, destination,
                       LoadBigEndian16(tcp), LoadBigEndian16(tcp + 2), LoadBigEndian32(tcp + 4),
                       LoadBigEndian32(tcp + 8), tcp[13], TBuffer(tcp + kTcpHeaderSize, tcp + tcpLength)});
    at += kPcapRecordHeaderSize + length;
  }
  // The last record must end exactly at the end of the data; a record cut short would leave the
  // position beyond it.
  EXPECT_EQ(at, bytes.size());
  return packets;
}

TEST(PcapTrace, HandshakeThenEveryFrameWithConsistentNumbers) {
  const TConnectionEnds ends{{kAddress20, 50000}, {kAddress10, 6801}};
  // Differs from the first connection in the local port alone, which is enough for the trace to
  // begin a new one.
  const TConnectionEnds again{{kAddress20, 50001}, {kAddress10, 6801}};
  const TBuffer request = BuildDiagnosticFrame(0xF4, 0x63, Hex("3101A080"));
  const TBuffer ack = BuildFrame(kControlAcknowledge, Hex("F4633101A080"));
  const TBuffer answer = BuildDiagnosticFrame(0x63, 0xF4, Hex("7101A080"));
  const TBuffer big = BuildDiagnosticFrame(0xF4, 0x63, TBuffer(2994, 0xAB));  // 3,000 bytes
  TBuffer bytes;
  {
    TPcapTrace trace(MemoryTraceSink(bytes));
    // The file header is written on construction, before any frame.
    EXPECT_EQ(bytes, PcapFileHeader());
    trace.Frame(ends, TFrameDirection::Sent, request, At(1700000000, 1));
    trace.Frame(ends, TFrameDirection::Received, ack, At(1700000000, 2));
    trace.Frame(ends, TFrameDirection::Received, answer, At(1700000000, 3));
    trace.Frame(ends, TFrameDirection::Sent, big, At(1700000001, 0));
    trace.Frame(again, TFrameDirection::Sent, request, At(1700000002, 0));
  }
  // The TCP numbers are made up by the trace from these two fixed starts, so each expected number
  // can be given as an offset.
  const uint32_t l = TPcapTrace::kLocalInitialSequence, g = TPcapTrace::kRemoteInitialSequence;
  const uint8_t kPshAck = kTcpPsh | kTcpAck;
  struct Expected {
    bool fromLocal;
    uint16_t localPort;
    uint32_t sequence, acknowledgement;
    uint8_t flags;
    TBuffer payload;
    uint32_t seconds, microseconds;
  };
  // SYN takes one number, so data starts at l + 1 and g + 1. Request, acknowledgement and answer
  // have 12 bytes each: after the request the local side stands at l + 13, after both replies the
  // remote side at g + 25. The long frame is split at 1460 bytes, at l + 13, l + 1473 and l +
  // 2933, with PSH on its last segment only. Handshake packets carry the time of the frame that
  // caused them.
  const std::vector<Expected> expected = {
      {true, 50000, l, 0, kTcpSyn, {}, 1700000000, 1},
      {false, 50000, g, l + 1, kTcpSyn | kTcpAck, {}, 1700000000, 1},
      {true, 50000, l + 1, g + 1, kTcpAck, {}, 1700000000, 1},
      {true, 50000, l + 1, g + 1, kPshAck, request, 1700000000, 1},
      {false, 50000, g + 1, l + 13, kPshAck, ack, 1700000000, 2},
      {false, 50000, g + 13, l + 13, kPshAck, answer, 1700000000, 3},
      {true, 50000, l + 13, g + 25, kTcpAck, TBuffer(big.begin(), big.begin() + 1460), 1700000001, 0},
      {true, 50000, l + 1473, g + 25, kTcpAck, TBuffer(big.begin() + 1460, big.begin() + 2920), 1700000001, 0},
      {true, 50000, l + 2933, g + 25, kPshAck, TBuffer(big.begin() + 2920, big.end()), 1700000001, 0},
      {true, 50001, l, 0, kTcpSyn, {}, 1700000002, 0},  // a new connection: a new handshake
      {false, 50001, g, l + 1, kTcpSyn | kTcpAck, {}, 1700000002, 0},
      {true, 50001, l + 1, g + 1, kTcpAck, {}, 1700000002, 0},
      {true, 50001, l + 1, g + 1, kPshAck, request, 1700000002, 0},
  };
  const std::vector<TracedPacket> packets = ReadTrace(bytes);
  // Has to stop the test on a mismatch, because the loop uses the same index for both lists.
  ASSERT_EQ(packets.size(), expected.size());
  for (std::size_t i = 0; i < packets.size(); ++i) {
    SCOPED_TRACE("packet " + std::to_string(i + 1));
    const TracedPacket& p = packets[i];
    const Expected& e = expected[i];
    EXPECT_EQ(p.source, e.fromLocal ? kAddress20 : kAddress10);
    EXPECT_EQ(p.destination, e.fromLocal ? kAddress10 : kAddress20);
    EXPECT_EQ(p.sourcePort, e.fromLocal ? e.localPort : 6801);
    EXPECT_EQ(p.destinationPort, e.fromLocal ? 6801 : e.localPort);
    EXPECT_EQ(p.ethernet, e.fromLocal ? Hex("020000000002 020000000001 0800") : Hex("020000000001 020000000002 0800"));
    EXPECT_EQ(p.sequence, e.sequence);
    EXPECT_EQ(p.acknowledgement, e.acknowledgement);
    EXPECT_EQ(p.flags, e.flags);
    EXPECT_EQ(p.payload, e.payload);
    EXPECT_EQ(p.seconds, e.seconds);
    EXPECT_EQ(p.microseconds, e.microseconds);
  }
}

TEST(PcapTrace, AFileHoldsEveryPacketAsSoonAsItIsMade) {
  TempDir dir;
  const std::string path = dir.File("trace.pcap");
  // A missing file counts as size 0, so the comparison fails plainly instead of file_size
  // throwing.
  const auto size = [&] {
    return std::filesystem::exists(path) ? std::filesystem::file_size(path) : std::uintmax_t{0};
  };
  {
    TPcapFile file(path);
    TPcapTrace trace(file.Sink());
    EXPECT_EQ(size(), kPcapFileHeaderSize);
    trace.Frame({{kLoopback, 40000}, {kLoopback, 6801}}, TFrameDirection::Sent,
                BuildDiagnosticFrame(0xF4, 0x63, Hex("1101")));
    // Three handshake packets of 54 bytes and one of 64, each with its record header; the file
    // is still open.
    EXPECT_EQ(size(), kPcapFileHeaderSize + 3 * (16 + 54) + (16 + 64));
  }
  try {
    // The constructor itself has to throw; reaching the next line is the failure.
    TPcapFile nowhere("/nonexistent/dir/x.pcap");
    ADD_FAILURE() << "created";
  } catch (const ETarveloError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file \"/nonexistent/dir/x.pcap\". No such file or directory");
  }
}

TEST(FrameObserver, SeesTheRequestTheAcknowledgementEveryPendingAnswerAndTheAnswer) {
  TCarSimFaults faults;
  // The car sends two "response pending" answers (7F 31 78) before the real one.
  faults.pending = 2;
  SimulatedCar car(faults);
  const auto session = car.Session();
  std::vector<std::pair<TFrameDirection, TBuffer>> frames;
  std::vector<std::optional<TConnectionEnds>> ends;
  // The frame comes as a view, so the bytes are copied to outlast the call.
  session->SetFrameObserver([&](TFrameDirection direction, std::span<const uint8_t> frame) {
    frames.emplace_back(direction, TBuffer(frame.begin(), frame.end()));
    // Asked from inside the callback, which shows that the ends are already known when the first
    // frame is reported.
    ends.push_back(session->ConnectionEnds());
  });
  // The session connects with its first request, so there are no ends before it.
  EXPECT_EQ(session->ConnectionEnds(), std::nullopt);
  const TEnetAnswer answer = session->EnetRequest(EraseHistoryRequest(), kHeadUnitAddress);
  // The pending answers are consumed on the way; the caller gets the final one only.
  EXPECT_EQ(answer.uds, Hex("7101A080"));
  // The leading length counts the bytes after the type: two addresses and the message, so 2 + 4 =
  // 6 for the request. The acknowledgement (0002) repeats the request with its addresses, while
  // the answers swap them to 63F4.
  const std::vector<std::pair<TFrameDirection, TBuffer>> expected = {
      {TFrameDirection::Sent, Hex("00000006 0001 F463 3101A080")},
      {TFrameDirection::Received, Hex("00000006 0002 F463 3101A080")},
      {TFrameDirection::Received, Hex("00000005 0001 63F4 7F3178")},
      {TFrameDirection::Received, Hex("00000005 0001 63F4 7F3178")},
      {TFrameDirection::Received, Hex("00000006 0001 63F4 7101A080")},
  };
  EXPECT_EQ(frames, expected);
  ASSERT_TRUE(session->ConnectionEnds());
  const TConnectionEnds e = *session->ConnectionEnds();
  EXPECT_EQ(e.local.address, kLoopback);
  // The system picks the local port, so its value cannot be foretold.
  EXPECT_NE(e.local.port, 0);
  EXPECT_EQ(e.remote, (TIPv4Endpoint{kLoopback, car.Port()}));
  EXPECT_EQ(EndpointText(e.remote), "127.0.0.1:" + car.PortText());
  for (const auto& seen : ends) EXPECT_EQ(seen, e);
  session->Disconnect();
  EXPECT_EQ(session->ConnectionEnds(), std::nullopt);

  session->SetFrameObserver({});  // no observer: nothing is called
  EXPECT_TRUE(session->EnetRequest(ResetRequest(), kHeadUnitAddress).Answered());
  // The count is still that of the first request, although a second exchange has just gone over
  // the session.
  EXPECT_EQ(frames.size(), expected.size());
}

TEST(SessionTrace, KeepsTheFramesOfEveryConnectionInMemoryWhileItLives) {
  SimulatedCar car;
  const auto session = car.Session();
  TBuffer bytes;
  std::vector<uint16_t> localPorts;
  {
    // Listens to the session until the end of this block, and the sink appends to bytes, which
    // therefore has to outlive the trace.
    TSessionTrace trace(*session, MemoryTraceSink(bytes));
    EXPECT_TRUE(session->EnetRequest(EraseHistoryRequest(), kHeadUnitAddress).Answered());
    // Must be read before Disconnect, which clears the ends.
    localPorts.push_back(session->ConnectionEnds()->local.port);
    session->Disconnect();  // the next request connects again, from another port
    EXPECT_TRUE(session->EnetRequest(ResetRequest(), kHeadUnitAddress).Answered());
    localPorts.push_back(session->ConnectionEnds()->local.port);
  }
  const std::size_t traced = bytes.size();
  EXPECT_TRUE(session->EnetRequest(ResetRequest(), kHeadUnitAddress).Answered());  // after the trace: not traced
  EXPECT_EQ(bytes.size(), traced);

  std::vector<std::string> seen;  // "port > port: payload" of every packet
  for (const TracedPacket& p : ReadTrace(bytes)) {
    EXPECT_EQ(p.source, kLoopback);
    EXPECT_EQ(p.destination, kLoopback);
    seen.push_back(std::to_string(p.sourcePort) + ">" + std::to_string(p.destinationPort) + " " +
                   BytesToHexText(p.payload));
  }
  const std::string l1 = std::to_string(localPorts[0]), l2 = std::to_string(localPorts[1]), g = car.PortText();
  // Two connections of six packets each: three for the handshake, then request, acknowledgement
  // and answer. A packet without payload leaves its text ending in the space.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      l1 + ">" + g + " ", g + ">" + l1 + " ", l1 + ">" + g + " ",  // handshake
                      l1 + ">" + g + " 000000060001F4633101A080", g + ">" + l1 + " 000000060002F4633101A080",
                      g + ">" + l1 + " 00000006000163F47101A080", l2 + ">" + g + " ", g + ">" + l2 + " ",
                      l2 + ">" + g + " ",  // the new connection's
                      l2 + ">" + g + " 000000040001F4631101", g + ">" + l2 + " 000000040002F4631101",
                      g + ">" + l2 + " 00000004000163F45101"}));
}

TEST(FrameObserver, AFrameThatDoesNotArriveWholeIsNotSeenAndAConnectionInMemoryHasNoEnds) {
  auto transport = std::make_unique<TMemoryTransport>();
  // The session takes ownership of the transport; this plain pointer stays usable only as long as
  // the session lives.
  TMemoryTransport* peer = transport.get();
  TEnetSession session(std::move(transport), QuickTimings());
  session.SetTarget("gateway", kEnetPort);
  std::vector<TBuffer> received;
  session.SetFrameObserver([&](TFrameDirection direction, std::span<const uint8_t> frame) {
    if (direction == TFrameDirection::Received) received.emplace_back(frame.begin(), frame.end());
  });
  // The second frame announces 6 bytes after its type, but one follows.
  peer->Queue(Hex("00000006 0002 F463 3101A080 00000006 0001 63"));  // the answer is cut short
  EXPECT_FALSE(session.EnetRequest(EraseHistoryRequest(), kHeadUnitAddress).Answered());
  EXPECT_EQ(received, std::vector<TBuffer>{Hex("00000006 0002 F463 3101A080")});
  EXPECT_EQ(session.ConnectionEnds(), std::nullopt);
}

}  // namespace
