#pragma once
// The timers of the playback engine: the play timer, the metronome, the effect timers and the
// audition stop. They keep the contract of the program's ctlHiPreTimer (Enabled, Interval,
// Periodic, Resolution, one Timer handler per timer), but their handlers run on the engine's own
// schedule instead of being posted to the window thread:
//
// - A TimerHost owns the engine mutex. Every handler runs with it held, and every engine entry point
//   (play, stop, auditions, raw sends) takes it, so ticks, effect steps and commands never overlap.
//   Timers are made, used and destroyed with that mutex held.
// - Inside a handler "now" is the handler's deadline, not the moment it happens to run. Setting
//   Interval there re-arms from that deadline, so a timer re-armed at every tick keeps tick k + 1 at
//   tick k + interval exactly and does not drift, however late each handler ran.
// - The period can be kept exact to the nanosecond (SetExactInterval: 31.25 ms for a sixty-fourth at
//   120 beats per minute); Interval() shows it rounded to whole milliseconds, as callers expect.
// - Deadlines that fall together run in the order the timers were armed.
// - A handler that comes more than 100 ms after its deadline (the machine stalled) re-bases the
//   whole schedule: every deadline moves on by the lateness, so the stall costs one late tick
//   instead of a burst of catch-up ticks. Re-bases are counted.
//
// Two hosts: VirtualTimerHost runs on a ManualClock and jumps from deadline to deadline when asked
// (tests, offline rendering); EngineThreadHost runs its handlers on a thread of its own that sleeps
// with clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME).
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/clock.h"

namespace fl {

class TimerHost;

class EngineTimer {
 public:
  using Handler = std::function<void()>;

  // The control's defaults: Interval 1000 ms, one-shot, Resolution 10000, disabled.
  EngineTimer(TimerHost& host, Handler onTimer);
  ~EngineTimer();
  EngineTimer(const EngineTimer&) = delete;
  EngineTimer& operator=(const EngineTimer&) = delete;

  // True starts a new run from now (ending any run before it): the first Timer comes one interval
  // later. False stops it. A one-shot timer that has fired still reads True.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // The period in whole milliseconds. Writing raises a value below 1 to 1 and then writes Enabled
  // again with its present value: a running timer, a fired one-shot too, starts a new run from now;
  // a stopped one stays stopped.
  std::int32_t Interval() const { return interval_; }
  void SetInterval(std::int32_t ms);
  // The same with an exact period in nanoseconds (at least 1 ms); Interval() then shows it rounded
  // to whole milliseconds, an exact half to the even neighbour.
  void SetExactInterval(std::int64_t ns);
  // The same without the 1 ms floor, for effect steps that come faster than once a millisecond (a
  // bend steps 250 times per beat): at least 1 µs. Interval() shows it rounded, at least 1.
  void SetStepInterval(std::int64_t ns);
  std::int64_t IntervalNs() const { return intervalNs_; }

  // Periodic or one-shot; takes effect at the next start.
  bool Periodic() const { return periodic_; }
  void SetPeriodic(bool periodic) { periodic_ = periodic; }

  // Kept for the callers' sake, clamped to 1..1000000; it changes no timing.
  std::int32_t Resolution() const { return resolution_; }
  void SetResolution(std::int32_t resolution);
  // A design value, taken unchanged.
  void SetDesignResolution(std::int32_t resolution) { resolution_ = resolution; }

 private:
  friend class TimerHost;
  void Arm();

  TimerHost& host_;
  Handler onTimer_;
  std::int32_t interval_ = 1000;
  std::int64_t intervalNs_ = 1'000'000'000;
  std::int32_t resolution_ = 10000;
  bool periodic_ = false;
  bool enabled_ = false;

  // The schedule: whether a deadline is still to come, which, and the arm order for ties.
  bool armed_ = false;
  std::int64_t deadlineNs_ = 0;
  std::uint64_t armSeq_ = 0;
};

class TimerHost {
 public:
  static constexpr std::int64_t kRebaseAfterNs = 100'000'000;

  virtual ~TimerHost();
  TimerHost(const TimerHost&) = delete;
  TimerHost& operator=(const TimerHost&) = delete;

  // The engine mutex: held by every handler; taken by every entry point of the engine.
  std::mutex& Mutex() { return mutex_; }

  // Inside a handler its deadline, else the clock's time. Mutex held.
  std::int64_t NowNs() const;
  Clock& GetClock() const { return clock_; }
  // How often a stall re-based the schedule. Mutex held.
  std::uint64_t Rebases() const { return rebases_; }
  // Whether any timer has a deadline still to come. Mutex held.
  bool AnyArmed() const { return NextDeadlineLocked().has_value(); }

 protected:
  explicit TimerHost(Clock& clock) : clock_(clock) {}

  // The earliest deadline still to come. Mutex held.
  std::optional<std::int64_t> NextDeadlineLocked() const;
  // Runs the handler of the earliest timer when its deadline is at or before nowNs; false when none
  // is due. Mutex held (and held throughout the handler).
  bool RunOneDueLocked(std::int64_t nowNs);
  // Called with the mutex held whenever a deadline was added, moved or dropped.
  virtual void ScheduleChangedLocked() {}

  std::mutex mutex_;

 private:
  friend class EngineTimer;
  void Register(EngineTimer* timer);
  void Unregister(EngineTimer* timer);
  void ArmLocked(EngineTimer* timer, std::int64_t deadlineNs);

  Clock& clock_;
  std::vector<EngineTimer*> timers_;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t rebases_ = 0;
  bool inHandler_ = false;
  std::int64_t handlerDeadlineNs_ = 0;
};

// A host on a ManualClock: nothing runs until the caller moves time with RunUntilNs or AdvanceMs,
// which run every handler due by then, in deadline order, with the clock standing at each deadline.
// They take the mutex themselves.
class VirtualTimerHost : public TimerHost {
 public:
  explicit VirtualTimerHost(ManualClock& clock) : TimerHost(clock), manual_(clock) {}

  // Runs every handler due at or before endNs and leaves the clock at endNs (or later, when a
  // handler moved it on itself).
  void RunUntilNs(std::int64_t endNs);
  void AdvanceMs(double ms);
  // Runs until no timer is armed, or until limitNs; true when the schedule ran empty.
  bool RunUntilIdle(std::int64_t limitNs);
  std::int64_t ClockNs() const { return manual_.NowNs(); }

 private:
  ManualClock& manual_;
};

// The real host: one thread that sleeps to each deadline on CLOCK_MONOTONIC and runs the handler
// itself, with the engine mutex held and its timer slack set to 1 ns.
class EngineThreadHost : public TimerHost {
 public:
  EngineThreadHost();
  ~EngineThreadHost() override;

 protected:
  void ScheduleChangedLocked() override { wake_.notify_one(); }

 private:
  void Work();

  std::condition_variable wake_;
  bool quit_ = false;
  std::thread worker_;  // last: starts once everything above exists
};

}  // namespace fl
