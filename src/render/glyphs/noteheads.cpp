#include "render/glyphs/noteheads.h"

#include <algorithm>

#include "render/glyphs/strokes.h"

namespace fl {

namespace {

using glyphs::Box;
using glyphs::Pixel;
using glyphs::Stroke;

// Two uprights, then two rising cross-bars, each three 2-pixel pieces stepping up to the right.
constexpr Stroke kSharp[] = {
    Box(1, 1, 1, 15), Box(3, 0, 3, 14),  Box(0, 5, 0, 6),   Box(2, 4, 2, 5),
    Box(4, 3, 4, 4),  Box(0, 11, 0, 12), Box(2, 10, 2, 11), Box(4, 9, 4, 10),
};

// The stem and the small bowl at its foot.
constexpr Stroke kFlat[] = {
    Box(0, 0, 0, 9), Box(1, 5, 3, 5), Box(3, 6, 3, 7), Box(2, 8, 2, 8), Box(1, 9, 1, 9),
};

// The left upright from the top, the right one reaching lower, the two cross-bars and the pixels
// that make them rise towards the right upright.
constexpr Stroke kNatural[] = {
    Box(0, 0, 0, 12), Box(3, 4, 3, 16), Box(1, 6, 2, 6), Box(1, 11, 2, 11), Pixel(2, 10), Pixel(2, 5),
};

// The slanted oval outline; the filled head adds its inside as one more box.
constexpr Stroke kHead[] = {
    Box(0, 2, 1, 5), Box(1, 6, 5, 6), Box(1, 1, 2, 1), Box(2, 0, 6, 0), Box(6, 1, 7, 4), Box(5, 5, 6, 5),
    Box(1, 1, 6, 5),
};
constexpr std::size_t kHollowHeadLength = 6;

constexpr Stroke kLedgerLine[] = {Box(0, 0, 12, 0)};
constexpr int kLedgerStep = 7;
constexpr int kMostLedgerLinesBelow = 8;

}  // namespace

void DrawAccidental(Canvas& canvas, int X, int Y, int Kind, Colour colour) {
  switch (Kind) {
    case kAccidentalSharp:
      glyphs::DrawStrokes(canvas, X, Y, kSharp, colour);
      break;
    case kAccidentalFlat:
      glyphs::DrawStrokes(canvas, X, Y, kFlat, colour);
      break;
    case kAccidentalNatural:
      glyphs::DrawStrokes(canvas, X, Y, kNatural, colour);
      break;
    default:
      break;
  }
}

void DrawNoteHead(Canvas& canvas, int X, int Y, bool Hollow, Colour colour) {
  const std::span<const Stroke> strokes(kHead);
  glyphs::DrawStrokes(canvas, X, Y, Hollow ? strokes.first(kHollowHeadLength) : strokes, colour);
}

void DrawLedgerLinesAbove(int Count, Canvas& canvas, const RenderContext& context, int X, int Y) {
  const Colour colour = glyphs::LineColour(context);
  // The count is one less than the number of lines, so that Count 0 still gives the single line a
  // note just above the staff needs.
  for (long long k = Count + 1LL; k >= 1; --k) {
    glyphs::DrawStrokes(canvas, X, static_cast<int>(Y - kLedgerStep * k), kLedgerLine, colour);
  }
}

void DrawLedgerLinesBelow(int Count, Canvas& canvas, const RenderContext& context, int X, int Y) {
  const Colour colour = glyphs::LineColour(context);
  const int lines = std::min(Count, kMostLedgerLinesBelow);
  for (int k = 0; k < lines; ++k) glyphs::DrawStrokes(canvas, X, Y + kLedgerStep * k, kLedgerLine, colour);
}

}  // namespace fl
