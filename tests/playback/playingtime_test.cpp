// The playing time of a track as text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "document/errors.h"
#include "playback/playingtime.h"
#include "playtest.h"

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

TEST(PlayingTime, OfTheTracksBeatsAtTheSongsTempo) {
  // 32 bars of four quarter notes (rests count alike) at 120: 1.0667 minutes.
  Document doc = WholeNoteBars(32);
  for (int b = 0; b < 32; ++b) BeatsOf(doc, 0, b).assign(4, FretBeat(2, {}));
  doc.Info.Tempo = 120;
  EXPECT_EQ(GetTrackPlayingTime(doc, 0), " (1:04)");
  // A second track of dotted halves and eighth triplets: 3 × 32 + 3 × 16 / 3 × 2 per bar.
  Track other = doc.Tracks[0];
  for (Bar& bar : other.Bars) {
    auto& beats = bar.Beats();
    beats.assign(2, Beat{});
    beats[0].Duration = 1;
    beats[0].Dotted = kTrue;
    beats[1].Duration = 3;
    beats[1].IsTuplet = kTrue;
    beats[1].TupletKind = 0;
  }
  doc.Tracks.push_back(other);
  // (48 + 16 / 3) × 32 = 1706.67 sixty-fourths: 0.8889 minutes, 53.3 seconds.
  EXPECT_EQ(GetTrackPlayingTime(doc, 1), " (0:53)");
  doc.Info.Tempo = 0;
  EXPECT_EQ(GetTrackPlayingTime(doc, 0), " (-:--)");
  EXPECT_THROW(GetTrackPlayingTime(doc, 2), IndexError);
}

}  // namespace
}  // namespace fl::test
