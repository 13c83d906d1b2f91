/*
 * Tests TickScheduler implementations, which post ticks with a generation and a deadline in
 * nanoseconds to registered TickTarget objects. ManualTickScheduler is driven by a ManualClock
 * through Advance, so tests check exact deadlines and the order of ticks. ThreadTickScheduler
 * posts from its own worker thread, so those tests poll a log guarded by a mutex. RecordingTarget
 * appends each tick to a shared vector, tagged with the timer's name. The tests cover deadlines
 * counted from Start, catching up after a stall, one-shot runs, Stop and Remove, bad intervals,
 * waking the worker, and swapping the default scheduler.
 */
#include "common/tickscheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace fl {
namespace {

// Nanoseconds per millisecond: deadlines are in nanoseconds, while Start and Advance take
// milliseconds.
constexpr std::int64_t kMs = 1'000'000;

struct Tick {
  int timer;
  std::uint64_t generation;
  std::int64_t deadlineNs;
  // Defaulted equality lets whole logs be compared with EXPECT_EQ.
  bool operator==(const Tick&) const = default;
};

// Records what reaches it, from any thread.
class RecordingTarget : public TickTarget {
 public:
  // The lock is optional. Manual-scheduler tests run on one thread and pass none; thread tests
  // share a mutex with the test body.
  RecordingTarget(std::vector<Tick>& log, int name, std::mutex* lock = nullptr)
      : log_(log), name_(name), lock_(lock) {}
  void PostTick(std::uint64_t generation, std::int64_t deadlineNs) override {
    if (lock_ != nullptr) {
      std::lock_guard guard(*lock_);
      log_.push_back({name_, generation, deadlineNs});
    } else {
      log_.push_back({name_, generation, deadlineNs});
    }
  }

 private:
  std::vector<Tick>& log_;
  int name_;
  std::mutex* lock_;
};

class ManualScheduleTest : public testing::Test {
 protected:
  // The clock starts at 100 ms, so the deadlines below are absolute times and not offsets from
  // zero.
  ManualClock clock{100 * kMs};
  ManualTickScheduler scheduler{clock};
  std::vector<Tick> log;
  RecordingTarget a{log, 1};
  RecordingTarget b{log, 2};
};

TEST_F(ManualScheduleTest, DeadlinesCountFromTheStartAndStallsHandOverEveryMissedTick) {
  const auto id = scheduler.Add(a);
  ASSERT_TRUE(scheduler.Start(id, 7, 5, true));
  scheduler.Advance(4.999);
  EXPECT_TRUE(log.empty());
  // 4.999 + 0.001 reaches 105 ms exactly, so a deadline that is exactly met still ticks.
  scheduler.Advance(0.001);  // exactly on the first deadline
  // To 125 ms: the deadlines at 110, 115, 120 and 125 each arrive as a separate tick with its own
  // deadline, so five ticks in all (105 to 125).
  scheduler.Advance(20);     // a stall of four periods
  std::vector<Tick> expected;
  for (int k = 1; k <= 5; ++k) expected.push_back({1, 7, 100 * kMs + k * 5 * kMs});
  EXPECT_EQ(log, expected);
}

TEST_F(ManualScheduleTest, TicksOfSeveralTimersGoInDeadlineOrderTiesByAddOrder) {
  const auto ia = scheduler.Add(a);
  const auto ib = scheduler.Add(b);
  scheduler.Start(ib, 1, 2, true);
  scheduler.Start(ia, 1, 3, true);
  scheduler.Advance(6);
  const std::vector<int> order = [&] {
    std::vector<int> o;
    for (const Tick& t : log) o.push_back(t.timer);
    return o;
  }();
  // b at 2, 4, 6; a at 3, 6: at 6 the earlier-added a goes first.
  EXPECT_EQ(order, (std::vector<int>{2, 1, 2, 1, 2}));
}

TEST_F(ManualScheduleTest, OneShotEndsAfterItsTickAndRestartCountsFromTheNewStart) {
  const auto id = scheduler.Add(a);
  // One-shot due at 110 ms; advancing 50 ms still gives a single tick.
  scheduler.Start(id, 1, 10, false);
  scheduler.Advance(50);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_FALSE(scheduler.IsRunning(id));
  scheduler.Stop(id);  // harmless on a finished run
  scheduler.Advance(3);
  // The clock is now 153 ms, so the new deadline is 163 ms, which is 100 + 63.
  scheduler.Start(id, 2, 10, false);
  scheduler.Advance(10);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], (Tick{1, 2, 100 * kMs + 63 * kMs}));
}

TEST_F(ManualScheduleTest, StopRemoveAndBadIntervalsHandOverNothing) {
  const auto ia = scheduler.Add(a);
  const auto ib = scheduler.Add(b);
  scheduler.Start(ia, 1, 1, true);
  scheduler.Start(ib, 1, 1, true);
  scheduler.Stop(ia);
  scheduler.Remove(ib);
  scheduler.Advance(10);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(scheduler.Start(ib, 1, 1, true)) << "a removed timer cannot start";
  for (int interval : {0, -5}) {
    // Zero and negative intervals are refused and leave the timer stopped.
    EXPECT_FALSE(scheduler.Start(ia, 2, interval, true)) << interval;
    EXPECT_FALSE(scheduler.IsRunning(ia));
  }
  scheduler.Advance(10);
  EXPECT_TRUE(log.empty());
}

TEST(ThreadTickScheduler, HandsTicksOverOnItsWorkerAndNothingAfterStop) {
  ThreadTickScheduler scheduler;
  std::mutex lock;
  std::condition_variable arrived;
  std::vector<Tick> log;
  RecordingTarget target(log, 1, &lock);
  const auto id = scheduler.Add(target);
  // Read before Start, so the first deadline must lie after it.
  const std::int64_t start = scheduler.NowNs();
  ASSERT_TRUE(scheduler.Start(id, 3, 2, true));
  {
    std::unique_lock wait(lock);
    // Generous: only the arrival of ticks is tested here, not their timing.
    for (int i = 0; i < 500 && log.size() < 3; ++i) {
      wait.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      wait.lock();
    }
    ASSERT_GE(log.size(), 3u);
    for (std::size_t k = 0; k < log.size(); ++k) {
      EXPECT_EQ(log[k].generation, 3u);
      // Deadlines are exactly 2 ms apart however late the worker wakes, because they count from
      // the start and not from when the tick was posted.
      EXPECT_EQ(log[k].deadlineNs - log[0].deadlineNs, static_cast<std::int64_t>(k) * 2 * kMs);
    }
    EXPECT_GT(log[0].deadlineNs, start);
  }
  scheduler.Stop(id);
  std::size_t atStop;
  {
    std::lock_guard guard(lock);
    atStop = log.size();
  }
  // 30 ms is 15 periods; a tick arriving after Stop would show up here.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  {
    std::lock_guard guard(lock);
    EXPECT_EQ(log.size(), atStop);
  }
  scheduler.Remove(id);
}

TEST(ThreadTickScheduler, AnEarlierNewDeadlineWakesTheWorker) {
  ThreadTickScheduler scheduler;
  std::mutex lock;
  std::vector<Tick> log;
  RecordingTarget slow(log, 1, &lock);
  RecordingTarget quick(log, 2, &lock);
  const auto is = scheduler.Add(slow);
  const auto iq = scheduler.Add(quick);
  scheduler.Start(is, 1, 60'000, false);  // the worker now sleeps towards a minute from now
  // The test passes only if the worker, already waiting toward the one-minute deadline, notices
  // this 1 ms deadline within the polling loop of about a second.
  scheduler.Start(iq, 1, 1, false);
  for (int i = 0; i < 1000; ++i) {
    {
      std::lock_guard guard(lock);
      if (!log.empty()) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::lock_guard guard(lock);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].timer, 2);
}

TEST(DefaultTickScheduler, ASetSchedulerStandsInUntilReset) {
  ManualClock clock;
  ManualTickScheduler manual(clock);
  // The previous default is returned and restored afterwards, so other tests keep it.
  TickScheduler* before = SetDefaultTickScheduler(&manual);
  EXPECT_EQ(&DefaultTickScheduler(), &manual);
  SetDefaultTickScheduler(before);
  // When none had been set, the test expects the default to fall back to
  // ThreadTickScheduler::Instance.
  EXPECT_EQ(&DefaultTickScheduler(), before != nullptr ? before : &ThreadTickScheduler::Instance());
}

}  // namespace
}  // namespace fl
