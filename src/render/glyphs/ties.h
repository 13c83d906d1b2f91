#pragma once
// Marks drawn above or beside a note or beat: the tie arc, the chord-technique marks and the trill
// sign. All in the song's line colour, at or right of X and at or below Y.
#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Draws the tie arc over columns X .. X + Width + 6: its ends on row Y, its flat bottom on row
// Y + 2. Below a Width of 7 the two halves overlap, down to columns X .. X + 7 at Width 0. Only the
// shape: what a tie means is up to the caller.
void DrawTie(Canvas& canvas, const RenderContext& context, int X, int Y, int Width);

// Draws the mark of a Beat.ChordTechnique code: 1 Vibrato, 2 Wide Vibrato, 3 Palm Mute, 4 Tapping,
// 5 Slapping, 6 Popping, 7 Fade In. Any other code draws nothing.
void DrawChordTechnique(Canvas& canvas, const RenderContext& context, int X, int Y, int Technique);

// Draws a cursive "tr" with a wavy tail, 19 x 8.
void DrawTrillSign(Canvas& canvas, const RenderContext& context, int X, int Y);

}  // namespace fl
