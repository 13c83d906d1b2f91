// Note heads and ledger lines on the standard staff.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "glyphtest.h"
#include "render/glyphs/noteheads.h"

namespace fl::test {
namespace {

constexpr Colour kRed = 0x0000FF;

// The hollow head inks 30 pixels and the filled head 48. In the block of rows 6 to 10 and columns
// 6 to 11, the filled head covers every pixel, while the hollow head inks only the block's border.
TEST(NoteHeads, HollowHeadLeavesWhatLiesInsideItsOutline) {
  // On a red ground the inside of a hollow head stays red; a filled head covers it.
  PixelCanvas hollow(20, 20, kRed), filled(20, 20, kRed);
  DrawNoteHead(hollow, 5, 5, true, kInk);
  DrawNoteHead(filled, 5, 5, false, kInk);
  EXPECT_EQ(hollow.Count(kInk), 30);
  EXPECT_EQ(filled.Count(kInk), 48);
  for (int y = 6; y <= 10; ++y) {
    for (int x = 6; x <= 11; ++x) {
      EXPECT_EQ(filled.PixelAt(x, y), kInk) << x << "," << y;
      if (hollow.PixelAt(x, y) == kInk) {
        EXPECT_TRUE(x == 6 || x == 11 || y == 6 || y == 10) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(hollow.PixelAt(8, 8), kRed);
}

TEST(Accidentals, NaturalCrossBarsRiseByASinglePixelTowardsTheRightUpright) {
  // The natural is the one accidental with single pixels: one above the right end of each cross-bar.
  RecordingCanvas calls;
  DrawAccidental(calls, 10, 20, kAccidentalNatural, kInk);
  std::vector<std::pair<int, int>> pixels;
  // Only single-pixel calls are collected; with X = 10 and Y = 20 they sit at X + 2, at Y + 10 and
  // then Y + 5.
  for (const CanvasCall& call : calls.Calls()) {
    if (call.Op == CanvasCall::Kind::PSet) pixels.emplace_back(static_cast<int>(call.Args[0]), static_cast<int>(call.Args[1]));
  }
  EXPECT_EQ(pixels, (std::vector<std::pair<int, int>>{{12, 30}, {12, 25}}));

  const auto c = DrawAlone([](Canvas& cv, int x, int y) { DrawAccidental(cv, x, y, kAccidentalNatural, kInk); });
  // Each cross-bar covers columns 1 and 2 of its row, and the row above has ink only at column 2,
  // the single pixel.
  for (int bar : {6, 11}) {
    EXPECT_EQ(c->PixelAt(kAnchor + 1, kAnchor + bar), kInk) << bar;
    EXPECT_EQ(c->PixelAt(kAnchor + 2, kAnchor + bar), kInk) << bar;
    EXPECT_EQ(c->PixelAt(kAnchor + 2, kAnchor + bar - 1), kInk) << bar;
    EXPECT_EQ(c->PixelAt(kAnchor + 1, kAnchor + bar - 1), kPaper) << bar;
  }
}

struct LedgerCase {
  bool above;
  int count;
  std::vector<int> rows;  // in drawing order, relative to Y
};

class LedgerLines : public testing::TestWithParam<LedgerCase> {};

// Each recorded call is taken as one line at its Args[1] row. Above, count n draws n + 1 lines,
// highest first, and count -1 draws none. Below, count n draws n lines down from Y, and the cases
// 9 and 10 still give eight lines.
TEST_P(LedgerLines, DrawThirteenPixelLinesSevenRowsApart) {
  const LedgerCase& lc = GetParam();
  const Document song = SongWithColours(0x336699, 0);
  const RenderContext context{song};
  auto draw = [&](Canvas& c) {
    if (lc.above) {
      DrawLedgerLinesAbove(lc.count, c, context, 10, 80);
    } else {
      DrawLedgerLinesBelow(lc.count, c, context, 10, 80);
    }
  };
  RecordingCanvas calls(200, 200);
  draw(calls);
  std::vector<int> rows;
  for (const CanvasCall& call : calls.Calls()) rows.push_back(static_cast<int>(call.Args[1]) - 80);
  EXPECT_EQ(rows, lc.rows);

  PixelCanvas pixels(200, 200, kPaper);
  draw(pixels);
  // 13 pixels per line in the line colour shows that no two lines overlap and that nothing else is
  // drawn in that colour.
  EXPECT_EQ(pixels.Count(0x336699), 13 * static_cast<int>(lc.rows.size()));
  for (int row : lc.rows) {
    for (int x = 10; x <= 22; ++x) EXPECT_EQ(pixels.PixelAt(x, 80 + row), 0x336699u) << row << " " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, LedgerLines,
    testing::Values(LedgerCase{true, -1, {}}, LedgerCase{true, 0, {-7}}, LedgerCase{true, 2, {-21, -14, -7}},
                    LedgerCase{false, 0, {}}, LedgerCase{false, 1, {0}}, LedgerCase{false, 3, {0, 7, 14}},
                    LedgerCase{false, 8, {0, 7, 14, 21, 28, 35, 42, 49}},
                    LedgerCase{false, 9, {0, 7, 14, 21, 28, 35, 42, 49}},
                    LedgerCase{false, 10, {0, 7, 14, 21, 28, 35, 42, 49}}));

}  // namespace
}  // namespace fl::test
