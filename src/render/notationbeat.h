#pragma once
// The standard-notation staff of one beat: note heads, accidentals, ledger lines and the marks that
// go with them, on the treble or the bass staff of a track row.
#include <cstdint>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Draws beat Beat of bar Bar of track Track at x X on the standard staff whose notation reference is
// Y (the row's top for the treble staff, the row's top + GetBassStaffOffset for the bass staff). Only
// the notes whose pitch lies in MinPitch .. MaxPitch belong to this staff. The beat spacing is the one
// the bar renderer has just stored in the context's layout.
void DrawNotationBeat(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                      std::int16_t Bar, std::int16_t Beat, int MinPitch, int MaxPitch, bool IsTreble);

}  // namespace fl
