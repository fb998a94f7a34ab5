#pragma once
// HSFZ frames for diagnostics over ENET, both sides of the wire.
//
//   offset  size      field
//   0       4         payload length, big-endian (senders keep bytes 0 and 1 zero;
//                     receivers read only bytes 2 and 3, a 16-bit length)
//   4       2         control word (below): what the frame is
//   6       1         source address (the tester is F4)
//   7       1         target address (the head unit is 63)
//   8       length-2  UDS message
//
// The payload length counts the two address bytes.

#include <cstdint>
#include <span>
#include <string>

#include "history/ServiceRecord.h"

inline constexpr uint16_t kEnetPort = 6801;
inline constexpr uint16_t kDiscoveryPort = 6811;
inline constexpr uint8_t kTesterAddress = 0xF4;

inline constexpr std::size_t kFrameHeaderSize = 6;
inline constexpr std::size_t kFrameAddressSize = 2;
inline constexpr std::size_t kMaxFramePayload = 0xFFFF;
// The longest request: its payload, with the two address bytes, must fit the 16-bit length.
inline constexpr std::size_t kMaxRequestSize = kMaxFramePayload - kFrameAddressSize;
// The receive buffer: a received frame's payload must fit, so the longest answer is 4,094 bytes.
inline constexpr std::size_t kReceiveBufferSize = 4096;

// The control words a gateway speaks. A diagnostic message (a request, or a unit's answer) is
// acknowledged by the gateway as soon as it took it, before the unit answers. An alive check asks
// whether the tester is still there; a tester that does not answer it may be dropped. The error
// words take the place of an acknowledgement: the gateway did not pass the request on.
inline constexpr uint16_t kControlDiagnosticMessage = 0x0001;
inline constexpr uint16_t kControlAcknowledge = 0x0002;
inline constexpr uint16_t kControlTerminal15 = 0x0010;
inline constexpr uint16_t kControlVehicleIdentification = 0x0011;
inline constexpr uint16_t kControlAliveCheck = 0x0012;
// Testers answer an alive check with this word and their address (00 F4) as the payload.
inline constexpr uint16_t kControlStatusDataInquiry = 0x0013;
inline constexpr uint16_t kControlIncorrectTesterAddress = 0x0040;
inline constexpr uint16_t kControlIncorrectControlWord = 0x0041;
inline constexpr uint16_t kControlIncorrectFormat = 0x0042;
inline constexpr uint16_t kControlIncorrectDestinationAddress = 0x0043;
inline constexpr uint16_t kControlMessageTooLarge = 0x0044;
inline constexpr uint16_t kControlDiagnosticApplicationNotReady = 0x0045;
inline constexpr uint16_t kControlOutOfMemory = 0x00FF;

// "alive check", "incorrect destination address"...; "unknown" for a word no gateway speaks.
const char* ControlWordName(uint16_t control);
// 0x0040 to 0x0045 and 0x00FF: the gateway refuses the request it was given.
bool IsGatewayError(uint16_t control);
// "0x0043"
std::string ControlWordText(uint16_t control);

// Which way a frame went on the diagnostic connection: sent to the gateway, or received from it.
enum class TFrameDirection { Sent, Received };

// A frame: header with the payload's length and the control word, then the payload.
// The payload must not be longer than kMaxFramePayload.
TBuffer BuildFrame(uint16_t control, std::span<const uint8_t> payload);

// A diagnostic message frame from source to target carrying uds.
TBuffer BuildDiagnosticFrame(uint8_t source, uint8_t target, std::span<const uint8_t> uds);

// The tester's answer to an alive check: 00 00 00 02 00 13 00 <tester>.
TBuffer AliveCheckAnswerFrame(uint8_t tester);

// The 16-bit payload length of a received header (bytes 2 and 3).
uint16_t FramePayloadLength(const uint8_t* header);
uint16_t FrameControlWord(const uint8_t* header);
