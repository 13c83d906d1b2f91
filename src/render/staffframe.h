#pragma once
// The frame of a bar: everything that does not depend on its beats. The bar number, the lines of each
// shown staff, the bar lines through the track's whole system, the head of a bar that starts a row
// (clef, key and time signature, the tablature letters) and the repeat signs.
#include <cstdint>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Draws the frame of bar Bar of track Track with its left edge at X, in a row whose top (the top line
// of the highest staff) is Y. Whether the bar carries a head comes from the context's layout.
void DrawStaffFrame(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track, std::int16_t Bar,
                    int Width);

// The time signature of bar Bar, numerator above denominator, each printed as a number, in "Arial"
// 13 bold: for a five-line staff whose top line is Y at rows Y - 1 and Y + 13, or with IsTab for a
// tablature staff whose top line is Y around its middle.
void DrawTimeSignature(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                       std::int16_t Bar, bool IsTab, Colour colour);

// The two dots of a repeat sign in the song's line colour, the upper one centred at (X, Y), the lower
// 7 below. The canvas's fill style and colour are as they were afterwards.
void DrawRepeatDots(Canvas& canvas, const RenderContext& context, int X, int Y);

// The staff system of a blank music-paper sheet, all in colour: the staves asked for with their clefs
// and tablature letters, the bar lines at both ends and the line closing the head, nothing else.
void DrawMusicPaperStaves(Canvas& canvas, int X, int Y, int Width, bool ShowTreble, bool ShowBass, bool ShowTab,
                          int Strings, Colour colour);

}  // namespace fl
