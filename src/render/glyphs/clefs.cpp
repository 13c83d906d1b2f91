#include "render/glyphs/clefs.h"

#include "render/glyphs/strokes.h"

namespace fl {

namespace {

using glyphs::Box;
using glyphs::Pixel;
using glyphs::Stroke;

// 18 x 48: the upper loop, stem and sweep to the left (1-19), the curl around the centre (20-27,
// 36-42), the tail with its ball (28-35), then single pixels that smooth the curves.
constexpr Stroke kTreble[] = {
    Box(11, 0, 12, 3),   Box(10, 1, 10, 4),   Box(9, 3, 9, 6),     Box(8, 5, 8, 18),    Box(13, 1, 13, 3),
    Box(14, 3, 14, 11),  Box(13, 9, 13, 13),  Box(12, 10, 12, 14), Box(11, 11, 11, 15), Box(10, 12, 10, 16),
    Box(9, 13, 9, 21),   Box(7, 15, 7, 18),   Box(6, 16, 6, 19),   Box(5, 17, 5, 20),   Box(4, 18, 4, 21),
    Box(3, 19, 3, 23),   Box(2, 20, 2, 25),   Box(1, 21, 1, 31),   Box(0, 23, 0, 30),   Box(8, 23, 14, 25),
    Box(15, 24, 15, 28), Box(13, 26, 14, 26), Box(16, 25, 16, 32), Box(17, 27, 17, 30), Box(11, 29, 11, 34),
    Box(15, 32, 15, 34), Box(6, 36, 12, 36),  Box(4, 41, 7, 45),   Box(12, 37, 12, 40), Box(8, 42, 8, 44),
    Box(13, 41, 13, 43), Box(6, 47, 10, 47),  Box(4, 46, 5, 46),   Box(3, 43, 3, 44),   Box(12, 44, 12, 45),
    Box(12, 35, 13, 35), Box(5, 35, 6, 35),   Box(5, 27, 6, 30),   Box(7, 24, 7, 27),   Box(8, 26, 10, 26),
    Box(6, 25, 6, 26),   Box(10, 27, 10, 28),
    Pixel(10, 22),       Pixel(14, 34),       Pixel(11, 46),       Pixel(2, 32),        Pixel(3, 33),
    Pixel(6, 31),        Pixel(7, 32),        Pixel(4, 34),
};

// 17 x 22: the filled head (1-3, 22), the two dots (4, 5), the arc over the top and the thick right
// side, the tail sweeping down to the left, and two smoothing pixels.
constexpr Stroke kBass[] = {
    Box(0, 4, 0, 7),     Box(1, 5, 4, 8),    Box(2, 9, 4, 9),    Box(15, 2, 16, 4),  Box(15, 9, 16, 11),
    Box(3, 0, 9, 0),     Box(9, 3, 9, 4),    Box(8, 14, 8, 17),  Box(10, 12, 10, 15), Box(11, 12, 11, 13),
    Box(7, 16, 7, 18),   Box(6, 17, 6, 18),  Box(5, 18, 5, 19),  Box(2, 20, 3, 20),  Box(0, 21, 1, 21),
    Box(1, 2, 1, 3),     Box(2, 1, 2, 2),    Box(9, 11, 9, 16),  Box(8, 2, 11, 2),   Box(7, 1, 10, 1),
    Box(10, 3, 12, 11),  Box(5, 6, 5, 8),
    Pixel(3, 1),         Pixel(4, 19),
};

// A frame 7 columns wide and 21 rows high: one-pixel top and bottom, two-pixel sides.
constexpr Stroke kPercussion[] = {
    Box(4, 12, 10, 12),
    Box(4, 32, 10, 32),
    Box(4, 13, 5, 31),
    Box(9, 13, 10, 31),
};

}  // namespace

void DrawClef(Canvas& canvas, int X, int Y, int Kind, Colour colour) {
  switch (Kind) {
    case kClefTreble:
      glyphs::DrawStrokes(canvas, X, Y, kTreble, colour);
      break;
    case kClefBass:
      glyphs::DrawStrokes(canvas, X, Y, kBass, colour);
      break;
    case kClefPercussion:
      glyphs::DrawStrokes(canvas, X, Y, kPercussion, colour);
      break;
    default:
      // Kind 3 included: no caller asks for it, and a clef nobody has drawn is better left out
      // than guessed.
      break;
  }
}

}  // namespace fl
