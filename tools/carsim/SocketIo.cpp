/*
 * Moves exact byte counts over blocking sockets by looping over calls that may handle only part.
 * ReceiveAll and TStreamReader both draw on ReceiveSome, which folds a closed peer, a failure and
 * a stop request into 0, so their callers get a plain false and may find part of the data already
 * written. The platform differences here sit in the error test and the small wrappers further
 * down.
 */
#include "tools/carsim/SocketIo.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#ifndef _WIN32
#include <fcntl.h>
#endif

namespace {

// Ask right after the failed call: another system call in between may replace the error code.
bool Interrupted() {
#ifdef _WIN32
  return LastSocketError() == WSAEINTR;
#else
  return errno == EINTR;
#endif
}

// One receive of at most size bytes into data, after waiting for s or stop; 0 when the peer
// closed, the socket failed or stop turned readable.
std::size_t ReceiveSome(TSocketHandle s, uint8_t* data, std::size_t size, TSocketHandle stop) {
  for (;;) {
    if (stop != kNoSocket) {
      TSocketPoll wanted[] = {{s, POLLIN, 0}, {stop, POLLIN, 0}};
      if (PollSockets(wanted, 2, -1) < 0) {
        if (Interrupted()) continue;
        return 0;
      }
      // Looked at before s, so a stop wins even when data is waiting too; any event counts, an
      // error or hang-up included.
      if (wanted[1].revents) return 0;
    }
    const auto n = recv(s, reinterpret_cast<char*>(data), static_cast<int>(size), 0);
    if (n < 0 && Interrupted()) continue;
    return n > 0 ? static_cast<std::size_t>(n) : 0;
  }
}

}  // namespace

bool ReceiveAll(TSocketHandle s, uint8_t* data, std::size_t size, TSocketHandle stop) {
  for (std::size_t got = 0; got < size;) {
    const std::size_t n = ReceiveSome(s, data + got, size - got, stop);
    if (n == 0) return false;
    got += n;
  }
  return true;
}

bool TStreamReader::ReceiveAll(uint8_t* data, std::size_t size) {
  for (std::size_t got = 0; got < size;) {
    if (start_ == end_) {
      // Refills only once the buffer is drained, so nothing kept is overwritten. A failure sets
      // end_ to 0 as well, leaving the buffer empty.
      start_ = 0;
      end_ = ReceiveSome(socket_, buffer_.data(), buffer_.size(), stop_);
      if (end_ == 0) return false;
    }
    // With 13 bytes buffered and 8 asked for, n is 8 and start_ moves to 8; the next call takes
    // the other 5 without a receive.
    const std::size_t n = std::min(end_ - start_, size - got);
    std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(start_), n, data + got);
    start_ += n;
    got += n;
  }
  return true;
}

bool SendAll(TSocketHandle s, const uint8_t* data, std::size_t size) {
  std::size_t sent = 0;
  while (sent < size) {
    const auto n = send(s, reinterpret_cast<const char*>(data + sent), static_cast<int>(size - sent), kSendFlags);
    if (n < 0 && Interrupted()) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

#ifdef _WIN32

namespace {

TSocketHandle NotInherited(TSocketHandle s) {
  if (s != kNoSocket) SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
  return s;
}

}  // namespace

TSocketHandle OpenSocket(int type) { return NotInherited(socket(AF_INET, type, 0)); }

TSocketHandle AcceptConnection(TSocketHandle listener) { return NotInherited(accept(listener, nullptr, nullptr)); }

void ShutdownSocket(TSocketHandle s) { shutdown(s, SD_BOTH); }

int PollSockets(TSocketPoll* sockets, std::size_t count, int timeoutMs) {
  return WSAPoll(sockets, static_cast<ULONG>(count), timeoutMs);
}

#else

// The flag is set as the socket is made, leaving no gap in which another thread's fork and exec
// could inherit it.
TSocketHandle OpenSocket(int type) { return socket(AF_INET, type | SOCK_CLOEXEC, 0); }

TSocketHandle AcceptConnection(TSocketHandle listener) { return accept4(listener, nullptr, nullptr, SOCK_CLOEXEC); }

void ShutdownSocket(TSocketHandle s) { shutdown(s, SHUT_RDWR); }

int PollSockets(TSocketPoll* sockets, std::size_t count, int timeoutMs) {
  return poll(sockets, static_cast<nfds_t>(count), timeoutMs);
}

#endif

void ResetOnClose(TSocketHandle s) {
  // Linger switched on with a time of 0 is what turns the close into a reset.
  const linger hard{1, 0};
  setsockopt(s, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&hard), sizeof hard);
}

std::string LastSocketErrorText() { return SocketErrorText(LastSocketError()); }
