#include "render/canvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace fl {

namespace {

using i64 = std::int64_t;

// Coordinates further out than this are pulled in to it. Nothing that far off can touch a canvas,
// and it keeps every product of the line and circle rules inside 128-bit integers and exact doubles.
constexpr double kFar = 1099511627776.0;  // 2^40

// A coordinate rounded to its pixel, or nothing for NaN (which draws nothing).
std::optional<i64> Pixel(double v) {
  if (std::isnan(v)) return std::nullopt;
  v = std::clamp(v, -kFar, kFar);
  return static_cast<i64>(std::nearbyint(v));
}

// For text: the back ends take int positions; a text that far out is off the canvas anyway.
int TextPixel(i64 v) { return static_cast<int>(std::clamp<i64>(v, -(i64{1} << 30), i64{1} << 30)); }

// Collects clipped rectangles of one primitive and one colour.
class RectBatch {
 public:
  RectBatch(int width, int height) : w_(width), h_(height) {}

  // Adds the pixels x0..x1, y0..y1 (inclusive, ordered) that lie on the canvas.
  void Add(i64 x0, i64 y0, i64 x1, i64 y1) {
    x0 = std::max<i64>(x0, 0);
    y0 = std::max<i64>(y0, 0);
    x1 = std::min<i64>(x1, w_ - 1);
    y1 = std::min<i64>(y1, h_ - 1);
    if (x0 > x1 || y0 > y1) return;
    rects_.push_back(PixelRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0 + 1),
                               static_cast<int>(y1 - y0 + 1)});
  }
  bool Empty() const { return rects_.empty(); }
  std::span<const PixelRect> Rects() const { return rects_; }

 private:
  int w_;
  int h_;
  std::vector<PixelRect> rects_;
};

// The largest k >= 0 with k² + dy² <= r2, or -1 when the row dy lies outside the circle.
i64 HalfWidth(i64 dy, double r2) {
  const double rest = r2 - static_cast<double>(dy) * static_cast<double>(dy);
  if (rest < 0) return -1;
  i64 k = static_cast<i64>(std::sqrt(rest));
  auto inside = [&](i64 kk) {
    return static_cast<double>(kk) * static_cast<double>(kk) + static_cast<double>(dy) * static_cast<double>(dy) <= r2;
  };
  while (inside(k + 1)) ++k;
  while (k >= 0 && !inside(k)) --k;
  return k;
}

}  // namespace

void Canvas::SetBackColor(Colour colour) {
  backColor_ = colour;
  RectBatch batch(ScaleWidth(), ScaleHeight());
  batch.Add(0, 0, i64{ScaleWidth()} - 1, i64{ScaleHeight()} - 1);
  if (!batch.Empty()) FillRects(batch.Rects(), Resolve(colour));
}

void Canvas::Cls() {
  SetBackColor(backColor_);
  CurrentX = 0;
  CurrentY = 0;
}

void Canvas::Line(double X1, double Y1, double X2, double Y2, Colour colour, LineForm form) {
  const auto px1 = Pixel(X1), py1 = Pixel(Y1), px2 = Pixel(X2), py2 = Pixel(Y2);
  if (!px1 || !py1 || !px2 || !py2) return;
  const int w = ScaleWidth(), h = ScaleHeight();
  if (w <= 0 || h <= 0) return;

  if (form != LineForm::Plain) {
    const i64 x0 = std::min(*px1, *px2), x1 = std::max(*px1, *px2);
    const i64 y0 = std::min(*py1, *py2), y1 = std::max(*py1, *py2);
    if (form == LineForm::FilledBox) {
      RectBatch batch(w, h);
      batch.Add(x0, y0, x1, y1);
      if (!batch.Empty()) FillRects(batch.Rects(), Resolve(colour));
      return;
    }
    if (FillStyle == kFillSolid && x1 - x0 >= 2 && y1 - y0 >= 2) {
      RectBatch inside(w, h);
      inside.Add(x0 + 1, y0 + 1, x1 - 1, y1 - 1);
      if (!inside.Empty()) FillRects(inside.Rects(), Resolve(FillColor));
    }
    RectBatch sides(w, h);
    sides.Add(x0, y0, x1, y0);
    if (y1 != y0) sides.Add(x0, y1, x1, y1);
    if (y1 - y0 >= 2) {
      sides.Add(x0, y0 + 1, x0, y1 - 1);
      if (x1 != x0) sides.Add(x1, y0 + 1, x1, y1 - 1);
    }
    if (!sides.Empty()) FillRects(sides.Rects(), Resolve(colour));
    return;
  }

  // Plain line. Step i (0 .. major - 1) sets the pixel at major offset i and minor offset
  // round(i × minor / major), halves stepping away from the start: Bresenham's pixels, computed
  // directly so that only the steps over the canvas are visited.
  const i64 dx = *px2 - *px1, dy = *py2 - *py1;
  if (dx == 0 && dy == 0) return;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  // Work in (major, minor) axes.
  const i64 a0 = xMajor ? *px1 : *py1, b0 = xMajor ? *py1 : *px1;
  const i64 da = xMajor ? dx : dy, db = xMajor ? dy : dx;
  const i64 sa = da < 0 ? -1 : 1, sb = db < 0 ? -1 : 1;
  const i64 na = da < 0 ? -da : da, nb = db < 0 ? -db : db;
  const i64 limA = (xMajor ? w : h) - 1, limB = (xMajor ? h : w) - 1;

  // Steps whose major coordinate lies on the canvas.
  i64 first = 0, last = na - 1;
  if (sa > 0) {
    first = std::max(first, -a0);
    last = std::min(last, limA - a0);
  } else {
    first = std::max(first, a0 - limA);
    last = std::min(last, a0);
  }
  if (first > last) return;

  RectBatch batch(w, h);
  bool open = false;
  i64 runA0 = 0, runA1 = 0, runB = 0;
  auto flush = [&] {
    if (!open) return;
    const i64 lo = std::min(runA0, runA1), hi = std::max(runA0, runA1);
    if (xMajor) {
      batch.Add(lo, runB, hi, runB);
    } else {
      batch.Add(runB, lo, runB, hi);
    }
    open = false;
  };
  for (i64 i = first; i <= last; ++i) {
    const __int128 num = static_cast<__int128>(2) * i * nb + na;
    const i64 step = static_cast<i64>(num / (static_cast<__int128>(2) * na));
    const i64 a = a0 + sa * i;
    const i64 b = b0 + sb * step;
    if (b < 0 || b > limB) {
      flush();
      continue;
    }
    if (open && b == runB) {
      runA1 = a;
    } else {
      flush();
      open = true;
      runA0 = runA1 = a;
      runB = b;
    }
  }
  flush();
  if (!batch.Empty()) FillRects(batch.Rects(), Resolve(colour));
}

void Canvas::PSet(double X, double Y, Colour colour) {
  const auto px = Pixel(X), py = Pixel(Y);
  if (!px || !py) return;
  RectBatch batch(ScaleWidth(), ScaleHeight());
  batch.Add(*px, *py, *px, *py);
  if (!batch.Empty()) FillRects(batch.Rects(), Resolve(colour));
}

void Canvas::Circle(double X, double Y, double Radius, Colour colour) {
  const auto pcx = Pixel(X), pcy = Pixel(Y);
  if (!pcx || !pcy || std::isnan(Radius) || Radius < 0) return;
  const int w = ScaleWidth(), h = ScaleHeight();
  if (w <= 0 || h <= 0) return;
  const i64 cx = *pcx, cy = *pcy;
  const double reach = std::min(Radius, 2 * kFar) + 0.5;
  const double r2 = reach * reach;
  const i64 rows = static_cast<i64>(reach);

  // Rows of the circle that lie on the canvas.
  const i64 dyFirst = std::max(-rows, -cy), dyLast = std::min(rows, i64{h} - 1 - cy);
  if (dyFirst > dyLast) return;
  // Horizontally the circle must reach the canvas at all.
  if (cx + rows < 0 || cx - rows > w - 1) return;

  RectBatch outline(w, h), inside(w, h);
  i64 above = HalfWidth(dyFirst - 1, r2);
  i64 here = HalfWidth(dyFirst, r2);
  for (i64 dy = dyFirst; dy <= dyLast; ++dy) {
    const i64 below = HalfWidth(dy + 1, r2);
    if (here >= 0) {
      const i64 y = cy + dy;
      const i64 m = std::min({here - 1, above, below});
      if (m < 0) {
        outline.Add(cx - here, y, cx + here, y);
      } else {
        outline.Add(cx - here, y, cx - m - 1, y);
        outline.Add(cx + m + 1, y, cx + here, y);
        inside.Add(cx - m, y, cx + m, y);
      }
    }
    above = here;
    here = below;
  }
  if (FillStyle == kFillSolid && !inside.Empty()) FillRects(inside.Rects(), Resolve(FillColor));
  if (!outline.Empty()) FillRects(outline.Rects(), Resolve(colour));
}

void Canvas::Print(std::string_view text) {
  const auto px = Pixel(CurrentX), py = Pixel(CurrentY);
  if (!px || !py || text.empty()) return;
  DrawText(TextPixel(*px), TextPixel(*py), text, Font, Resolve(ForeColor));
}

std::string Canvas::NumberText(double value) {
  std::string digits;
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
    digits = std::to_string(static_cast<long long>(value));
  } else {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    digits.assign(buf, r.ptr);
  }
  if (digits.empty() || digits[0] != '-') digits.insert(digits.begin(), ' ');
  digits.push_back(' ');
  return digits;
}

void Canvas::PrintNumber(double value) { Print(NumberText(value)); }

void Canvas::PrintRotated(double X, double Y, std::string_view text, const RotatedFont& font) {
  CurrentX = X;
  CurrentY = Y;
  const auto px = Pixel(X), py = Pixel(Y);
  if (!px || !py || text.empty()) return;
  DrawRotatedText(TextPixel(*px), TextPixel(*py), text, font, Resolve(ForeColor));
}

}  // namespace fl
