// The stopwatch on a manual clock.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>
#include <string>

#include "common/clstimer.h"

namespace fl {
namespace {

std::optional<std::locale> German() {
  try {
    return std::locale("de_DE.UTF-8");
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

struct TimerCase {
  std::int64_t startNs;
  std::int64_t stopNs;
  const char* english;
  double value;
};

TEST(Stopwatch, ElaspedRoundsToFourThenTwoDecimals) {
  const TimerCase cases[] = {
      {0, 1'234'567'800, "1,234.57", 1234.57},     // 1234.5678 ms
      {0, 370'000, "0.37", 0.37},                  // under a millisecond keeps its decimals
      {0, 125'000, "0.13", 0.13},                  // 0.125: the half goes away from zero
      {0, 4'999, "0.01", 0.01},                    // 0.004999 → 0.0050 first, then 0.01
      {0, 1'000'000'000'000, "1,000,000.00", 1e6},
      {1'000, 1'000, "0.00", 0},
      {125'000, 0, "-0.13", -0.13},                // a stop before the start: negative
      {5'000'000'000, 1'000'000'000, "-4,000.00", -4000},
  };
  for (const TimerCase& c : cases) {
    ManualClock clock(c.startNs);
    clsTimer t(clock, std::locale::classic());
    t.StartTimer();
    clock.Set(c.stopNs);
    t.StopTimer();
    EXPECT_EQ(t.Elasped(), c.english) << c.stopNs - c.startNs;
    EXPECT_DOUBLE_EQ(t.ShownMs(), c.value) << c.stopNs - c.startNs;
  }
}

TEST(Stopwatch, WithoutStartOrStopGivesZero) {
  ManualClock clock(777'000'000);
  clsTimer t(clock, std::locale::classic());
  EXPECT_EQ(t.Elasped(), "0.00");
  EXPECT_TRUE(t.Available);
  EXPECT_EQ(t.Frequency, 1'000'000'000);
  // The last start and stop count, however often it is read.
  t.StartTimer();
  clock.Advance(2'500'000);
  t.StopTimer();
  clock.Advance(9'000'000);
  EXPECT_EQ(t.Elasped(), "2.50");
  EXPECT_EQ(t.Elasped(), "2.50");
  EXPECT_EQ(t.ElapsedMs, 25'000);
}

TEST(Stopwatch, GermanSeparators) {
  const auto de = German();
  if (!de) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  ManualClock clock;
  clsTimer t(clock, *de);
  t.StartTimer();
  clock.Set(1'234'567'800);
  t.StopTimer();
  EXPECT_EQ(t.Elasped(), "1.234,57");
  EXPECT_DOUBLE_EQ(t.ShownMs(), 1234.57);
}

TEST(Stopwatch, SeparatorsTakeSeveralBytes) {
  EXPECT_EQ(clsTimer::FormatHundredths(123456789, "\xE2\x80\xAF", ","), "1\xE2\x80\xAF" "234\xE2\x80\xAF" "567,89");
  EXPECT_EQ(clsTimer::FormatHundredths(5, "", "."), "0.05");
}

// Runs again under the German test locale: the stopwatch follows the environment's locale.
TEST(StopwatchLocale, DefaultFollowsTheUsersLocale) {
  ManualClock clock;
  clsTimer t(clock);
  t.StartTimer();
  clock.Set(1'234'567'800);
  t.StopTimer();
  const std::string point = std::localeconv()->decimal_point;
  EXPECT_EQ(t.Elasped(), point == "," ? "1.234,57" : "1,234.57");
}

}  // namespace
}  // namespace fl
