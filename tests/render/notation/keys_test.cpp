// Key signatures: the flat test, pitch classes, the signature's altered notes and the drawn signs.
#include <gtest/gtest.h>

#include "notationtest.h"
#include "render/bar.h"
#include "render/glyphs/noteheads.h"
#include "render/keysignature.h"

namespace fl::test {
namespace {

Document SongInKey(std::int32_t key) {
  Document doc = MakeSong({});
  SetKey(doc, 0, key);
  return doc;
}

TEST(KeySignature, FlatKeysAndCodesOutsideTheTable) {
  for (int key = -10; key <= 25; ++key) {
    const bool flats = (key >= -7 && key <= -1) || (key >= 8 && key <= 14);
    EXPECT_EQ(KeyUsesFlats(SongInKey(key), 0, 0), flats) << key;
  }
  EXPECT_FALSE(KeyUsesFlats(SongInKey(-1), 0, 5));  // a bar the song does not have
}

TEST(KeySignature, SameNoteNameWithinTenOctaves) {
  EXPECT_TRUE(IsSameNoteName(0, 120));
  EXPECT_FALSE(IsSameNoteName(0, 132));
  EXPECT_TRUE(IsSameNoteName(65, 65));
  EXPECT_TRUE(IsSameNoteName(53, 65));
  EXPECT_FALSE(IsSameNoteName(66, 65));
  EXPECT_TRUE(IsSameNoteName(-2, 58));
}

TEST(KeySignature, NotesOfTheSignatureAreOneBelowTheAlteredNotes) {
  // Sets of pitch classes (one below each sharp or flat) that must answer true, by key code.
  struct Case {
    std::int32_t Key;
    std::vector<int> Classes;
  } cases[] = {
      {0, {}},          {15, {}},         {23, {}},          {-8, {}},
      {1, {5}},         {16, {5}},        {7, {5, 0, 7, 2, 9, 4, 11}},
      {-1, {9}},        {14, {9}},        {-2, {9, 2}},      {-6, {9, 2, 7, 0, 5, 10}},
      {-7, {9, 2, 7, 0, 5, 10, 3}},       {8, {9, 2, 7, 0, 5, 10, 3}},
  };
  for (const Case& c : cases) {
    const Document doc = SongInKey(c.Key);
    for (int pitch = 24; pitch < 100; ++pitch) {
      const bool expected = std::find(c.Classes.begin(), c.Classes.end(), pitch % 12) != c.Classes.end();
      EXPECT_EQ(IsNoteInKeySignature(doc, pitch, 0, 0), expected) << "key " << c.Key << " pitch " << pitch;
    }
  }
  // G major holds 65, 77, 53 and every F, not F sharp itself; F major holds A (for B flat), not B.
  const Document g = SongInKey(1);
  EXPECT_TRUE(IsNoteInKeySignature(g, 5, 0, 0));
  EXPECT_FALSE(IsNoteInKeySignature(g, 66, 0, 0));
  const Document f = SongInKey(-1);
  EXPECT_TRUE(IsNoteInKeySignature(f, 57, 0, 0));
  EXPECT_FALSE(IsNoteInKeySignature(f, 59, 0, 0));
}

std::vector<std::string> DrawnSigns(std::int32_t key, int kind, bool treble = true) {
  const Document doc = SongInKey(key);
  Scene scene(doc);
  RecordingCanvas canvas;
  DrawKeySignature(canvas, scene.Context, 100, 200, 0, 0, treble);
  return FindGlyphs(canvas, [kind](Canvas& c, int x, int y) { DrawAccidental(c, x, y, kind, kLineColour); });
}

TEST(KeySignature, DrawnSharpsAndFlatsStandAtTheirPlaces) {
  using V = std::vector<std::string>;
  // The first sign's left edge at x 100, the staff's top line at y 200 (a glyph's y is 7 above the
  // row it marks). Sharps F C G D A E B from the top line down and up again, 7 columns apart; flats
  // B E A D G C F, 6 apart: every sign has a column of its own.
  EXPECT_EQ(DrawnSigns(1, kAccidentalSharp), (V{"100,193"}));
  EXPECT_EQ(DrawnSigns(16, kAccidentalSharp), (V{"100,193"}));
  EXPECT_EQ(DrawnSigns(7, kAccidentalSharp),
            (V{"100,193", "107,203", "114,188", "121,198", "128,209", "135,195", "142,207"}));
  EXPECT_EQ(DrawnSigns(-1, kAccidentalFlat), (V{"100,207"}));
  EXPECT_EQ(DrawnSigns(14, kAccidentalFlat), (V{"100,207"}));
  EXPECT_EQ(DrawnSigns(-7, kAccidentalFlat),
            (V{"100,207", "106,197", "112,211", "118,200", "124,214", "130,205", "136,218"}));
  // On the bass staff every sign stands one line (7 rows) lower: F on its fourth line, B flat on
  // its second.
  EXPECT_EQ(DrawnSigns(7, kAccidentalSharp, false),
            (V{"100,200", "107,210", "114,195", "121,205", "128,216", "135,202", "142,214"}));
  EXPECT_EQ(DrawnSigns(-7, kAccidentalFlat, false),
            (V{"100,214", "106,204", "112,218", "118,207", "124,221", "130,212", "136,225"}));
  EXPECT_TRUE(DrawnSigns(-1, kAccidentalSharp).empty());
  for (std::int32_t key : {0, 15, 23, -8}) {
    const Document doc = SongInKey(key);
    Scene scene(doc);
    RecordingCanvas canvas;
    DrawKeySignature(canvas, scene.Context, 100, 200, 0, 0);
    EXPECT_TRUE(canvas.Calls().empty()) << key;
  }
}

TEST(KeySignature, TheTrebleAndBassStavesOfAPitchedTrackShowIt) {
  // A head in three sharps: on both the treble and the bass staff of a track with all three staves,
  // on a lone bass staff, never on a drum staff or a lone tablature. The signs begin 5 columns
  // after the clef, which ends 21 right of the bar line.
  struct Case {
    TrackSpec Shape;
    std::size_t Sharps;
  } cases[] = {{{true, true, true, false, 6}, 6}, {{true, false, false, true, 5}, 0},
               {{false, true, false, false, 6}, 3}, {{false, false, true, false, 6}, 0}};
  for (const Case& c : cases) {
    Document doc = MakeSong(c.Shape, 1, 1);
    SetKey(doc, 0, 3);
    Scene scene(doc);
    scene.Layout.SetRowStart(0, 0, true);
    RecordingCanvas canvas;
    DrawBar(canvas, scene.Context, 100, 200, 0, 0, 120);
    const auto sharps =
        FindGlyphs(canvas, [](Canvas& cv, int x, int y) { DrawAccidental(cv, x, y, kAccidentalSharp, kLineColour); });
    EXPECT_EQ(sharps.size(), c.Sharps) << c.Shape.Treble << c.Shape.Bass << c.Shape.Tab << c.Shape.Percussion;
    if (c.Shape.Treble && c.Sharps) EXPECT_EQ(sharps.front(), "126,193");
    for (const std::string& at : sharps) {
      const int x = std::stoi(at);
      EXPECT_TRUE(x == 126 || x == 133 || x == 140) << at;
    }
  }
}

}  // namespace
}  // namespace fl::test
