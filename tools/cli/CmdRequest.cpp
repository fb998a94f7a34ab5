// tarvelo-cli request --host HOST [--target 63] HEX: one diagnostic exchange, by hand.
#include <CLI/CLI.hpp>

#include "enet/EnetFrame.h"
#include "enet/EnetSession.h"
#include "enet/HeadUnitProtocol.h"
#include "enet/HexText.h"
#include "enet/HistoryWriter.h"
#include "enet/NoAnswerReason.h"
#include "tools/cli/CliSupport.h"

namespace {

// The request's and the target's hex texts as bytes, checked before anything is sent: a byte the
// user did not mean must never reach a control unit.
struct TTypedRequest {
  uint8_t target = 0;
  TBuffer request;
};

// Checks the target first, then the request, and ends the program on the first problem, so a
// return means both passed.
TTypedRequest TypedRequestOrExit(const std::string& target, const std::string& request, TCliStreams& io) {
  std::string problem;
  const std::optional<TBuffer> targetBytes = ParseTypedHex(target, problem);
  // Exactly one byte: `63` passes, while `6310` is two bytes and is refused. The parser's own text
  // in problem is not shown for the target; only the request's message uses it.
  if (!targetBytes || targetBytes->size() != 1) {
    io.err << "tarvelo-cli: --target takes the control unit's address as one byte in hex, such as 63 (the head "
              "unit), not \""
           << target << "\"\n";
    ExitWith(kExitUsage);
  }
  const std::optional<TBuffer> requestBytes = ParseTypedHex(request, problem);
  if (!requestBytes) {
    io.err << "tarvelo-cli: the request " << problem << "\n";
    ExitWith(kExitUsage);
  }
  // Counted in bytes, not hex digits: `3101A080` is 4.
  if (requestBytes->size() > kMaxRequestSize) {
    io.err << "tarvelo-cli: the request has " << requestBytes->size() << " bytes; at most " << kMaxRequestSize
           << " fit in one frame\n";
    ExitWith(kExitUsage);
  }
  return {targetBytes->front(), *requestBytes};
}

}  // namespace

void AddRequestCommand(CLI::App& app, TCliStreams& io) {
  auto* cmd = app.add_subcommand("request", "Send one UDS request to a control unit and print its answer");
  cmd->footer(
      "The request is whole bytes of two hex digits each (either case; spaces between bytes are allowed),\n"
      "the target one byte; anything else is refused before a connection is made.\n"
      "Prints the answer as hex text (response-pending answers are waited out).\n"
      "Exit status: 0 answered, 1 no answer (\"ERR: no answer\" and why), 2 bad usage (also hex that is\n"
      "not whole bytes).\n"
      "The gateway's alive checks are answered, and its other frames said on stderr; its error frames\n"
      "end the request at once with their meaning. The connect gives up after --connect-timeout, the\n"
      "answer after 5 s without a frame, a unit that keeps asking for more time after --pending-limit.\n"
      "Example: tarvelo-cli request --host 127.0.0.1 3101A080");
  struct Args {
    std::string host;
    int port = kEnetPort;
    // The default is kept as hex text so that it takes the same path through ParseTypedHex as a
    // typed target.
    std::string target = BytesToHexText(TBuffer{kHeadUnitAddress});
    std::vector<std::string> request;
    TTimeLimitArgs limits;
  };
  auto args = std::make_shared<Args>();
  cmd->add_option("--host", args->host, "Gateway address or host name")->required();
  // The range check means the later cast of port to an unsigned type never meets a negative value.
  cmd->add_option("--port", args->port, "Gateway TCP port")->capture_default_str()->check(CLI::Range(1, 65535));
  cmd->add_option("--target", args->target, "Diagnostic address of the control unit, one byte in hex")
      ->capture_default_str();
  AddTimeLimitOptions(*cmd, args->limits);
  cmd->add_option("HEX", args->request, "The request as hex text; spaces between bytes are allowed")->required();
  cmd->callback([args, &io] {
    // The words of the request as typed, one text: "31 01" typed as two words is "31 01".
    std::string request;
    for (const std::string& part : args->request) request += (request.empty() ? "" : " ") + part;
    // Must stay ahead of the session's request: bad hex ends the program here with no connection
    // made.
    const TTypedRequest typed = TypedRequestOrExit(args->target, request, io);
    TEnetSession session(args->limits.Timings());
    session.SetTarget(args->host, static_cast<uint32_t>(args->port));
    // Declared after session and so destroyed before it; it must not outlive the session whose
    // Wait() it was given.
    TStopOnInterrupt stop(session.Wait());
    const TLogSink note = [&io](const TMessageLine& line) { io.err << EnglishText(line) << "\n"; };
    TNoticeLines notices(note);
    // The observer holds notices by reference, so notices must live through EnetRequest. What it
    // reports goes to stderr, which leaves stdout to the answer alone.
    session.SetNoticeObserver([&notices](const TGatewayNotice& notice) { notices(notice); });
    const TEnetAnswer answer = session.EnetRequest(typed.request, typed.target);
    // An answer without bytes counts as no answer but gets its own text, since NoAnswerReason is
    // asked only when Answered() is false.
    if (!answer.Answered() || answer.uds.empty()) {
      io.err << "ERR: no answer ("
             << (answer.Answered()
                     ? std::string("the answer held no message")
                     : EnglishText(NoAnswerReason(answer, typed.target, session.Timings().responsePendingLimit)))
             << ")\n";
      // A request cut short by Ctrl-C can end here as well, so the cause is looked up to give the
      // interrupt its own exit status.
      ExitWith(stop.Interrupted() ? kExitInterrupted : kExitFailed);
    }
    io.out << BytesToHexText(answer.uds) << "\n";
  });
}
