#pragma once
// Stems, flags and beams of a bar on the drum staff of a percussion track.
#include <cstdint>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Draws the rhythm of bar Bar of percussion track Track on the drum staff of the row whose top is Y;
// X is the first beat's x + 2 and Spacing the drawn beat spacing.
void DrawPercussionRhythm(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                          std::int16_t Bar, int Spacing);

}  // namespace fl
