#pragma once
// Stems, flags, beams and tuplet numbers of a bar under the tablature staff.
#include <cstdint>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Draws the rhythm of bar Bar of track Track under its tablature staff: X is the first beat's x + 2,
// Y the row 4 pixels below the bottom tablature line, Spacing the drawn beat spacing.
void DrawTabRhythm(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                   std::int16_t Bar, int Spacing);

}  // namespace fl
