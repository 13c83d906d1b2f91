/*
 * Draws the beat-set table onto a Canvas and turns mouse positions into its rows, columns and
 * edit-cell halves. mDrawFile clears the canvas, draws the header and then one row per set from
 * FirstSet on. Each row gets its boxes from kTableColumns, the unhighlighted edit cell and the
 * set's number, signature, tempo and bars. The hit tests share kTableRowHeight with the drawing:
 * visible row r is drawn at Y = 22 * (r + 1), and RowFromY gives r back for that Y.
 */
#include "tools/metronome/metronometable.h"

#include <array>
#include <cmath>

#include "common/drawing.h"
#include "common/helpers.h"

namespace fl {

namespace {

constexpr Colour kWhite = RGBColour(0xFF, 0xFF, 0xFF);
constexpr Colour kEditBorder = RGBColour(0xFF, 0xC0, 0x80);

// One column of the table: its box's left edge and width, its two colours, and where its text
// starts, 5 pixels inside the box.
struct TableColumn {
  int BoxX;
  int BoxWidth;
  Colour Border;
  Colour Fill;
  int TextX;
};

// The edit column's box starts at 331 with width 39, one pixel inside the 330 to 370 span that the
// mouse tests use.
constexpr std::array<TableColumn, 5> kTableColumns = {{
    {0, 39, RGBColour(0x00, 0xC0, 0x00), RGBColour(0xC0, 0xFF, 0xC0), 5},
    {40, 60, RGBColour(0xFF, 0xC0, 0x80), RGBColour(0xFF, 0xE0, 0xC0), 45},
    {100, 140, RGBColour(0x80, 0x80, 0xFF), RGBColour(0xC0, 0xC0, 0xFF), 105},
    {240, 90, RGBColour(0xFF, 0x80, 0x80), RGBColour(0xFF, 0xC0, 0xC0), 245},
    {331, 39, kEditBorder, RGBColour(0xFF, 0xE0, 0xC0), 336},
}};

void DrawRowBoxes(Canvas& canvas, int Y) {
  for (const TableColumn& column : kTableColumns) {
    DrawBorderedBox(canvas, column.BoxX, Y, kTableRowHeight, column.BoxWidth, column.Border, column.Fill);
  }
}

void PrintAt(Canvas& canvas, int X, int Y, std::string_view text) {
  SetCurrentXY(canvas, X, Y);
  canvas.Print(text);
}

void NumberAt(Canvas& canvas, int X, int Y, double value) {
  SetCurrentXY(canvas, X, Y);
  canvas.PrintNumber(value);
}

void DrawCellDiagonal(Canvas& canvas, int X, int Y, Colour colour) {
  canvas.Line(X + 1, Y + 23, X + 39, Y + 1, colour);
}

}  // namespace

void mDrawFile(Canvas& canvas, const MetronomeProgram& program, int FirstSet, const TableHeadings& headings) {
  canvas.Cls();
  DrawRowBoxes(canvas, 0);
  const std::array<const std::string*, 5> texts = {&headings.Set, &headings.Timing, &headings.BeatsPerMinute,
                                                   &headings.NumberofBars, &headings.Edit};
  for (std::size_t c = 0; c < texts.size(); ++c) PrintAt(canvas, kTableColumns[c].TextX, 4, *texts[c]);
  const int height = canvas.ScaleHeight();
  // Row r (from 1) is drawn at Y = 22 * r and shows set FirstSet + r - 1, so with FirstSet 3 the
  // first row shows the set labelled 4. The loop stops at the first row starting below the canvas
  // or past the last set; rows with a negative index stay blank.
  for (int r = 1;; ++r) {
    const int Y = kTableRowHeight * r;
    const int i = FirstSet + r - 1;
    if (Y > height || i > program.LastIndex()) break;
    if (i < 0) continue;
    DrawRowBoxes(canvas, Y);
    mDrawAddButton(canvas, 331, Y, false);
    mDrawRemoveButton(canvas, 331, Y, false);
    const BeatSet set = program.At(i);
    NumberAt(canvas, kTableColumns[0].TextX, Y + 4, i + 1);
    PrintAt(canvas, kTableColumns[1].TextX, Y + 4, std::to_string(set.Numerator) + ":" + std::to_string(set.Denominator));
    NumberAt(canvas, kTableColumns[2].TextX, Y + 4, set.Tempo);
    NumberAt(canvas, kTableColumns[3].TextX, Y + 4, set.Bars);
  }
}

void mDrawAddButton(Canvas& canvas, int X, int Y, bool Highlighted) {
  DrawCellDiagonal(canvas, X, Y, kEditBorder);
  if (Highlighted) {
    canvas.Line(X + 1, Y + 1, X + 39, Y + 1, kWhite, LineForm::FilledBox);
    canvas.Line(X + 1, Y + 1, X + 1, Y + 23, kWhite, LineForm::FilledBox);
    DrawCellDiagonal(canvas, X, Y, kEditBorder);
  }
  PrintAt(canvas, X + 6, Y + 2, "+");
}

void mDrawRemoveButton(Canvas& canvas, int X, int Y, bool Highlighted) {
  DrawCellDiagonal(canvas, X, Y, kEditBorder);
  if (Highlighted) {
    canvas.Line(X + 1, Y + 23, X + 39, Y + 23, kEditBorder, LineForm::FilledBox);
    canvas.Line(X + 39, Y + 1, X + 39, Y + 23, kEditBorder, LineForm::FilledBox);
    DrawCellDiagonal(canvas, X, Y, kWhite);
    PrintAt(canvas, X + 26, Y + 3, "_");
  }
  // Drawn twice one pixel apart when highlighted, the mark looks bold.
  PrintAt(canvas, X + 26, Y + 4, "_");
}

// Y 30 gives floor(1.36) - 1 = 0, the first set row; Y 10 gives -1, the header.
int RowFromY(double Y) { return static_cast<int>(std::floor(Y / kTableRowHeight)) - 1; }

int ColumnFromX(double X) {
  int column = 0;
  // X must exceed a limit, so X 40 is still column 0 and X 331 is column 4.
  for (const int limit : {40, 100, 240, kEditCellLeft}) {
    if (X > limit) ++column;
  }
  return column;
}

bool IsOnEditCell(double X, double Y, int FirstSet, const MetronomeProgram& program) {
  const int row = RowFromY(Y);
  // The cell ends at its right edge: a wider table's blank right of it removes nothing.
  return ColumnFromX(X) == 4 && X <= kEditCellLeft + kEditCellWidth && row >= 0 && FirstSet + row <= program.LastIndex();
}

// The diagonal runs from (0, 22) to (40, 0) of the cell, and a point is in the remove half when
// its rounded dx exceeds 40/22 * (22 - dy). At dy 11 the line lies at dx 20, so dx 20 stays in the
// add half and dx 21 removes.
bool IsOnRemoveHalf(double X, double Y) {
  const int top = kTableRowHeight * (RowFromY(Y) + 1);
  const double dx = std::nearbyint(X - kEditCellLeft);
  const double dy = std::nearbyint(Y - top);
  return (static_cast<double>(kEditCellWidth) / kTableRowHeight) * (kTableRowHeight - dy) < dx;
}

// With 20 sets (last index 19) and a 264-pixel table, 264 / 22 = 12 rows, so the maximum is 19 + 2
// - 12 = 9, and the rows below the header then show sets 9 to 19. Three sets give 2 + 2 - 12 = -8,
// which becomes 0.
int ScrollMaximum(const MetronomeProgram& program, int tableHeight) {
  const double maximum =
      std::nearbyint(program.LastIndex() + 2 - static_cast<double>(tableHeight) / kTableRowHeight);
  return maximum < 0 ? 0 : static_cast<int>(maximum);
}

}  // namespace fl
