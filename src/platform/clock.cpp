#include "platform/clock.h"

#include <cerrno>
#include <ctime>

namespace fl {

std::int64_t SystemClock::NowNs() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void SystemClock::SleepUntilNs(std::int64_t deadlineNs) {
  if (deadlineNs <= 0) return;
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(deadlineNs / 1'000'000'000);
  ts.tv_nsec = static_cast<long>(deadlineNs % 1'000'000'000);
  // An absolute deadline: a signal that wakes the sleep early does not stretch it when resumed.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

SystemClock& SystemClock::Instance() {
  static SystemClock clock;
  return clock;
}

void ManualClock::SleepUntilNs(std::int64_t deadlineNs) {
  std::int64_t now = now_.load();
  while (now < deadlineNs && !now_.compare_exchange_weak(now, deadlineNs)) {
  }
}

}  // namespace fl
