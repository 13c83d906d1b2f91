#include "render/glyphs/flags.h"

#include <span>

#include "render/glyphs/strokes.h"

namespace fl {

namespace {

using glyphs::Run;
using glyphs::Stroke;

// Every stroke is a run one column wide: Run(column, first row, last row).

// Eighth, stem up: 7 x 19.
constexpr Stroke kEighthUp[] = {
    Run(0, 0, 4), Run(1, 2, 4), Run(2, 3, 5), Run(3, 4, 6), Run(4, 6, 8), Run(5, 8, 11), Run(6, 11, 16), Run(5, 17, 18),
};
// Eighth, stem down: 6 x 17.
constexpr Stroke kEighthDown[] = {
    Run(0, 14, 16), Run(1, 13, 15), Run(2, 12, 14), Run(3, 10, 12), Run(4, 7, 10), Run(5, 2, 7), Run(4, 0, 1),
};
// Sixteenth, stem up: the outer flag, then the inner one, then the tip.
constexpr Stroke kSixteenthUp[] = {
    Run(0, 0, 1), Run(1, 1, 2), Run(2, 2, 3), Run(3, 3, 4), Run(4, 5, 6), Run(5, 7, 17),
    Run(0, 4, 5), Run(1, 5, 6), Run(2, 6, 7), Run(3, 8, 9), Run(4, 10, 11), Run(4, 18, 19),
};
constexpr Stroke kSixteenthDown[] = {
    Run(0, 13, 14), Run(1, 12, 13), Run(2, 10, 11), Run(3, 8, 9),   Run(3, 0, 1),
    Run(4, 2, 12),  Run(3, 13, 14), Run(2, 15, 16), Run(1, 16, 17), Run(0, 17, 18),
};
// Thirty-second, stem up: its inner flags run from the right end back to the stem, the third first.
constexpr Stroke kThirtySecondUp[] = {
    Run(0, 0, 1),   Run(1, 1, 2),   Run(2, 2, 3),   Run(3, 3, 4),   Run(4, 5, 6),   Run(5, 7, 22),
    Run(4, 23, 24), Run(4, 15, 16), Run(3, 13, 14), Run(2, 11, 12), Run(1, 10, 11), Run(0, 9, 10),
    Run(4, 10, 11), Run(3, 8, 9),   Run(2, 6, 7),   Run(1, 5, 6),   Run(0, 4, 5),
};
constexpr Stroke kThirtySecondDown[] = {
    Run(5, 2, 17),  Run(4, 0, 1),   Run(4, 8, 9),   Run(3, 10, 11), Run(2, 12, 13), Run(1, 13, 14),
    Run(0, 14, 15), Run(4, 13, 14), Run(3, 15, 16), Run(2, 17, 18), Run(1, 18, 19), Run(0, 19, 20),
    Run(4, 18, 19), Run(3, 20, 21), Run(2, 21, 22), Run(1, 22, 23), Run(0, 23, 24),
};
// Sixty-fourth, stem up: the outer run has no tip.
constexpr Stroke kSixtyFourthUp[] = {
    Run(0, 0, 1),   Run(1, 1, 2),   Run(2, 2, 3),   Run(3, 3, 4),   Run(4, 5, 6),   Run(5, 7, 25),
    Run(0, 4, 5),   Run(1, 5, 6),   Run(2, 6, 7),   Run(3, 8, 9),   Run(4, 10, 11), Run(0, 9, 10),
    Run(1, 10, 11), Run(2, 11, 12), Run(3, 13, 14), Run(4, 15, 16), Run(0, 14, 15), Run(1, 15, 16),
    Run(2, 16, 17), Run(3, 18, 19), Run(4, 20, 21),
};
constexpr Stroke kSixtyFourthDown[] = {
    Run(5, 2, 20),  Run(4, 0, 1),   Run(4, 6, 7),   Run(4, 11, 12), Run(4, 16, 17), Run(4, 21, 22),
    Run(3, 8, 9),   Run(2, 10, 11), Run(1, 11, 12), Run(0, 12, 13), Run(3, 13, 14), Run(2, 15, 16),
    Run(1, 16, 17), Run(0, 17, 18), Run(3, 18, 19), Run(2, 20, 21), Run(1, 21, 22), Run(0, 22, 23),
    Run(3, 23, 24), Run(2, 25, 26), Run(1, 26, 27), Run(0, 27, 28),
};

constexpr std::span<const Stroke> kFlags[] = {
    kEighthUp,       kEighthDown,       kSixteenthUp,   kSixteenthDown,
    kThirtySecondUp, kThirtySecondDown, kSixtyFourthUp, kSixtyFourthDown,
};

}  // namespace

void DrawNoteFlags(Canvas& canvas, int X, int Y, int Kind, Colour colour) {
  if (Kind < 1 || Kind > 8) return;
  glyphs::DrawStrokes(canvas, X, Y, kFlags[Kind - 1], colour);
}

}  // namespace fl
