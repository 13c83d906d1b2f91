/*
 * Computes the chord pop-up's geometry in pixels: item and highlight tops, its placement at the
 * pointer, and the row under a pointer.
 */
#include "tools/chords/chordpopup.h"

#include <cmath>

namespace fl {

int PopUpItemTop(int Item) { return 8 + 24 * Item; }
int PopUpHighlightTop(int Item) { return PopUpItemTop(Item) - 5; }

PopUpPlace ChordPopUpPlace(double X, double Y, int GridTop, int ScaleWidth, int ScaleHeight) {
  // Example: a press at x 500 in a window 600 wide gives 497, and 497 + 185 passes 600, so the
  // panel opens at 312.
  PopUpPlace p{static_cast<int>(std::nearbyint(X - 3)), static_cast<int>(std::nearbyint(GridTop + Y - 3))};
  if (p.Left + kChordPopUpWidth > ScaleWidth) p.Left -= kChordPopUpWidth;
  if (p.Top + kChordPopUpHeight > ScaleHeight) p.Top -= kChordPopUpHeight;
  return p;
}

int PopUpRowAt(double Y) {
  if (Y > 0 && Y < 24) return 0;
  if (Y > 24 && Y < 48) return 1;
  if (Y > 48 && Y < 100) return 2;
  return -1;
}

int PopUpHighlightedRow(int HighlightTop) {
  for (int i = 0; i < kChordPopUpItems; ++i) {
    if (PopUpHighlightTop(i) == HighlightTop) return i;
  }
  return -1;
}

}  // namespace fl
