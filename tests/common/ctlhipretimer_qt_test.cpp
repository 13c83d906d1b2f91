#include "common/widgets/ctlhipretimer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <vector>

namespace fl {
namespace {

constexpr std::int64_t kMs = 1'000'000;

// A timer on the manual scheduler, with the times (ms since the clock's start) at which Timer()
// ran and the deadlines it was raised for.
class ManualTimerTest : public testing::Test {
 protected:
  ManualTimerTest() {
    QObject::connect(&timer, &ctlHiPreTimer::Timer, [this] {
      firedAtMs.push_back(static_cast<double>(clock.NowNs()) / kMs);
      deadlinesMs.push_back(static_cast<double>(timer.TickDeadlineNs()) / kMs);
    });
  }
  // Moves time on and delivers what was posted, as the window thread's event loop would.
  void Run(double ms) {
    scheduler.Advance(ms);
    Deliver();
  }
  static void Deliver() { QCoreApplication::sendPostedEvents(); }

  ManualClock clock;
  ManualTickScheduler scheduler{clock};
  ctlHiPreTimer timer{nullptr, &scheduler};
  std::vector<double> firedAtMs;
  std::vector<double> deadlinesMs;
};

TEST_F(ManualTimerTest, DefaultsAreThoseOfANewControl) {
  EXPECT_EQ(timer.WriteProperties(), HiPreTimerProperties{});
  EXPECT_EQ(timer.Interval(), 1000);
  EXPECT_EQ(timer.Resolution(), 10000);
  EXPECT_FALSE(timer.Periodic());
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(timer.Tag(), "");
}

TEST_F(ManualTimerTest, IntervalAndResolutionWritesAreKeptInRange) {
  const struct {
    std::int32_t written, interval;
  } intervals[] = {{0, 1}, {-5, 1}, {1, 1}, {250, 250}};
  for (const auto& c : intervals) {
    timer.SetInterval(c.written);
    EXPECT_EQ(timer.Interval(), c.interval) << c.written;
  }
  const struct {
    std::int32_t written, resolution;
  } resolutions[] = {{0, 1}, {-7, 1}, {1, 1}, {500, 500}, {1000000, 1000000}, {1000001, 1000000}};
  for (const auto& c : resolutions) {
    timer.SetResolution(c.written);
    EXPECT_EQ(timer.Resolution(), c.resolution) << c.written;
  }
  EXPECT_FALSE(timer.Enabled()) << "interval writes start nothing";
}

TEST_F(ManualTimerTest, AnIntervalWriteRestartsARunningTimerFromThatMoment) {
  timer.SetPeriodic(true);
  timer.SetInterval(5);
  timer.SetEnabled(true);
  Run(3);
  timer.SetInterval(5);  // unchanged value, still a restart
  Run(4.999);            // 7.999 ms: the old run's tick at 5 is gone
  EXPECT_TRUE(firedAtMs.empty());
  Run(0.001);
  Run(5);
  EXPECT_EQ(firedAtMs, (std::vector<double>{8, 13}));
}

TEST_F(ManualTimerTest, AnIntervalWriteWhileStoppedStartsNothing) {
  timer.SetPeriodic(true);
  timer.SetInterval(5);
  Run(100);
  EXPECT_FALSE(timer.Enabled());
  EXPECT_TRUE(firedAtMs.empty());
}

TEST_F(ManualTimerTest, PeriodicChangedWhileRunningWaitsForTheNextStart) {
  timer.SetInterval(10);
  timer.SetPeriodic(true);
  timer.SetEnabled(true);
  timer.SetPeriodic(false);
  Run(35);
  EXPECT_EQ(deadlinesMs.size(), 3u) << "still periodic";
  timer.SetEnabled(true);  // a new start: now one-shot
  Run(50);
  EXPECT_EQ(deadlinesMs, (std::vector<double>{10, 20, 30, 45}));
}

TEST_F(ManualTimerTest, DesignValuesAreStoredAsSavedAndEnabledStartsTheTimer) {
  timer.ReadProperties({20, true, 0, "metronome", true});
  EXPECT_EQ(timer.Resolution(), 0) << "not clamped";
  EXPECT_EQ(timer.Tag(), "metronome");
  EXPECT_TRUE(timer.Enabled());
  Run(40);
  EXPECT_EQ(deadlinesMs, (std::vector<double>{20, 40}));

  // A saved interval below 1 is kept as it is, and no timer can run on it.
  ctlHiPreTimer other(nullptr, &scheduler);
  other.ReadProperties({0, true, 10, "", true});
  EXPECT_EQ(other.Interval(), 0);
  EXPECT_FALSE(other.Enabled());
}

TEST_F(ManualTimerTest, OneShotFiresOnceStaysEnabledAndIsReArmedByAnIntervalWrite) {
  timer.SetInterval(10);
  timer.SetEnabled(true);
  Run(100);
  EXPECT_EQ(deadlinesMs, (std::vector<double>{10}));
  EXPECT_TRUE(timer.Enabled());

  timer.SetInterval(30);  // 100 + 30
  Run(100);
  EXPECT_EQ(deadlinesMs, (std::vector<double>{10, 130}));

  timer.SetEnabled(true);  // 200 + 30
  Run(30);
  EXPECT_EQ(deadlinesMs, (std::vector<double>{10, 130, 230}));
  EXPECT_TRUE(timer.Enabled());
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.Enabled());
}

TEST_F(ManualTimerTest, TicksQueuedInAStallAreEachDeliveredInOrder) {
  timer.SetPeriodic(true);
  timer.SetInterval(4);
  timer.SetEnabled(true);
  scheduler.Advance(20);  // five periods pass before the window thread gets to them
  EXPECT_TRUE(firedAtMs.empty());
  Deliver();
  EXPECT_EQ(deadlinesMs, (std::vector<double>{4, 8, 12, 16, 20}));
}

TEST_F(ManualTimerTest, TicksOfAnEndedRunAreDroppedOnArrival) {
  timer.SetPeriodic(true);
  timer.SetInterval(5);
  timer.SetEnabled(true);
  scheduler.Advance(15);  // three ticks waiting
  timer.SetEnabled(false);
  Deliver();
  EXPECT_TRUE(firedAtMs.empty()) << "nothing after Enabled = False";

  timer.SetEnabled(true);  // starts at 15
  scheduler.Advance(10);   // ticks of 20 and 25 waiting
  timer.SetInterval(3);    // new run from 25
  scheduler.Advance(6);
  Deliver();
  EXPECT_EQ(deadlinesMs, (std::vector<double>{28, 31}));
}

TEST_F(ManualTimerTest, AHandlerThatRestartsItsTimerGetsOnlyTheNewRunsTicks) {
  std::vector<double> seen;
  ctlHiPreTimer restarter(nullptr, &scheduler);
  restarter.SetPeriodic(true);
  restarter.SetInterval(2);
  QObject::connect(&restarter, &ctlHiPreTimer::Timer, [&] {
    seen.push_back(static_cast<double>(restarter.TickDeadlineNs()) / kMs);
    if (seen.size() == 1) restarter.SetInterval(10);
  });
  restarter.SetEnabled(true);
  scheduler.Advance(6);  // 2, 4, 6 queued; the first restarts the run at 6
  Deliver();
  scheduler.Advance(10);
  Deliver();
  EXPECT_EQ(seen, (std::vector<double>{2, 16}));
}

// ---- the real scheduler: behaviour only, no timing ----

// Delivers posted events until done() or about five seconds have passed.
template <typename Done>
bool ProcessUntil(Done done, int maxMs = 5000) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (!done() && elapsed.elapsed() < maxMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return done();
}

// A handler that takes 0.4 ms of work and then sets the next interval from its tick: the ticks keep
// to their deadlines, start + the intervals before them; one more than the late limit behind
// starts the count again from then.
TEST(ManualTimerFromTick, TicksKeepTheirScheduleHoweverLongEachTickTakes) {
  ManualClock clock;
  ManualTickScheduler scheduler{clock};
  ctlHiPreTimer timer{nullptr, &scheduler};
  std::vector<std::int64_t> firedNs;
  std::int64_t stallNs = 0;
  const std::int32_t intervals[] = {10, 20, 5};
  QObject::connect(&timer, &ctlHiPreTimer::Timer, [&] {
    clock.Advance(stallNs > 0 ? stallNs : 400'000);
    stallNs = 0;
    firedNs.push_back(timer.TickDeadlineNs());
    timer.SetIntervalFromTick(intervals[firedNs.size() % 3], 100);
  });
  timer.SetPeriodic(true);
  timer.SetInterval(10);
  timer.SetEnabled(true);
  for (int k = 0; k < 120; ++k) {
    scheduler.Advance(1);
    QCoreApplication::sendPostedEvents();
  }
  // 0, 10, 30, 35, 45, 65, 70, ... from the start at 0 ms.
  ASSERT_GE(firedNs.size(), 9u);
  std::int64_t expected = 0;
  for (std::size_t k = 0; k < firedNs.size(); ++k) {
    expected += intervals[k % 3] * kMs;
    EXPECT_EQ(firedNs[k], expected) << k;
  }
  // A tick 150 ms late (the handler stalls): the next one is counted from then, not caught up.
  const std::size_t before = firedNs.size();
  stallNs = 150 * kMs;
  while (firedNs.size() == before) {
    scheduler.Advance(1);
    QCoreApplication::sendPostedEvents();
  }
  const std::int64_t stalledAt = clock.NowNs();
  scheduler.Advance(200);
  QCoreApplication::sendPostedEvents();
  ASSERT_GT(firedNs.size(), before + 1);
  EXPECT_EQ(firedNs[before + 1], stalledAt + intervals[(before + 1) % 3] * kMs);
  // Outside a tick it is an interval write.
  timer.SetEnabled(false);
  timer.SetIntervalFromTick(7, 100);
  EXPECT_EQ(timer.Interval(), 7);
  EXPECT_FALSE(timer.Enabled());
}

TEST(ctlHiPreTimerReal, TicksRunOnTheWindowThreadAndStopForGood) {
  ThreadTickScheduler scheduler;
  ctlHiPreTimer timer(nullptr, &scheduler);
  int ticks = 0;
  bool allOnThisThread = true;
  QObject::connect(&timer, &ctlHiPreTimer::Timer, [&] {
    ++ticks;
    allOnThisThread = allOnThisThread && QThread::currentThread() == QCoreApplication::instance()->thread();
  });
  timer.SetPeriodic(true);
  timer.SetInterval(1);
  timer.SetEnabled(true);
  ASSERT_TRUE(ProcessUntil([&] { return ticks >= 5; }));
  QThread::msleep(20);  // let ticks pile up in the queue, then stop
  timer.SetEnabled(false);
  const int atStop = ticks;
  ProcessUntil([] { return false; }, 100);
  EXPECT_EQ(ticks, atStop);
  EXPECT_TRUE(allOnThisThread);
}

TEST(ctlHiPreTimerReal, DestroyingARunningTimerWithTicksQueuedDeliversNothing) {
  ThreadTickScheduler scheduler;
  int ticks = 0;
  for (int round = 0; round < 20; ++round) {
    auto* timer = new ctlHiPreTimer(nullptr, &scheduler);
    QObject::connect(timer, &ctlHiPreTimer::Timer, [&] { ++ticks; });
    timer->SetPeriodic(true);
    timer->SetInterval(1);
    timer->SetEnabled(true);
    QThread::msleep(3);  // ticks are posted meanwhile, and more may be on their way
    delete timer;
  }
  ProcessUntil([] { return false; }, 50);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace fl
