#include "enet/EnetSession.h"

#include <algorithm>

#include "enet/ClientSocket.h"
#include "enet/HeadUnitProtocol.h"

namespace {

// A flood of frames during a pause is not kept without end: what does not fit waits in the
// connection for the next exchange.
constexpr std::size_t kMaxKeptFrames = 16;

}  // namespace

TEnetSession::TEnetSession(TEnetTimings timings) : TEnetSession(std::make_unique<TClientSocket>(), timings) {}

TEnetSession::TEnetSession(std::unique_ptr<TEnetTransport> transport, TEnetTimings timings)
    : transport_(std::move(transport)), timings_(timings) {}

TEnetSession::~TEnetSession() = default;

void TEnetSession::SetTarget(std::string host, uint32_t port) {
  host_ = std::move(host);
  port_ = port;
}

void TEnetSession::Disconnect() {
  transport_->Disconnect();
  kept_.clear();  // what the gateway said on a connection means nothing on the next one
}

void TEnetSession::EnetInit() {
  if (transport_->Connected()) Disconnect();
  host_.clear();
  port_ = kEnetPort;
}

bool TEnetSession::EnetConnect() {
  if (host_.empty()) return false;
  kept_.clear();
  transport_->Connect(host_, static_cast<int32_t>(port_), wait_, timings_.connectTimeout);
  return transport_->Connected();
}

TNoAnswer TEnetSession::ConnectFailure() const {
  switch (transport_->LastFailure()) {
    case TLinkFailure::TimedOut:
      return TNoAnswer::ConnectTimedOut;
    case TLinkFailure::Stopped:
      return TNoAnswer::Stopped;
    default:
      return TNoAnswer::NotConnected;
  }
}

TNoAnswer TEnetSession::WhyNoAnswer() const {
  switch (transport_->LastFailure()) {
    case TLinkFailure::TimedOut:
      return TNoAnswer::TimedOut;
    case TLinkFailure::ClosedByPeer:
      return TNoAnswer::ClosedByCar;
    case TLinkFailure::Stopped:
      return TNoAnswer::Stopped;
    case TLinkFailure::NotConnected:
    case TLinkFailure::None:
      break;
  }
  return TNoAnswer::NotConnected;
}

void TEnetSession::Notice(TGatewayNotice notice) const {
  if (noticeObserver_) noticeObserver_(notice);
}

bool TEnetSession::Send(std::span<const uint8_t> frame) {
  const auto size = static_cast<int32_t>(frame.size());
  if (transport_->SendBuffer(frame.data(), size, wait_) != size) return false;
  if (frameObserver_) frameObserver_(TFrameDirection::Sent, frame);
  return true;
}

std::optional<TNoAnswer> TEnetSession::ReceiveExactly(std::size_t size, Clock::time_point deadline) {
  std::fill(receiveBuffer_.begin(), receiveBuffer_.end(), 0);
  std::size_t got = 0;
  while (got < size) {
    const auto left =
        std::max(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()), std::chrono::milliseconds(0));
    const int32_t n =
        transport_->ReceiveBuffer(receiveBuffer_.data() + got, static_cast<int32_t>(size - got), wait_, left);
    if (n <= 0) return WhyNoAnswer();
    got += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

TEnetSession::TFrameRead TEnetSession::ReadFrame(Clock::time_point deadline) {
  TFrameRead read;
  if ((read.failed = ReceiveExactly(kFrameHeaderSize, deadline))) return read;
  const std::size_t length = FramePayloadLength(receiveBuffer_.data());
  // The payload is received into the same buffer: the observer gets the header from here.
  std::array<uint8_t, kFrameHeaderSize> header;
  std::copy_n(receiveBuffer_.begin(), kFrameHeaderSize, header.begin());
  read.frame.control = FrameControlWord(header.data());
  if (length > kReceiveBufferSize) {
    // More than the receive buffer holds: the frame cannot be taken, and the bytes that follow
    // would not be a frame boundary either.
    Disconnect();
    read.failed = TNoAnswer::FrameTooLong;
    return read;
  }
  // A frame whose header came has the usual time for the rest, wherever the wait for it stood.
  if (length > 0 && (read.failed = ReceiveExactly(length, Clock::now() + timings_.receiveTimeout))) return read;
  const auto payload = std::span(receiveBuffer_).first(length);
  read.frame.payload.assign(payload.begin(), payload.end());
  if (frameObserver_) {
    TBuffer whole(header.begin(), header.end());
    whole.insert(whole.end(), payload.begin(), payload.end());
    frameObserver_(TFrameDirection::Received, whole);
  }
  return read;
}

void TEnetSession::AnswerAliveCheck() {
  // A tester that keeps silent may be taken for gone and dropped, in the middle of a write.
  Send(AliveCheckAnswerFrame(kTesterAddress));
  Notice({TGatewayNotice::Kind::AliveCheck, kControlAliveCheck, 0, 0, {}});
}

TEnetSession::TFrameRead TEnetSession::NextFrame(Clock::time_point deadline) {
  for (;;) {
    TFrameRead read;
    if (!kept_.empty()) {
      read.frame = std::move(kept_.front());
      kept_.pop_front();
    } else {
      read = ReadFrame(deadline);
      if (read.failed) return read;
    }
    if (read.frame.control != kControlAliveCheck) return read;
    AnswerAliveCheck();
  }
}

TEnetAnswer TEnetSession::EnetReadFrame() {
  const TFrameRead read = ReadFrame(Clock::now() + timings_.receiveTimeout);
  if (read.failed) return {{}, read.failed};
  const TBuffer& payload = read.frame.payload;
  if (payload.size() <= kFrameAddressSize) return {};
  return {TBuffer(payload.begin() + kFrameAddressSize, payload.end()), std::nullopt};
}

bool TEnetSession::Pause(std::chrono::milliseconds time) {
  if (time.count() <= 0 || !transport_->Connected()) return wait_.Pause(time);
  const Clock::time_point end = Clock::now() + time;
  for (;;) {
    const auto left =
        std::max(std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()), std::chrono::milliseconds(0));
    if (kept_.size() >= kMaxKeptFrames || !transport_->Connected()) return wait_.Pause(left);
    switch (transport_->WaitForIncoming(wait_, left)) {
      case TWaitOutcome::Stopped:
        return false;
      case TWaitOutcome::TimedOut:
        return true;
      case TWaitOutcome::Ready:
        break;
    }
    TFrameRead read = ReadFrame(Clock::now() + timings_.receiveTimeout);
    if (read.failed) {
      // The car closed the connection (the next step finds it closed), or the user stopped.
      if (read.failed == TNoAnswer::Stopped) return false;
      continue;
    }
    if (read.frame.control == kControlAliveCheck) {
      AnswerAliveCheck();
    } else {
      kept_.push_back(std::move(read.frame));
    }
  }
}

TEnetAnswer TEnetSession::EnetRequest(std::span<const uint8_t> request, uint8_t target) {
  if (request.size() > kMaxRequestSize) return {{}, TNoAnswer::RequestTooLong};
  if (!transport_->Connected()) {
    if (host_.empty()) return {{}, TNoAnswer::NotConnected};
    if (!EnetConnect()) return {{}, ConnectFailure()};
  }
  if (!Send(BuildDiagnosticFrame(kTesterAddress, target, request))) return {{}, WhyNoAnswer()};
  const Clock::time_point sentAt = Clock::now();

  TEnetAnswer answer;
  const auto giveUp = [&](TNoAnswer why) {
    // The unit's answer may still come: it must not be taken for the answer to the next request.
    Disconnect();
    answer.missing = why;
    return answer;
  };
  // The time-out counts for what is awaited (the acknowledgement, then the answer): alive checks
  // and frames skipped on the way do not stretch it.
  Clock::time_point deadline = sentAt + timings_.receiveTimeout;
  for (;;) {
    TFrameRead read = NextFrame(deadline);
    if (read.failed) {
      answer.missing = read.failed;
      return answer;
    }
    TFrame& frame = read.frame;
    const uint8_t source = frame.payload.size() > 0 ? frame.payload[0] : 0;
    const uint8_t to = frame.payload.size() > 1 ? frame.payload[1] : 0;
    const bool addressed = frame.payload.size() >= kFrameAddressSize;
    const TBuffer message =
        addressed ? TBuffer(frame.payload.begin() + kFrameAddressSize, frame.payload.end()) : TBuffer{};
    if (IsGatewayError(frame.control)) {
      answer.missing = TNoAnswer::GatewayError;
      answer.gatewayError = frame.control;
      return answer;
    }
    switch (frame.control) {
      case kControlAcknowledge:
        // The acknowledgement carries the request's addresses and echoes its first bytes.
        if (answer.acknowledged || !addressed || source != kTesterAddress || to != target) {
          Notice({TGatewayNotice::Kind::ExtraAck, frame.control, source, to, message});
          continue;
        }
        answer.acknowledged = true;
        if (message.size() > request.size() || !std::equal(message.begin(), message.end(), request.begin())) {
          Notice({TGatewayNotice::Kind::AckEchoDiffers, frame.control, source, to, message});
        }
        deadline = Clock::now() + timings_.receiveTimeout;
        continue;
      case kControlDiagnosticMessage:
        if (!addressed || source != target || to != kTesterAddress) {
          Notice({TGatewayNotice::Kind::ForeignAnswer, frame.control, source, to, message});
          continue;
        }
        if (!IsResponsePending(message)) {
          answer.uds = message;
          return answer;
        }
        if (pendingObserver_) {
          pendingObserver_(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sentAt));
        }
        if (Clock::now() - sentAt >= timings_.responsePendingLimit) return giveUp(TNoAnswer::PendingTooLong);
        if (!Pause(timings_.responsePendingWait)) return giveUp(TNoAnswer::Stopped);
        deadline = Clock::now() + timings_.receiveTimeout;
        continue;
      default:
        Notice({TGatewayNotice::Kind::UnknownFrame, frame.control, source, to, message});
        continue;
    }
  }
}
