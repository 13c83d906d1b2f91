#include "playback/timerhost.h"

#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

namespace fl {

namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
// The thread sleeps on the condition variable until this close to a deadline (so that a schedule
// change can wake it), and covers the rest with one absolute clock_nanosleep.
constexpr std::int64_t kFinalApproachNs = 2 * kNsPerMs;

}  // namespace

// ---- EngineTimer ----

EngineTimer::EngineTimer(TimerHost& host, Handler onTimer) : host_(host), onTimer_(std::move(onTimer)) {
  host_.Register(this);
}

EngineTimer::~EngineTimer() { host_.Unregister(this); }

void EngineTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (enabled) {
    Arm();
  } else if (armed_) {
    armed_ = false;
    host_.ScheduleChangedLocked();
  }
}

void EngineTimer::SetInterval(std::int32_t ms) {
  interval_ = std::max<std::int32_t>(ms, 1);
  intervalNs_ = static_cast<std::int64_t>(interval_) * kNsPerMs;
  SetEnabled(enabled_);
}

void EngineTimer::SetExactInterval(std::int64_t ns) {
  intervalNs_ = std::max<std::int64_t>(ns, kNsPerMs);
  const double ms = std::nearbyint(static_cast<double>(intervalNs_) / kNsPerMs);
  interval_ = static_cast<std::int32_t>(std::clamp(ms, 1.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
  SetEnabled(enabled_);
}

void EngineTimer::SetStepInterval(std::int64_t ns) {
  intervalNs_ = std::max<std::int64_t>(ns, 1000);
  const double ms = std::nearbyint(static_cast<double>(intervalNs_) / kNsPerMs);
  interval_ = static_cast<std::int32_t>(std::clamp(ms, 1.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
  SetEnabled(enabled_);
}

void EngineTimer::SetResolution(std::int32_t resolution) { resolution_ = std::clamp(resolution, 1, 1000000); }

void EngineTimer::Arm() { host_.ArmLocked(this, host_.NowNs() + intervalNs_); }

// ---- TimerHost ----

TimerHost::~TimerHost() {
  // Timers belong to their owners, who destroy them before the host; forget any left over.
  for (EngineTimer* t : timers_) t->armed_ = false;
}

void TimerHost::Register(EngineTimer* timer) { timers_.push_back(timer); }

void TimerHost::Unregister(EngineTimer* timer) {
  auto it = std::find(timers_.begin(), timers_.end(), timer);
  if (it != timers_.end()) timers_.erase(it);
  if (timer->armed_) ScheduleChangedLocked();
}

void TimerHost::ArmLocked(EngineTimer* timer, std::int64_t deadlineNs) {
  timer->armed_ = true;
  timer->deadlineNs_ = deadlineNs;
  timer->armSeq_ = nextSeq_++;
  ScheduleChangedLocked();
}

std::int64_t TimerHost::NowNs() const { return inHandler_ ? handlerDeadlineNs_ : clock_.NowNs(); }

namespace {

bool Earlier(std::int64_t aDeadline, std::uint64_t aSeq, std::int64_t bDeadline,
             std::uint64_t bSeq) {
  return aDeadline < bDeadline || (aDeadline == bDeadline && aSeq < bSeq);
}

}  // namespace

std::optional<std::int64_t> TimerHost::NextDeadlineLocked() const {
  std::optional<std::int64_t> next;
  for (const EngineTimer* t : timers_) {
    if (t->armed_ && (!next || t->deadlineNs_ < *next)) next = t->deadlineNs_;
  }
  return next;
}

bool TimerHost::RunOneDueLocked(std::int64_t nowNs) {
  EngineTimer* due = nullptr;
  for (EngineTimer* t : timers_) {
    if (t->armed_ && (due == nullptr || Earlier(t->deadlineNs_, t->armSeq_, due->deadlineNs_, due->armSeq_))) {
      due = t;
    }
  }
  if (due == nullptr || due->deadlineNs_ > nowNs) return false;

  std::int64_t deadline = due->deadlineNs_;
  const std::int64_t lateness = nowNs - deadline;
  if (lateness > kRebaseAfterNs) {
    // A stall: move the whole schedule on, so that what was due runs once now and everything after
    // keeps its spacing to it.
    for (EngineTimer* t : timers_) {
      if (t->armed_) t->deadlineNs_ += lateness;
    }
    deadline = nowNs;
    ++rebases_;
  }

  if (due->periodic_) {
    due->deadlineNs_ = deadline + due->intervalNs_;
    due->armSeq_ = nextSeq_++;
  } else {
    due->armed_ = false;  // fired: still Enabled, re-armed by the next Interval write
  }

  // The handler may destroy its own timer (stopping playback unloads the timer window): call a copy
  // and touch nothing of the timer afterwards.
  EngineTimer::Handler handler = due->onTimer_;
  const bool outerInHandler = inHandler_;
  const std::int64_t outerDeadline = handlerDeadlineNs_;
  inHandler_ = true;
  handlerDeadlineNs_ = deadline;
  if (handler) handler();
  inHandler_ = outerInHandler;
  handlerDeadlineNs_ = outerDeadline;
  return true;
}

// ---- VirtualTimerHost ----

void VirtualTimerHost::RunUntilNs(std::int64_t endNs) {
  std::lock_guard lock(mutex_);
  for (;;) {
    const std::optional<std::int64_t> next = NextDeadlineLocked();
    if (!next || *next > endNs) break;
    manual_.SleepUntilNs(*next);
    RunOneDueLocked(manual_.NowNs());
  }
  manual_.SleepUntilNs(endNs);
}

void VirtualTimerHost::AdvanceMs(double ms) {
  RunUntilNs(manual_.NowNs() + static_cast<std::int64_t>(std::llround(ms * kNsPerMs)));
}

bool VirtualTimerHost::RunUntilIdle(std::int64_t limitNs) {
  std::lock_guard lock(mutex_);
  for (;;) {
    const std::optional<std::int64_t> next = NextDeadlineLocked();
    if (!next) return true;
    if (*next > limitNs) {
      manual_.SleepUntilNs(limitNs);
      return false;
    }
    manual_.SleepUntilNs(*next);
    RunOneDueLocked(manual_.NowNs());
  }
}

// ---- EngineThreadHost ----

EngineThreadHost::EngineThreadHost() : TimerHost(SystemClock::Instance()), worker_([this] { Work(); }) {}

EngineThreadHost::~EngineThreadHost() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void EngineThreadHost::Work() {
  // The default slack of 50 µs would let the kernel gather our wake-ups late on purpose.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  Clock& clock = GetClock();
  std::unique_lock lock(mutex_);
  while (!quit_) {
    const std::optional<std::int64_t> next = NextDeadlineLocked();
    if (!next) {
      wake_.wait(lock);
      continue;
    }
    const std::int64_t now = clock.NowNs();
    if (*next <= now) {
      RunOneDueLocked(now);
      continue;
    }
    if (*next - now > kFinalApproachNs) {
      // SystemClock reads CLOCK_MONOTONIC, steady_clock's clock: its nanoseconds are a time point
      // as they are. A schedule change wakes the wait; then everything is looked at again.
      const std::chrono::steady_clock::time_point until{std::chrono::nanoseconds(*next - kFinalApproachNs / 2)};
      wake_.wait_until(lock, until);
      continue;
    }
    // The last stretch with the mutex free, on one absolute sleep; whatever changed meanwhile is
    // looked at once it ends.
    const std::int64_t target = *next;
    lock.unlock();
    clock.SleepUntilNs(target);
    lock.lock();
  }
}

}  // namespace fl
