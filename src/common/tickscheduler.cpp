#include "common/tickscheduler.h"

#include <sys/prctl.h>

#include <atomic>
#include <chrono>

namespace fl {

namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;

std::atomic<TickScheduler*>& ChosenDefault() {
  static std::atomic<TickScheduler*> chosen{nullptr};
  return chosen;
}

}  // namespace

TickScheduler::TimerId TickScheduler::Add(TickTarget& target) {
  std::lock_guard lock(mutex_);
  const TimerId id = nextId_++;
  runs_[id].target = &target;
  return id;
}

void TickScheduler::Remove(TimerId id) {
  std::lock_guard lock(mutex_);
  if (runs_.erase(id) != 0) ScheduleChangedLocked();
}

bool TickScheduler::Start(TimerId id, std::uint64_t generation, std::int32_t intervalMs, bool periodic,
                          std::optional<std::int64_t> startNs) {
  std::lock_guard lock(mutex_);
  auto it = runs_.find(id);
  if (it == runs_.end()) return false;
  Run& run = it->second;
  run.active = false;
  if (intervalMs < 1) {
    ScheduleChangedLocked();
    return false;
  }
  run.active = true;
  run.periodic = periodic;
  run.generation = generation;
  run.startNs = startNs.value_or(clock_.NowNs());
  run.intervalNs = static_cast<std::int64_t>(intervalMs) * kNsPerMs;
  run.nextK = 1;
  ScheduleChangedLocked();
  return true;
}

void TickScheduler::Stop(TimerId id) {
  std::lock_guard lock(mutex_);
  auto it = runs_.find(id);
  if (it == runs_.end() || !it->second.active) return;
  it->second.active = false;
  ScheduleChangedLocked();
}

bool TickScheduler::IsRunning(TimerId id) const {
  std::lock_guard lock(mutex_);
  auto it = runs_.find(id);
  return it != runs_.end() && it->second.active;
}

std::optional<std::int64_t> TickScheduler::PostDueLocked(std::int64_t nowNs) {
  for (;;) {
    // The run with the earliest deadline; the map's order settles ties.
    Run* earliest = nullptr;
    for (auto& [id, run] : runs_) {
      if (run.active && (earliest == nullptr || run.NextDeadline() < earliest->NextDeadline())) earliest = &run;
    }
    if (earliest == nullptr) return std::nullopt;
    const std::int64_t deadline = earliest->NextDeadline();
    if (deadline > nowNs) return deadline;
    if (earliest->periodic) {
      ++earliest->nextK;
    } else {
      // A one-shot run is over: nothing of it is left for a later start or stop to touch.
      earliest->active = false;
    }
    earliest->target->PostTick(earliest->generation, deadline);
  }
}

// ---- ThreadTickScheduler ----

ThreadTickScheduler::ThreadTickScheduler()
    : TickScheduler(SystemClock::Instance()), worker_([this] { Work(); }) {}

ThreadTickScheduler::~ThreadTickScheduler() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

ThreadTickScheduler& ThreadTickScheduler::Instance() {
  // Never destroyed: a timer that is still alive while static objects are torn down must find its
  // scheduler to remove itself from.
  static ThreadTickScheduler* instance = new ThreadTickScheduler;
  return *instance;
}

void ThreadTickScheduler::SetWakeObserver(std::function<void(std::int64_t)> observer) {
  std::lock_guard lock(mutex_);
  wakeObserver_ = std::move(observer);
}

void ThreadTickScheduler::ScheduleChangedLocked() { wake_.notify_one(); }

void ThreadTickScheduler::Work() {
  // The default slack of 50 µs would let the kernel gather our wake-ups late on purpose.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  std::unique_lock lock(mutex_);
  std::optional<std::int64_t> sleptTowards;
  while (!quit_) {
    const std::int64_t now = NowNs();
    if (sleptTowards && now >= *sleptTowards && wakeObserver_) wakeObserver_(now - *sleptTowards);
    sleptTowards = PostDueLocked(now);
    if (quit_) break;
    if (sleptTowards) {
      // SystemClock reads CLOCK_MONOTONIC, the clock of steady_clock: its nanoseconds are a
      // steady_clock time point as they are, and the wait is an absolute one on that clock.
      const std::chrono::steady_clock::time_point deadline{std::chrono::nanoseconds(*sleptTowards)};
      wake_.wait_until(lock, deadline);
    } else {
      wake_.wait(lock);
    }
  }
}

// ---- ManualTickScheduler ----

void ManualTickScheduler::Advance(double ms) { AdvanceNs(static_cast<std::int64_t>(ms * kNsPerMs)); }

void ManualTickScheduler::AdvanceNs(std::int64_t ns) {
  clock_.Advance(ns);
  PostDue();
}

void ManualTickScheduler::PostDue() {
  std::lock_guard lock(mutex_);
  PostDueLocked(NowNs());
}

// ---- default ----

TickScheduler& DefaultTickScheduler() {
  TickScheduler* chosen = ChosenDefault().load();
  return chosen != nullptr ? *chosen : ThreadTickScheduler::Instance();
}

TickScheduler* SetDefaultTickScheduler(TickScheduler* scheduler) { return ChosenDefault().exchange(scheduler); }

}  // namespace fl
