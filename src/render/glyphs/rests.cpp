#include "render/glyphs/rests.h"

#include <span>

#include "render/glyphs/strokes.h"

namespace fl {

namespace {

using glyphs::Box;
using glyphs::PlainLine;
using glyphs::Stroke;

constexpr Stroke kWholeRest[] = {Box(0, 5, 8, 9)};
// The same block four rows lower: it sits on a staff line where the whole rest hangs from one.
constexpr Stroke kHalfRest[] = {Box(0, 9, 8, 13)};

// A zigzag 6 x 18.
constexpr Stroke kQuarterRest[] = {
    Box(2, 0, 2, 0),   Box(3, 1, 3, 2),   Box(4, 2, 4, 7),    Box(5, 3, 5, 5),   Box(3, 5, 3, 13),
    Box(2, 6, 2, 9),   Box(1, 7, 1, 8),   Box(4, 11, 4, 13),  Box(5, 13, 5, 13), Box(1, 11, 2, 15),
    Box(0, 12, 0, 14), Box(2, 16, 3, 16), Box(3, 17, 3, 17),
};

// The flagged rests share one list: the first flag and the slanted stem, then one flag after another,
// each about four rows lower and a column further left along the stem. An eighth rest draws the
// first 5 strokes, each shorter value 4, 3 and 3 more.
constexpr Stroke kFlagged[] = {
    // first flag and stem
    Box(3, 1, 3, 2), Box(4, 0, 5, 2), Box(6, 1, 6, 1), Box(7, 0, 7, 0), PlainLine(8, 0, 3, 16),
    // second flag
    Box(6, 4, 6, 4), Box(5, 5, 5, 5), Box(4, 6, 3, 4), Box(2, 6, 2, 5),
    // third flag
    Box(4, 9, 4, 9), Box(3, 10, 2, 8), Box(1, 10, 1, 9),
    // fourth flag
    Box(3, 13, 3, 13), Box(2, 12, 1, 14), Box(0, 13, 0, 14),
};
constexpr std::size_t kFlaggedLength[] = {5, 9, 12, 15};

}  // namespace

void DrawRest(Canvas& canvas, int X, int Y, int Kind, Colour colour) {
  switch (Kind) {
    case 1:
      glyphs::DrawStrokes(canvas, X, Y, kWholeRest, colour);
      break;
    case 2:
      glyphs::DrawStrokes(canvas, X, Y, kHalfRest, colour);
      break;
    case 3:
      glyphs::DrawStrokes(canvas, X, Y, kQuarterRest, colour);
      break;
    case 4:
    case 5:
    case 6:
    case 7:
      glyphs::DrawStrokes(canvas, X, Y, std::span<const Stroke>(kFlagged).first(kFlaggedLength[Kind - 4]), colour);
      break;
    default:
      break;
  }
}

}  // namespace fl
