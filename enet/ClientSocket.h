#pragma once
// TClientSocket: one IPv4 TCP connection to the car's diagnostic gateway.
//
// The socket is non-blocking underneath: every wait (the connect, a receive, a send the system
// cannot take yet) goes through the caller's TWaitControl, so the program's windows go on and the
// user can stop it at once. Nothing here throws or shows a message; a failure leaves
// Connected false (or makes a receive or send return 0 or less) and LastFailure says why.

#include <array>
#include <cstdint>
#include <string>

#include "enet/EnetTransport.h"
#include "enet/SocketPlatform.h"

class TClientSocket : public TEnetTransport {
 public:
  TClientSocket() = default;
  ~TClientSocket() override;  // disconnects
  TClientSocket(const TClientSocket&) = delete;
  TClientSocket& operator=(const TClientSocket&) = delete;

  // An empty address or a name that does not resolve makes no connection; the socket made for the
  // attempt stays in Socket until the next Disconnect.
  void Connect(const std::string& Address, int32_t Port, const TWaitControl& wait,
               std::chrono::milliseconds timeout) override;

  // Clears Connected, shuts the socket down and closes it. Afterwards the client holds no socket.
  void Disconnect() override;

  int32_t ReceiveBuffer(void* Buffer, int32_t BufferSize, const TWaitControl& wait,
                        std::chrono::milliseconds timeout) override;
  int32_t SendBuffer(const void* Buffer, int32_t BufferSize, const TWaitControl& wait) override;

  bool Connected() const override { return FConnected; }
  TLinkFailure LastFailure() const override { return FFailure; }
  TWaitOutcome WaitForIncoming(const TWaitControl& wait, std::chrono::milliseconds limit) override;
  std::optional<TConnectionEnds> Ends() const override;  // getsockname and getpeername
  TSocketHandle Socket() const { return FSocket; }

 private:
  int32_t Fail(TLinkFailure failure, int32_t result);  // disconnects, remembers why
  int32_t TakeReadAhead(void* Buffer, int32_t BufferSize);

  // What one recv brought beyond what the caller asked for: a frame's header is asked for first,
  // but its payload (and often the answer after the acknowledgement) came with it, and is taken
  // from here without another system call.
  std::array<char, 4096> FReadAhead{};
  std::size_t FReadAheadStart = 0, FReadAheadEnd = 0;
  // A request went out since the last receive and nothing was left over before it: the next
  // receive waits before it reads.
  bool FRequestUnanswered = false;

  std::string FAddress;  // the host the last Connect was given
  bool FConnected = false;
  TSocketHandle FSocket = kNoSocket;
  TLinkFailure FFailure = TLinkFailure::None;
};
