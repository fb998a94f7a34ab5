#include "enet/ClientSocket.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// The first IPv4 address of a host name, in network byte order.
bool ResolveFirstIPv4(const std::string& name, in_addr* out) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* result = nullptr;
  if (getaddrinfo(name.c_str(), nullptr, &hints, &result) != 0 || result == nullptr) return false;
  *out = reinterpret_cast<const sockaddr_in*>(result->ai_addr)->sin_addr;
  freeaddrinfo(result);
  return true;
}

// Requests are small and go out in one send; without this, the gateway's answer can wait for
// our delayed acknowledgement of its previous segment (tens of milliseconds per exchange).
void DisableNagle(TSocketHandle s) {
  int on = 1;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
}

// The wait for s to turn readable (or writable), as the wait control polls it.
TWaitControl::TPoll SocketTurns(TSocketHandle s, bool forWriting) {
  return [s, forWriting](std::chrono::milliseconds upTo, TSocketHandle wake) {
    return WaitForSocket(s, forWriting, static_cast<int>(upTo.count()), wake) == TSocketWait::Ready;
  };
}

}  // namespace

TClientSocket::~TClientSocket() { Disconnect(); }

void TClientSocket::Connect(const std::string& Address, int32_t Port, const TWaitControl& wait,
                            std::chrono::milliseconds timeout) {
  Disconnect();
  if (wait.StopRequested()) {
    FFailure = TLinkFailure::Stopped;
    return;
  }
  FFailure = TLinkFailure::NotConnected;
  FAddress = Address;
  FSocket = socket(AF_INET, SOCK_STREAM, 0);
  if (FSocket == kNoSocket) return;

  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(Port));
  address.sin_addr.s_addr = inet_addr(FAddress.c_str());
  if (address.sin_addr.s_addr == INADDR_NONE) {
    if (FAddress.empty() || !ResolveFirstIPv4(FAddress, &address.sin_addr)) return;
  }
  DisableNagle(FSocket);
  SetSocketNonBlocking(FSocket);
  if (connect(FSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (!WouldBlock(LastSocketError())) return;  // refused at once, no route, ...
    // The system would go on trying for minutes where nothing answers; a gateway on the car's
    // own network accepts at once or not at all. The connect is done when the socket turns
    // writable, and its error then says how it went.
    switch (wait.WaitUntil(SocketTurns(FSocket, true), timeout)) {
      case TWaitOutcome::Stopped:
        Fail(TLinkFailure::Stopped, -1);
        return;
      case TWaitOutcome::TimedOut:
        Fail(TLinkFailure::TimedOut, -1);
        return;
      case TWaitOutcome::Ready:
        break;
    }
    if (PendingSocketError(FSocket) != 0) return;
  }
  FConnected = true;
  FFailure = TLinkFailure::None;
}

void TClientSocket::Disconnect() {
  FConnected = false;
  FRequestUnanswered = false;
  FReadAheadStart = FReadAheadEnd = 0;
  if (FSocket == kNoSocket) return;
#ifdef _WIN32
  shutdown(FSocket, SD_BOTH);
#else
  shutdown(FSocket, SHUT_RDWR);
#endif
  CloseSocketHandle(FSocket);
  FSocket = kNoSocket;
}

std::optional<TConnectionEnds> TClientSocket::Ends() const {
  if (!FConnected) return std::nullopt;
  sockaddr_in local{}, remote{};
  socklen_t localSize = sizeof local, remoteSize = sizeof remote;
  if (getsockname(FSocket, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
      getpeername(FSocket, reinterpret_cast<sockaddr*>(&remote), &remoteSize) != 0) {
    return std::nullopt;
  }
  return TConnectionEnds{{ntohl(local.sin_addr.s_addr), ntohs(local.sin_port)},
                         {ntohl(remote.sin_addr.s_addr), ntohs(remote.sin_port)}};
}

int32_t TClientSocket::Fail(TLinkFailure failure, int32_t result) {
  FFailure = failure;
  Disconnect();
  return result;
}

int32_t TClientSocket::ReceiveBuffer(void* Buffer, int32_t BufferSize, const TWaitControl& wait,
                                     std::chrono::milliseconds timeout) {
  if (FSocket == kNoSocket || !FConnected) return Fail(TLinkFailure::NotConnected, -1);
  if (BufferSize <= 0) return Fail(TLinkFailure::NotConnected, 0);  // nothing to take: as the old client did
  const auto deadline = TWaitControl::Clock::now() + timeout;
  for (;;) {
    if (wait.StopRequested()) return Fail(TLinkFailure::Stopped, -1);
    if (FReadAheadStart < FReadAheadEnd) return TakeReadAhead(Buffer, BufferSize);
    // What has arrived is taken at once, the wait (a system call more) only when nothing has. Right
    // after a request nothing of its answer can be here yet (the car has to read it first), so
    // that receive would only fail: the wait comes first.
    if (!FRequestUnanswered) {
      const auto n = recv(FSocket, FReadAhead.data(), static_cast<int>(FReadAhead.size()), 0);
      if (n > 0) {
        FReadAheadStart = 0;
        FReadAheadEnd = static_cast<std::size_t>(n);
        return TakeReadAhead(Buffer, BufferSize);
      }
      if (n == 0) return Fail(TLinkFailure::ClosedByPeer, 0);
      if (!WouldBlock(LastSocketError())) return Fail(TLinkFailure::ClosedByPeer, -1);  // reset, or another error
    }
    FRequestUnanswered = false;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TWaitControl::Clock::now());
    const TWaitOutcome outcome =
        wait.WaitUntil(SocketTurns(FSocket, false), std::max(left, std::chrono::milliseconds(0)));
    if (outcome == TWaitOutcome::Stopped) return Fail(TLinkFailure::Stopped, -1);
    if (outcome == TWaitOutcome::TimedOut) return Fail(TLinkFailure::TimedOut, -1);
  }
}

TWaitOutcome TClientSocket::WaitForIncoming(const TWaitControl& wait, std::chrono::milliseconds limit) {
  if (FSocket == kNoSocket || !FConnected) return TEnetTransport::WaitForIncoming(wait, limit);
  if (FReadAheadStart < FReadAheadEnd) return TWaitOutcome::Ready;
  return wait.WaitUntil(SocketTurns(FSocket, false), limit);
}

int32_t TClientSocket::TakeReadAhead(void* Buffer, int32_t BufferSize) {
  const std::size_t n = std::min(FReadAheadEnd - FReadAheadStart, static_cast<std::size_t>(BufferSize));
  std::memcpy(Buffer, FReadAhead.data() + FReadAheadStart, n);
  FReadAheadStart += n;
  FFailure = TLinkFailure::None;
  return static_cast<int32_t>(n);
}

int32_t TClientSocket::SendBuffer(const void* Buffer, int32_t BufferSize, const TWaitControl& wait) {
  if (FSocket == kNoSocket || !FConnected || BufferSize < 0) return Fail(TLinkFailure::NotConnected, -1);
  const auto* bytes = static_cast<const char*>(Buffer);
  int32_t sent = 0;
  while (sent < BufferSize) {
    const auto n = send(FSocket, bytes + sent, BufferSize - sent, kSendFlags);
    if (n > 0) {
      sent += static_cast<int32_t>(n);
      continue;
    }
    if (n < 0 && !WouldBlock(LastSocketError())) return Fail(TLinkFailure::ClosedByPeer, -1);
    // The system has no room for more yet (a car that does not read): wait for room, not for ever
    // against the user's will.
    if (wait.WaitUntil(SocketTurns(FSocket, true)) == TWaitOutcome::Stopped) return Fail(TLinkFailure::Stopped, -1);
  }
  FFailure = TLinkFailure::None;
  FRequestUnanswered = FReadAheadStart == FReadAheadEnd;
  return sent;
}
