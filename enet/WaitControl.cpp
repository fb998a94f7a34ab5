#include "enet/WaitControl.h"

#include <algorithm>
#include <thread>

#include "enet/WakeUp.h"

TWaitControl::~TWaitControl() { delete wakeUp_.load(); }

// The flag first, then the wake-up: a wait that made its wake-up after this read of it sees the
// flag before it sleeps (both are sequentially consistent).
void TWaitControl::RequestStop() noexcept {
  stop_.store(true);
  if (const TWakeUp* wakeUp = wakeUp_.load()) wakeUp->Signal();
}

void TWaitControl::ClearStop() noexcept {
  stop_.store(false);
  if (const TWakeUp* wakeUp = wakeUp_.load()) wakeUp->Drain();
}

TSocketHandle TWaitControl::WakeHandle() const {
  TWakeUp* wakeUp = wakeUp_.load();
  if (!wakeUp) {
    wakeUp = new TWakeUp;
    wakeUp_.store(wakeUp);
  }
  return wakeUp->Handle();
}

TWaitOutcome TWaitControl::Wait(const TPoll& poll, const Clock::time_point* deadline) const {
  const TSocketHandle wake = WakeHandle();
  // Without a wake-up, slices are the only way for a stop to be seen.
  const bool sliced = wake == kNoSocket;
  for (;;) {
    if (StopRequested()) return TWaitOutcome::Stopped;
    std::chrono::milliseconds upTo = sliced ? kSlice : kNoLimit;
    if (deadline) {
      const auto left = std::max(std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()),
                                 std::chrono::milliseconds(0));
      upTo = sliced ? std::min(left, kSlice) : left;
    }
    const bool ready = poll(upTo, wake);
    // A stop that woke the wait counts before what arrived with it.
    if (StopRequested()) return TWaitOutcome::Stopped;
    if (ready) return TWaitOutcome::Ready;
    if (deadline && Clock::now() >= *deadline) return TWaitOutcome::TimedOut;
  }
}

TWaitOutcome TWaitControl::WaitUntil(const TPoll& poll, std::chrono::milliseconds limit) const {
  const Clock::time_point deadline = Clock::now() + limit;
  return Wait(poll, &deadline);
}

TWaitOutcome TWaitControl::WaitUntil(const TPoll& poll) const { return Wait(poll, nullptr); }

bool TWaitControl::Pause(std::chrono::milliseconds total) const {
  const auto sleep = [](std::chrono::milliseconds upTo, TSocketHandle wake) {
    if (wake != kNoSocket) {
      WaitForWakeUp(wake, static_cast<int>(upTo.count()));
    } else {
      std::this_thread::sleep_for(upTo);
    }
    return false;
  };
  return WaitUntil(sleep, total) != TWaitOutcome::Stopped;
}
