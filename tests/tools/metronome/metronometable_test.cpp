// The beat-set table: what it draws, where the mouse lands, and how far it scrolls.
#include <gtest/gtest.h>

#include "render/pixelcanvas.h"
#include "tools/metronome/metronometable.h"

namespace fl {
namespace metronometable_test {

const TableHeadings kHeadings{"Set", "Timing", "BPM", "Bars", "Edit"};

std::vector<std::pair<std::string, std::pair<int, int>>> TextsOf(const PixelCanvas& canvas) {
  std::vector<std::pair<std::string, std::pair<int, int>>> texts;
  for (const auto& t : canvas.Texts()) texts.push_back({t.Text, {t.X, t.Y}});
  return texts;
}

TEST(MetronomeTable, NewProgramShowsTheHeaderAndOneRow) {
  PixelCanvas canvas(371, 100);
  MetronomeProgram program;
  mDrawFile(canvas, program, 0, kHeadings);
  using T = std::vector<std::pair<std::string, std::pair<int, int>>>;
  EXPECT_EQ(TextsOf(canvas), (T{{"Set", {5, 4}},
                                {"Timing", {45, 4}},
                                {"BPM", {105, 4}},
                                {"Bars", {245, 4}},
                                {"Edit", {336, 4}},
                                {"+", {337, 24}},
                                {"_", {357, 26}},
                                {" 1 ", {5, 26}},
                                {"4:4", {45, 26}},
                                {" 60 ", {105, 26}},
                                {" 1 ", {245, 26}}}));
  // The boxes: border and fill of each column, in both rows; nothing below the last set.
  struct Probe {
    int x, y;
    Colour rgb;
  };
  const Probe probes[] = {
      {0, 0, RGBColour(0x00, 0xC0, 0x00)},  {20, 11, RGBColour(0xC0, 0xFF, 0xC0)},
      {40, 30, RGBColour(0xFF, 0xC0, 0x80)}, {70, 33, RGBColour(0xFF, 0xE0, 0xC0)},
      {100, 22, RGBColour(0x80, 0x80, 0xFF)}, {200, 40, RGBColour(0xC0, 0xC0, 0xFF)},
      {240, 44, RGBColour(0xFF, 0x80, 0x80)}, {300, 30, RGBColour(0xFF, 0xC0, 0xC0)},
      {331, 22, RGBColour(0xFF, 0xC0, 0x80)}, {345, 27, RGBColour(0xFF, 0xE0, 0xC0)},
      {20, 60, 0xFFFFFF},
  };
  for (const Probe& p : probes) EXPECT_EQ(canvas.PixelAt(p.x, p.y), p.rgb) << p.x << "," << p.y;
  // The edit cell's diagonal runs from its lower-left to its upper-right corner.
  EXPECT_EQ(canvas.PixelAt(332, 45), RGBColour(0xFF, 0xC0, 0x80));
  EXPECT_EQ(canvas.PixelAt(351, 34), RGBColour(0xFF, 0xC0, 0x80));
}

TEST(MetronomeTable, HighlightedHalvesFrameTheirSide) {
  const Colour white = RGBColour(0xFF, 0xFF, 0xFF);
  const Colour edge = RGBColour(0xFF, 0xC0, 0x80);
  const Colour fill = RGBColour(0xFF, 0xE0, 0xC0);
  PixelCanvas add(400, 60, fill);
  mDrawAddButton(add, 330, 22, true);
  EXPECT_EQ(add.PixelAt(340, 23), white);  // top edge
  EXPECT_EQ(add.PixelAt(331, 35), white);  // left edge
  EXPECT_EQ(add.PixelAt(360, 45), fill);   // the other half untouched
  PixelCanvas remove(400, 60, fill);
  mDrawRemoveButton(remove, 330, 22, true);
  EXPECT_EQ(remove.PixelAt(340, 45), edge);  // bottom edge
  EXPECT_EQ(remove.PixelAt(369, 30), edge);  // right edge
  EXPECT_EQ(remove.PixelAt(350, 34), white);  // the diagonal
  ASSERT_EQ(remove.Texts().size(), 2u);      // "_" twice, one pixel apart
  EXPECT_EQ(remove.Texts()[0].Y + 1, remove.Texts()[1].Y);
}

TEST(MetronomeTable, ScrolledTableStartsAtItsFirstSetAndStopsAtTheCanvasFoot) {
  MetronomeProgram program;
  for (int i = 0; i < 9; ++i) InsertBeatSet(program, program.Count());
  program.Store(5, BeatSet{7, 8, 140, 3});
  PixelCanvas canvas(371, 22 * 3);  // the header and two rows
  mDrawFile(canvas, program, 5, kHeadings);
  std::vector<std::string> numbers;
  for (const auto& t : canvas.Texts()) {
    if (t.X == 5 && t.Y > 4) numbers.push_back(t.Text);
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{" 6 ", " 7 ", " 8 "}));  // 66 is not above the height
  EXPECT_EQ(canvas.Texts()[8].Text, "7:8");
}

TEST(MetronomeTable, MouseRowsColumnsAndEditHalves) {
  struct Case {
    double x, y;
    int row, column;
    bool removeHalf;
  };
  const Case cases[] = {
      {345, 30, 0, 4, false},  // dx 15, dy 8
      {365, 40, 0, 4, true},   // dx 35, dy 18
      {331, 43.4, 0, 4, false}, {360, 23, 0, 4, false}, {360, 30, 0, 4, true},
      {10, 5, -1, 0, false},   {40, 22, 0, 0, false},  {40.5, 22, 0, 1, false},
      {100, 50, 1, 1, false},  {240, 66, 2, 2, false}, {330, 66, 2, 3, false},
      {330.2, 70, 2, 4, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowFromY(c.y), c.row) << c.x << "," << c.y;
    EXPECT_EQ(ColumnFromX(c.x), c.column) << c.x << "," << c.y;
    if (c.column == 4) {
      EXPECT_EQ(IsOnRemoveHalf(c.x, c.y), c.removeHalf) << c.x << "," << c.y;
    }
  }
  MetronomeProgram two;
  InsertBeatSet(two, 1);
  EXPECT_TRUE(IsOnEditCell(350, 30, 0, two));
  EXPECT_TRUE(IsOnEditCell(350, 60, 0, two));
  EXPECT_FALSE(IsOnEditCell(350, 70, 0, two));  // below the last set
  EXPECT_FALSE(IsOnEditCell(350, 60, 1, two));  // scrolled: row 1 shows no set
  EXPECT_FALSE(IsOnEditCell(350, 10, 0, two));  // the header
  EXPECT_FALSE(IsOnEditCell(300, 30, 0, two));
  EXPECT_TRUE(IsOnEditCell(370, 30, 0, two));
  // A table stretched wider than its columns: the blank right of the edit cell is no cell.
  EXPECT_FALSE(IsOnEditCell(371, 30, 0, two));
  EXPECT_FALSE(IsOnEditCell(600, 30, 0, two));
}

TEST(MetronomeTable, ScrollMaximumLetsTheLastSetBeTheLastRowThatFits) {
  MetronomeProgram program;
  for (int i = 0; i < 19; ++i) InsertBeatSet(program, 0);  // 20 sets
  EXPECT_EQ(ScrollMaximum(program, 22 * 7), 14);       // the header and 6 rows: sets 14..19
  EXPECT_EQ(ScrollMaximum(program, 22 * 7 + 11), 14);  // 13.5 rounds to even 14
  EXPECT_EQ(ScrollMaximum(program, 22 * 8 + 11), 12);  // 12.5 to 12
  EXPECT_EQ(ScrollMaximum(program, 22 * 30), 0);
  EXPECT_EQ(ScrollMaximum(MetronomeProgram{}, 22 * 7), 0);
}

}  // namespace metronometable_test
}  // namespace fl
