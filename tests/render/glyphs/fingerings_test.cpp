// Fingering marks, and the column of them that a beat shows.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "document/errors.h"
#include "glyphtest.h"
#include "render/glyphs/fingerings.h"

namespace fl::test {
namespace {

// One fingering mark and the ink picture expected of it; the picture's rows each end in a newline,
// so its width is the first row's length and its height is the number of rows.
struct FingerPicture {
  bool left;
  int code;
  std::string picture;  // left hand from X - 3, right hand from X; one row and column more than the mark
};

class FingerPictures : public testing::TestWithParam<FingerPicture> {};

TEST_P(FingerPictures, MatchTheirPicture) {
  const FingerPicture& fp = GetParam();
  const Document song = SongWithColours(kInk, 0x0000FF);
  const RenderContext context{song};
  const auto c = DrawAlone([&](Canvas& cv, int x, int y) {
    if (fp.left) {
      DrawLeftHandFingering(cv, context, x, y, fp.code);
    } else {
      DrawRightHandFingering(cv, context, x, y, fp.code);
    }
  });
  // Every picture row ends in '\n', so the first newline's index is the row width and the newline
  // count is the row count; Ring, for example, gives 12 x 12.
  const int w = static_cast<int>(fp.picture.find('\n'));
  const int h = static_cast<int>(std::count(fp.picture.begin(), fp.picture.end(), '\n'));
  // Both sides start with a newline, so when gtest prints a mismatch the first row sits under the
  // others.
  EXPECT_EQ("\n" + PictureOf(*c, fp.left ? -3 : 0, 0, w, h), "\n" + fp.picture);
  // Counting ink over the whole scratch canvas, against the X count of the picture, checks that
  // nothing is drawn outside the pictured region.
  EXPECT_EQ(c->CountInk(), static_cast<int>(std::count(fp.picture.begin(), fp.picture.end(), 'X')));
}

// Builds the 12 x 12 left-hand picture: a ring whose last row and column stay empty, with the
// figure rows laid in from row 3. Each figure string needs at least five characters. An empty list
// gives the bare ring.
std::string Ring(std::initializer_list<const char*> inside) {
  std::vector<std::string> rows = {"....XXX.....", "..XX...XX...", ".X.......X..", ".X.......X..",
                                   "X.........X.", "X.........X.", "X.........X.", ".X.......X..",
                                   ".X.......X..", "..XX...XX...", "....XXX.....", "............"};
  // The figure's five rows (3 .. 7), columns X .. X + 4, laid into the ring.
  int r = 3;
  // Each figure string fills one row; its dots leave the ring's own pixels as they are.
  for (const char* figure : inside) {
    for (int i = 0; i < 5; ++i) {
      if (figure[i] == 'X') rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(3 + i)] = 'X';
    }
    ++r;
  }
  std::string s;
  for (const std::string& row : rows) s += row + '\n';
  return s;
}

// Codes 6 and 0 on the left hand draw only the ring; right-hand marks are pictured for codes 1 to
// 5 only.
INSTANTIATE_TEST_SUITE_P(
    Marks, FingerPictures,
    testing::Values(FingerPicture{true, 1, Ring({"XXXXX", "..X..", "..X..", "..X..", "..X.."})},
                    FingerPicture{true, 2, Ring({"..X..", ".XX..", "..X..", "..X..", "..X.."})},
                    FingerPicture{true, 3, Ring({".XXX.", "...X.", ".XXX.", ".X...", ".XXX."})},
                    FingerPicture{true, 4, Ring({".XXX.", "...X.", ".XXX.", "...X.", ".XXX."})},
                    FingerPicture{true, 5, Ring({"..X..", ".XX..", "X.X..", "XXXX.", "..X.."})},
                    FingerPicture{true, 6, Ring({})}, FingerPicture{true, 0, Ring({})},
                    FingerPicture{false, 1, Rows({"XXXXX.", "..X...", "..X...", "..X...", "..X...", "......"})},
                    FingerPicture{false, 2, Rows({"XXX...", ".X....", ".X....", ".X....", "XXX...", "......"})},
                    FingerPicture{false, 3, Rows({"XXXXX.", "X.X.X.", "X.X.X.", "X.X.X.", "X.X.X.", "......"})},
                    FingerPicture{false, 4, Rows({".XX...", "X..X..", "X..X..", "XXXX..", "X..X..", "......"})},
                    FingerPicture{false, 5, Rows({".XX...", "X..X..", "X..X..", "X..X..", ".XX...", "......"})}),
    [](const testing::TestParamInfo<FingerPicture>& i) {
      // Names such as left_1 or right_5.
      return std::string(i.param.left ? "left_" : "right_") + std::to_string(i.param.code);
    });

// One track with one bar of one beat.
Document OneBeatSong(int strings) {
  // The string count is narrowed to int16, so a negative count stays negative in the track header.
  Document doc;
  doc.Info.LineColor = 0x204060;
  doc.Tracks.resize(1);
  doc.Tracks[0].Header.StringCount = static_cast<std::int16_t>(strings);
  doc.Tracks[0].Bars.resize(1);
  doc.Tracks[0].Bars[0].Beats().resize(1);
  return doc;
}

struct Mark {
  bool left;
  int code;
};

// One beat's fingerings as (string, code) pairs per hand, with the column of marks the beat must
// show.
struct ColumnCase {
  const char* name;
  int strings;
  std::vector<std::pair<int, int>> left;   // string, code
  std::vector<std::pair<int, int>> right;  // string, code
  std::vector<Mark> expected;              // the marks from the top, one slot each
};

class FingeringColumn : public testing::TestWithParam<ColumnCase> {};

// Draws the whole column on one recording canvas and the expected marks one at a time on another,
// at Y 40, 40 + kFingeringSlot and so on, then compares the recorded call text; order and spacing
// must both match.
TEST_P(FingeringColumn, StacksOneSlotPerFingering) {
  const ColumnCase& cc = GetParam();
  Document doc = OneBeatSong(cc.strings);
  Beat& beat = doc.Tracks[0].Bars[0].Beats()[0];
  // Notes are indexed by string number; the cases use strings 0 to 6 only.
  for (auto [s, code] : cc.left) beat.Notes[static_cast<std::size_t>(s)].LeftFinger = code;
  for (auto [s, code] : cc.right) beat.Notes[static_cast<std::size_t>(s)].RightFinger = code;
  const RenderContext context{doc};

  RecordingCanvas column, marks;
  // The last three arguments index into the song; all zero names its only beat.
  DrawBeatFingerings(column, context, 30, 40, 0, 0, 0);
  int y = 40;
  for (const Mark& m : cc.expected) {
    if (m.left) {
      DrawLeftHandFingering(marks, context, 30, y, m.code);
    } else {
      DrawRightHandFingering(marks, context, 30, y, m.code);
    }
    y += kFingeringSlot;
  }
  EXPECT_EQ(column.Text(), marks.Text());
}

// In the expected columns all left-hand marks come before any right-hand mark, and within a hand
// lower string indexes come first: string 0 heads the list. Only strings below the track's string
// count show, seven at most, and a negative count shows none.
INSTANTIATE_TEST_SUITE_P(
    Beats, FingeringColumn,
    testing::Values(
        ColumnCase{"none", 6, {}, {}, {}},
        ColumnCase{"left_on_strings_1_and_4", 6, {{1, 2}, {4, 3}}, {}, {{true, 2}, {true, 3}}},
        ColumnCase{"right_below_all_left", 6, {{0, 4}, {2, 5}}, {{0, 2}}, {{true, 4}, {true, 5}, {false, 2}}},
        ColumnCase{"highest_string_first", 6, {{5, 2}, {0, 3}}, {{3, 5}, {1, 4}},
                   {{true, 3}, {true, 2}, {false, 4}, {false, 5}}},
        ColumnCase{"thumb_on_both_hands", 6, {{0, 1}}, {{0, 1}}, {{true, 1}, {false, 1}}},
        // Unknown codes still take their slot: an empty ring, a blank.
        ColumnCase{"unknown_codes_keep_their_slot", 6, {{0, 6}}, {{1, 6}, {2, 3}}, {{true, 6}, {false, 6}, {false, 3}}},
        ColumnCase{"strings_past_the_track_are_ignored", 4, {{3, 2}, {4, 3}, {6, 4}}, {{5, 1}}, {{true, 2}}},
        // A string count from a damaged file never reaches past the seven notes of a beat.
        ColumnCase{"string_count_beyond_seven", 30, {{6, 5}}, {{6, 2}}, {{true, 5}, {false, 2}}},
        ColumnCase{"negative_string_count", -3, {{0, 5}}, {{0, 2}}, {}}),
    [](const testing::TestParamInfo<ColumnCase>& i) { return std::string(i.param.name); });

// A note carries a finger, so a drawn column would leave calls on the canvas. The empty call list
// shows that each out-of-range index throws before anything is drawn.
TEST(FingeringColumn, MissingBeatRaisesBeforeDrawing) {
  Document doc = OneBeatSong(6);
  doc.Tracks[0].Bars[0].Beats()[0].Notes[0].LeftFinger = 2;
  const RenderContext context{doc};
  RecordingCanvas c;
  // Each of these calls moves one index to 1, past the only track, bar or beat.
  EXPECT_THROW(DrawBeatFingerings(c, context, 0, 0, 0, 0, 1), IndexError);
  EXPECT_THROW(DrawBeatFingerings(c, context, 0, 0, 0, 1, 0), IndexError);
  EXPECT_THROW(DrawBeatFingerings(c, context, 0, 0, 1, 0, 0), IndexError);
  EXPECT_TRUE(c.Calls().empty());
}

}  // namespace
}  // namespace fl::test
