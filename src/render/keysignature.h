#pragma once
// Key signatures of a bar's head.
#include <cstdint>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Draws the key signature of bar Bar of track Track for a treble staff whose top line is at Y, in a
// bar whose left bar line is at X. Note the order of the indices: the bar before the track.
void DrawKeySignature(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Bar,
                      std::int16_t Track);

}  // namespace fl
