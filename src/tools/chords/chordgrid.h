#pragma once
// The chord manager's grid: the cell layout of the seven display types, the geometry of rows,
// columns and scrolling, the hit test of the mouse, the notices of an empty grid, the status-bar
// count and the first fret of a chart. All in pixels of the grid's picture box.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/chords/chordfile.h"

namespace fl {

inline constexpr int kChordViewTypes = 7;
inline constexpr int kGridMargin = 10;

// The grid's cell layout. Offsets of the parts a display type does not show keep what they held.
struct ChordViewLayout {
  std::int16_t ViewType = 0;
  std::int16_t CellWidth = 0, CellHeight = 0;
  std::int16_t CellFrameWidth = 0, CellFrameHeight = 0;
  std::int16_t NotationLeft = 0, NotationTop = 0;
  std::int16_t ChartLeft = 0, ChartTop = 0;
  std::int16_t TabLeft = 0, TabTop = 0;
  bool operator==(const ChordViewLayout&) const = default;
};

// Display type n: 0 notation only, 1 chart only, 2 tablature only, 3 notation and tab, 4 notation
// and chart, 5 chart and tab, 6 all three.
bool ShowsNotation(int ViewType);
bool ShowsChart(int ViewType);
bool ShowsTab(int ViewType);

// Switches the layout to a display type: the frame 110 and the row pitch 130 high, the widths and
// the offsets of the parts it shows from the type's row. Outside 0..6 only ViewType changes.
void SetViewType(ChordViewLayout& layout, std::int16_t NewType);

// Rows that fit: height / CellHeight rounded half to even, at least 1.
int GetVisibleRows(int ViewHeight, int CellHeight);
// Columns that fit: width / CellWidth rounded down, at least 1.
int GetColumnCount(int ViewWidth, int CellWidth);
// Count / Columns rounded half to even (10 chords in 4 columns are 2 rows, 11 are 3).
int GetTotalRows(int Count, int Columns);
// The scroll bar's maximum: TotalRows − VisibleRows + 1, or 0 when that is negative.
int ScrollMaximum(int TotalRows, int VisibleRows);
int GetFirstVisibleIndex(int ScrollValue, int Columns);
// (ScrollValue + 1 + VisibleRows) × Columns, or Count when that is smaller.
int GetVisibleEndIndex(int ScrollValue, int VisibleRows, int Columns, int Count);

// One card of a drawing pass: where its frame's top-left corner stands and which entry of the
// result list it shows.
struct GridCard {
  int Row = 0, Column = 0;
  int X = 0, Y = 0;
  int Index = 0;
  bool operator==(const GridCard&) const = default;
};
// The cards a drawing pass draws: visible rows 0 to VisibleRows (one row more than fits) and every
// column, up to the visible end and the end of the list.
std::vector<GridCard> VisibleCards(int ScrollValue, int VisibleRows, int Columns, int Count, int CellWidth,
                                   int CellHeight);

// The hit test: the visible row and column under a point, the margin and the gap under a card
// belonging to the card, points past the last row or column giving the last. The last row is the
// partly visible one drawn below the VisibleRows that fit (0 .. VisibleRows).
int RowAt(double Y, int CellHeight, int VisibleRows);
int ColumnAt(double X, int CellWidth, int Columns);
// (ScrollValue + RowAt) × Columns + ColumnAt; may lie past the end of the list.
int ChordIndexAt(double X, double Y, int ScrollValue, int CellWidth, int CellHeight, int VisibleRows, int Columns);

// The status bar's count: "1 " + Chord, any other count + " " + Chords.
std::string ChordCountText(std::size_t Count, const std::string& str_Chord, const std::string& str_Chords);

// What the grid prints when it has no card to draw. The first line is printed in bold.
struct GridNoticeTexts {
  std::string str_NoChordsInstalled, str_ToCreateAChord, str_SearchUnsuccessful;
  std::string str_NoChordsContaining1, str_NoChordsContaining2;
  std::string str_No, str_StringChordsWereFound;
  std::string str_NoChordsContainingTab1, str_NoChordsContainingTab2;
  std::string str_NoChordsInFile;
};
struct GridNoticeState {
  bool LibraryEmpty = false;  // the chord folder lists no file
  bool ResultEmpty = false;   // the search passed no chord
  bool NamePanelVisible = false;
  bool StringPanelVisible = false;
  bool TabPanelVisible = false;
  bool CurrentFileChecked = false;
  std::string SearchText;
  int StringCount = 0;  // 4..7 for the option chosen, 0 for none
  std::array<std::string, 7> Boxes{};
};
// Nothing when there are cards to draw.
std::vector<std::string> GridNoticeLines(const GridNoticeState& state, const GridNoticeTexts& texts);

// The first fret a chart shows: the smallest numeric fret of strings 0 to 5 below 6 (rounded to a
// whole number), else 6. String 6 is not looked at.
std::int16_t GetDiagramLowestFret(const ChordRecord& Chord);

}  // namespace fl
