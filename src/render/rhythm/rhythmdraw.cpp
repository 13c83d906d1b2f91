#include "render/rhythm/rhythmdraw.h"

#include "render/glyphs/rests.h"

namespace fl::rhythm {

void DrawStaffRest(Canvas& canvas, int X, int Top, int Code, Colour colour) {
  // The glyphs' blocks lie at rows 5..9 (whole) and 9..13 (half) of their cells; these offsets bring
  // the whole rest to rows 7..11 below the top line and the half rest to rows 10..14.
  constexpr int kRowOffset[7] = {2, 1, 3, 5, 5, 5, 5};
  if (Code < 0 || Code > 6) return;
  DrawRest(canvas, X, Top + kRowOffset[Code], RestKind(Code), colour);
}

}  // namespace fl::rhythm
