#pragma once
// The drum staff of a percussion track: the hits of one beat.
#include <cstdint>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Draws beat Beat of bar Bar of percussion track Track at x X on the drum staff whose top line is at Y.
void DrawPercussionBeat(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                        std::int16_t Bar, std::int16_t Beat);

}  // namespace fl
