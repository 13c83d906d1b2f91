// The playing time of a track as text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/playingtime.h"

namespace fl::test {
namespace {

TEST(PlayingTime, MinutesAndSecondsFromTheRoundedTotal) {
  // At 60 quarter notes per minute a minute holds 60 x 16 = 960 sixty-fourths; half a second goes up.
  struct Case {
    double Minutes;
    const char* Text;
  } cases[] = {{0.004, " (0:00)"}, {3.25, " (3:15)"}, {12.5, " (12:30)"}, {0.75, " (0:45)"},
               {3, " (3:00)"},     {2.995, " (3:00)"}, {2.9916, " (2:59)"}, {0.5 / 60, " (0:01)"},
               {125, " (125:00)"}};
  for (const Case& c : cases) EXPECT_EQ(PlayingTimeText(c.Minutes * 960, 60), c.Text) << c.Minutes;
  // 128 quarter notes at 120 beats per minute: 1.0667 minutes.
  EXPECT_EQ(PlayingTimeText(128 * 16, 120), " (1:04)");
}

TEST(PlayingTime, NoTimeWithoutATempo) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double tempo : {0.0, -120.0, nan, inf}) EXPECT_EQ(PlayingTimeText(2048, tempo), " (-:--)") << tempo;
  EXPECT_EQ(PlayingTimeText(2048, 1e-300), " (-:--)");  // longer than anything can be written
  EXPECT_EQ(PlayingTimeText(0, 120), " (0:00)");
}

}  // namespace
}  // namespace fl::test
