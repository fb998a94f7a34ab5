// tarvelo-carsim: a simulated diagnostic gateway and head unit, for trying Tarvelo without a car.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <thread>

#include "enet/SocketPlatform.h"
#include "tools/carsim/CarSim.h"

namespace {

// Shared between the handler and main: sig_atomic_t may be written from a signal handler, and
// volatile makes the waiting loop read it afresh.
volatile std::sig_atomic_t StopRequested = 0;

// Only sets the flag, as little else may be done in a signal handler; main does the shutdown once
// its loop sees the flag.
void OnSignal(int) { StopRequested = 1; }

// "31:22" -> service 0x31, code 0x22
std::optional<std::pair<uint8_t, uint8_t>> ParseNrc(const std::string& text) {
  // The first colon splits the text, so a second one ends up in the code part and fails the length
  // test below.
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  try {
    std::size_t used1 = 0, used2 = 0;
    // stoul stops at the first character that is no hex digit and reports in used1 how far it got;
    // it throws when there is no number at all, which the catch turns into nullopt.
    const unsigned long sid = std::stoul(text.substr(0, colon), &used1, 16);
    const unsigned long code = std::stoul(text.substr(colon + 1), &used2, 16);
    // Both halves must be used up and fit a byte: "31x:22" gives used1 = 2 against colon = 3, and
    // "31:122" gives 0x122, above 0xFF, so neither passes.
    if (used1 != colon || used2 != text.size() - colon - 1 || sid > 0xFF || code > 0xFF) return std::nullopt;
    return std::make_pair(static_cast<uint8_t>(sid), static_cast<uint8_t>(code));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// "45" or "0x0045" -> 0x0045, when it is one of the gateway's error words.
std::optional<uint16_t> ParseGatewayErrorWord(std::string text) {
  // Matches the prefix at the start only; afterwards "0x0045" is "0045", which reads as 0x45.
  if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) text = text.substr(2);
  try {
    std::size_t used = 0;
    const unsigned long word = std::stoul(text, &used, 16);
    // The range test comes before the cast, so 0x10045 is refused here and does not shrink to
    // 0x0045.
    if (used != text.size() || word > 0xFFFF || !IsGatewayError(static_cast<uint16_t>(word))) return std::nullopt;
    return static_cast<uint16_t>(word);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "tarvelo-carsim: a simulated BMW diagnostic gateway (TCP 6801, vehicle identification on\n"
      "UDP 6811) and head unit (address 63).\n"
      "It answers erase (31 01 A0 80), write (31 01 A0 81 <entry>) and reset (11 01), and keeps\n"
      "the service history written into it.",
      "tarvelo-carsim"};
  app.set_version_flag("--version", std::string(TARVELO_VERSION_TEXT));
  // CLI11 keeps references to these variables and fills them in parse, so they are declared here
  // and outlive it; a field whose option is not given keeps its default.
  TCarSimOptions options;
  bool verbose = false;
  std::vector<std::string> nrc;
  // Held as int, wider than a port, so that the range checks see 70000 or -1 as typed.
  int port = kEnetPort;
  int udpPort = kDiscoveryPort;
  app.add_option("--bind", options.bind, "Address to listen on")->capture_default_str();
  app.add_option("--port", port, "TCP port of the gateway (0: any free port)")
      ->capture_default_str()
      ->check(CLI::Range(0, 65535));
  app.add_option("--udp-port", udpPort, "UDP port of vehicle identification (0: any free port, -1: none)")
      ->capture_default_str()
      ->check(CLI::Range(-1, 65535));
  app.add_option("--vin", options.vin, "Vehicle identification number the car reports")->capture_default_str();
  app.add_option("--mac", options.mac, "MAC address text the car reports")->capture_default_str();
  app.add_option("--load", options.loadFile, "Start with the history of this file");
  app.add_option("--store", options.storeFile, "Write the head unit's history to this file after every change");
  app.add_option("--pending", options.faults.pending,
                 "Response-pending answers before each real answer (-1: endlessly)");
  app.add_option("--pending-interval-ms", options.faults.pendingIntervalMs, "Pause after each response-pending answer");
  // Collected as text, because SID:CODE is no plain number; the pairs are made after parsing.
  app.add_option("--nrc", nrc, "Answer this service negatively, SID:CODE in hex (31:22); may be given more than once");
  app.add_option("--close-after", options.faults.closeAfter, "Close the connection after K requests");
  app.add_option("--reset-after", options.faults.resetAfter,
                 "Reset (RST) the connection on the K-th request instead of answering it");
  // Text for now, since the code is hex without a prefix, which a numeric option would read as
  // decimal.
  std::string refuseErase;
  app.add_option("--refuse-erase", refuseErase,
                 "Answer the erase request (only that) negatively with this code, in hex (22: conditionsNotCorrect)");
  app.add_flag("--silent-erase", options.faults.silentErase,
               "Take the erase request (the head unit erases) and never answer it");
  app.add_option("--erase-fault-from", options.faults.eraseFaultFrom,
                 "With --refuse-erase or --silent-erase: from the K-th erase request on (1 unless told)")
      ->capture_default_str()
      ->check(CLI::Range(1, 1 << 30));
  app.add_flag("--silent-reset", options.faults.silentReset, "Take the reset request and never answer it");
  app.add_option(
         "--drop-at-entry", options.faults.dropAtEntry,
         "Drop the connection (a reset, no answer) when the K-th entry of a connection arrives, before the head "
         "unit stores it")
      ->check(CLI::Range(1, 255 * 1000));
  app.add_flag("--drop-after-storing", options.faults.dropAfterStoring,
               "With --drop-at-entry: drop only after the head unit has stored that entry");
  app.add_option("--drops", options.faults.drops, "With --drop-at-entry: how many connections drop (1 unless told)")
      ->capture_default_str()
      ->check(CLI::Range(1, 1000));
  app.add_option("--silent-at-entry", options.faults.silentAtEntry,
                 "Acknowledge the K-th entry of every connection and never answer it (nor store it)")
      ->check(CLI::Range(1, 255 * 1000));
  app.add_option("--split", options.faults.split, "Send frames in pieces of N bytes");
  app.add_option("--delay-ms", options.faults.delayMs, "Pause before each frame (and each piece) it sends");
  app.add_flag("--silent", options.faults.silent, "Acknowledge requests, never answer them");
  app.add_flag("--no-ack", options.faults.noAck, "Neither acknowledge nor answer requests");
  app.add_flag("--answer-first", options.faults.answerFirst, "Send the answer before the acknowledgement");
  app.add_flag("--oversize", options.faults.oversize, "Answer with a frame announcing more than 4,096 bytes");
  // Empty means the option was not given; the member check lets only the two texts through that
  // are compared after parsing.
  std::string aliveCheck;
  app.add_option("--alive-check", aliveCheck,
                 "Send the tester an alive check in the exchange: before-ack (before the acknowledgement) or "
                 "before-answer (between it and the answer)")
      ->check(CLI::IsMember({"before-ack", "before-answer"}));
  app.add_option("--alive-check-at", options.faults.aliveCheckAt,
                 "With --alive-check: only in the exchange of the K-th request (0: of every request)")
      ->check(CLI::Range(0, 1 << 30));
  app.add_option("--alive-idle-ms", options.faults.aliveIdleMs,
                 "Send an alive check every N ms while no request is being answered")
      ->check(CLI::Range(0, 1 << 30));
  app.add_option("--alive-answer-ms", options.faults.aliveAnswerMs,
                 "Close the connection when an alive check is not answered within N ms (0: never)")
      ->check(CLI::Range(0, 1 << 30));
  std::string errorFrame;
  app.add_option("--error-frame", errorFrame,
                 "Send the gateway's error frame with this control word in hex (40 to 45, FF) in place of the "
                 "acknowledgement; the request does not reach the head unit");
  app.add_option("--error-at", options.faults.errorAt,
                 "With --error-frame: from the K-th request on (0: every request)")
      ->check(CLI::Range(0, 1 << 30));
  app.add_option("--error-times", options.faults.errorTimes,
                 "With --error-frame: for N requests (0: every one from there on)")
      ->check(CLI::Range(0, 1 << 30));
  app.add_flag("--foreign-answers", options.faults.foreignAnswers,
               "Before each answer, send one from another unit (address 40) and one to another tester (F5)");
  app.add_flag("--never-accept", options.neverAccept, "Never take a TCP connection: a tester's connect gets no answer");
  app.add_flag("-v,--verbose", verbose, "Log every frame received (<-) and sent (->) as hex");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version requests arrive as exceptions too, with exit code 0, and app.exit prints
    // their text. Anything else is bad usage and ends with 2.
    if (e.get_exit_code() == 0) return app.exit(e);
    std::cerr << "tarvelo-carsim: " << e.what() << " (see 'tarvelo-carsim --help')\n";
    return 2;
  }
  // The check on --port has kept it within 0 to 65535, so the cast drops no bits.
  options.tcpPort = static_cast<uint16_t>(port);
  // Stays an int so that -1, no vehicle identification, gets through.
  options.udpPort = udpPort;
  for (const std::string& text : nrc) {
    const std::optional<std::pair<uint8_t, uint8_t>> parsed = ParseNrc(text);
    if (!parsed) {
      std::cerr << "tarvelo-carsim: --nrc takes SID:CODE in hex, for example 31:22\n";
      return 2;
    }
    options.faults.nrc.push_back(*parsed);
  }
  if (!refuseErase.empty()) {
    // Borrows ParseNrc and its checks by putting the service in front: "22" becomes "31:22", and
    // the second half, 0x22, is the code.
    const std::optional<std::pair<uint8_t, uint8_t>> parsed = ParseNrc("31:" + refuseErase);
    // 0 parses but is refused: it is no negative response code.
    if (!parsed || parsed->second == 0) {
      std::cerr << "tarvelo-carsim: --refuse-erase takes a negative response code in hex, for example 22\n";
      return 2;
    }
    options.faults.refuseErase = parsed->second;
  }
  // Without --alive-check neither line matches and the field keeps its default.
  if (aliveCheck == "before-ack") options.faults.aliveCheck = TAliveCheckPlace::BeforeAck;
  if (aliveCheck == "before-answer") options.faults.aliveCheck = TAliveCheckPlace::BeforeAnswer;
  if (!errorFrame.empty()) {
    const std::optional<uint16_t> word = ParseGatewayErrorWord(errorFrame);
    if (!word) {
      std::cerr << "tarvelo-carsim: --error-frame takes one of the gateway's error control words in hex: 40, 41, "
                   "42, 43, 44, 45 or FF\n";
      return 2;
    }
    options.faults.errorFrame = *word;
  }
  // Has to be set before sim is constructed from the options below.
  if (verbose) options.log = [](const std::string& line) { std::cerr << line << std::endl; };

  // The socket library must be up before the first socket call; Winsock fails such calls
  // otherwise.
  StartSocketLibrary();
  TCarSim sim(options);
  try {
    // A failed start ends with 1, apart from the 2 of bad usage.
    sim.Start();
  } catch (const std::exception& e) {
    std::cerr << "tarvelo-carsim: " << e.what() << "\n";
    return 1;
  }
  // Asks sim for the port, since with --port 0 the system picks one and the option still says 0.
  std::cout << "tarvelo-carsim: gateway on " << options.bind << ":" << sim.TcpPort() << " (TCP)";
  if (udpPort != kNoDiscovery) std::cout << ", vehicle identification on UDP " << sim.UdpPort();
  // endl flushes, so a program reading this through a pipe sees the line at once, before the loop
  // begins.
  std::cout << ", VIN " << options.vin << std::endl;
  // Until here a signal ends the program by its default action; from here it ends the loop within
  // about 100 ms and the shutdown below runs.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
#ifdef SIGBREAK
  std::signal(SIGBREAK, OnSignal);  // Ctrl-Break in a Windows console
#endif
  while (!StopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Stop comes first, while the socket library still works.
  sim.Stop();
  StopSocketLibrary();
  return 0;
}
