// The monotonic system clock and the manual clock of the tests.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/clock.h"

namespace fl {
namespace {

TEST(Clock, SystemClockIsMonotonicAndSleepsToItsDeadline) {
  SystemClock& clock = SystemClock::Instance();
  const std::int64_t a = clock.NowNs();
  const std::int64_t deadline = a + 2'000'000;
  clock.SleepUntilNs(deadline);
  const std::int64_t b = clock.NowNs();
  EXPECT_GE(b, deadline);
  clock.SleepUntilNs(a);  // a deadline passed already: at once
  EXPECT_GE(clock.NowNs(), b);
}

TEST(Clock, ManualClockMovesOnlyWhenMoved) {
  ManualClock clock(1'000);
  EXPECT_EQ(clock.NowNs(), 1'000);
  clock.Advance(500);
  EXPECT_EQ(clock.NowNs(), 1'500);
  clock.AdvanceMs(2.5);
  EXPECT_EQ(clock.NowNs(), 2'501'500);
  clock.SleepUntilNs(10'000'000);  // a sleep takes no real time and ends at its deadline
  EXPECT_EQ(clock.NowNs(), 10'000'000);
  clock.SleepUntilNs(5);  // never backwards
  EXPECT_EQ(clock.NowNs(), 10'000'000);
  clock.Set(-7);
  EXPECT_EQ(clock.NowNs(), -7);
}

TEST(Clock, ManualClockFromSeveralThreads) {
  ManualClock clock;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) clock.Advance(1);
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(clock.NowNs(), 4000);
}

}  // namespace
}  // namespace fl
