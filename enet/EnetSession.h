#pragma once
// TEnetSession: the diagnostic connection to the car's gateway and the exchanges over it (BMW's
// HSFZ framing, UDS requests from the tester F4). One session per window or CLI command: it owns
// the transport, the gateway's host and port, the receive buffer, the timings and the wait control
// (its stop), so nothing of the connection is shared between them.
//
// Every frame the gateway sends is taken by its control word, never by its place in the stream:
// the acknowledgement of the request, the unit's answer (from the unit asked, to this tester), the
// gateway's alive checks (answered at once, wherever they come), and the gateway's error frames,
// which end the exchange at once. Anything else is skipped and told to the notice observer.
//
// Everything runs on the caller's thread (the desktop program's write runs on a thread of its own).
// Every wait goes through the wait control: a stop, requested from any thread, ends the wait at
// once and gives the connection up.

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "enet/EnetFrame.h"
#include "enet/EnetTransport.h"
#include "enet/WaitControl.h"

inline constexpr int kReceiveTimeoutMs = 5000;
inline constexpr int kResponsePendingWaitMs = 1000;
// A unit that asks for more time may take it: ISO 14229 lets it send "response pending" every 5 s
// for as long as it works. Storing or erasing a head unit's history takes seconds; a minute is many
// times that, and a unit still asking after it has hung.
inline constexpr int kResponsePendingLimitMs = 60000;
inline constexpr int kErasePauseMs = 200;
inline constexpr int kEntryPauseMs = 100;
// A gateway wakes its diagnostic application a few seconds after the ignition is switched on.
inline constexpr int kNotReadyPauseMs = 2000;

// What the car needs, and what the session waits. Only tests and the fuzzers shorten them.
struct TEnetTimings {
  std::chrono::milliseconds receiveTimeout{kReceiveTimeoutMs};  // for the acknowledgement, then for the answer
  std::chrono::milliseconds responsePendingWait{kResponsePendingWaitMs};    // after each response-pending answer
  std::chrono::milliseconds responsePendingLimit{kResponsePendingLimitMs};  // from the request to its last one
  std::chrono::milliseconds connectTimeout{kConnectTimeoutMs};
  std::chrono::milliseconds erasePause{kErasePauseMs};        // after the erase request of a write
  std::chrono::milliseconds entryPause{kEntryPauseMs};        // after each entry of a write
  std::chrono::milliseconds notReadyPause{kNotReadyPauseMs};  // before a request goes again to a gateway not ready
};

// Sees every whole frame of the connection: each frame as it was sent (requests, answers to alive
// checks), each frame received (acknowledgements, alive checks, answers...) once it is in whole.
using TFrameObserver = std::function<void(TFrameDirection direction, std::span<const uint8_t> frame)>;

// Told each time the unit answers "response pending" (it asks for more time): how long ago the
// request was sent.
using TPendingObserver = std::function<void(std::chrono::milliseconds waited)>;

// What the gateway said besides the acknowledgement and the answer of a request.
struct TGatewayNotice {
  enum class Kind {
    AliveCheck,      // the gateway asked whether the tester is there; it was answered
    UnknownFrame,    // a control word that is none of the above (control)
    ForeignAnswer,   // a diagnostic message from another unit, or to another tester (source, target, bytes)
    ExtraAck,        // an acknowledgement after the request's own one, or of other addresses (source, target)
    AckEchoDiffers,  // the acknowledgement echoed bytes other than the request's first ones (bytes)
  };
  Kind kind = Kind::UnknownFrame;
  uint16_t control = 0;
  uint8_t source = 0;
  uint8_t target = 0;
  TBuffer bytes;
};
using TNoticeObserver = std::function<void(const TGatewayNotice& notice)>;

// Why a request got no answer.
enum class TNoAnswer {
  NotConnected,     // the connection could not be made (or was gone and could not be made again)
  ConnectTimedOut,  // the gateway did not accept the connection within the connect time-out
  TimedOut,         // nothing came within the receive time-out
  ClosedByCar,      // the car closed or reset the connection
  FrameTooLong,     // the answer announced more than the receive buffer holds; the connection was closed
  RequestTooLong,   // the request does not fit a frame; nothing was sent
  Stopped,          // the user stopped the exchange; the connection was given up
  GatewayError,     // the gateway sent one of its error frames (TEnetAnswer::gatewayError)
  PendingTooLong,   // the unit asked for more time past the limit; the connection was given up
};

// The UDS message of an answer, or why there is none.
struct TEnetAnswer {
  TBuffer uds;
  std::optional<TNoAnswer> missing;
  uint16_t gatewayError = 0;  // GatewayError: the control word of the error frame
  bool acknowledged = false;  // the gateway acknowledged the request: it passed it on to the unit
  bool Answered() const { return !missing.has_value(); }
};

class TEnetSession {
 public:
  // A session over a TCP connection (TClientSocket), or over the transport given.
  explicit TEnetSession(TEnetTimings timings = {});
  TEnetSession(std::unique_ptr<TEnetTransport> transport, TEnetTimings timings = {});
  ~TEnetSession();
  TEnetSession(const TEnetSession&) = delete;
  TEnetSession& operator=(const TEnetSession&) = delete;

  // The gateway: 8-bit text, a dotted IPv4 address or a host name, as the user gave it; and its
  // TCP port, of which only the low 16 bits reach the socket.
  void SetTarget(std::string host, uint32_t port);
  const std::string& Host() const { return host_; }
  uint32_t Port() const { return port_; }

  // Resets the session: an open connection is closed, the host emptied, the port 6801.
  void EnetInit();

  // Connects to the host and port, waiting at most the connect time-out. An empty host returns
  // false at once, without touching the connection (an open one stays open).
  bool EnetConnect();
  // Why the last connect failed: NotConnected, ConnectTimedOut or Stopped.
  TNoAnswer ConnectFailure() const;

  // Sends one UDS request to target and returns the first answer from it that is not
  // response-pending (those are waited out, each with the response-pending wait, up to the limit).
  // Connects first when the connection is not open; the connection stays open afterwards (but
  // after a stop, a time-out or the limit). Never throws.
  TEnetAnswer EnetRequest(std::span<const uint8_t> request, uint8_t target);

  // Reads one frame, of any kind, and returns its UDS message (without the header and the two
  // address bytes). A frame announcing more than 4,096 payload bytes fails the read and closes the
  // connection.
  TEnetAnswer EnetReadFrame();

  // Waits the whole time, answering the gateway's alive checks as they
  // come (other frames are kept for the next exchange); false when a stop ended it.
  bool Pause(std::chrono::milliseconds time);

  bool Connected() const { return transport_->Connected(); }
  // This computer's and the gateway's address and port while connected over TCP, else nullopt.
  std::optional<TConnectionEnds> ConnectionEnds() const { return transport_->Ends(); }

  // Called once per whole frame sent or received, on the caller's thread, from then on; an empty
  // observer ends it. A frame that does not arrive whole (time-out, too long) is not seen.
  void SetFrameObserver(TFrameObserver observer) { frameObserver_ = std::move(observer); }
  // Called on the caller's thread for each response-pending answer from then on; empty: no longer.
  void SetPendingObserver(TPendingObserver observer) { pendingObserver_ = std::move(observer); }
  // Called on the caller's thread for what the gateway says besides acknowledgements and answers.
  void SetNoticeObserver(TNoticeObserver observer) { noticeObserver_ = std::move(observer); }
  void Disconnect();

  TWaitControl& Wait() { return wait_; }
  const TEnetTimings& Timings() const { return timings_; }

 private:
  using Clock = std::chrono::steady_clock;
  // One whole frame as it came: its control word and its payload (addresses included).
  struct TFrame {
    uint16_t control = 0;
    TBuffer payload;
  };
  struct TFrameRead {
    std::optional<TNoAnswer> failed;
    TFrame frame;
  };

  // The next frame: one kept from a pause, else one from the connection, its header waited for
  // until deadline. Alive checks are answered here and never returned.
  TFrameRead NextFrame(Clock::time_point deadline);
  // One frame from the connection, whatever its kind.
  TFrameRead ReadFrame(Clock::time_point deadline);
  // Receives exactly size bytes into the receive buffer, in as many receives as TCP needs.
  std::optional<TNoAnswer> ReceiveExactly(std::size_t size, Clock::time_point deadline);
  void AnswerAliveCheck();
  bool Send(std::span<const uint8_t> frame);
  void Notice(TGatewayNotice notice) const;
  TNoAnswer WhyNoAnswer() const;

  std::unique_ptr<TEnetTransport> transport_;
  TEnetTimings timings_;
  TWaitControl wait_;
  std::string host_;
  uint32_t port_ = kEnetPort;
  std::array<uint8_t, kReceiveBufferSize> receiveBuffer_{};
  // Frames that came during a pause and were not alive checks, for the exchange that follows.
  std::deque<TFrame> kept_;
  TFrameObserver frameObserver_;
  TPendingObserver pendingObserver_;
  TNoticeObserver noticeObserver_;
};
