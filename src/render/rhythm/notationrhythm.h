#pragma once
// Stems, flags, beams, rests and tuplet marks of a bar on one standard staff.
#include <cstdint>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Draws the rhythm of bar Bar of track Track on the standard staff whose notation reference is Y; X is
// the first beat's x + 2 and Spacing the drawn beat spacing. Only notes whose pitch lies in
// MinPitch .. MaxPitch are taken into account.
void DrawNotationRhythm(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                        std::int16_t Bar, int Spacing, int MinPitch, int MaxPitch, bool IsTreble);

}  // namespace fl
