#pragma once
// The metronome's beat-set table on picDocument: a header row and one 22-pixel row per beat set,
// five columns (number, time signature, tempo, bars, the edit cell), and the hit tests of the
// mouse. The edit cell's diagonal runs from its lower-left to its upper-right corner: the upper-left
// half inserts a set before the row ("+"), the lower-right half removes the row's set ("_").
#include <cstdint>
#include <string>

#include "render/canvas.h"
#include "tools/metronome/metronomeprogram.h"

namespace fl {

inline constexpr int kTableRowHeight = 22;
inline constexpr int kEditCellLeft = 330;  // the edit cell's left edge for the mouse
inline constexpr int kEditCellWidth = 40;

// The five header texts, in column order.
struct TableHeadings {
  std::string Set;
  std::string Timing;
  std::string BeatsPerMinute;
  std::string NumberofBars;
  std::string Edit;
};

// The whole table, from the set FirstSet on, as far as the canvas is high.
void mDrawFile(Canvas& canvas, const MetronomeProgram& program, int FirstSet, const TableHeadings& headings);
// The two halves of the edit cell whose top-left corner is (X, Y).
void mDrawAddButton(Canvas& canvas, int X, int Y, bool Highlighted);
void mDrawRemoveButton(Canvas& canvas, int X, int Y, bool Highlighted);

// The visible row at Y: -1 in the header, 0 for the first set row.
int RowFromY(double Y);
// The column at X: how many of the limits 40, 100, 240 and 330 X exceeds.
int ColumnFromX(double X);
// Whether (X, Y) lies on the edit cell of a row that shows a beat set, with the table scrolled to
// FirstSet.
bool IsOnEditCell(double X, double Y, int FirstSet, const MetronomeProgram& program);
// Whether (X, Y), on the edit cell of its row, lies in the remove half.
bool IsOnRemoveHalf(double X, double Y);

// The scroll bar's maximum for a table of that height: the last set's row is then the last that
// fits; never below 0.
int ScrollMaximum(const MetronomeProgram& program, int tableHeight);

}  // namespace fl
