#pragma once
// The frame of a bar: everything that does not depend on its beats. The lines of each shown staff,
// the bar lines through the track's whole system, the bar's head (barhead.h: clef or tablature
// letters, key and time signature) and the repeat signs. The bar number is drawn with the bar's
// contents, above what its first beat shows.
#include <cstdint>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Draws the frame of bar Bar of track Track with its left edge at X, in a row whose top (the top line
// of the highest staff) is Y. Whether the bar begins a row comes from the context's layout. The key
// signature stands on the treble and on the bass staff; an opening repeat follows the head.
void DrawStaffFrame(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track, std::int16_t Bar,
                    int Width);

// The time signature of bar Bar, numerator above denominator, each printed as a number from column X
// (the shorter one centred on the longer), in "Arial" 13 bold: for a five-line staff whose top line
// is Y at rows Y - 1 and Y + 13, or with IsTab for a tablature staff whose top line is Y around its
// middle.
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
