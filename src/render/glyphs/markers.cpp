/*
 * Draws pick-stroke marks and framed highlight boxes. The stroke arrow picks one of two stroke
 * lists by direction. The four highlight functions differ only in the fill they pass to
 * DrawFramedBox, which draws the whole box in the frame colour and then paints the fill over its
 * inside.
 */
#include "render/glyphs/markers.h"

#include "render/glyphs/strokes.h"

namespace fl {

namespace {

using glyphs::Box;
using glyphs::PlainLine;
using glyphs::Stroke;

// The second arm ends a row above where the first begins.
constexpr Stroke kUpStroke[] = {PlainLine(2, 0, 6, 12), PlainLine(6, 12, 10, -1)};
constexpr Stroke kDownStroke[] = {Box(0, 0, 10, 5), Box(0, 6, 0, 12), Box(10, 6, 10, 12)};

constexpr Colour kGreenFill = 0x00FF00;
constexpr Colour kRedFill = 0x0000FF;
constexpr Colour kYellowFill = 0x00FFFF;

// The frame as one box, then the fill over all of it but its outer ring.
void DrawFramedBox(Canvas& canvas, int X, int Y, int W, int H, Colour fill) {
  // The fill must come second, or this box would cover it. With X 10 and W 20, the frame spans
  // columns 10 to 30 and the fill spans 11 to 29.
  canvas.Line(X, Y, X + W, Y + H, kSysHighlight, LineForm::FilledBox);
  canvas.Line(X + 1, Y + 1, X + W - 1, Y + H - 1, fill, LineForm::FilledBox);
}

}  // namespace

void DrawStrokeArrow(Canvas& canvas, const RenderContext& context, bool IsUp, int X, int Y) {
  // Both arrays are wrapped as spans because they differ in length, and the conditional needs one
  // common type.
  glyphs::DrawStrokes(canvas, X, Y, IsUp ? std::span<const Stroke>(kUpStroke) : std::span<const Stroke>(kDownStroke),
                      glyphs::LineColour(context));
}

void DrawHighlightBox(Canvas& canvas, const RenderContext& context, int X, int Y, int W, int H) {
  DrawFramedBox(canvas, X, Y, W, H, context.ButtonHoverFill);
}

// The context goes unused so that all four box functions keep the same signature.
void DrawHighlightBoxGreen(Canvas& canvas, const RenderContext&, int X, int Y, int W, int H) {
  DrawFramedBox(canvas, X, Y, W, H, kGreenFill);
}

void DrawHighlightBoxRed(Canvas& canvas, const RenderContext&, int X, int Y, int W, int H) {
  DrawFramedBox(canvas, X, Y, W, H, kRedFill);
}

void DrawHighlightBoxYellow(Canvas& canvas, const RenderContext&, int X, int Y, int W, int H) {
  DrawFramedBox(canvas, X, Y, W, H, kYellowFill);
}

}  // namespace fl
