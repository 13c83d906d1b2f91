#pragma once
// The program's high-resolution timer: millisecond periods for playback, the step sequencers and
// the players of the tool windows.
//
// The ticks come from a TickScheduler (one worker thread for every timer of the program), which
// only posts an event per due deadline to this object; Timer() is raised when that event arrives,
// so every tick and all the work behind it runs on the thread the timer lives in, the window
// thread, in the order the ticks were posted. Ticks that arrive late queue up, each still raising
// Timer().
//
// Each start and each stop begins a new generation; a tick of another generation is dropped when it
// arrives. So once SetEnabled(false) has returned no Timer() comes any more, and after an Interval
// write only the new run's ticks arrive, even when older ones were still waiting in the queue.
#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/tickscheduler.h"

namespace fl {

// The timer's persisted design values, with the defaults that an absent value stands for.
struct HiPreTimerProperties {
  std::int32_t Interval = 1000;
  bool Periodic = false;
  std::int32_t Resolution = 10000;
  std::string Tag;
  bool Enabled = false;
  bool operator==(const HiPreTimerProperties&) const = default;
};

class ctlHiPreTimer : public QObject {
  Q_OBJECT

 public:
  // The resolutions a timer accepts; Resolution is kept for the host's sake and changes no timing.
  static constexpr std::int32_t PeriodMin = 1;
  static constexpr std::int32_t PeriodMax = 1000000;

  // Ticks come from scheduler, or from DefaultTickScheduler() when none is given (read once,
  // here); it must outlive the timer.
  explicit ctlHiPreTimer(QObject* parent = nullptr, TickScheduler* scheduler = nullptr);
  ~ctlHiPreTimer() override;

  const std::string& Tag() const { return Tag_; }
  void SetTag(std::string tag) { Tag_ = std::move(tag); }

  // Whether the timer counts as running. True starts a new run from this moment (ending any run
  // before it); False stops it. A one-shot timer whose tick has come still reads True.
  bool Enabled() const { return Enabled_; }
  void SetEnabled(bool enabled);

  // Periodic or one-shot; takes effect at the next start.
  bool Periodic() const { return Periodic_; }
  void SetPeriodic(bool periodic) { Periodic_ = periodic; }

  // The period (or one-shot delay) in milliseconds. Writing stores it, raised to 1 when below, and
  // then writes Enabled again with its present value: a running timer (a fired one-shot too) starts
  // a new run from this moment, a stopped one stays stopped.
  std::int32_t Interval() const { return Interval_; }
  void SetInterval(std::int32_t interval);

  // While Timer() runs: Interval becomes interval (raised to 1), and the run goes on counted from
  // the deadline of the tick being delivered instead of from now, so that the work done in a tick
  // never pushes the later ticks back. A tick that came more than lateLimitMs after its deadline
  // starts the run from now instead: a stall is not caught up with a burst of ticks. Outside
  // Timer(), or on a stopped timer, it is SetInterval.
  void SetIntervalFromTick(std::int32_t interval, std::int32_t lateLimitMs);

  // Stored clamped to PeriodMin..PeriodMax.
  std::int32_t Resolution() const { return Resolution_; }
  void SetResolution(std::int32_t resolution);

  // Applies a window's design values as they were stored: Interval, Periodic, Resolution and Tag
  // straight into the fields, without raising or clamping, then Enabled through SetEnabled, so a
  // timer designed enabled starts as its window loads.
  void ReadProperties(const HiPreTimerProperties& properties);
  HiPreTimerProperties WriteProperties() const;

  // While Timer() runs: the deadline of the tick being delivered, in nanoseconds on the scheduler's
  // clock (TickScheduler::NowNs). A handler that wants to know how late it runs compares the two.
  std::int64_t TickDeadlineNs() const { return TickDeadlineNs_; }
  TickScheduler& Scheduler() const { return scheduler_; }

 signals:
  void Timer();

 protected:
  bool event(QEvent* e) override;

 private:
  class Poster;
  bool StartTimerEvent(std::optional<std::int64_t> startNs = std::nullopt);
  void StopTimerEvent();

  std::string Tag_;
  std::int32_t Interval_ = 1000;
  std::int32_t Resolution_ = 10000;
  bool Periodic_ = false;
  bool Enabled_ = false;

  TickScheduler& scheduler_;
  std::unique_ptr<Poster> poster_;
  TickScheduler::TimerId id_ = 0;
  std::uint64_t generation_ = 0;  // of the run whose ticks are welcome
  std::int64_t TickDeadlineNs_ = 0;
  bool inTick_ = false;
};

}  // namespace fl
