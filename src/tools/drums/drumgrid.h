#pragma once
// The drum grid view: its geometry, its drawing on any canvas, the pointer-to-cell mapping and the
// scroll ranges.
//
// Rows are 25 pixels high: view row 0 is the header of column numbers, drum row r stands at view row
// r - StartTrack + 1, and under the last drum row come three timing rows (beat length, dotted,
// tuplet). On the left are three label columns: row number (25 wide), drum name (140) and volume
// (25); grid column c starts at 190 + (c - StartBeat) x 15 and is 15 wide.
#include <cstdint>
#include <string>

#include "render/canvas.h"
#include "tools/drums/drumbeat.h"

namespace fl {

inline constexpr int kDrumRowHeight = 25;
inline constexpr int kDrumColumnWidth = 15;
inline constexpr int kDrumLabelsWidth = 190;
inline constexpr int kDrumNameLeft = 25;
inline constexpr int kDrumNameWidth = 140;
inline constexpr int kDrumVolumeLeft = 165;
inline constexpr int kDrumScrollBarSize = 21;

// The cell colours.
inline constexpr Colour kOddGroupOuter = RGBColour(192, 192, 0);
inline constexpr Colour kOddGroupInner = RGBColour(255, 255, 192);
inline constexpr Colour kEvenGroupOuter = RGBColour(0, 192, 0);
inline constexpr Colour kEvenGroupInner = RGBColour(192, 255, 192);
inline constexpr Colour kHitOuter = RGBColour(192, 0, 0);
inline constexpr Colour kHitInner = RGBColour(255, 0, 0);
inline constexpr Colour kTimingOuter = RGBColour(255, 192, 128);
inline constexpr Colour kTimingInner = RGBColour(255, 224, 192);
inline constexpr Colour kSetMark = RGBColour(255, 0, 0);
inline constexpr Colour kNameOuter = RGBColour(128, 128, 255);
inline constexpr Colour kNameInner = RGBColour(192, 192, 255);
inline constexpr Colour kVolumeOuter = RGBColour(255, 128, 128);
inline constexpr Colour kVolumeInner = RGBColour(255, 192, 192);

// The labels of the three timing rows.
struct DrumGridTexts {
  std::string BeatLength;
  std::string Dotted;
  std::string Triplet;
};

// Draws the grid with its origin at (X, Y): first visible column StartBeat, first visible row
// StartTrack, columns numbered in groups of MaxBeatNumber. The limits that mention the view use
// viewWidth and viewHeight, the size of the grid view, whatever the canvas; text is printed in the
// canvas's current font.
void DrawFile(Canvas& canvas, int X, int Y, const DrumBeat& beat, int StartBeat, int StartTrack, int MaxBeatNumber,
              int viewWidth, int viewHeight, const DrumGridTexts& texts);

// The glyph of a duration code as black boxes with its origin at (X, Y); nothing for another code.
void DrawDurationSymbol(Canvas& canvas, double X, double Y, std::int32_t code);

// The pointer over the view, with the first visible column and row.
struct GridPointer {
  double X = 0;
  double Y = 0;
  int HScroll = 0;
  int VScroll = 0;

  // The row under the pointer (LastRow + 1 .. + 3 are the timing rows).
  int Row() const;
  // The column under it, and the column boundary after it.
  int Column() const;
  int Boundary() const;
  // Over the grid's columns (the label columns and the room right of the last column excluded).
  bool InGridArea(int LastColumn) const;
};

// The scroll ranges of a view of that size for a grid of that many rows and columns.
struct DrumScrollRanges {
  int VMax = 0;
  int HMax = 0;
};
DrumScrollRanges ScrollRangesFor(int lastRow, int lastColumn, int viewWidth, int viewHeight, int hScrollerHeight,
                                 int vScrollerWidth);

}  // namespace fl
