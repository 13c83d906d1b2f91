/*
 * Computes the chord grid's layout and geometry from plain numbers and keeps no state between
 * calls. SetViewType copies one row of the display-type table into a layout. The row, column and
 * scroll helpers turn the picture box's size into the range that VisibleCards walks. RowAt,
 * ColumnAt and ChordIndexAt map a pointer back to a list index by the same margin and cell pitch,
 * so drawing and hit testing agree only when they are given the same sizes, columns and scroll
 * value.
 */
#include "tools/chords/chordgrid.h"

#include <algorithm>
#include <cmath>

#include "common/numbertext.h"

namespace fl {

namespace chordgrid_detail {

// One row per display type, indexed by type number; a -1 offset only stands where the Shows* test
// for that type is false, so SetViewType never copies it.
struct ViewTypeRow {
  std::int16_t CellWidth, CellFrameWidth;
  std::int16_t NotationLeft, NotationTop;  // -1: not shown
  std::int16_t ChartLeft, ChartTop;
  std::int16_t TabLeft, TabTop;
};

constexpr ViewTypeRow kViewTypes[kChordViewTypes] = {
    {70, 60, 15, 43, -1, -1, -1, -1},    {100, 90, -1, -1, 25, 26, -1, -1},  {80, 70, -1, -1, -1, -1, 22, 15},
    {110, 100, 15, 43, -1, -1, 65, 13},  {150, 140, 15, 43, 78, 23, -1, -1}, {120, 110, -1, -1, 22, 23, 76, 13},
    {190, 170, 15, 43, 77, 23, 138, 13},
};

// std::nearbyint follows the current rounding mode, which by default rounds halves to the even
// neighbour: 2.5 gives 2, 3.5 gives 4.
int RoundedHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace chordgrid_detail

bool ShowsNotation(int t) { return t == 0 || t == 3 || t == 4 || t == 6; }
bool ShowsChart(int t) { return t == 1 || t == 4 || t == 5 || t == 6; }
bool ShowsTab(int t) { return t == 2 || t == 3 || t == 5 || t == 6; }

void SetViewType(ChordViewLayout& layout, std::int16_t NewType) {
  layout.ViewType = NewType;
  // ViewType is stored before the range check, so an out-of-range type is kept while every size
  // stays as it was.
  if (NewType < 0 || NewType >= kChordViewTypes) return;
  const auto& row = chordgrid_detail::kViewTypes[NewType];
  layout.CellFrameHeight = 110;
  layout.CellHeight = 130;
  layout.CellWidth = row.CellWidth;
  layout.CellFrameWidth = row.CellFrameWidth;
  // Example: type 4 gives width 150, frame 140, notation at (15, 43) and chart at (78, 23); the
  // tab offsets keep whatever the previous type left.
  if (ShowsNotation(NewType)) {
    layout.NotationLeft = row.NotationLeft;
    layout.NotationTop = row.NotationTop;
  }
  if (ShowsChart(NewType)) {
    layout.ChartLeft = row.ChartLeft;
    layout.ChartTop = row.ChartTop;
  }
  if (ShowsTab(NewType)) {
    layout.TabLeft = row.TabLeft;
    layout.TabTop = row.TabTop;
  }
}

int GetVisibleRows(int ViewHeight, int CellHeight) {
  if (CellHeight <= 0) return 1;
  // Example: 455 / 130 = 3.5 gives 4 rows, and 325 / 130 = 2.5 gives 2.
  return std::max(1, chordgrid_detail::RoundedHalfEven(static_cast<double>(ViewHeight) / CellHeight));
}

int GetColumnCount(int ViewWidth, int CellWidth) {
  if (CellWidth <= 0) return 1;
  return std::max(1, static_cast<int>(std::floor(static_cast<double>(ViewWidth) / CellWidth)));
}

int GetTotalRows(int Count, int Columns) {
  if (Columns <= 0) return 0;
  return chordgrid_detail::RoundedHalfEven(static_cast<double>(Count) / Columns);
}

int ScrollMaximum(int TotalRows, int VisibleRows) { return std::max(0, TotalRows - VisibleRows + 1); }

int GetFirstVisibleIndex(int ScrollValue, int Columns) { return ScrollValue * Columns; }

int GetVisibleEndIndex(int ScrollValue, int VisibleRows, int Columns, int Count) {
  return std::min((ScrollValue + 1 + VisibleRows) * Columns, Count);
}

std::vector<GridCard> VisibleCards(int ScrollValue, int VisibleRows, int Columns, int Count, int CellWidth,
                                   int CellHeight) {
  std::vector<GridCard> cards;
  const int end = GetVisibleEndIndex(ScrollValue, VisibleRows, Columns, Count);
  const int first = GetFirstVisibleIndex(ScrollValue, Columns);
  // r runs through VisibleRows inclusive, so the partly visible extra row is drawn, and i counts
  // from the first visible entry. Example: scroll 2, 3 columns, 2 visible rows and 20 chords give
  // first 6 and nine cards; the one at row 1, column 2 stands at (10 + 2 × CellWidth, 10 +
  // CellHeight) with index 11.
  for (int r = 0; r <= VisibleRows; ++r) {
    for (int c = 0; c < Columns; ++c) {
      const int i = r * Columns + c;
      if (i >= end || first + i >= Count) return cards;
      cards.push_back({r, c, kGridMargin + c * CellWidth, kGridMargin + r * CellHeight, first + i});
    }
  }
  return cards;
}

namespace {

// The cell along one axis, the margin and points before the first cell belonging to it, points past
// the last to the last.
int CellAt(double Position, int CellSize, int LastCell) {
  const double v = Position - kGridMargin;
  int cell = 0;
  // Points in the margin (negative v) and inside the first cell give 0, and so does any position
  // when CellSize is 0 or less. Example: CellSize 100 at position 260 gives v 250 and cell 2.
  if (CellSize > 0 && v >= CellSize) cell = static_cast<int>(std::floor(v / CellSize));
  return std::max(std::min(cell, LastCell), 0);
}

}  // namespace

// The grid draws one row more than fits, partly visible: a press on it is a press on its cards.
int RowAt(double Y, int CellHeight, int VisibleRows) { return CellAt(Y, CellHeight, VisibleRows); }

int ColumnAt(double X, int CellWidth, int Columns) { return CellAt(X, CellWidth, Columns - 1); }

int ChordIndexAt(double X, double Y, int ScrollValue, int CellWidth, int CellHeight, int VisibleRows, int Columns) {
  // Example: scroll 3, 4 columns and a pointer in row 1, column 2 give (3 + 1) × 4 + 2 = 18.
  return (ScrollValue + RowAt(Y, CellHeight, VisibleRows)) * Columns + ColumnAt(X, CellWidth, Columns);
}

std::string ChordCountText(std::size_t Count, const std::string& str_Chord, const std::string& str_Chords) {
  return std::to_string(Count) + " " + (Count == 1 ? str_Chord : str_Chords);
}

std::vector<std::string> GridNoticeLines(const GridNoticeState& s, const GridNoticeTexts& t) {
  // An empty library takes precedence over every search state; a non-empty result prints nothing.
  if (s.LibraryEmpty) return {t.str_NoChordsInstalled, t.str_ToCreateAChord};
  if (!s.ResultEmpty) return {};
  std::vector<std::string> lines{t.str_SearchUnsuccessful};
  if (s.NamePanelVisible) lines.push_back(t.str_NoChordsContaining1 + s.SearchText + t.str_NoChordsContaining2);
  if (s.StringPanelVisible) {
    lines.push_back(t.str_No + " " + std::to_string(s.StringCount) + " " + t.str_StringChordsWereFound);
  }
  if (s.TabPanelVisible) {
    std::string frets;
    // All seven boxes are joined, "?" boxes included, for example "?-x-3-2-0-1-0".
    for (std::size_t k = 0; k < s.Boxes.size(); ++k) frets += (k == 0 ? "" : "-") + s.Boxes[k];
    lines.push_back(t.str_NoChordsContainingTab1 + frets + t.str_NoChordsContainingTab2);
  }
  if (s.CurrentFileChecked) lines.push_back(t.str_NoChordsInFile);
  return lines;
}

std::int16_t GetDiagramLowestFret(const ChordRecord& Chord) {
  // Starting at 6 makes a chord with no numeric fret below 6 report 6; texts such as "x" do not
  // parse and are skipped. Example: "x", "3", "2", "0", "1", "0" gives 0.
  std::int16_t fret = 6;
  for (int i = 0; i < 6; ++i) {
    const auto value = common::ParseNumber(Chord.Frets[static_cast<std::size_t>(i)]);
    if (value && *value < fret) fret = static_cast<std::int16_t>(std::max(-32768.0, std::nearbyint(*value)));
  }
  return fret;
}

}  // namespace fl
