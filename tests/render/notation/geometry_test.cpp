// Note geometry: where a pitch sits on the staves, the natural a place names, and the open-string
// pitches the renderers build on.
#include <gtest/gtest.h>

#include "document/stringnotes.h"
#include "notationtest.h"
#include "render/notegeometry.h"

namespace fl::test {
namespace {

// Every case must give the same Y from both GetNoteY and GetNoteYVariant. Pitches 23 to 105 map
// onto places, where 23 gives 80 and 105 gives -87. Pitches outside that range, such as 22, 106,
// 200 and -200, fall back to 21, the place of 52. A black key's place depends on the flag: 54
// gives 18 with sharps and 15 with flats.
TEST(NoteGeometry, PlacesOfTheTableAndBeyondIt) {
  struct Case {
    int Pitch;
    bool Flats;
    int Y;
  } cases[] = {
      {52, false, 21}, {52, true, 21},   {65, false, -6},  {54, false, 18}, {54, true, 15},  {55, false, 14},
      {23, false, 80}, {105, false, -87}, {22, true, 21},  {106, true, 21}, {200, false, 21}, {-200, false, 21},
      {25, true, 74},  {25, false, 77},   {56, true, 11},  {57, false, 11}, {63, true, -2},  {64, false, -3},
      {104, false, -83}, {104, true, -86},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetNoteY(static_cast<std::int16_t>(c.Pitch), c.Flats), c.Y) << c.Pitch << (c.Flats ? " flats" : "");
    EXPECT_EQ(GetNoteYVariant(static_cast<std::int16_t>(c.Pitch), c.Flats), c.Y) << c.Pitch;
  }
}

// Offsets 0, -1 and -2 all give 52, and -3 gives 53. From 60 on, the result is 0, and above -108
// it stays at 105.
TEST(NoteGeometry, NaturalAtAnOffset) {
  struct Case {
    int Y, Pitch;
  } cases[] = {{59, 23}, {60, 0}, {0, 52}, {-1, 52}, {-2, 52}, {-3, 53}, {1, 50}, {-108, 105}, {-500, 105}};
  for (const Case& c : cases) EXPECT_EQ(GetNoteAtY(c.Y), c.Pitch) << c.Y;
}

TEST(NoteGeometry, NaturalAtAnOffsetInvertsThePlaceOfEveryNote) {
  int naturals = 0;
  for (int n = 23; n <= 105; ++n) {
    const int pc = n % 12;
    const bool black = pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
    // Subtracting 21 works because GetNoteY(52) is 21 and GetNoteAtY(0) is 52. With sharps, a
    // black key comes back as the natural below it, for example 54 as 53. The 49 counted naturals
    // are the white keys from 23 to 105.
    const int back = GetNoteAtY(GetNoteY(static_cast<std::int16_t>(n), false) - 21);
    EXPECT_EQ(back, black ? n - 1 : n) << n;
    naturals += !black;
  }
  EXPECT_EQ(naturals, 49);
}

TEST(StringNotes, OpenStringsOfStandardTuningAndOfATrack) {
  // The model's answers the renderers rely on: nothing outside 0..6, which counts as 0 in a sum.
  EXPECT_FALSE(GetDefaultStringNote(7).has_value());
  EXPECT_FALSE(GetDefaultStringNote(-1).has_value());
  EXPECT_EQ(GetDefaultStringNote(7).value_or(0) + 29, 29);
  // Standard tuning's string 0 is 64, so the sum is 93. String 2 with a tuning offset of -2 and
  // capo 3 gives 53.
  EXPECT_EQ(GetDefaultStringNote(0).value_or(0) + 29, 93);
  Document doc = MakeSong({});
  doc.Tracks[0].Header.TuningOffset[2] = -2;
  doc.Tracks[0].Header.Capo = 3;
  EXPECT_EQ(GetOpenStringNote(doc, 0, 2), 53);
  EXPECT_FALSE(GetOpenStringNote(doc, 0, 7).has_value());
}

}  // namespace
}  // namespace fl::test
