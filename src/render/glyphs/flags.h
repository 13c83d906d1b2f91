#pragma once
// The flags of a note that has no beam.
#include "render/canvas.h"

namespace fl {

// Kind of DrawNoteFlags for a duration code (3 eighth .. 6 sixty-fourth) and a stem direction.
constexpr int NoteFlagsKind(int duration, bool stemUp) { return 2 * (duration - 3) + (stemUp ? 1 : 2); }

// Draws the flags of Kind 1 .. 8 (odd: stem up, even: stem down; 1-2 eighth .. 7-8 sixty-fourth) in
// colour, without the stem. Column X is the stem's column and the flags lie to its right. A stem-up
// glyph starts at the stem's top pixel (X, Y) and hangs down; a stem-down glyph ends in column X at
// the stem's lower end (rows Y + 16, 18, 24, 28 for the eighth to the sixty-fourth), and the caller
// draws the stem from Y down to it. Any other Kind draws nothing.
void DrawNoteFlags(Canvas& canvas, int X, int Y, int Kind, Colour colour);

}  // namespace fl
