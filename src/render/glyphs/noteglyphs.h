#pragma once
// Whole notes as pictures of note values (head, stem and flags), for windows that show a note value
// rather than a score.
#include "render/canvas.h"

namespace fl {

inline constexpr int kNoteGlyphHalf = 1;     // hollow head, stem up
inline constexpr int kNoteGlyphWhole = 3;    // hollow head, no stem
inline constexpr int kNoteGlyphQuarter = 4;  // filled head, stem up

// Draws the note of Kind with the top-left corner of its cell at (X, Y), in colour: the stem in
// column X + 8, rows Y .. Y + 25, the head in columns X .. X + 7, rows Y + 21 .. Y + 28; the whole
// note in columns X .. X + 10, rows Y .. Y + 5. Any other Kind draws nothing.
void DrawNoteHeadGlyph(Canvas& canvas, int X, int Y, int Kind, Colour colour);

// Draws an eighth (Kind 1), sixteenth (3), thirty-second (5) or sixty-fourth (7) note with its stem
// up: the quarter note at (X, Y) with the stem-up flags of DrawNoteFlags at the top of its stem. Any
// other Kind draws nothing.
void DrawNoteValueIcon(Canvas& canvas, int X, int Y, int Kind, Colour colour);

}  // namespace fl
