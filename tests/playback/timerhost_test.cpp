// The engine timers' contract on the virtual host, and a short run on the engine thread.
#include "playback/timerhost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace fl {
namespace timerhost_test {

constexpr std::int64_t kMs = 1'000'000;

class VirtualTimers : public testing::Test {
 protected:
  ManualClock clock{1000 * kMs};
  VirtualTimerHost host{clock};
  std::vector<std::pair<char, std::int64_t>> fired;  // timer name, time since the test began

  std::int64_t Since() const { return host.NowNs() - 1000 * kMs; }
  EngineTimer::Handler Log(char name) {
    return [this, name] { fired.push_back({name, Since()}); };
  }
};

TEST_F(VirtualTimers, IntervalsBelowOneMillisecondBecomeOne) {
  EngineTimer t(host, Log('a'));
  EXPECT_EQ(t.Interval(), 1000);
  EXPECT_FALSE(t.Enabled());
  EXPECT_FALSE(t.Periodic());
  EXPECT_EQ(t.Resolution(), 10000);
  t.SetInterval(0);
  EXPECT_EQ(t.Interval(), 1);
  t.SetInterval(-40);
  EXPECT_EQ(t.IntervalNs(), 1 * kMs);
  t.SetExactInterval(250'000);
  EXPECT_EQ(t.Interval(), 1);
  EXPECT_EQ(t.IntervalNs(), 1 * kMs);
  t.SetExactInterval(37'500'000);
  EXPECT_EQ(t.Interval(), 38) << "shown to the even whole millisecond";
  t.SetExactInterval(62'500'000);
  EXPECT_EQ(t.Interval(), 62);
  t.SetResolution(0);
  EXPECT_EQ(t.Resolution(), 1);
  t.SetResolution(5'000'000);
  EXPECT_EQ(t.Resolution(), 1'000'000);
}

TEST_F(VirtualTimers, WritingTheIntervalRestartsARunningTimerAndLeavesAStoppedOneStopped) {
  EngineTimer t(host, Log('a'));
  t.SetPeriodic(true);
  t.SetInterval(10);
  host.AdvanceMs(50);
  EXPECT_TRUE(fired.empty()) << "stopped stays stopped";
  t.SetEnabled(true);  // at 50
  host.AdvanceMs(25);  // ticks at 60, 70
  t.SetInterval(20);   // at 75: the next one full interval later
  host.AdvanceMs(40);  // 95, 115
  t.SetEnabled(false);
  host.AdvanceMs(100);
  EXPECT_EQ(fired, (std::vector<std::pair<char, std::int64_t>>{{'a', 60 * kMs}, {'a', 70 * kMs}, {'a', 95 * kMs},
                                                                {'a', 115 * kMs}}));
}

TEST_F(VirtualTimers, AFiredOneShotStaysEnabledAndIsReArmedByTheInterval) {
  EngineTimer t(host, Log('a'));
  t.SetInterval(10);
  t.SetEnabled(true);
  host.AdvanceMs(30);
  EXPECT_TRUE(t.Enabled());
  EXPECT_FALSE(host.AnyArmed());
  t.SetInterval(5);  // at 30
  host.AdvanceMs(30);
  EXPECT_EQ(fired, (std::vector<std::pair<char, std::int64_t>>{{'a', 10 * kMs}, {'a', 35 * kMs}}));
}

TEST_F(VirtualTimers, EqualDeadlinesFireInArmOrder) {
  EngineTimer a(host, Log('a')), b(host, Log('b')), c(host, Log('c'));
  for (EngineTimer* t : {&a, &b, &c}) t->SetInterval(10);
  c.SetEnabled(true);
  a.SetEnabled(true);
  b.SetEnabled(true);
  host.AdvanceMs(10);
  EXPECT_EQ(fired, (std::vector<std::pair<char, std::int64_t>>{{'c', 10 * kMs}, {'a', 10 * kMs}, {'b', 10 * kMs}}));
}

TEST_F(VirtualTimers, InsideAHandlerNowIsItsDeadlineSoReArmingEveryTickDoesNotDrift) {
  // The play timer's way: periodic, and every tick sets the exact interval again.
  int ticks = 0;
  std::int64_t last = 0;
  EngineTimer* self = nullptr;
  EngineTimer t(host, [&] {
    ++ticks;
    last = Since();
    // However late the handler runs, the next deadline counts from this one.
    clock.Advance(3 * kMs);
    self->SetExactInterval(31'250'000);
  });
  self = &t;
  t.SetPeriodic(true);
  t.SetExactInterval(31'250'000);
  t.SetEnabled(true);
  host.RunUntilNs(1000 * kMs + 10000LL * 31'250'000);
  EXPECT_EQ(ticks, 10000);
  EXPECT_EQ(last, 10000LL * 31'250'000);
  EXPECT_EQ(host.Rebases(), 0u);
}

TEST_F(VirtualTimers, AStallReBasesTheScheduleInsteadOfBursting) {
  EngineTimer a(host, Log('a'));
  EngineTimer b(host, Log('b'));
  a.SetPeriodic(true);
  a.SetInterval(10);
  b.SetInterval(25);
  a.SetEnabled(true);
  b.SetEnabled(true);
  host.AdvanceMs(10);             // a at 10
  clock.Advance(250 * kMs);       // the machine stalls for a quarter of a second
  // At 260 the tick due at 20 runs once; everything moves on by its lateness, so b, due 5 ms after
  // it, comes at 265, and a goes on every 10 ms from 260.
  host.RunUntilNs(clock.NowNs());
  host.AdvanceMs(30);
  EXPECT_EQ(host.Rebases(), 1u);
  EXPECT_EQ(fired, (std::vector<std::pair<char, std::int64_t>>{
                       {'a', 10 * kMs}, {'a', 260 * kMs}, {'b', 265 * kMs}, {'a', 270 * kMs}, {'a', 280 * kMs},
                       {'a', 290 * kMs}}));
}

TEST_F(VirtualTimers, AHandlerMayDestroyItsOwnTimer) {
  auto t = std::make_unique<EngineTimer>(host, nullptr);
  int calls = 0;
  t = std::make_unique<EngineTimer>(host, [&] {
    ++calls;
    t.reset();
  });
  t->SetPeriodic(true);
  t->SetInterval(5);
  t->SetEnabled(true);
  host.AdvanceMs(50);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(host.AnyArmed());
}

TEST(EngineThreadHost, RunsHandlersOnItsOwnThreadWithTheMutexHeld) {
  EngineThreadHost host;
  std::atomic<int> ticks{0};
  std::atomic<bool> lockedElsewhere{false};
  std::thread::id handlerThread;
  std::unique_ptr<EngineTimer> timer;
  {
    std::lock_guard lock(host.Mutex());
    timer = std::make_unique<EngineTimer>(host, [&] {
      handlerThread = std::this_thread::get_id();
      // The mutex is held: another thread cannot take it now.
      std::thread probe([&] {
        if (host.Mutex().try_lock()) {
          lockedElsewhere = true;
          host.Mutex().unlock();
        }
      });
      probe.join();
      ++ticks;
    });
    timer->SetPeriodic(true);
    timer->SetInterval(2);
    timer->SetEnabled(true);
  }
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ticks < 3 && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  {
    std::lock_guard lock(host.Mutex());
    timer.reset();
  }
  EXPECT_GE(ticks.load(), 3);
  EXPECT_NE(handlerThread, std::this_thread::get_id());
  EXPECT_FALSE(lockedElsewhere.load());
}

}  // namespace timerhost_test
}  // namespace fl
