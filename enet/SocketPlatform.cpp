/*
 * Gives socket waits and basic socket calls one behaviour on Windows and POSIX, and keeps no state
 * of its own. The waits use select on Windows and poll elsewhere. A timeout, a failed wait and a
 * wake-up all come back as NotYet, so a caller has to check its own deadline and stop flag before
 * it waits again.
 */
#include "enet/SocketPlatform.h"

#include <cerrno>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#endif

TSocketWait WaitForSocket(TSocketHandle s, bool forWriting, int timeoutMs, TSocketHandle wake) {
#ifdef _WIN32
  // select, not WSAPoll: older Windows versions never report a failed connect through WSAPoll.
  // A failed connect shows in the exception set.
  fd_set readable, writable, failed;
  FD_ZERO(&readable);
  FD_ZERO(&writable);
  FD_ZERO(&failed);
  FD_SET(s, forWriting ? &writable : &readable);
  FD_SET(s, &failed);
  // kNoSocket must stay out of the set, or select would fail at once.
  if (wake != kNoSocket) FD_SET(wake, &readable);
  // 1,500 ms becomes 1 second and 500,000 microseconds. A negative timeout passes a null pointer
  // instead, which means no limit.
  timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  if (select(0, &readable, &writable, &failed, timeoutMs < 0 ? nullptr : &limit) <= 0) return TSocketWait::NotYet;
  return FD_ISSET(s, forWriting ? &writable : &readable) || FD_ISSET(s, &failed) ? TSocketWait::Ready
                                                                                 : TSocketWait::NotYet;
#else
  // The second entry counts only when there is a wake handle. poll also reports errors and
  // hang-ups that were not asked for, so any bit in revents makes s ready.
  pollfd p[2] = {{s, static_cast<short>(forWriting ? POLLOUT : POLLIN), 0}, {wake, POLLIN, 0}};
  if (poll(p, wake == kNoSocket ? 1 : 2, timeoutMs) <= 0) return TSocketWait::NotYet;
  return p[0].revents != 0 ? TSocketWait::Ready : TSocketWait::NotYet;
#endif
}

// Does not tell why it returned, and leaves the wake-up readable.
void WaitForWakeUp(TSocketHandle wake, int timeoutMs) {
#ifdef _WIN32
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(wake, &readable);
  timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  select(0, &readable, nullptr, nullptr, timeoutMs < 0 ? nullptr : &limit);
#else
  pollfd p{wake, POLLIN, 0};
  poll(&p, 1, timeoutMs);
#endif
}

// Reading SO_ERROR also clears it, so a second call can return 0 for the same failure.
int PendingSocketError(TSocketHandle s) {
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0) return LastSocketError();
  return error;
}

#ifdef _WIN32

void SetSocketNonBlocking(TSocketHandle s) {
  u_long on = 1;
  ioctlsocket(s, FIONBIO, &on);
}

bool WouldBlock(int error) { return error == WSAEWOULDBLOCK || error == WSAEINPROGRESS || error == WSAEALREADY; }

void StartSocketLibrary() {
  WSADATA data;
  WSAStartup(MAKEWORD(1, 1), &data);
}

void StopSocketLibrary() { WSACleanup(); }

void CloseSocketHandle(TSocketHandle s) { closesocket(s); }

int LastSocketError() { return WSAGetLastError(); }

std::string SocketErrorText(int error) { return std::system_category().message(error); }

#else

// The flags are read first so that the others stay set.
void SetSocketNonBlocking(TSocketHandle s) { fcntl(s, F_SETFL, fcntl(s, F_GETFL) | O_NONBLOCK); }

// EINTR is included because an interrupted call can simply be made again.
bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINPROGRESS || error == EINTR; }

void StartSocketLibrary() {}

void StopSocketLibrary() {}

void CloseSocketHandle(TSocketHandle s) { close(s); }

int LastSocketError() { return errno; }

std::string SocketErrorText(int error) { return std::generic_category().message(error); }

#endif
