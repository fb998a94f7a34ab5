/*
 * Chooses the message that explains why a request got no answer. The kind of failure selects the
 * text, and a gateway error frame is passed on to a second choice by its control word. Only some
 * messages carry an argument: an address or a time limit.
 */
#include "enet/NoAnswerReason.h"

#include "enet/HexText.h"

namespace {

using enum TMessageId;

std::string AddressText(uint8_t address) { return BytesToHexText(TBuffer{address}); }

}  // namespace

TMessage GatewayErrorReason(uint16_t control, uint8_t target) {
  switch (control) {
    case kControlIncorrectTesterAddress:
      // This error concerns the sender, so the message shows the tester's own address; the unknown
      // destination below shows the target instead.
      return {GatewayTesterAddress, {AddressText(kTesterAddress)}};
    case kControlIncorrectControlWord:
      return {GatewayControlWord, {}};
    case kControlIncorrectFormat:
      return {GatewayFormat, {}};
    case kControlIncorrectDestinationAddress:
      return {GatewayNoUnit, {AddressText(target)}};
    case kControlMessageTooLarge:
      return {GatewayTooLarge, {}};
    case kControlDiagnosticApplicationNotReady:
      return {GatewayNotReady, {}};
    // Any control word not listed above also ends here, so callers should pass only those of
    // gateway error frames.
    default:
      return {GatewayOutOfMemory, {}};
  }
}

TMessage NoAnswerReason(const TEnetAnswer& answer, uint8_t target, std::chrono::milliseconds pendingLimit) {
  // An answer with no reason recorded is reported as not connected.
  switch (answer.missing.value_or(TNoAnswer::NotConnected)) {
    case TNoAnswer::NotConnected:
      return {ReasonNotConnected, {}};
    case TNoAnswer::ConnectTimedOut:
      return {ReasonConnectTimedOut, {}};
    case TNoAnswer::TimedOut:
      return {ReasonTimedOut, {}};
    case TNoAnswer::ClosedByCar:
      return {ReasonClosedByCar, {}};
    case TNoAnswer::FrameTooLong:
      return {ReasonFrameTooLong, {}};
    case TNoAnswer::RequestTooLong:
      return {ReasonRequestTooLong, {}};
    case TNoAnswer::Stopped:
      return {ReasonStopped, {}};
    case TNoAnswer::GatewayError:
      return GatewayErrorReason(answer.gatewayError, target);
    case TNoAnswer::PendingTooLong:
      // The cast drops fractions of a second: a limit of 2500 ms is shown as 2.
      return {ReasonPendingTooLong,
              {static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(pendingLimit).count())}};
  }
  // Reached only by a value outside the listed cases; leaving out a default lets the compiler warn
  // about a new enumerator.
  return {ReasonNotConnected, {}};
}
