#pragma once
// The clockwork behind the program's high-resolution timers (ctlHiPreTimer): runs of ticks on
// absolute deadlines, handed over to their targets one by one.
//
// A run starts at the moment Start is called; its k-th deadline is start + k × interval (k = 1, 2,
// ...; only k = 1 for a one-shot run). Deadlines come from the start, never from the previous tick,
// so a late tick does not push the later ones back, and a run does not drift.
//
// Every due deadline is handed to the target with PostTick, in deadline order (deadlines of
// different timers that fall together go in the order the timers were added). Deadlines missed in a
// stall are all handed over, one call each: ticks queue, they never merge.
//
// PostTick runs with the schedule locked: on the worker thread of ThreadTickScheduler, or on the
// caller of ManualTickScheduler::Advance. It must only hand the tick on (post an event) and must not
// call back into the scheduler. Because Remove takes the same lock, no PostTick reaches a target
// once Remove has returned.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/clock.h"

namespace fl {

class TickTarget {
 public:
  virtual ~TickTarget() = default;
  // One due tick of the run that was started with generation; deadlineNs is its deadline on the
  // scheduler's clock.
  virtual void PostTick(std::uint64_t generation, std::int64_t deadlineNs) = 0;
};

class TickScheduler {
 public:
  using TimerId = std::uint64_t;

  virtual ~TickScheduler() = default;
  TickScheduler(const TickScheduler&) = delete;
  TickScheduler& operator=(const TickScheduler&) = delete;

  // Registers a target, which must stay alive until Remove.
  TimerId Add(TickTarget& target);
  // Forgets a timer and its run. No PostTick for it happens after this returns.
  void Remove(TimerId id);

  // Replaces the timer's run by a new one starting now, or at startNs on the scheduler's clock when
  // given (a start in the past hands its missed deadlines over at once). An interval below 1 ms
  // starts nothing and returns false (the system timer, too, refuses a zero delay); so does an
  // unknown id.
  bool Start(TimerId id, std::uint64_t generation, std::int32_t intervalMs, bool periodic,
             std::optional<std::int64_t> startNs = std::nullopt);
  // Ends the timer's run, if any. Ticks already handed over stay where they went.
  void Stop(TimerId id);
  // Whether the timer has deadlines still to come (a one-shot run is over once its tick is out).
  bool IsRunning(TimerId id) const;

  std::int64_t NowNs() const { return clock_.NowNs(); }

 protected:
  explicit TickScheduler(Clock& clock) : clock_(clock) {}

  // Hands over every tick due at or before nowNs, in deadline order. Returns the earliest deadline
  // still to come, if any. The caller holds mutex_.
  std::optional<std::int64_t> PostDueLocked(std::int64_t nowNs);
  // Called with mutex_ held whenever the schedule changed (a start, stop or removal), so that a
  // worker sleeping towards a later deadline can look again.
  virtual void ScheduleChangedLocked() {}

  mutable std::mutex mutex_;

 private:
  struct Run {
    TickTarget* target = nullptr;
    bool active = false;
    bool periodic = false;
    std::uint64_t generation = 0;
    std::int64_t startNs = 0;
    std::int64_t intervalNs = 0;
    std::int64_t nextK = 1;  // the number of the next deadline to hand over

    std::int64_t NextDeadline() const { return startNs + nextK * intervalNs; }
  };

  Clock& clock_;
  std::map<TimerId, Run> runs_;  // ordered by id: the tie order of equal deadlines
  TimerId nextId_ = 1;
};

// The real scheduler: one worker thread for every timer of the program, sleeping on
// CLOCK_MONOTONIC with absolute waits (a condition variable's steady-clock wait, so that an earlier
// new deadline or a stop wakes it at once) and with its timer slack set to 1 ns.
class ThreadTickScheduler : public TickScheduler {
 public:
  ThreadTickScheduler();
  ~ThreadTickScheduler() override;

  // The program's scheduler, made at first use and kept until the process ends (timers that outlive
  // main() can still remove themselves from it).
  static ThreadTickScheduler& Instance();

  // Called on the worker thread, schedule locked, each time it wakes for a deadline: how late the
  // wake came (now minus the deadline it slept towards). For measurements; empty to stop.
  void SetWakeObserver(std::function<void(std::int64_t latenessNs)> observer);

 protected:
  void ScheduleChangedLocked() override;

 private:
  void Work();

  std::condition_variable wake_;
  bool quit_ = false;
  std::function<void(std::int64_t)> wakeObserver_;
  std::thread worker_;  // last: starts once everything above exists
};

// A scheduler for tests on a ManualClock: time moves only by Advance, which hands over every tick
// due by then through the same path as the real scheduler, on the calling thread.
class ManualTickScheduler : public TickScheduler {
 public:
  explicit ManualTickScheduler(ManualClock& clock) : TickScheduler(clock), clock_(clock) {}

  // Moves the clock on by ms (then by ns) and hands over every tick due by the new time.
  void Advance(double ms);
  void AdvanceNs(std::int64_t ns);
  // Hands over every tick due by the clock's present time (after the test moved the clock itself).
  void PostDue();

 private:
  ManualClock& clock_;
};

// The scheduler that timers use when they are not given one: ThreadTickScheduler::Instance(), or the
// one set here. Tests set a ManualTickScheduler so that timers deep inside a widget run on it;
// SetDefaultTickScheduler(nullptr) goes back to the real one. Returns the one set before.
TickScheduler& DefaultTickScheduler();
TickScheduler* SetDefaultTickScheduler(TickScheduler* scheduler);

}  // namespace fl
