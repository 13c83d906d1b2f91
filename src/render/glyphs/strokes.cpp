/*
 * Puts a stroke list on the canvas one stroke at a time, offset from the anchor, choosing a box, a
 * pixel or a line per stroke.
 */
#include "render/glyphs/strokes.h"

namespace fl::glyphs {

void DrawStrokes(Canvas& canvas, int X, int Y, std::span<const Stroke> strokes, Colour colour, int stretch) {
  for (const Stroke& s : strokes) {
    // Only flagged ends move by stretch. With stretch 20, the tie's Box(7, 2, 0, 2) with X2
    // flagged covers columns 7 to 20.
    const int x1 = X + s.X1 + ((s.Stretch & kStretchX1) != 0 ? stretch : 0);
    const int x2 = X + s.X2 + ((s.Stretch & kStretchX2) != 0 ? stretch : 0);
    const int y1 = Y + s.Y1;
    const int y2 = Y + s.Y2;
    switch (s.Form) {
      case StrokeForm::Box:
        canvas.Line(x1, y1, x2, y2, colour, LineForm::FilledBox);
        break;
      case StrokeForm::Pixel:
        canvas.PSet(x1, y1, colour);
        break;
      case StrokeForm::Line:
        canvas.Line(x1, y1, x2, y2, colour);
        canvas.PSet(x2, y2, colour);
        break;
    }
  }
}

}  // namespace fl::glyphs
