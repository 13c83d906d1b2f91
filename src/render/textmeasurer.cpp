/*
 * Converts a font's point size to pixels, rounding, at 96 dpi.
 */
#include "render/textmeasurer.h"

#include <cmath>

namespace fl {

int FontPixelSize(int points) {
  if (points < 1) points = 1;
  return static_cast<int>(std::nearbyint(points * 96.0 / 72.0));
}

}  // namespace fl
