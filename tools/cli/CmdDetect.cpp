// tarvelo-cli detect [--timeout SECONDS] [--all]: find the car's gateway on the local networks,
// and every other car that answers with it.
#include <CLI/CLI.hpp>

#include <chrono>

#include "enet/Discovery.h"
#include "history/TarveloError.h"
#include "tools/cli/CliSupport.h"

void AddDetectCommand(CLI::App& app, TCliStreams& io) {
  auto* cmd = app.add_subcommand("detect", "Find the car's diagnostic gateway by a broadcast on every local network");
  cmd->footer(
      "Sends the vehicle identification request to UDP port 6811 on the directed broadcast address of\n"
      "every local IPv4 interface, again every 1.5 seconds until a gateway answers (a car switched on\n"
      "late is found all the same), and waits for the answer; after 5 seconds without one it says on\n"
      "stderr what to check. After the first answer it listens one second more, prints every car that\n"
      "answered, and says when there were several: a write goes to the address you give.\n"
      "Exit status: 0 at least one gateway answered, 1 none answered (\"ERR: No vehicle answered\"), 2 bad\n"
      "usage or the UDP port failed.");
  struct Args {
    double timeout = 3;
    bool all = false;
  };
  // Shared with the callback, which runs after this function has returned.
  auto args = std::make_shared<Args>();
  cmd->add_option("--timeout", args->timeout, "Seconds to wait for answers")
      ->capture_default_str()
      ->check(CLI::Range(0.0, 3600.0));
  cmd->add_flag("--all", args->all, "Wait the whole time and list every gateway that answered (VIN and address)");
  cmd->callback([args, &io] {
    using Clock = std::chrono::steady_clock;
    TDiscoverySession discovery(EnumInterfaces, TDiscoverySession::Mode::AllGateways);
    io.out << "Auto detecting...\n\n" << std::flush;
    if (const std::optional<TMessageLine> failed = discovery.Start()) {
      io.err << ErrorReportText(EnglishText(*failed)) << "\n";
      ExitWith(kExitUsage);
    }
    const auto start = Clock::now();
    // With --timeout 0 the deadline equals start, so the loop ends in its first pass and the
    // command reports no vehicle.
    auto deadline = start + std::chrono::milliseconds(static_cast<long long>(args->timeout * 1000));
    auto nextSend = start + kDiscoveryRepeat;
    std::vector<TGatewayAnswer> found;
    bool hinted = false;
    for (;;) {
      const auto now = Clock::now();
      if (now >= deadline) break;
      if (now >= nextSend) {
        // Asked again while nobody answered (with --all: while the time lasts).
        if (found.empty() || args->all) {
          if (const std::optional<TMessageLine> failed = discovery.SendAgain()) {
            io.err << ErrorReportText(EnglishText(*failed)) << "\n";
            ExitWith(kExitUsage);
          }
        }
        // Moves on even when nothing was sent; left in the past, it would give the loop no time to
        // wait.
        nextSend += kDiscoveryRepeat;
        // Tested only when a repeat is due, so the hint comes with the first repeat at or after
        // kDiscoveryHintAfter; hinted keeps it to one.
        if (found.empty() && !hinted && now - start >= kDiscoveryHintAfter) {
          hinted = true;
          io.err << EnglishText(NoGatewayYetLine()) << "\n" << std::flush;
        }
      }
      const auto until = std::min(deadline, nextSend);
      // Rounded up: cut down to whole milliseconds, the last fraction would become waits of 0 ms
      // and a busy loop. After a wait without a datagram the clock is looked at again.
      if (!discovery.WaitForDatagram(std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()))) continue;
      // Takes everything that has arrived before waiting again, as one wake-up may stand for
      // several answers.
      while (const std::optional<TDatagram> datagram = discovery.ReadDatagram()) {
        const std::optional<TGatewayAnswer> gateway = discovery.Accept(*datagram);
        // A datagram that Accept turns down neither counts as an answer nor shortens the wait.
        if (!gateway) continue;
        // The other cars on the network answer within moments of the first.
        if (found.empty() && !args->all) deadline = std::min(deadline, Clock::now() + kDiscoveryLinger);
        // Added after the test above, which takes an empty list to mean the first answer. min only
        // brings the deadline forward: with 3 seconds to wait and a linger of 1, an answer at 0.4
        // ends the search at 1.4, one at 2.5 still at 3.
        found.push_back(*gateway);
        if (args->all) {
          io.out << gateway->vin << "  " << gateway->address << "\n" << std::flush;
        } else {
          for (const TMessageLine& line : FoundLines(*gateway)) io.out << EnglishText(line) << "\n";
          io.out << std::flush;
        }
      }
    }
    if (found.empty()) {
      io.err << "ERR: No vehicle answered\n";
      ExitWith(kExitFailed);
    }
    // With --all each car has been listed as it answered, so this line is left out; an empty line
    // means there is nothing to add.
    if (const TMessageLine several = SeveralFoundLine(found); !several.empty() && !args->all) {
      io.out << EnglishText(several) << "\n";
    }
  });
}
