#pragma once
// The clef at the left end of a staff.
#include "render/canvas.h"

namespace fl {

inline constexpr int kClefTreble = 1;
inline constexpr int kClefBass = 2;
inline constexpr int kClefPercussion = 8;

// Draws the clef of Kind (kClefTreble, kClefBass or kClefPercussion) with the top-left corner of its
// cell at (X, Y), in colour. On a staff whose top line is row T and left edge column L, the treble
// and percussion clefs belong at (L + 3, T - 8) and the bass clef at (L + 3, T + 1). Any other Kind
// draws nothing.
void DrawClef(Canvas& canvas, int X, int Y, int Kind, Colour colour);

}  // namespace fl
