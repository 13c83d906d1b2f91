#pragma once
// The drum beat printed on one page: the drum names and volumes on the left, the grid of columns
// with their numbers, and an "X" in every cell with a hit. Lengths, tuplets, dots and tempo are not
// printed; a beat larger than the page is cut off at its edge.
#include "render/canvas.h"
#include "tools/drums/drumbeat.h"

namespace fl {

// The page the layout is made for, in twips (1/1440 inch).
inline constexpr int kDrumPageWidthTwips = 11568;
inline constexpr int kDrumPageHeightTwips = 15876;

// Draws the page on a canvas of 96-dpi pixels whose origin is the top left of the printable area.
void PrintDrumBeat(Canvas& page, const DrumBeat& beat);

}  // namespace fl
