#pragma once
// The navigation marks of a song: the segno and coda signs at the start of a bar, "To Coda" and
// "D.S. Al Coda" at its end, and the flag with a name that marks a GoTo point on a beat.
#include <cstdint>
#include <string_view>

#include "document/document.h"
#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Draws the marks of BarInfo Bar over bar Bar of track Track (left edge X, row top Y, width Width).
// The marks belong to the bar index, so every track shows them. A bar with a head (barhead.h) has its
// start-of-bar signs the head's width further right.
void DrawBarMarks(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track, std::int16_t Bar,
                  int Width);

// True when the song has a bar after Bar (counted on track 0) and that bar carries the coda sign.
bool NextBarHasCoda(const Document& doc, std::int16_t Bar);

// Draws each mark whose flag is set, all at the anchor (X, Y), in the note colour: "D.S. Al Coda"
// from X - 50 and "To Coda" from X - 30 in "Arial" 8 italic, then the segno sign (columns X + 2 ..
// X + 13, rows Y .. Y + 15) and the coda sign (X + 2 .. X + 12, Y + 2 .. Y + 14).
void DrawCodaMarks(Canvas& canvas, const RenderContext& context, int X, int Y, bool Coda, bool DSAlCoda, bool Segno,
                   bool ToCoda);

// The GoTo flag with its top-left corner at (X, Y): a grey pole over columns X .. X + 1 and rows
// Y .. Y + 23 with a light column beside it and a blue flag at its top, in fixed colours; then Name
// at (X + 4, Y + 15) in "Arial" 7 italic in the line colour.
void DrawGotoPointMarker(Canvas& canvas, const RenderContext& context, int X, int Y, std::string_view Name);

}  // namespace fl
