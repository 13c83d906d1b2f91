#pragma once
// Monotonic time. A core procedure that needs time takes a Clock&: the program passes the system
// clock, tests a ManualClock that moves only when they move it.
#include <atomic>
#include <cstdint>

namespace fl {

class Clock {
 public:
  virtual ~Clock() = default;
  // Nanoseconds since an arbitrary fixed moment; never goes backwards (on the system clock).
  virtual std::int64_t NowNs() const = 0;
  // Returns when NowNs() has reached deadlineNs (at once when it already has).
  virtual void SleepUntilNs(std::int64_t deadlineNs) = 0;
};

// CLOCK_MONOTONIC: unaffected by changes of the wall-clock time.
class SystemClock : public Clock {
 public:
  std::int64_t NowNs() const override;
  void SleepUntilNs(std::int64_t deadlineNs) override;
  // The one system clock of the program.
  static SystemClock& Instance();
};

// A clock for tests: it stands still until Set or Advance moves it, and a sleep simply moves it to
// the deadline. Safe to read and move from several threads.
class ManualClock : public Clock {
 public:
  explicit ManualClock(std::int64_t startNs = 0) : now_(startNs) {}
  std::int64_t NowNs() const override { return now_.load(); }
  void SleepUntilNs(std::int64_t deadlineNs) override;
  void Set(std::int64_t ns) { now_.store(ns); }
  void Advance(std::int64_t ns) { now_.fetch_add(ns); }
  void AdvanceMs(double ms) { Advance(static_cast<std::int64_t>(ms * 1e6)); }

 private:
  std::atomic<std::int64_t> now_;
};

}  // namespace fl
