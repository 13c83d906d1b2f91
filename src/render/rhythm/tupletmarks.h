#pragma once
// The two marks of a tuplet run: a bracket with the tuplet number in a gap of its line, for a complete
// and uniform run, and the small number beside each note for any other.
#include <cstdint>
#include <string>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// The font of every tuplet number, left set on the canvas after a mark is drawn.
inline constexpr const char* kTupletFontName = "Small Fonts";
inline constexpr int kTupletFontSize = 6;

// Sets the tuplet numbers' font ("Small Fonts" 6, plain) in the song's note colour.
void SetTupletFont(Canvas& canvas, const RenderContext& context);

// A bracket Width pixels long whose line starts at (X, Y), with hooks 3 pixels long at both ends
// pointing to the notes (down when the bracket stands above them, up when Below), and Number printed
// in the gap of 10 pixels left in the middle of the line. Width / 2 is a real division: for an odd
// Width the ends around the gap lie on half pixels, which the canvas rounds as it rounds every
// position. All in the song's note colour.
void DrawTupletBracket(Canvas& canvas, const RenderContext& context, int Width, bool Below, int X, int Y, int Number);

// The digits of the tuplet number of a kind (3 for kind 0 … 13 for kind 8), without blanks; the empty
// text for any other kind.
std::string TupletNumberText(std::int32_t TupletKind);

}  // namespace fl
