#pragma once
// A handle that a wait on sockets can watch beside its socket, so that a stop requested from a
// signal handler, a console control handler (another thread on Windows) or a window event ends the
// wait at once instead of at the end of a polling slice.
//
// POSIX: a non-blocking pipe; Winsock, whose select() takes only sockets: a UDP socket bound to
// loopback that sends itself a byte. Either way, Handle() turns readable after Signal() and stays
// so until Drain(). Handle() is kNoSocket when none could be made (no socket library yet, no
// descriptors left): the waits then fall back to short slices.

#include "enet/SocketPlatform.h"

class TWakeUp {
 public:
  TWakeUp();
  ~TWakeUp();
  TWakeUp(const TWakeUp&) = delete;
  TWakeUp& operator=(const TWakeUp&) = delete;

  TSocketHandle Handle() const noexcept { return readEnd_; }
  // Async-signal-safe: one write (or sendto) that never blocks; a full pipe is already signalled.
  void Signal() const noexcept;
  // Takes every pending signal, so that the next wait blocks again.
  void Drain() const noexcept;

 private:
  TSocketHandle readEnd_ = kNoSocket;
#ifdef _WIN32
  sockaddr_in self_{};
#else
  int writeEnd_ = -1;
#endif
};
