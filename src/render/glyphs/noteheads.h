#pragma once
// The note heads of the standard staff, the accidentals before them and the ledger lines that carry
// them above and below the staff.
#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

inline constexpr int kAccidentalSharp = 1;
inline constexpr int kAccidentalFlat = 2;
inline constexpr int kAccidentalNatural = 3;

// Draws a sharp (X .. X + 4, Y .. Y + 15), flat (X .. X + 3, Y .. Y + 9) or natural (X .. X + 3,
// Y .. Y + 16) in colour. Any other Kind draws nothing.
void DrawAccidental(Canvas& canvas, int X, int Y, int Kind, Colour colour);

// Draws the oval head in columns X .. X + 7 and rows Y .. Y + 6 in colour: the outline, then, unless
// Hollow, its inside. A hollow head leaves the pixels inside the outline as they were.
void DrawNoteHead(Canvas& canvas, int X, int Y, bool Hollow, Colour colour);

// Draws Count + 1 ledger lines above row Y, 7 rows apart, the lowest at Y - 7 and the topmost first;
// each spans X .. X + 12. In the song's line colour. Count -1 (or less) draws none.
void DrawLedgerLinesAbove(int Count, Canvas& canvas, const RenderContext& context, int X, int Y);

// Draws Count ledger lines from row Y downwards, 7 rows apart, at most 8 of them; each spans
// X .. X + 12. In the song's line colour. Count 0 (or less) draws none.
void DrawLedgerLinesBelow(int Count, Canvas& canvas, const RenderContext& context, int X, int Y);

}  // namespace fl
