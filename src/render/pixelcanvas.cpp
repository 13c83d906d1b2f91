/*
 * Keeps a width × height raster of resolved RGB colours in row-major order that only FillRects
 * paints, while the two text calls just append records. PixelAt, Count, CountInk and Picture read
 * that raster, so tests can check what drawing code painted; text records never show up in the
 * pixels.
 */
#include "render/pixelcanvas.h"

#include <algorithm>

namespace fl {

PixelCanvas::PixelCanvas(int width, int height, Colour background, const ColourScheme& scheme)
    : Canvas(scheme), width_(std::max(0, width)), height_(std::max(0, height)) {
  InitBackColor(background);
  // Pixels are stored already resolved through the scheme, so CountInk and Picture compare against
  // Resolve(BackColor()) and match them.
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Resolve(background));
}

Colour PixelCanvas::PixelAt(int x, int y) const {
  // 0xFFFFFFFF has its top byte set, so it differs from white 0xFFFFFF and from every 24-bit
  // colour.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFFu;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

int PixelCanvas::Count(Colour rgb) const {
  return static_cast<int>(std::count(pixels_.begin(), pixels_.end(), rgb));
}

int PixelCanvas::CountInk() const {
  const Colour back = Resolve(BackColor());
  return static_cast<int>(pixels_.size()) - Count(back);
}

std::string PixelCanvas::Picture(int x, int y, int w, int h, const std::map<Colour, char>& legend) const {
  const Colour back = Resolve(BackColor());
  std::string out;
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) {
      const Colour c = PixelAt(col, row);
      const auto it = legend.find(c);
      // The legend is looked up first, so it can also give its own character to the back colour or
      // to the outside value.
      out += it != legend.end() ? it->second : (c == back ? '.' : '#');
    }
    out += '\n';
  }
  return out;
}

void PixelCanvas::FillRects(std::span<const PixelRect> rects, Colour rgb) {
  for (const PixelRect& r : rects) {
    for (int row = r.y; row < r.y + r.h; ++row) {
      // Index is row * width + x: on a raster 10 pixels wide, the run for (3, 2) starts at element
      // 23.
      auto begin = pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width_ + r.x;
      std::fill(begin, begin + r.w, rgb);
    }
  }
}

void PixelCanvas::DrawText(int x, int y, std::string_view text, const CanvasFont& font, Colour rgb) {
  TextRecord t;
  t.X = x;
  t.Y = y;
  t.Text = std::string(text);
  t.Rgb = rgb;
  t.Font = font;
  texts_.push_back(std::move(t));
}

void PixelCanvas::DrawRotatedText(int x, int y, std::string_view text, const RotatedFont& font, Colour rgb) {
  TextRecord t;
  t.X = x;
  t.Y = y;
  t.Text = std::string(text);
  t.Rgb = rgb;
  t.Rotated = true;
  t.RotatedAs = font;
  texts_.push_back(std::move(t));
}

}  // namespace fl
