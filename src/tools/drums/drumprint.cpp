/*
 * Prints a drum beat laid out in twips. Px turns twips into canvas pixels, Text sets the colour
 * and place before printing, and Rule draws a 5-twip filled box as a thick line. PrintDrumBeat
 * first prints the heading and the name and volume column. It then draws the rules and thin grid
 * lines, the column numbers at 7 points, and last the hit marks at 12 points.
 */
#include "tools/drums/drumprint.h"

#include <algorithm>
#include <string>

#include "common/helpers.h"

namespace fl {

namespace drumprint_detail {

constexpr Colour kBlack = RGBColour(0, 0, 0);
constexpr Colour kBlue = RGBColour(0, 0, 255);

// The layout is in twips; the canvas counts 96-dpi pixels, 15 twips each.
double Px(double twips) { return twips / 15.0; }

void Text(Canvas& page, double x, double y, std::string_view text, Colour colour) {
  page.ForeColor = colour;
  SetCurrentXY(page, Px(x), Px(y));
  page.Print(text);
}

void Rule(Canvas& page, double x1, double y1, double x2, double y2) {
  page.Line(Px(x1), Px(y1), Px(x2), Px(y2), kBlack, LineForm::FilledBox);
}

}  // namespace drumprint_detail

void PrintDrumBeat(Canvas& page, const DrumBeat& beat) {
  using namespace drumprint_detail;
  const int lastRow = beat.LastRow();
  const int lastColumn = beat.LastColumn();
  // Columns and rows past the page's edge cannot show.
  const int columns = std::min(lastColumn, (kDrumPageWidthTwips - 2900) / 180 + 1);
  const int rows = std::min(lastRow, (kDrumPageHeightTwips - 1450) / 300 + 1);
  page.Font.Size = 7;
  page.Font.Name = "Tahoma";
  Text(page, 400, 500, "Printed with Fretloom", kBlack);
  Text(page, 500, 1200, "Instrument", kBlue);
  Text(page, 2500, 1200, "Vol.", kBlue);
  for (int r = 0; r <= rows; ++r) {
    const auto k = static_cast<std::size_t>(r);
    Text(page, 500, 1500 + 300 * r, beat.TrackNames[k], kBlack);
    page.ForeColor = kBlack;
    SetCurrentXY(page, Px(2500), Px(1500 + 300 * r));
    page.PrintNumber(beat.TrackVolumes[k]);
  }
  // Each row is 300 twips tall, starting at 1450 below the 300-twip heading row.
  const double bottom = 1450 + 300.0 * (lastRow + 1);
  // Thick rules run from i = -1, the top of the heading at 1150, down to the bottom of the last
  // row.
  for (int i = -1; i <= lastRow + 1; ++i) Rule(page, 400, 1450 + 300 * i, 2900, 1455 + 300 * i);
  // The three thick vertical rules sit at the left edge, between the names and the volumes, and
  // where the grid starts.
  for (const int x : {400, 2400, 2900}) Rule(page, x, 1150, x + 5, bottom);
  for (int c = 0; c <= columns + 1 && c <= lastColumn + 1; ++c) {
    page.Line(Px(2900 + 180 * c), Px(1150), Px(2900 + 180 * c), Px(bottom), kBlack);
  }
  for (int i = 0; i <= lastRow + 2; ++i) {
    page.Line(Px(2900), Px(1150 + 300 * i), Px(2900 + 180.0 * (lastColumn + 1)), Px(1150 + 300 * i), kBlack);
  }
  for (int c = 0; c <= columns; ++c) {
    // The column's beat number is set 20 twips inside its cell.
    Text(page, 2920 + 180 * c, 1200, " " + std::to_string(GetBeatNumber(c, beat.BeatInterval)), kBlack);
  }
  page.Font.Size = 12;
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= columns; ++c) {
      if (beat.GridHits.Get(c, r)) Text(page, 2920 + 180 * c, 1450 + 300 * r, "X", kBlue);
    }
  }
}

}  // namespace fl
