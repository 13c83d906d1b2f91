/*
 * Draws a drum beat onto a Canvas with bordered boxes, black dots and printed text. It also maps a
 * pointer position to grid rows and columns and works out scroll ranges. DrawFile clears the
 * canvas, then draws the column-number header, the three timing rows, the hit cells and finally
 * the label columns. It places rows at kDrumRowHeight and columns at kDrumColumnWidth from X +
 * kDrumLabelsWidth, and GridPointer and ScrollRangesFor assume the same geometry.
 */
#include "tools/drums/drumgrid.h"

#include <algorithm>
#include <cmath>

#include "common/drawing.h"
#include "common/helpers.h"

namespace fl {

namespace drumgrid_detail {

constexpr Colour kBlack = RGBColour(0, 0, 0);
constexpr Colour kWhite = RGBColour(255, 255, 255);

void Cell(Canvas& canvas, double x, double y, double width, Colour outer, Colour inner) {
  DrawBorderedBox(canvas, x, y, kDrumRowHeight, width, outer, inner);
}

void GroupCell(Canvas& canvas, double x, double y, int column, int group) {
  if (IsEvenBeatGroup(column, group)) {
    Cell(canvas, x, y, kDrumColumnWidth, kEvenGroupOuter, kEvenGroupInner);
  } else {
    Cell(canvas, x, y, kDrumColumnWidth, kOddGroupOuter, kOddGroupInner);
  }
}

void Box(Canvas& canvas, double x, double y, double x1, double y1, double x2, double y2) {
  canvas.Line(x + x1, y + y1, x + x2, y + y2, kBlack, LineForm::FilledBox);
}

void Point(Canvas& canvas, double x, double y, double px, double py) { Box(canvas, x, y, px, py, px, py); }

// Only code 0 draws the right point at (6, 7); code 1 omits it because its stem runs down x = 5
// beside it.
void OpenHead(Canvas& canvas, double x, double y, bool withRightPoint) {
  Box(canvas, x, y, 2, 5, 4, 5);
  Point(canvas, x, y, 1, 6);
  Point(canvas, x, y, 5, 6);
  Point(canvas, x, y, 0, 7);
  if (withRightPoint) Point(canvas, x, y, 6, 7);
  Point(canvas, x, y, 1, 8);
  Point(canvas, x, y, 5, 8);
  Box(canvas, x, y, 2, 9, 4, 9);
}

void Print(Canvas& canvas, double x, double y, std::string_view text) {
  SetCurrentXY(canvas, x, y);
  canvas.Print(text);
}

void PrintNumber(Canvas& canvas, double x, double y, double value) {
  SetCurrentXY(canvas, x, y);
  canvas.PrintNumber(value);
}

}  // namespace drumgrid_detail

void DrawDurationSymbol(Canvas& canvas, double X, double Y, std::int32_t code) {
  using namespace drumgrid_detail;
  // A code outside 0 .. 6 draws nothing.
  if (code < 0 || code > 6) return;
  if (code == 0) {
    OpenHead(canvas, X, Y, true);
    return;
  }
  if (code == 1) {
    OpenHead(canvas, X, Y, false);
  } else {
    Box(canvas, X, Y, 1, 6, 1, 8);
    Box(canvas, X, Y, 2, 5, 4, 9);
    Box(canvas, X, Y, 5, 6, 5, 8);
  }
  // The stem for codes 1 .. 6 runs at x = 5 from y -3 to 7. Code 2 gets no flag and code 6 gets
  // four, at y -3, -1, 1 and 3.
  Box(canvas, X, Y, 5, -3, 5, 7);
  // One flag per code from the eighth on, each two pixels below the one before.
  for (int flag = 0; flag < code - 2; ++flag) Box(canvas, X, Y, 6, -3 + 2 * flag, 7, -3 + 2 * flag);
}

void DrawFile(Canvas& canvas, int X, int Y, const DrumBeat& beat, int StartBeat, int StartTrack, int MaxBeatNumber,
              int viewWidth, int viewHeight, const DrumGridTexts& texts) {
  using namespace drumgrid_detail;
  canvas.Cls();
  const int lastColumn = beat.LastColumn();
  const int lastRow = beat.LastRow();
  const int left = X + kDrumLabelsWidth;
  // Header: the column numbers.
  for (int i = 0; left + kDrumColumnWidth * i <= viewWidth && StartBeat + i <= lastColumn; ++i) {
    const int x = left + kDrumColumnWidth * i;
    GroupCell(canvas, x, Y, StartBeat + i, MaxBeatNumber);
    PrintNumber(canvas, x + 2, Y + 5, GetBeatNumber(StartBeat + i, MaxBeatNumber));
  }
  // The labels of the three timing rows.
  const std::string* labels[3] = {&texts.BeatLength, &texts.Dotted, &texts.Triplet};
  // The timing rows start right below the last drum row. With 16 names and StartTrack 0, (16 - 1 -
  // 0 + 2) x 25 = 425 below Y, which is view row 17.
  const int timingTop = Y + (static_cast<int>(beat.TrackNames.size()) - 1 - StartTrack + 2) * kDrumRowHeight;
  for (int k = 0; k < 3; ++k) {
    const int y = timingTop + k * kDrumRowHeight;
    DrawBorderedBox(canvas, X, y, kDrumRowHeight, 24, kTimingOuter, kTimingInner);
    Cell(canvas, X + kDrumNameLeft, y, kDrumLabelsWidth, kTimingOuter, kTimingInner);
    Print(canvas, X + 27, y + 5, " " + *labels[k]);
  }
  // The timing rows run to the last column; what lies beyond the canvas would be clipped away, so
  // the drawing stops at its edge.
  const int lastDrawn = std::min(lastColumn, StartBeat + (canvas.ScaleWidth() - left) / kDrumColumnWidth + 1);
  for (int c = StartBeat; c <= lastDrawn; ++c) {
    const auto k = static_cast<std::size_t>(c);
    const int x = left + kDrumColumnWidth * (c - StartBeat);
    Cell(canvas, x, timingTop, kDrumColumnWidth, kTimingOuter, kTimingInner);
    DrawDurationSymbol(canvas, x + 2, timingTop + 7, beat.BeatDuration[k]);
    const int dottedTop = timingTop + kDrumRowHeight;
    if (beat.BeatDotted[k]) {
      Cell(canvas, x, dottedTop, kDrumColumnWidth, kSetMark, kSetMark);
    } else {
      Cell(canvas, x, dottedTop, kDrumColumnWidth, kTimingOuter, kTimingInner);
    }
    const int tupletTop = timingTop + 2 * kDrumRowHeight;
    if (beat.BeatIsTuplet[k]) {
      Cell(canvas, x, tupletTop, kDrumColumnWidth, kSetMark, kSetMark);
      // The tuplet label prints in white 7-point Tahoma, and the font is then set to black 8-point
      // for the prints that follow.
      SetFont(canvas, false, false, "Tahoma", 7, false, kWhite);
      Print(canvas, x + 3, tupletTop + 9, TupletLabel(beat.BeatTupletKind[k]));
      SetFont(canvas, false, false, "Tahoma", 8, false, kBlack);
    } else {
      Cell(canvas, x, tupletTop, kDrumColumnWidth, kTimingOuter, kTimingInner);
    }
  }
  // The grid.
  for (int j = 1; kDrumRowHeight * j <= viewHeight && StartTrack + j <= lastRow + 1; ++j) {
    // j starts at 1 because view row 0 is the header.
    const int row = StartTrack + j - 1;
    for (int i = 0; left + kDrumColumnWidth * i <= viewWidth && StartBeat + i <= lastColumn; ++i) {
      const int x = left + kDrumColumnWidth * i;
      const int y = Y + kDrumRowHeight * j;
      if (beat.GridHits.Get(StartBeat + i, row)) {
        Cell(canvas, x, y, kDrumColumnWidth, kHitOuter, kHitInner);
      } else {
        GroupCell(canvas, x, y, StartBeat + i, MaxBeatNumber);
      }
    }
  }
  // The label columns.
  Cell(canvas, X, Y, 25, kTimingOuter, kTimingInner);
  Print(canvas, X + 3, Y + 5, " Trk.");
  Cell(canvas, X + kDrumNameLeft, Y, kDrumNameWidth, kNameOuter, kNameInner);
  Print(canvas, X + 28, Y + 5, " Inst.");
  Cell(canvas, X + kDrumVolumeLeft, Y, 25, kVolumeOuter, kVolumeInner);
  Print(canvas, X + 166, Y + 5, " Vol.");
  // Rows are counted from StartTrack to the last name; the loop stops at the canvas's bottom
  // rather than at viewHeight.
  const int rows = static_cast<int>(beat.TrackNames.size()) - StartTrack;
  for (int j = 1; j <= rows; ++j) {
    const int y = Y + kDrumRowHeight * j;
    // Rows below the canvas cannot show.
    if (y > canvas.ScaleHeight()) break;
    const auto r = static_cast<std::size_t>(StartTrack + j - 1);
    Cell(canvas, X, y, 25, kTimingOuter, kTimingInner);
    PrintNumber(canvas, X + 3, y + 5, StartTrack + j);
    Cell(canvas, X + kDrumNameLeft, y, kDrumNameWidth, kNameOuter, kNameInner);
    Print(canvas, X + 28, y + 5, beat.TrackNames[r]);
    // The volume cell is drawn only when that row has a volume.
    if (r < beat.TrackVolumes.size()) {
      Cell(canvas, X + kDrumVolumeLeft, y, 25, kVolumeOuter, kVolumeInner);
      PrintNumber(canvas, X + 166, y + 5, beat.TrackVolumes[r]);
    }
  }
}

// Row 0 of the view is the header, hence the - 1: Y 37 with VScroll 0 gives 25 / 25 - 1 = 0, the
// first drum row.
int GridPointer::Row() const { return static_cast<int>(RoundWhole((Y - 12) / kDrumRowHeight + VScroll - 1)); }

// X 197 falls in the middle of the first grid column (190 .. 205) and gives HScroll.
int GridPointer::Column() const { return static_cast<int>(RoundWhole((X - 197) / kDrumColumnWidth + HScroll)); }

// One more than the column mapping: X 197 gives HScroll + 1, the boundary after the first visible
// column.
int GridPointer::Boundary() const {
  return static_cast<int>(RoundWhole((X - 197) / kDrumColumnWidth + HScroll + 1));
}

bool GridPointer::InGridArea(int LastColumn) const {
  // With LastColumn 15 and HScroll 0, the right limit is 17 x 15 + 172 = 427.
  return X > 195 && X < static_cast<double>(LastColumn - HScroll + 2) * kDrumColumnWidth + 172;
}

DrumScrollRanges ScrollRangesFor(int lastRow, int lastColumn, int viewWidth, int viewHeight, int hScrollerHeight,
                                 int vScrollerWidth) {
  DrumScrollRanges ranges;
  // The content is the header, lastRow + 1 drum rows and three timing rows: lastRow + 5 rows in
  // all.
  const long long contentHeight = (static_cast<long long>(lastRow) + 5) * kDrumRowHeight;
  const long long vRoom = contentHeight - (viewHeight - hScrollerHeight) + 1;
  // With lastRow 15, viewHeight 400 and a 21-pixel scroller, vRoom is 500 - 379 + 1 = 122, so VMax
  // is 4 + 1 = 5. A negative result is clamped to 0.
  const double v = std::floor(std::floor(static_cast<double>(vRoom) / kDrumRowHeight) + 1);
  ranges.VMax = v < 0 ? 0 : static_cast<int>(v);
  const long long contentWidth = (static_cast<long long>(lastColumn) + 1) * kDrumColumnWidth;
  // The width the columns get is the view minus the label columns and the vertical scroller.
  const long long hRoom = contentWidth - (viewWidth - kDrumLabelsWidth - vScrollerWidth) + 1;
  const double h = std::floor(std::floor(static_cast<double>(hRoom) / kDrumColumnWidth) + 1);
  ranges.HMax = h < 0 ? 0 : static_cast<int>(h);
  return ranges;
}

}  // namespace fl
