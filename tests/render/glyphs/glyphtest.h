#pragma once
// Helpers of the glyph tests: a glyph drawn alone on a raster, and what it covers.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "document/document.h"
#include "render/pixelcanvas.h"
#include "render/recordingcanvas.h"
#include "render/rendercontext.h"

namespace fl::test {

inline constexpr Colour kInk = 0x000000;
inline constexpr Colour kPaper = 0xFFFFFF;

// Draws at the anchor it is given.
using GlyphDraw = std::function<void(Canvas&, int X, int Y)>;

// The pixels a glyph covers, with the box around them as offsets from the anchor (inclusive).
struct Coverage {
  int Count = 0;
  int Left = 0, Top = 0, Right = -1, Bottom = -1;
};

// The anchor of the scratch raster, with room on every side.
inline constexpr int kAnchor = 64;
inline constexpr int kScratch = 160;

inline std::unique_ptr<PixelCanvas> DrawAlone(const GlyphDraw& draw) {
  auto canvas = std::make_unique<PixelCanvas>(kScratch, kScratch, kPaper);
  draw(*canvas, kAnchor, kAnchor);
  return canvas;
}

inline Coverage CoverageOf(const PixelCanvas& canvas, int anchorX = kAnchor, int anchorY = kAnchor) {
  Coverage c;
  bool any = false;
  for (int y = 0; y < canvas.ScaleHeight(); ++y) {
    for (int x = 0; x < canvas.ScaleWidth(); ++x) {
      if (canvas.PixelAt(x, y) == kPaper) continue;
      ++c.Count;
      const int dx = x - anchorX, dy = y - anchorY;
      if (!any) {
        c.Left = c.Right = dx;
        c.Top = c.Bottom = dy;
        any = true;
      }
      c.Left = std::min(c.Left, dx);
      c.Right = std::max(c.Right, dx);
      c.Top = std::min(c.Top, dy);
      c.Bottom = std::max(c.Bottom, dy);
    }
  }
  return c;
}

inline Coverage CoverageOf(const GlyphDraw& draw) { return CoverageOf(*DrawAlone(draw)); }

// The region from (dx, dy) relative to the anchor, w x h, as 'X' for ink and '.' for paper: the form
// of the pictures the glyphs are drawn from.
inline std::string PictureOf(const PixelCanvas& canvas, int dx, int dy, int w, int h) {
  std::string s = canvas.Picture(kAnchor + dx, kAnchor + dy, w, h, {{kInk, 'X'}});
  return s;
}

// A song whose only interest here is its colours.
inline Document SongWithColours(Colour line, Colour note) {
  Document doc;
  doc.Info.LineColor = static_cast<std::int32_t>(line);
  doc.Info.BodyFont.Color = static_cast<std::int32_t>(note);
  return doc;
}

// Joins picture rows given one per string.
inline std::string Rows(std::initializer_list<const char*> rows) {
  std::string s;
  for (const char* r : rows) {
    s += r;
    s += '\n';
  }
  return s;
}

}  // namespace fl::test
