#include "render/glyphs/noteglyphs.h"

#include "render/glyphs/flags.h"
#include "render/glyphs/strokes.h"

namespace fl {

namespace {

using glyphs::Box;
using glyphs::Pixel;
using glyphs::Stroke;

// The stem, then the filled head.
constexpr Stroke kQuarter[] = {
    Box(8, 0, 8, 25), Box(4, 21, 7, 26), Box(2, 22, 3, 28), Box(4, 27, 5, 28), Box(1, 23, 1, 27), Box(0, 25, 0, 27),
    Pixel(6, 27),
};

// The stem, then the outline of the head, its inside left empty.
constexpr Stroke kHalf[] = {
    Box(8, 0, 8, 25),  Box(4, 21, 7, 21), Box(2, 22, 5, 22), Box(1, 23, 3, 23), Box(1, 24, 2, 24), Box(0, 25, 1, 25),
    Box(0, 26, 0, 27), Box(1, 27, 6, 27), Box(2, 28, 5, 28), Box(5, 26, 7, 26), Box(6, 25, 7, 25),
};

// An outline 11 x 6, thicker at both ends.
constexpr Stroke kWhole[] = {
    Box(0, 2, 2, 3), Box(1, 4, 3, 4), Box(3, 5, 8, 5), Box(8, 1, 9, 4),
    Box(10, 2, 10, 3), Box(2, 0, 7, 0), Box(1, 1, 2, 1), Box(7, 1, 7, 2),
};

}  // namespace

void DrawNoteHeadGlyph(Canvas& canvas, int X, int Y, int Kind, Colour colour) {
  switch (Kind) {
    case kNoteGlyphHalf:
      glyphs::DrawStrokes(canvas, X, Y, kHalf, colour);
      break;
    case kNoteGlyphWhole:
      glyphs::DrawStrokes(canvas, X, Y, kWhole, colour);
      break;
    case kNoteGlyphQuarter:
      glyphs::DrawStrokes(canvas, X, Y, kQuarter, colour);
      break;
    default:
      // Kinds 2 and 5 have no picture; no window asks for them.
      break;
  }
}

void DrawNoteValueIcon(Canvas& canvas, int X, int Y, int Kind, Colour colour) {
  // Only the stem-up flags fit on the quarter note's stem; the stem-down kinds have no icon.
  if (Kind != 1 && Kind != 3 && Kind != 5 && Kind != 7) return;
  DrawNoteHeadGlyph(canvas, X, Y, kNoteGlyphQuarter, colour);
  DrawNoteFlags(canvas, X + 8, Y, Kind, colour);
}

}  // namespace fl
