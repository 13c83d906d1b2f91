#pragma once
// Marks placed at a beat: the pick-stroke sign, and the boxes that mark a note.
#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Draws the pick-stroke mark in the song's line colour: for an up stroke a V from (X + 2, Y) down
// to (X + 6, Y + 12) and up to (X + 10, Y - 1); for a down stroke a bracket over columns
// X .. X + 10, six rows thick, with legs down to row Y + 12.
void DrawStrokeArrow(Canvas& canvas, const RenderContext& context, bool IsUp, int X, int Y);

// A box over columns X .. X + W and rows Y .. Y + H: a one-pixel frame in the system highlight
// colour, resolved by the canvas, around a fill. The plain box fills with the context's
// ButtonHoverFill; the others with pure green, red and yellow. All four take the same arguments, so
// that a renderer can pick one by what it marks.
void DrawHighlightBox(Canvas& canvas, const RenderContext& context, int X, int Y, int W, int H);
void DrawHighlightBoxGreen(Canvas& canvas, const RenderContext& context, int X, int Y, int W, int H);
void DrawHighlightBoxRed(Canvas& canvas, const RenderContext& context, int X, int Y, int W, int H);
void DrawHighlightBoxYellow(Canvas& canvas, const RenderContext& context, int X, int Y, int W, int H);

}  // namespace fl
