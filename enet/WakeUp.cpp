/*
 * Lets a signal wake a wait by making a handle readable: a byte goes into a pipe, or on Windows to
 * the socket's own address. If the constructor fails, the handle stays kNoSocket and the other
 * methods do nothing.
 */
#include "enet/WakeUp.h"

#ifndef _WIN32
#include <fcntl.h>
#endif

#ifdef _WIN32

TWakeUp::TWakeUp() {
  const TSocketHandle s = socket(AF_INET, SOCK_DGRAM, 0);
  if (s == kNoSocket) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int length = sizeof address;
  // Port 0 lets the system choose; getsockname then stores the real address that Signal sends to.
  if (bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&self_), &length) != 0) {
    CloseSocketHandle(s);
    return;
  }
  SetSocketNonBlocking(s);
  SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);  // no program started later holds it
  readEnd_ = s;
}

TWakeUp::~TWakeUp() {
  if (readEnd_ != kNoSocket) CloseSocketHandle(readEnd_);
}

void TWakeUp::Signal() const noexcept {
  if (readEnd_ == kNoSocket) return;
  const char byte = 1;
  sendto(readEnd_, &byte, 1, 0, reinterpret_cast<const sockaddr*>(&self_), sizeof self_);
}

void TWakeUp::Drain() const noexcept {
  if (readEnd_ == kNoSocket) return;
  char bytes[64];
  // The socket is non-blocking, so recv fails once nothing is left and ends the loop.
  while (recv(readEnd_, bytes, sizeof bytes, 0) > 0) {
  }
}

#else

TWakeUp::TWakeUp() {
  int ends[2];
  // Non-blocking at both ends: Signal cannot hang on a full pipe, nor Drain on an empty one.
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
}

TWakeUp::~TWakeUp() {
  if (readEnd_ == kNoSocket) return;
  close(readEnd_);
  close(writeEnd_);
}

void TWakeUp::Signal() const noexcept {
  if (writeEnd_ < 0) return;
  const char byte = 1;
  [[maybe_unused]] const auto written = write(writeEnd_, &byte, 1);
}

void TWakeUp::Drain() const noexcept {
  if (readEnd_ == kNoSocket) return;
  char bytes[64];
  while (read(readEnd_, bytes, sizeof bytes) > 0) {
  }
}

#endif
