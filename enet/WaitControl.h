#pragma once
// How the vehicle link waits without holding the program hostage.
//
// Every wait of an exchange or a write (a connect, each receive, the pauses the head unit needs,
// the response-pending wait) sleeps in the operating system on its socket and a wake-up beside it,
// with a deadline: a stop requested by the user (the "Stop" button from the window's thread,
// Ctrl-C from a signal handler or the console's thread) ends it at once. No wait runs anything
// else meanwhile: the desktop program writes on a thread of its own, so its windows never wait for
// the car, and nothing they do can hold the car up.

#include <atomic>
#include <chrono>
#include <functional>

#include "enet/SocketPlatform.h"

class TWakeUp;

enum class TWaitOutcome { Ready, TimedOut, Stopped };

class TWaitControl {
 public:
  using Clock = std::chrono::steady_clock;
  // Where no wake-up could be made, the waits look for a stop this often: soon enough for a user,
  // seldom enough that a wait does not keep a core busy.
  static constexpr std::chrono::milliseconds kSlice{20};
  // What a poll is given when it may wait as long as its event takes.
  static constexpr std::chrono::milliseconds kNoLimit{-1};

  // poll(upTo, wake) waits at most upTo (kNoLimit: without a limit) for its event, or until wake
  // (when it is not kNoSocket) turns readable; true when its event came.
  using TPoll = std::function<bool(std::chrono::milliseconds upTo, TSocketHandle wake)>;

  TWaitControl() = default;
  ~TWaitControl();
  TWaitControl(const TWaitControl&) = delete;
  TWaitControl& operator=(const TWaitControl&) = delete;

  // Safe from a signal handler and from another thread.
  void RequestStop() noexcept;
  void ClearStop() noexcept;
  bool StopRequested() const noexcept { return stop_.load(); }

  // Waits until poll reports ready, the limit has passed, or a stop is requested; without a limit
  // it waits as long as poll takes.
  TWaitOutcome WaitUntil(const TPoll& poll, std::chrono::milliseconds limit) const;
  TWaitOutcome WaitUntil(const TPoll& poll) const;

  // Waits the whole time; false when a stop ended it.
  bool Pause(std::chrono::milliseconds total) const;

 private:
  TWaitOutcome Wait(const TPoll& poll, const Clock::time_point* deadline) const;
  // The wake-up's handle, made at the first wait (the socket library is running by then);
  // kNoSocket when none could be made, and the waits fall back to slices.
  TSocketHandle WakeHandle() const;

  std::atomic<bool> stop_{false};
  // Made by the waiting thread, read by RequestStop: a pointer, so that a signal handler reads it
  // without a lock.
  mutable std::atomic<TWakeUp*> wakeUp_{nullptr};
  static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler stores into the stop flag");
  static_assert(std::atomic<TWakeUp*>::is_always_lock_free, "a signal handler reads the wake-up");
};
