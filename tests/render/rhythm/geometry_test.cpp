// The note and drum geometry the rhythm is placed by: note rows on the standard staves, flat keys,
// drum-staff places.
#include <gtest/gtest.h>

#include "render/keysignature.h"
#include "render/notegeometry.h"
#include "render/percussion.h"
#include "rhythmtest.h"

namespace fl::test {
namespace {

TEST(GetNoteYTest, RowsOfTheTable) {
  struct Case {
    int pitch;
    bool flats;
    int y;
  };
  const Case cases[] = {
      {52, false, 21},  {52, true, 21},   {64, false, -3},  {65, false, -6},  {23, false, 80},
      {105, false, -87}, {22, true, 21},  {106, true, 21},  {200, false, 21}, {-200, false, 21},
      {54, false, 18},  {54, true, 15},   {55, false, 14},  {25, true, 74},   {25, false, 77},
      // A flat is raised by 3 even where the natural above lies 4 higher.
      {56, true, 11},   {58, true, 8},    {61, true, 1},    {63, true, -2},   {64, true, -3},
      {104, false, -83}, {31, false, 63}, {45, false, 35},  {60, false, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetNoteY(static_cast<std::int16_t>(c.pitch), c.flats), c.y) << c.pitch << " " << c.flats;
  }
}

TEST(GetNoteYTest, NaturalsClimbAndBlackKeysSitWithTheirNeighbours) {
  const int blackClasses[] = {1, 3, 6, 8, 10};
  for (int p = 23; p <= 105; ++p) {
    const bool black = std::find(std::begin(blackClasses), std::end(blackClasses), p % 12) != std::end(blackClasses);
    const int y = GetNoteY(static_cast<std::int16_t>(p), false);
    if (black) {
      EXPECT_EQ(y, GetNoteY(static_cast<std::int16_t>(p - 1), false)) << p;
      EXPECT_EQ(GetNoteY(static_cast<std::int16_t>(p), true), y - 3) << p;
    } else {
      EXPECT_EQ(GetNoteY(static_cast<std::int16_t>(p), true), y) << p;
      if (p > 23) {
        const int step = GetNoteY(static_cast<std::int16_t>(p - 1 - (p % 12 == 0 || p % 12 == 5 ? 0 : 1)), false) - y;
        EXPECT_TRUE(step == 3 || step == 4) << p << " step " << step;
      }
    }
  }
}

TEST(KeyUsesFlatsTest, FlatKeysMajorAndMinor) {
  Document doc = MakeSong();
  for (int key = -9; key <= 24; ++key) {
    doc.Tracks[0].Bars[0].Key() = key;
    const bool flats = (key >= -7 && key <= -1) || (key >= 8 && key <= 14);
    EXPECT_EQ(KeyUsesFlats(doc, 0, 0), flats) << key;
  }
  EXPECT_FALSE(KeyUsesFlats(doc, 0, 5));
  EXPECT_FALSE(KeyUsesFlats(doc, 3, 0));
}

TEST(KeyUsesFlatsTest, FlatKeysRaiseBlackKeyStems) {
  // F sharp 54 in G major sits on the F row; G flat in D flat major 3 higher.
  Document doc = MakeSong();
  doc.Tracks[0].Bars[0].Key() = -5;
  EXPECT_EQ(GetNoteY(54, KeyUsesFlats(doc, 0, 0)), 15);
  doc.Tracks[0].Bars[0].Key() = 1;
  EXPECT_EQ(GetNoteY(54, KeyUsesFlats(doc, 0, 0)), 18);
}

TEST(GetDrumStaffOffsetTest, PlacesByCodeAndByLetter) {
  struct Case {
    int code;
    int offset;
  };
  const Case cases[] = {{19, -17}, {15, -13}, {17, -13}, {18, -13}, {12, -10}, {8, -10}, {16, -3}, {20, -3},
                        {13, 1},   {14, 1},   {4, 8},    {3, 8},    {11, 14},  {9, 14},  {7, 18},  {22, 18},
                        {10, 24},  {1, 24},   {2, 28},   {0, 2},    {5, 2},    {6, 2},   {21, 2},  {46, 2},
                        {-3, 2},   {23, 2}};
  Document doc = MakeSong({.Percussion = true});
  for (const Case& c : cases) {
    EXPECT_EQ(GetDrumStaffOffset(static_cast<std::int16_t>(c.code)), c.offset) << c.code;
  }
  // By letter on a line: the line's own table.
  doc.Tracks[0].Header.PercussionLines[3].DrumNote[2] = 2;   // "x": Bass Drum 1
  doc.Tracks[0].Header.PercussionLines[3].DrumNote[0] = 19;  // "X": Ride Bell
  EXPECT_EQ(GetDrumStaffOffset(doc, "x", 3, 0), 28);
  EXPECT_EQ(GetDrumStaffOffset(doc, "X", 3, 0), -17);
  EXPECT_EQ(GetDrumStaffOffset(doc, "x", 2, 0), 2);
  EXPECT_EQ(GetDrumStaffOffset(doc, "", 3, 0), 2);
  EXPECT_EQ(GetDrumStaffOffset(doc, "8", 3, 0), 2);  // a number is no letter
}

}  // namespace
}  // namespace fl::test
