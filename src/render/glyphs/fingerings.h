#pragma once
// The fingering column of a beat: left-hand fingers as figures in rings, then right-hand fingers as
// letters, one under the other, in the song's line colour.
#include <cstdint>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Each mark of the column takes this many rows.
inline constexpr int kFingeringSlot = 12;

// Draws the fingering column of a beat of the context's song from (X, Y) down: a slot for every
// string with a left-hand code, highest string first, then one for every string with a right-hand
// code. Only the track's strings count (at most seven, whatever its header says). A missing track,
// bar or beat raises IndexError before anything is drawn.
void DrawBeatFingerings(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                        std::int16_t Bar, std::int16_t Beat);

// Draws a ring over columns X - 3 .. X + 7 and rows Y .. Y + 10 with the figure of a Note.LeftFinger
// code inside it: 1 T, 2 to 5 the fingers 1 to 4. Any other code leaves the ring empty.
void DrawLeftHandFingering(Canvas& canvas, const RenderContext& context, int X, int Y, int Code);

// Draws the letter of a Note.RightFinger code over rows Y .. Y + 4 from column X: 1 T, 2 I, 3 M, 4 A,
// 5 O. Any other code draws nothing.
void DrawRightHandFingering(Canvas& canvas, const RenderContext& context, int X, int Y, int Code);

}  // namespace fl
