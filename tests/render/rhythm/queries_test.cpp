// The rhythm queries: lengths, tuplet sizes, staff rests and pitch ranges, and the per-bar reading that
// the drivers answer them from, checked against the song model's own queries.
#include <gtest/gtest.h>

#include <cmath>

#include "document/model.h"
#include "render/rhythm/barrhythm.h"
#include "render/rhythm/rhythmqueries.h"
#include "rhythmtest.h"

namespace fl::test {
namespace {

Beat MakeBeat(int code, bool dotted = false, int tupletKind = -1) {
  Beat b;
  b.Duration = code;
  b.Dotted = dotted ? kTrue : kFalse;
  if (tupletKind != -1) {
    b.IsTuplet = kTrue;
    b.TupletKind = tupletKind;
  }
  return b;
}

TEST(BeatLengthTest, NoteValuesAndTicksAgree) {
  struct Case {
    Beat beat;
    double value;
  };
  const Case cases[] = {
      {MakeBeat(0), 1.0},
      {MakeBeat(3, true), 0.1875},
      {MakeBeat(3, false, 0), 0.125 * (2.0 / 3.0)},
      {MakeBeat(2, true, 0), 0.25},
      {MakeBeat(6), 1.0 / 64},
      {MakeBeat(7), 0.0},
      {MakeBeat(-1, true), 0.0},
      {MakeBeat(3, false, 9), 0.125},  // an unknown kind leaves the length alone
      {MakeBeat(4, true, 8), 0.0625 * 1.5 * (2.0 / 13.0)},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(BeatNoteValue(c.beat), c.value) << c.beat.Duration;
    EXPECT_EQ(static_cast<double>(BeatTicks(c.beat)), std::round(c.value * kTicksPerWhole)) << c.beat.Duration;
  }
}

TEST(BeatLengthTest, EveryCodeDotAndTupletIsAWholeNumberOfTicks) {
  for (int code = 0; code <= 6; ++code) {
    for (bool dotted : {false, true}) {
      for (int kind = -1; kind <= 8; ++kind) {
        const Beat b = MakeBeat(code, dotted, kind);
        const std::int64_t ticks = BeatTicks(b);
        EXPECT_DOUBLE_EQ(static_cast<double>(ticks) / kTicksPerWhole, BeatNoteValue(b))
            << code << " " << dotted << " " << kind;
        // The length of n notes of a tuplet is exactly that of two plain notes, dot included.
        if (kind >= 0) {
          EXPECT_EQ(ticks * TupletSize(kind), BeatTicks(MakeBeat(code, dotted)) * 2);
        }
      }
    }
  }
}

TEST(TupletNoteCountTest, PlainAndDottedSizes) {
  const int plain[] = {3, 5, 6, 7, 9, 10, 11, 12, 13};
  const int dotted[] = {4, 7, 8, 9, 12, 13, 15, 16, 17};
  for (int kind = 0; kind <= 8; ++kind) {
    EXPECT_EQ(TupletNoteCount(kind, false), plain[kind]);
    EXPECT_EQ(TupletNoteCount(kind, true), dotted[kind]);
  }
  EXPECT_EQ(TupletNoteCount(9, false), 0);
  EXPECT_EQ(TupletNoteCount(-1, true), 0);
}

TEST(BeatIsQuarterOrLongerTest, ByCodeAndOnlyInsideTheBar) {
  Document doc = MakeSong();
  SetBeats(doc, "8. 4. 1 2 64");
  EXPECT_FALSE(BeatIsQuarterOrLonger(doc, 0, 0, 0));
  EXPECT_TRUE(BeatIsQuarterOrLonger(doc, 0, 0, 1));
  EXPECT_TRUE(BeatIsQuarterOrLonger(doc, 0, 0, 2));
  EXPECT_TRUE(BeatIsQuarterOrLonger(doc, 0, 0, 3));
  EXPECT_FALSE(BeatIsQuarterOrLonger(doc, 0, 0, 4));
  EXPECT_FALSE(BeatIsQuarterOrLonger(doc, 0, 0, 5));   // one past the last beat
  EXPECT_FALSE(BeatIsQuarterOrLonger(doc, 0, 3, 0));   // no such bar
}

// Beat 0 empty, 1 a dead note, 2 "X" alone, 3 pitch 40, 4 pitches 45 and 60, 5 pitch 48.
Document StaffRestSong() {
  Document doc = MakeSong();
  SetBeats(doc, "4r 4 4 4 4 4");
  SetNote(doc, 1, 2, "x");
  SetNote(doc, 2, 2, "X");
  SetPitch(doc, 3, 40);
  SetPitch(doc, 4, 45);
  SetNote(doc, 4, 0, "-4");  // 60 on the top string
  SetPitch(doc, 5, 48);
  return doc;
}

TEST(StaffRestTest, TrebleAndBassTests) {
  const Document doc = StaffRestSong();
  struct Case {
    int beat;
    bool trebleAll;    // MinPitch 0
    bool trebleSplit;  // MinPitch 48
    bool bassAll;      // MaxPitch 200
    bool bassSplit;    // MaxPitch 47
  };
  const Case cases[] = {
      {0, true, true, true, true},      // a rest is a rest on both staves
      {1, false, false, false, false},  // a dead note always shows
      {2, false, false, false, true},   // "X" counts as dead only on the treble staff
      {3, false, true, false, false},
      {4, false, false, false, false},  // 60 above, 45 below the split
      {5, false, false, false, true},
  };
  for (const Case& c : cases) {
    const auto b = static_cast<std::int16_t>(c.beat);
    EXPECT_EQ(BeatIsTrebleRest(doc, 0, 0, b, 0), c.trebleAll) << c.beat;
    EXPECT_EQ(BeatIsTrebleRest(doc, 0, 0, b, 48), c.trebleSplit) << c.beat;
    EXPECT_EQ(BeatIsBassRest(doc, 0, 0, b, 200), c.bassAll) << c.beat;
    EXPECT_EQ(BeatIsBassRest(doc, 0, 0, b, 47), c.bassSplit) << c.beat;
    EXPECT_EQ(BeatIsStaffRest(doc, 0, 0, b, true, 48, 47), c.trebleSplit) << c.beat;
    EXPECT_EQ(BeatIsStaffRest(doc, 0, 0, b, false, 48, 47), c.bassSplit) << c.beat;
  }
}

TEST(StaffRestTest, RangeTestsBoundedByTheBar) {
  const Document doc = StaffRestSong();
  // Beats 3..5 on the treble staff of a split track: 3 is a rest, 4 and 5 are not.
  EXPECT_FALSE(AllBeatsAreStaffRests(doc, 0, 0, 3, 5, true, 200, 48));
  EXPECT_FALSE(NoBeatIsStaffRest(doc, 0, 0, 3, 5, true, 200, 48));
  EXPECT_TRUE(NoBeatIsStaffRest(doc, 0, 0, 4, 5, true, 200, 48));
  EXPECT_TRUE(AllBeatsAreStaffRests(doc, 0, 0, 0, 0, false, 47, 0));
  // Past the bar both are false; an empty range inside it makes both true.
  EXPECT_FALSE(AllBeatsAreStaffRests(doc, 0, 0, 0, 6, true, 200, 0));
  EXPECT_FALSE(NoBeatIsStaffRest(doc, 0, 0, 4, 6, true, 200, 0));
  EXPECT_TRUE(AllBeatsAreStaffRests(doc, 0, 0, 3, 2, true, 200, 0));
  EXPECT_TRUE(NoBeatIsStaffRest(doc, 0, 0, 3, 2, true, 200, 0));
}

TEST(RangePitchTest, HighestAndLowestWithBounds) {
  Document doc = MakeSong();
  SetBeats(doc, "4r 4r 4 4");
  SetPitch(doc, 2, 45);
  SetNote(doc, 2, 0, "-4");  // 60
  SetPitch(doc, 3, 52);
  std::int16_t last = 1;
  EXPECT_EQ(RangeHighestPitch(doc, 0, 0, 0, last, 200), -200);
  EXPECT_EQ(RangeLowestPitch(doc, 0, 0, 0, 1, 0), 200);
  last = 3;
  EXPECT_EQ(RangeHighestPitch(doc, 0, 0, 0, last, 200), 60);
  EXPECT_EQ(RangeHighestPitch(doc, 0, 0, 0, last, 47), 45);
  EXPECT_EQ(RangeLowestPitch(doc, 0, 0, 0, 3, 0), 45);
  EXPECT_EQ(RangeLowestPitch(doc, 0, 0, 0, 3, 48), 52);
  // A range past the bar is cut back, in the caller's variable too.
  last = 9;
  EXPECT_EQ(RangeHighestPitch(doc, 0, 0, 2, last, 200), 60);
  EXPECT_EQ(last, 3);
}

TEST(RangePitchTest, DeadNoteFallbackIsDroppedOutsideTheStaffRange) {
  // A dead note stands in with its open string's pitch (64 on string 0), but only where the range
  // allows that pitch.
  Document doc = MakeSong();
  SetBeats(doc, "8r 8r");
  SetNote(doc, 0, 0, "x");
  std::int16_t last = 1;
  EXPECT_EQ(RangeHighestPitch(doc, 0, 0, 0, last, 200), 64);
  EXPECT_EQ(RangeHighestPitch(doc, 0, 0, 0, last, 47), -200);
  EXPECT_EQ(RangeLowestPitch(doc, 0, 0, 0, 1, 0), 64);
  EXPECT_EQ(RangeLowestPitch(doc, 0, 0, 0, 1, 65), 200);
}

TEST(RhythmQueriesTest, NothingThrowsOnDamagedValues) {
  Document doc = MakeSong({.Strings = 12});
  SetBeats(doc, "8 8");
  SetNote(doc, 0, 6, "40000");  // a pitch outside 16 bits
  SetNote(doc, 1, 6, "x");
  EXPECT_NO_THROW(BeatIsTrebleRest(doc, 0, 0, 0, 0));
  EXPECT_NO_THROW(BeatIsBassRest(doc, 0, 0, 1, 47));
  std::int16_t last = 1;
  EXPECT_NO_THROW(RangeHighestPitch(doc, 0, 0, 0, last, 200));
  EXPECT_NO_THROW(BeatIsTrebleRest(doc, 5, 0, 0, 0));
  EXPECT_TRUE(BeatIsTrebleRest(doc, 0, 7, 0, 0));  // no such bar: nothing to show
}

// The drivers read each beat once and answer from that; the answers must be the model's. A bar of
// beats mixing fretted, dead and hit-letter notes on a seven-string track, with a tuning and a capo.
TEST(BarRhythmTest, AnswersAsTheSongModel) {
  Document doc = MakeSong({.Strings = 7});
  doc.Tracks[0].Header.TuningOffset = {0, 0, -1, 0, -2, 0, -5};
  doc.Tracks[0].Header.Capo = 2;
  for (int line = 0; line < 7; ++line) {
    auto& notes = doc.Tracks[0].Header.PercussionLines[static_cast<std::size_t>(line)].DrumNote;
    for (int slot = 0; slot < 12; ++slot) notes[static_cast<std::size_t>(slot)] = static_cast<std::int16_t>((line * 5 + slot * 7) % 24);
  }
  const char* texts[] = {"", "0", "3", "12", "x", "X", "o", "s", "~", "2.5", "-3", "F"};
  std::vector<Beat>& beats = doc.Tracks[0].Bars[0].Beats();
  beats.assign(48, Beat{});
  for (int b = 0; b < 48; ++b) {
    for (int s = 0; s < 7; ++s) {
      if ((b + s) % 3 == 0) beats[static_cast<std::size_t>(b)].Notes[static_cast<std::size_t>(s)].Fret = texts[(b * 7 + s * 5) % 12];
    }
  }
  const BarRhythm bar(doc, 0, 0, BarRhythm::kPitches | BarRhythm::kDrums);
  ASSERT_EQ(bar.Last(), NumberOfBeats(doc, 0, 0));
  for (int b = 0; b <= bar.Last(); ++b) {
    const auto i = static_cast<std::int16_t>(b);
    const BeatFacts& f = bar[b];
    EXPECT_EQ(f.Empty, BeatIsEmpty(doc, 0, 0, i)) << b;
    for (std::int16_t bound : {0, 40, 47, 48, 52, 60, 200}) {
      EXPECT_EQ(f.Highest(bound), BeatHighestPitch(doc, 0, 0, i, bound)) << b << " " << bound;
      EXPECT_EQ(f.Lowest(bound), BeatLowestPitch(doc, 0, 0, i, bound)) << b << " " << bound;
    }
    EXPECT_EQ(f.LowestDrumCode(), PickPercussionNote(doc, 0, 0, i)) << b;
    EXPECT_EQ(f.HighestDrumCode(), PickPercussionNoteReverse(doc, 0, 0, i)) << b;
    for (std::size_t place = 0; place < kDrumOrder.size(); ++place) {
      const bool held = BeatHasPercussionNote(doc, 0, 0, i, kDrumOrder[place]);
      EXPECT_EQ(f.DrumLines[place] >= 0, held) << b << " " << kDrumOrder[place];
      if (held) {
        EXPECT_EQ(f.DrumLines[place], FindPercussionNoteString(doc, 0, 0, i, kDrumOrder[place]));
      }
    }
  }
}

}  // namespace
}  // namespace fl::test
