#pragma once
// Effect marks beside a note or over a beat: the tremolo-bar sign, the bend sign with its amount, and
// the tablature's technique marks (tremolo-picking slashes, slide lines, the hammer-on/pull-off arc).
// All in the song's line colour except the hammer-on letter, which takes the note colour.
#include <cstdint>
#include <string_view>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// The glyph of tremolo-bar Shape 0..5 with its top-left corner at (X, Y), then the Depth text at
// (X + 3, Y - 11) in "Arial" 7, printed for every Shape (another Shape draws only the text).
void DrawTremoloBarMark(Canvas& canvas, const RenderContext& context, int X, int Y, std::int32_t Shape,
                        std::string_view Depth);

// The bend picture of Shape 0..4 with its top-left corner at (X, Y), then the amount as a fraction
// label at (X + 12, Y): Amount k is k + 1 quarter steps ("¼" .. "3"); another Amount prints nothing.
void DrawBendMark(Canvas& canvas, const RenderContext& context, int X, int Y, std::int32_t Shape,
                  std::int32_t Amount);

// Letters of the hammer-on/pull-off arc.
inline constexpr int kTechniqueLetterNone = 0;
inline constexpr int kTechniqueLetterH = 1;
inline constexpr int kTechniqueLetterP = 2;

// The mark of a Note.Technique code at anchor (X, Y):
//   2, 3, 4  one, two, three tremolo-picking slashes from the lower left end of the first;
//   6, 7     a slide line out of the note, rising or falling over Length;
//   9, 10    a slide line into the note from below or above, ending W left of the anchor;
//   11       the hammer-on/pull-off arc over X .. X + Length + 6, then Letter above its middle.
// W is the width of the note's displayed fret text (the anchor is its right end); it goes to the
// canvas unrounded. Any other code draws nothing.
void DrawTechniqueMark(Canvas& canvas, const RenderContext& context, int X, int Y, std::int32_t Technique,
                       int Length, int Letter, double W);

}  // namespace fl
