#pragma once
// Rest symbols, whole to sixty-fourth.
#include "render/canvas.h"

namespace fl {

// Kind of DrawRest for a duration code 0 (whole) .. 6 (sixty-fourth).
constexpr int RestKind(int duration) { return duration + 1; }

// Draws the rest of Kind 1 (whole) .. 7 (sixty-fourth) in colour, inside columns X .. X + 8 and rows
// Y .. Y + 17. Any other Kind draws nothing.
void DrawRest(Canvas& canvas, int X, int Y, int Kind, Colour colour);

}  // namespace fl
