#pragma once
// The symbols of the score are small pieces of pixel art: fixed lists of filled boxes, single pixels
// and a few plain lines at offsets from an anchor. Each glyph keeps its list as constexpr data in
// drawing order, and one routine puts a list on the canvas.
#include <span>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl::glyphs {

enum class StrokeForm : unsigned char {
  Box,    // every pixel from (X1, Y1) to (X2, Y2), both corners included, in any corner order
  Pixel,  // the single pixel (X1, Y1)
  Line,   // a plain line from (X1, Y1) to (X2, Y2), its end pixel included
};

// Bits of Stroke::Stretch: the offset is taken from X + stretch instead of X (the tie's right half).
inline constexpr unsigned char kStretchX1 = 1;
inline constexpr unsigned char kStretchX2 = 2;

struct Stroke {
  StrokeForm Form = StrokeForm::Box;
  int X1 = 0;
  int Y1 = 0;
  int X2 = 0;
  int Y2 = 0;
  unsigned char Stretch = 0;
};

constexpr Stroke Box(int x1, int y1, int x2, int y2) { return {StrokeForm::Box, x1, y1, x2, y2}; }
constexpr Stroke Pixel(int x, int y) { return {StrokeForm::Pixel, x, y, x, y}; }
// A one-pixel box: the same pixel as Pixel, for glyphs drawn from boxes alone.
constexpr Stroke Dot(int x, int y) { return Box(x, y, x, y); }
constexpr Stroke PlainLine(int x1, int y1, int x2, int y2) { return {StrokeForm::Line, x1, y1, x2, y2}; }
// The one-pixel-wide run in column x from row y1 to row y2, both included.
constexpr Stroke Run(int x, int y1, int y2) { return Box(x, y1, x, y2); }

// Draws the strokes in order, each offset from (X, Y), all in one colour. A plain line goes through
// the canvas line, which leaves its end pixel out, followed by that end pixel on its own, so that a
// glyph covers the same extent on every back end.
void DrawStrokes(Canvas& canvas, int X, int Y, std::span<const Stroke> strokes, Colour colour, int stretch = 0);

// The song's line colour as it stands now.
inline Colour LineColour(const RenderContext& context) { return static_cast<Colour>(context.Doc.Info.LineColor); }

}  // namespace fl::glyphs
