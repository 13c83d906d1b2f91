// The rhythm row under the tablature: stems by duration and lowest string, beams and flag stubs
// stacked from the stems' foot, rhythm dots, tuplet marks.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "render/rhythm/tabrhythm.h"
#include "render/rhythm/tupletmarks.h"
#include "rhythmtest.h"

namespace fl::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kX = 100;
constexpr int kY = 100;
constexpr int kSpacing = 20;

Recording Drawn(const Document& doc) {
  auto canvas = std::make_unique<RecordingCanvas>();
  const RenderContext context{doc};
  DrawTabRhythm(*canvas, context, kX, kY, 0, 0, kSpacing);
  return canvas;
}

Document TabSong(const char* bar, int denominator = 4, int strings = 6, int numerator = 4) {
  Document doc = MakeSong(
      {.Strings = strings, .Numerator = numerator, .Denominator = denominator, .Treble = false, .Tab = true});
  SetBeats(doc, bar, 0, strings - 1);  // notes on the bottom string unless a test moves them
  return doc;
}

Box Stem(int x, int y1, int y2) { return {x, y1, x, y2, kNote}; }

TEST(TabStemsTest, ByDurationAndLowestString) {
  struct Case {
    const char* bar;
    int noteString;  // -1: as written (bottom string)
    std::vector<Box> stems;
  };
  const Case cases[] = {
      {"1", -1, {}},
      {"2", -1, {Stem(100, kY + 4, kY + 12)}},
      {"2r", -1, {Stem(100, kY + 4, kY + 12)}},
      {"4r", -1, {Stem(100, kY, kY + 12)}},
      {"8r", -1, {Stem(100, kY, kY + 12)}},
      {"4", -1, {Stem(100, kY + 4, kY + 12)}},
      {"4", 0, {Stem(100, kY - 46, kY + 12)}},
      {"4", 3, {Stem(100, kY - 16, kY + 12)}},
      {"7", -1, {}},
      {"-1", -1, {}},
  };
  for (const Case& c : cases) {
    Document doc = TabSong(c.bar);
    if (c.noteString >= 0) {
      SetNote(doc, 0, 5, "");
      SetNote(doc, 0, c.noteString, "3");
    }
    EXPECT_EQ(Stems(Drawn(doc), 1), c.stems) << c.bar << " " << c.noteString;
  }
}

TEST(TabStemsTest, WhatCountsAsANote) {
  // A dead note counts for the stem's height; a note on a string the track does not have does not.
  Document dead = TabSong("4r");
  SetNote(dead, 0, 2, "x");
  EXPECT_THAT(Stems(Drawn(dead), 1), ElementsAre(Stem(100, kY - 26, kY + 12)));
  Document outside = TabSong("4r", 4, 4);
  SetNote(outside, 0, 5, "3");
  EXPECT_THAT(Stems(Drawn(outside), 1), ElementsAre(Stem(100, kY, kY + 12)));
  EXPECT_EQ(GetBottomNoteString(dead, 0, 0, 0), 2);
  EXPECT_EQ(GetBottomNoteString(outside, 0, 0, 0), std::nullopt);
  EXPECT_EQ(GetBottomNoteString(outside, 0, 0, 5), std::nullopt);
}

// Beam k (1 the lowest) under the tablature from column a to column b.
Box Beam(int a, int b, int k) { return {a, kY + 14 - 3 * k, b, kY + 15 - 3 * k, kNote}; }
Box Dot(int x, int y) { return {x, y, x + 2, y + 2, kNote}; }

std::vector<Box> BeamsAndDots(const Recording& canvas) {
  std::vector<Box> boxes;
  for (const Box& b : Boxes(canvas)) {
    if (b.X1 != b.X2) boxes.push_back(b);
  }
  return boxes;
}

TEST(TabBeamsTest, GroupsOfTheBar) {
  struct Case {
    const char* bar;
    int numerator, denominator;
    std::vector<Box> boxes;
  };
  const Case cases[] = {
      // 4/4: four eighths over two beats share one beam.
      {"8 8 8 8 8 8 8 8", 4, 4,
       {Beam(100, 119, 1), Beam(120, 139, 1), Beam(140, 159, 1), Beam(155, 160, 1), Beam(180, 199, 1),
        Beam(200, 219, 1), Beam(220, 239, 1), Beam(235, 240, 1)}},
      // One group of four sixteenths.
      {"16 16 16 16", 4, 4,
       {Beam(100, 119, 1), Beam(100, 119, 2), Beam(120, 139, 1), Beam(120, 139, 2), Beam(140, 159, 1),
        Beam(140, 159, 2), Beam(155, 160, 1), Beam(155, 160, 2)}},
      // 6/8: two groups of three eighths.
      {"8 8 8 8 8 8", 6, 8,
       {Beam(100, 119, 1), Beam(120, 139, 1), Beam(135, 140, 1), Beam(160, 179, 1), Beam(180, 199, 1),
        Beam(195, 200, 1)}},
      // 4/8 keeps to the quarter: a pair, then an eighth alone with its flag stub.
      {"8 8 8", 4, 8, {Beam(100, 119, 1), Beam(115, 120, 1), Beam(140, 145, 1)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BeamsAndDots(Drawn(TabSong(c.bar, c.denominator, 6, c.numerator))), c.boxes) << c.bar;
  }
}

Recording Group(const Document& doc, int first, int last) {
  auto canvas = std::make_unique<RecordingCanvas>();
  const RenderContext context{doc};
  DrawTabBeamsAndDots(*canvas, context, 0, 0, first, last, kX + 2, kY, kSpacing, kNote);
  return canvas;
}

TEST(TabBeamsTest, BeamsStubsAndDots) {
  struct Case {
    const char* bar;
    int first, last;
    std::vector<Box> boxes;
  };
  const Case cases[] = {
      {"4", 0, 0, {}},
      {"2", 0, 0, {}},
      {"4.", 0, 0, {Dot(103, kY + 10)}},
      {"1.", 0, 0, {Dot(103, kY + 10)}},
      {"8.", 0, 0, {Beam(100, 105, 1), Dot(103, kY + 7)}},
      {"64.", 0, 0, {Beam(100, 105, 1), Beam(100, 105, 2), Beam(100, 105, 3), Beam(100, 105, 4), Dot(103, kY - 2)}},
      // The last beat's dot stands left of its stem (the shorter eighth before it: a stub and the
      // joining beam).
      {"8 8.", 0, 1, {Beam(100, 105, 1), Beam(100, 119, 1), Beam(115, 120, 1), Dot(116, kY + 7)}},
      {"16 16.", 0, 1,
       {Beam(100, 105, 1), Beam(100, 105, 2), Beam(100, 119, 1), Beam(100, 119, 2), Beam(115, 120, 1),
        Beam(115, 120, 2), Dot(116, kY + 4)}},
      // A dotted eighth is not shorter than a sixteenth: one beam joins, the second is a left stub.
      {"8. 16", 0, 1, {Beam(100, 119, 1), Dot(103, kY + 7), Beam(115, 120, 1), Beam(115, 120, 2)}},
      // The shorter first beat: its own stubs, then the shared beam.
      {"16 8", 0, 1, {Beam(100, 105, 1), Beam(100, 105, 2), Beam(100, 119, 1), Beam(115, 120, 1)}},
      {"32 32", 0, 1,
       {Beam(100, 119, 1), Beam(100, 119, 2), Beam(100, 119, 3), Beam(115, 120, 1), Beam(115, 120, 2),
        Beam(115, 120, 3)}},
      // Rests are beamed like notes; tuplets compare by their shortened lengths.
      {"8r 8r", 0, 1, {Beam(100, 119, 1), Beam(115, 120, 1)}},
      {"8t0 8", 0, 1, {Beam(100, 105, 1), Beam(100, 119, 1), Beam(115, 120, 1)}},
      {"8 7 8", 0, 2, {Beam(100, 119, 1), Beam(135, 140, 1)}},
      {"8 8", 1, 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Boxes(Group(TabSong(c.bar), c.first, c.last)), c.boxes) << c.bar;
}

TEST(TabTupletTest, BracketOrNumbers) {
  // Three equal triplet eighths: one bracket under the stems' foot and one beam through the three.
  Document uniform = TabSong("8t0 8t0 8t0 4 2");
  const auto drawn = Drawn(uniform);
  RecordingCanvas bracket;
  const RenderContext context{uniform};
  DrawTupletBracket(bracket, context, 2 * kSpacing, true, kX, kY + 18, 3);
  EXPECT_TRUE(ContainsRun(*drawn, bracket));
  const auto beams = BeamsAndDots(drawn);
  for (const Box& b : {Beam(100, 119, 1), Beam(120, 139, 1), Beam(135, 140, 1)}) {
    EXPECT_NE(std::find(beams.begin(), beams.end(), b), beams.end()) << b;
  }
  // A dotted triplet spans four beats and shows 3.
  Document dotted = TabSong("8t0. 8t0. 8t0. 8t0.");
  RecordingCanvas wide;
  DrawTupletBracket(wide, context, 3 * kSpacing, true, kX, kY + 18, 3);
  EXPECT_TRUE(ContainsRun(*Drawn(dotted), wide));
  EXPECT_THAT(Prints(Drawn(dotted)), ElementsAre(CoordinateText(kX + 30 - 3) + ",115  3 "));

  // Different durations: each tuplet beat its number, 4 left of its stem.
  EXPECT_THAT(Prints(Drawn(TabSong("8t0 16t0 16t0"))), ElementsAre("96,118 3", "116,118 3", "136,118 3"));
  // A run past the bar's end: the beats that exist.
  const auto pastTheEnd = Drawn(TabSong("4 4 4 8 8t1"));
  EXPECT_THAT(Prints(pastTheEnd), ElementsAre("176,118 5"));
  // The text position is left under the run's last place, beat 8, past the bar.
  EXPECT_EQ(pastTheEnd->CurrentX, kX + 8 * kSpacing - 4);
  EXPECT_EQ(pastTheEnd->CurrentY, kY + 18);
  EXPECT_THAT(Prints(Drawn(TabSong("8t9 8 8"))), IsEmpty());
}

}  // namespace
}  // namespace fl::test
