/*
 * Checks the chord grid's layout rules. These cover the cell size and part offsets each view type
 * sets, and how sizes give columns, visible rows, total rows and the scroll range. They also cover
 * which cards a drawing pass places, and how a mouse point maps to a row, column and chord index.
 * The last cases cover the count and notice texts shown over the grid and the lowest fret a chart
 * starts at. Every function takes plain numbers or small structs, so each case traces exact
 * values.
 */
#include "tools/chords/chordgrid.h"

#include <gtest/gtest.h>

namespace fl {
namespace {

TEST(ChordViewType, EachTypeSetsItsCellAndTheOffsetsOfWhatItShows) {
  const struct {
    std::int16_t type;
    std::int16_t width, frame;
    bool notation, chart, tab;
  } cases[] = {
      {0, 70, 60, true, false, false},  {1, 100, 90, false, true, false}, {2, 80, 70, false, false, true},
      {3, 110, 100, true, false, true}, {4, 150, 140, true, true, false}, {5, 120, 110, false, true, true},
      {6, 190, 170, true, true, true},
  };
  // Types 0 to 6 show notation, chart and tab alone, in pairs and all three. The frame is 10
  // narrower than the cell (20 for type 6), and height 130 and frame height 110 never change.
  for (const auto& c : cases) {
    ChordViewLayout l;
    SetViewType(l, c.type);
    EXPECT_EQ(l.CellWidth, c.width) << c.type;
    EXPECT_EQ(l.CellFrameWidth, c.frame) << c.type;
    EXPECT_EQ(l.CellHeight, 130);
    EXPECT_EQ(l.CellFrameHeight, 110);
    EXPECT_EQ(ShowsNotation(c.type), c.notation) << c.type;
    EXPECT_EQ(ShowsChart(c.type), c.chart) << c.type;
    EXPECT_EQ(ShowsTab(c.type), c.tab) << c.type;
  }
  ChordViewLayout l;
  SetViewType(l, 6);
  EXPECT_EQ((std::array{l.NotationLeft, l.NotationTop, l.ChartLeft, l.ChartTop, l.TabLeft, l.TabTop}),
            (std::array<std::int16_t, 6>{15, 43, 77, 23, 138, 13}));
  // A type keeps the offsets of the parts it does not show.
  SetViewType(l, 1);
  EXPECT_EQ((std::array{l.ChartLeft, l.ChartTop, l.TabLeft, l.TabTop}), (std::array<std::int16_t, 4>{25, 26, 138, 13}));
  // Type 9 is stored as given, and the width reads 100, as after type 1.
  SetViewType(l, 9);
  EXPECT_EQ(l.ViewType, 9);
  EXPECT_EQ(l.CellWidth, 100);
}

TEST(ChordGridGeometry, TheFullLibraryInChartView) {
  // 560 / 100 gives 5 columns, and 300 / 130 = 2.3 gives 2 rows.
  const int columns = GetColumnCount(560, 100), rows = GetVisibleRows(300, 130);
  EXPECT_EQ(columns, 5);
  EXPECT_EQ(rows, 2);
  // 396 / 5 = 79.2 rounds to 79 rows rather than up to 80, so the scroll maximum is 78.
  EXPECT_EQ(GetTotalRows(396, columns), 79);
  EXPECT_EQ(ScrollMaximum(79, rows), 78);
  EXPECT_EQ(GetFirstVisibleIndex(78, columns), 390);
  // Scrolled to row 78, the pass starts at 78 × 5 = 390 and stops at the last entry, 395, placing
  // six cards. Each card sits 10 in from its cell's corner, so the second row starts at 10 + 130 =
  // 140.
  const auto cards = VisibleCards(78, rows, columns, 396, 100, 130);
  ASSERT_EQ(cards.size(), 6u);
  EXPECT_EQ(cards.front(), (GridCard{0, 0, 10, 10, 390}));
  EXPECT_EQ(cards.back(), (GridCard{1, 0, 10, 140, 395}));
}

TEST(ChordGridGeometry, RowsRoundHalfToEvenAndNeverFallBelowOne) {
  const struct {
    int height, rows;
  } cases[] = {{325, 2}, {455, 4}, {64, 1}, {0, 1}, {130, 1}, {195, 2}};
  // 325 / 130 = 2.5 gives 2 and 455 / 130 = 3.5 gives 4, halves going to even. 64 and 0 both give
  // 1.
  for (const auto& c : cases) EXPECT_EQ(GetVisibleRows(c.height, 130), c.rows) << c.height;
  EXPECT_EQ(GetColumnCount(50, 100), 1);
  // Columns are cut down, not rounded: 199 / 100 is 1, and 50 / 100 is raised to 1.
  EXPECT_EQ(GetColumnCount(199, 100), 1);
  // Total rows are rounded too: 10 / 4 = 2.5 gives 2, and 11 / 4 = 2.75 gives 3.
  EXPECT_EQ(GetTotalRows(10, 4), 2);
  EXPECT_EQ(GetTotalRows(11, 4), 3);
}

TEST(ChordGridGeometry, ScrollRangeAroundAFullView) {
  // Three chords make 0.6 of a row, rounded to 1, so there is nothing to scroll.
  EXPECT_EQ(ScrollMaximum(GetTotalRows(3, 5), 2), 0);
  // 8 chords in 5 columns are 2 rows, as many as fit: one step of scrolling remains.
  EXPECT_EQ(ScrollMaximum(GetTotalRows(8, 5), 2), 1);
  // Scrolled one row, the pass starts at entry 5 and places entries 5 to 7.
  const auto cards = VisibleCards(1, 2, 5, 8, 100, 130);
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards.front(), (GridCard{0, 0, 10, 10, 5}));
  // A drawing pass draws one row more than fits.
  EXPECT_EQ(VisibleCards(0, 2, 5, 100, 100, 130).size(), 15u);
}

TEST(ChordGridMouse, MarginsAndPointsPastTheLastRowOrColumnBelongToTheNearestCell) {
  // Chart view: cells 100 by 130, 4 columns, 3 visible rows and the partly visible fourth drawn
  // below them.
  const struct {
    double x, y;
    int row, column;
  } cases[] = {{0, 0, 0, 0},    {9, 139.9, 0, 0},   {109.9, 140, 1, 0}, {110, 10, 0, 1},
               {1000, 5, 0, 3}, {5, 1000, 3, 0},    {-20, -5, 0, 0},    {395, 395, 2, 3},
               {5, 399.9, 2, 0}, {5, 400, 3, 0}};
  for (const auto& c : cases) {
    // Cells start after the 10 margin, so y 139.9 is still row 0 and 140 is row 1. Negative points
    // give 0, and far points give the last row (3, the partly visible fourth) and the last column
    // (3).
    EXPECT_EQ(RowAt(c.y, 130, 3), c.row) << c.x << "," << c.y;
    EXPECT_EQ(ColumnAt(c.x, 100, 4), c.column) << c.x << "," << c.y;
  }
  // Scrolled down two rows, the top-left cell is entry 2 x columns.
  EXPECT_EQ(ChordIndexAt(15, 15, 2, 100, 130, 3, 4), 8);
  // 25 chords in 4 columns: the seventh row holds entry 24 in its first column only.
  EXPECT_EQ(ChordIndexAt(15, 15, 6, 100, 130, 3, 4), 24);
  // Column 3 of that row gives 24 + 3 = 27, though only 25 chords exist, since the call takes no
  // chord count.
  EXPECT_EQ(ChordIndexAt(315, 15, 6, 100, 130, 3, 4), 27);
}

TEST(ChordGridText, CountWordFollowsTheNumberOfListedChords) {
  // Only a count of 1 takes the singular word; 0 takes the plural.
  EXPECT_EQ(ChordCountText(1, "chord", "chords"), "1 chord");
  EXPECT_EQ(ChordCountText(0, "chord", "chords"), "0 chords");
  EXPECT_EQ(ChordCountText(396, "chord", "chords"), "396 chords");
}

GridNoticeTexts Texts() {
  GridNoticeTexts t;
  t.str_NoChordsInstalled = "[none]";
  t.str_ToCreateAChord = "[create]";
  t.str_SearchUnsuccessful = "[unsuccessful]";
  t.str_NoChordsContaining1 = "<";
  t.str_NoChordsContaining2 = ">";
  t.str_No = "No";
  t.str_StringChordsWereFound = "string chords";
  t.str_NoChordsContainingTab1 = "{";
  t.str_NoChordsContainingTab2 = "}";
  t.str_NoChordsInFile = "[in file]";
  return t;
}

TEST(ChordGridText, NoticesOfAnEmptyGrid) {
  GridNoticeState s;
  s.LibraryEmpty = true;
  s.ResultEmpty = true;
  s.NamePanelVisible = true;
  // An empty library with the name panel shows the two install lines.
  EXPECT_EQ(GridNoticeLines(s, Texts()), (std::vector<std::string>{"[none]", "[create]"}));

  s.LibraryEmpty = false;
  s.SearchText = "xyz";
  s.CurrentFileChecked = true;
  // A failed name search quotes the text between the two parts. With the current file checked, the
  // in-file line is added.
  EXPECT_EQ(GridNoticeLines(s, Texts()), (std::vector<std::string>{"[unsuccessful]", "<xyz>", "[in file]"}));

  GridNoticeState strings;
  strings.ResultEmpty = true;
  strings.StringPanelVisible = true;
  // The strings panel joins the No word, a count and the strings text with single spaces.
  EXPECT_EQ(GridNoticeLines(strings, Texts()), (std::vector<std::string>{"[unsuccessful]", "No 0 string chords"}));

  GridNoticeState tab;
  tab.ResultEmpty = true;
  tab.TabPanelVisible = true;
  tab.Boxes = {"x", "?", "?", "?", "?", "?", "?"};
  // The tab panel joins all seven boxes with "-" between the two parts.
  EXPECT_EQ(GridNoticeLines(tab, Texts())[1], "{x-?-?-?-?-?-?}");
  tab.Boxes = {"1", "2", "3", "4", "5", "6", ""};
  // An empty seventh box still gets its "-", leaving "6-" before the closing part.
  EXPECT_EQ(GridNoticeLines(tab, Texts())[1], "{1-2-3-4-5-6-}");

  GridNoticeState found;
  found.NamePanelVisible = true;
  // A result that is not empty shows no notice at all.
  EXPECT_TRUE(GridNoticeLines(found, Texts()).empty());
}

TEST(ChordGridChart, LowestFretLooksAtStringsZeroToFive) {
  const struct {
    std::array<std::string, 7> frets;
    std::int16_t lowest;
  } cases[] = {
      {{"x", "x", "", " ", "x", "", ""}, 6},   {{"3", "x", "5", "", "", "", ""}, 3},
      {{"x", "x", "x", "x", "x", "x", "1"}, 6}, {{"2", "0", "2", "2", "0", "x", ""}, 0},
      {{"7", "8", "9", "9", "7", "7", ""}, 6},  {{"2.5", "", "", "", "", "", ""}, 2},
  };
  for (const auto& c : cases) {
    ChordRecord chord;
    chord.Frets = c.frets;
    // Only strings 0 to 5 count, and numbers are read from their start, so "2.5" gives 2. No
    // played fret gives 6, and a chord whose lowest fret is 7 gives 6 as well.
    EXPECT_EQ(GetDiagramLowestFret(chord), c.lowest) << c.frets[0] << "," << c.frets[1] << "," << c.frets[2];
  }
}

}  // namespace
}  // namespace fl
