// `tarvelo-cli write --trace`: the trace of a write of the sample to the simulated car, read back
// by tshark (Debian's package tshark; the test is skipped, and says why, where it is missing).
// tshark only reads the file: nothing is captured.
#include <gtest/gtest.h>

#include <sstream>

#include "enet/HeadUnitProtocol.h"
#include "enet/HexText.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SimulatedCar.h"
#include "tests/support/TempDir.h"
#include "tools/cli/CliSupport.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

ProgramRun Tshark(const std::string& file, const std::string& arguments) {
  return RunProgram("tshark -r '" + file + "' " + arguments + " 2>/dev/null");
}

// Why the trace cannot be read back here, or empty.
std::string WhyNoTshark() {
#ifdef _WIN32
  return "the trace is read back with Linux's tshark, which a Windows program cannot start";
#else
  if (RunProgram("command -v tshark >/dev/null").code != 0) {
    return "tshark is not installed (Debian package tshark): the trace cannot be read back";
  }
  return {};
#endif
}

// tarvelo-cli write of the sample history into the car, every frame traced into trace; its exit
// status, and what it said on stderr.
int WriteTheSampleTraced(const SimulatedCar& car, const std::string& trace, std::string& said) {
  const std::string sample = std::string(TARVELO_SOURCE_DIR) + "/examples/sample.kelta";
  const std::vector<std::string> args = {"tarvelo-cli",  "write",   "--host", "127.0.0.1", "--port",
                                         car.PortText(), "--trace", trace,    sample};
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int code = RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
  said = err.str();
  return code;
}

TEST(WriteTrace, TsharkFindsTheRequestAcknowledgementAndAnswerOfEveryExchangeInOrder) {
  if (const std::string why = WhyNoTshark(); !why.empty()) GTEST_SKIP() << why;
  TempDir dir;
  const std::string trace = dir.File("write.pcap");
  SimulatedCar car;
  std::string said;
  ASSERT_EQ(WriteTheSampleTraced(car, trace, said), 0) << said;

  // What went over the connection: every request as the car received it, then its
  // acknowledgement (the addresses and at most five bytes of the request) and its answer.
  const std::vector<TReceivedFrame> requests = car->ReceivedFrames();
  ASSERT_EQ(requests.size(), 11u);                     // erase, the sample's 9 entries, reset
  std::vector<std::pair<bool, std::string>> expected;  // from this computer?, the payload
  for (const TReceivedFrame& r : requests) {
    TBuffer ackPayload = {r.source, r.target};
    ackPayload.insert(ackPayload.end(), r.uds.begin(), r.uds.begin() + std::min<std::ptrdiff_t>(5, r.uds.size()));
    expected.emplace_back(true, BytesToHexText(r.raw));
    expected.emplace_back(false, BytesToHexText(BuildFrame(kControlAcknowledge, ackPayload)));
    expected.emplace_back(false, BytesToHexText(BuildDiagnosticFrame(r.target, r.source, PositiveAnswerHead(r.uds))));
  }
  EXPECT_EQ(expected.front().second, "000000060001F4633101A080");
  EXPECT_EQ(expected.back().second, "00000004000163F45101");

  const ProgramRun data = Tshark(trace, "-Y 'tcp.len>0' -T fields -e tcp.srcport -e tcp.dstport -e tcp.payload");
  ASSERT_EQ(data.code, 0);
  const std::vector<std::string> lines = Lines(data.out);
  ASSERT_EQ(lines.size(), expected.size()) << data.out;
  std::string localPort;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("packet with data " + std::to_string(i + 1) + ": " + lines[i]);
    std::istringstream fields(lines[i]);
    std::string source, destination, payload;
    std::getline(fields, source, '\t');
    std::getline(fields, destination, '\t');
    std::getline(fields, payload, '\t');
    const auto& [fromLocal, bytes] = expected[i];
    if (localPort.empty()) localPort = source;
    EXPECT_EQ(fromLocal ? source : destination, localPort);
    EXPECT_EQ(fromLocal ? destination : source, car.PortText());
    EXPECT_EQ(payload, Lower(bytes));
  }
  EXPECT_NE(localPort, car.PortText());

  // The made-up handshake first, and nothing Wireshark finds wrong: both checksums verified good
  // in every packet, no TCP analysis flag (lost segment, retransmission, ...).
  EXPECT_EQ(Tshark(trace, "-Y 'tcp.flags.syn==1' -T fields -e frame.number").out, "1\n2\n");
  EXPECT_EQ(Tshark(trace, "-Y 'tcp.port==" + car.PortText() + "' -T fields -e frame.number").out,
            Tshark(trace, "-T fields -e frame.number").out);
  const std::string checks = "-o ip.check_checksum:TRUE -o tcp.check_checksum:TRUE ";
  const std::vector<std::string> good = Lines(
      Tshark(trace, checks + "-Y 'ip.checksum.status==1 && tcp.checksum.status==1' -T fields -e frame.number").out);
  EXPECT_EQ(good.size(), 3 + expected.size());
  EXPECT_EQ(Tshark(trace, checks + "-Y 'tcp.analysis.flags' -T fields -e frame.number").out, "");
}

// A gateway that checks on the tester: the trace holds each alive check (control word 0x0012,
// bytes 4 and 5 of the frame) and the tester's answer to it (0x0013 with its address), in both
// directions, in the order they went.
TEST(WriteTrace, TsharkFindsEveryAliveCheckAndItsAnswer) {
  if (const std::string why = WhyNoTshark(); !why.empty()) GTEST_SKIP() << why;
  TempDir dir;
  const std::string trace = dir.File("alive.pcap");
  TCarSimFaults alive;
  alive.aliveCheck = TAliveCheckPlace::BeforeAck;
  alive.aliveAnswerMs = 2000;
  SimulatedCar car(alive);
  std::string said;
  ASSERT_EQ(WriteTheSampleTraced(car, trace, said), 0) << said;

  const ProgramRun frames =
      Tshark(trace,
             "-Y 'tcp.len>=6 && (tcp.payload[4:2]==00:12 || tcp.payload[4:2]==00:13)' -T fields -e "
             "tcp.srcport -e tcp.payload");
  ASSERT_EQ(frames.code, 0);
  const std::vector<std::string> lines = Lines(frames.out);
  ASSERT_EQ(lines.size(), 2u * 11);  // one check before each of the 11 acknowledgements, and its answer
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    SCOPED_TRACE(lines[i] + " / " + lines[i + 1]);
    EXPECT_EQ(lines[i], car.PortText() + "\t000000000012");
    EXPECT_EQ(lines[i + 1].substr(lines[i + 1].find('\t')), "\t00000002001300f4");
  }
  EXPECT_EQ(car->AliveChecksAnswered(), 11);
}

TEST(WriteTrace, AFileThatCannotBeCreatedEndsTheWriteBeforeItStarts) {
  SimulatedCar car;
  const std::vector<std::string> args = {"tarvelo-cli",
                                         "write",
                                         "--host",
                                         "127.0.0.1",
                                         "--port",
                                         car.PortText(),
                                         "--trace",
                                         "/nonexistent/dir/x.pcap",
                                         std::string(TARVELO_SOURCE_DIR) + "/examples/sample.kelta"};
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  EXPECT_EQ(RunCli(static_cast<int>(argv.size()), argv.data(), out, err), 2);
  EXPECT_EQ(err.str(), "Cannot create file \"/nonexistent/dir/x.pcap\". No such file or directory.\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(car->Connections(), 0);
}

}  // namespace
