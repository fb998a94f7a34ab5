/*
 * Builds the frames sent to the gateway, reads the header fields of received ones and puts control
 * words into text. Both special builders assemble a payload and leave the header to BuildFrame.
 */
#include "enet/EnetFrame.h"

#include <cstdio>
#include <utility>

namespace {

// A control word without a row here is reported as "unknown"; IsGatewayError does not consult this
// table.
constexpr std::pair<uint16_t, const char*> kControlWordNames[] = {
    {kControlDiagnosticMessage, "diagnostic message"},
    {kControlAcknowledge, "acknowledgement"},
    {kControlTerminal15, "terminal 15"},
    {kControlVehicleIdentification, "vehicle identification"},
    {kControlAliveCheck, "alive check"},
    {kControlStatusDataInquiry, "status data inquiry"},
    {kControlIncorrectTesterAddress, "incorrect tester address"},
    {kControlIncorrectControlWord, "incorrect control word"},
    {kControlIncorrectFormat, "incorrect format"},
    {kControlIncorrectDestinationAddress, "incorrect destination address"},
    {kControlMessageTooLarge, "message too large"},
    {kControlDiagnosticApplicationNotReady, "diagnostic application not ready"},
    {kControlOutOfMemory, "out of memory"},
};

}  // namespace

const char* ControlWordName(uint16_t control) {
  for (const auto& [word, name] : kControlWordNames) {
    if (word == control) return name;
  }
  return "unknown";
}

bool IsGatewayError(uint16_t control) {
  // Relies on the error words from 0x0040 to 0x0045 being contiguous; 0x00FF lies apart and is
  // tested alone.
  return (control >= kControlIncorrectTesterAddress && control <= kControlDiagnosticApplicationNotReady) ||
         control == kControlOutOfMemory;
}

std::string ControlWordText(uint16_t control) {
  // Six characters and the terminating zero need 7 bytes.
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(control));
  return text;
}

TBuffer AliveCheckAnswerFrame(uint8_t tester) {
  const uint8_t payload[] = {0x00, tester};
  return BuildFrame(kControlStatusDataInquiry, payload);
}

TBuffer BuildFrame(uint16_t control, std::span<const uint8_t> payload) {
  // Zero-filled, which leaves bytes 0 and 1 as the format wants them.
  TBuffer frame(kFrameHeaderSize, 0);
  StoreBigEndian16(&frame[2], static_cast<uint16_t>(payload.size()));
  StoreBigEndian16(&frame[4], control);
  frame.insert(frame.end(), payload.begin(), payload.end());
  return frame;
}

// The addresses go into the payload, so the length counts them: a 3-byte message gives length 5
// and a frame of 11 bytes.
TBuffer BuildDiagnosticFrame(uint8_t source, uint8_t target, std::span<const uint8_t> uds) {
  TBuffer payload{source, target};
  payload.insert(payload.end(), uds.begin(), uds.end());
  return BuildFrame(kControlDiagnosticMessage, payload);
}

// The caller must hold a whole header, as neither reader checks its size.
uint16_t FramePayloadLength(const uint8_t* header) { return LoadBigEndian16(header + 2); }

uint16_t FrameControlWord(const uint8_t* header) { return LoadBigEndian16(header + 4); }
