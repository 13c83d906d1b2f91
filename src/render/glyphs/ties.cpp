#include "render/glyphs/ties.h"

#include <array>
#include <span>

#include "render/glyphs/strokes.h"

namespace fl {

namespace {

using glyphs::Box;
using glyphs::kStretchX1;
using glyphs::kStretchX2;
using glyphs::Dot;
using glyphs::PlainLine;
using glyphs::Stroke;

// The right half is measured from X + Width; the bottom run reaches from column 7 to it, in either
// direction.
constexpr Stroke Stretched(Stroke s, unsigned char which) {
  s.Stretch = which;
  return s;
}
constexpr Stroke kTie[] = {
    Box(0, 0, 0, 0),
    Box(1, 1, 3, 1),
    Box(4, 2, 6, 2),
    Stretched(Box(7, 2, 0, 2), kStretchX2),
    Stretched(Box(0, 2, 2, 2), kStretchX1 | kStretchX2),
    Stretched(Box(3, 1, 5, 1), kStretchX1 | kStretchX2),
    Stretched(Box(6, 0, 6, 0), kStretchX1 | kStretchX2),
};

// Three small waves six columns apart, drawn stroke kind by stroke kind across the waves.
constexpr auto kVibrato = [] {
  std::array<Stroke, 12> s{};
  std::size_t i = 0;
  constexpr int waves[] = {0, 6, 12};
  for (int k : waves) s[i++] = Dot(k, 1);
  for (int k : waves) s[i++] = Box(k + 1, 0, k + 3, 0);
  for (int k : waves) s[i++] = Box(k + 2, 1, k + 4, 1);
  for (int k : waves) s[i++] = Box(k + 3, 2, k + 5, 2);
  return s;
}();

// Two larger waves nine columns apart: the rising pixels of both waves, the falling end pixels, then
// the boxes row by row.
constexpr auto kWideVibrato = [] {
  std::array<Stroke, 16> s{};
  std::size_t i = 0;
  constexpr int waves[] = {0, 9};
  for (int k : waves) {
    s[i++] = Dot(k, 2);
    s[i++] = Dot(k + 1, 1);
  }
  for (int k : waves) s[i++] = Dot(k + 8, 3);
  for (int row = 0; row <= 4; ++row) {
    for (int k : waves) s[i++] = Box(k + 2 + row, row, k + 3 + row, row);
  }
  return s;
}();

// A small m above a bracket that opens downwards.
constexpr Stroke kPalmMute[] = {
    Box(0, 8, 0, 8), Box(12, 8, 12, 8), Box(0, 7, 12, 7), Box(3, 0, 3, 4),
    Box(4, 0, 5, 0), Box(6, 1, 6, 4),   Box(7, 0, 8, 0),  Box(9, 1, 9, 4),
};

// Capital letters followed by a dot on their bottom row.
constexpr Stroke kTapping[] = {Box(0, 0, 4, 0), Box(2, 1, 2, 6), Box(6, 6, 6, 6)};
constexpr Stroke kSlapping[] = {
    Box(1, 0, 2, 0), Box(1, 3, 2, 3), Box(1, 6, 2, 6), Box(3, 1, 3, 1),
    Box(0, 5, 0, 5), Box(6, 6, 6, 6), Box(0, 1, 0, 2), Box(3, 4, 3, 5),
};
constexpr Stroke kPopping[] = {Box(0, 0, 0, 6), Box(1, 0, 3, 0), Box(1, 3, 3, 3), Box(3, 1, 3, 2), Box(6, 6, 6, 6)};

// A hairpin opening to the right.
constexpr Stroke kFadeIn[] = {PlainLine(0, 3, 7, 0), PlainLine(0, 3, 7, 6)};

constexpr std::span<const Stroke> kTechniques[] = {
    kVibrato, kWideVibrato, kPalmMute, kTapping, kSlapping, kPopping, kFadeIn,
};

// "tr" in columns 0 .. 7, the wavy tail in 8 .. 18.
constexpr Stroke kTrill[] = {
    Box(2, 0, 2, 0),   Box(1, 1, 1, 3),   Box(2, 2, 3, 2),   Box(0, 4, 0, 7),   Box(1, 7, 1, 7),   Box(3, 7, 3, 7),
    Box(4, 4, 4, 6),   Box(5, 2, 5, 3),   Box(6, 3, 6, 3),   Box(7, 2, 7, 2),   Box(8, 6, 8, 6),   Box(9, 5, 9, 5),
    Box(10, 4, 11, 4), Box(12, 5, 12, 5), Box(15, 5, 15, 5), Box(18, 5, 18, 5), Box(13, 6, 14, 6), Box(16, 4, 17, 4),
};

}  // namespace

void DrawTie(Canvas& canvas, const RenderContext& context, int X, int Y, int Width) {
  glyphs::DrawStrokes(canvas, X, Y, kTie, glyphs::LineColour(context), Width);
}

void DrawChordTechnique(Canvas& canvas, const RenderContext& context, int X, int Y, int Technique) {
  if (Technique < 1 || Technique > static_cast<int>(std::size(kTechniques))) return;
  glyphs::DrawStrokes(canvas, X, Y, kTechniques[Technique - 1], glyphs::LineColour(context));
}

void DrawTrillSign(Canvas& canvas, const RenderContext& context, int X, int Y) {
  glyphs::DrawStrokes(canvas, X, Y, kTrill, glyphs::LineColour(context));
}

}  // namespace fl
