/*
 * Implements Canvas over Qt in two forms: a caller's open QPainter of a given size, or an image on
 * which the canvas opens its own painter at first use and closes it in End, SetImage or the
 * destructor. Each drawing override first draws nothing in image form without a usable image, then
 * goes through Painter(). Texts use the shared font cache.
 */
#include "render/qt/qtcanvas.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

#include "render/qt/fonttable.h"

namespace fl {

namespace {

QColor ToQColor(Colour rgb) { return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb)); }

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void PrepareHints(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
}

// Logical pixels of an image: device pixels over its devicePixelRatio.
QSize LogicalSize(const QImage& image) {
  const QSizeF s = image.deviceIndependentSize();
  // The small margin keeps a size that division by the ratio leaves a hair under a whole number
  // from flooring one lower: 300 device pixels at ratio 1.5 give 200.
  return QSize(static_cast<int>(std::floor(s.width() + 1e-9)), static_cast<int>(std::floor(s.height() + 1e-9)));
}

// The pixel size that gives a font a cell (ascent + descent) of height pixels; a negative height is
// the em size itself, 0 a default.
int PixelSizeForCell(const QFont& base, int height) {
  if (height < 0) return std::max(1, -height);
  if (height == 0) return 12;
  QFont probe(base);
  // Probes at pixel size 1000 and scales the result: if the cell there is 1150, a height of 23
  // gives 23 * 1000 / 1150 = 20.
  probe.setPixelSize(1000);
  const QFontMetricsF m(probe);
  const double cell = m.ascent() + m.descent();
  if (cell <= 0) return std::max(1, height);
  return std::max(1, static_cast<int>(std::nearbyint(height * 1000.0 / cell)));
}

}  // namespace

TextSize QtTextMeasurer::MeasureIn(const CanvasFont& font, std::string_view text) const {
  const QtFontEntry& e = FontEntryFor(font);
  // Empty text has width 0 without touching the width cache; the height is the font's whole cell,
  // whatever the text.
  return TextSize{text.empty() ? 0.0 : TextAdvance(e, text), e.height};
}

QtCanvas::QtCanvas(QPainter& painter, int width, int height, const ColourScheme& scheme)
    : Canvas(scheme), external_(&painter), width_(std::max(0, width)), height_(std::max(0, height)) {
  PrepareHints(painter);
}

QtCanvas::QtCanvas(QImage& image, const ColourScheme& scheme) : Canvas(scheme) { SetImage(image); }

QtCanvas::~QtCanvas() { End(); }

void QtCanvas::End() {
  if (own_) {
    own_->end();
    own_.reset();
  }
}

void QtCanvas::SetImage(QImage& image) {
  // A painter still open on the previous image must be closed before switching images.
  End();
  external_ = nullptr;
  image_ = &image;
  const QSize s = LogicalSize(image);
  width_ = s.width();
  height_ = s.height();
}

QPainter& QtCanvas::Painter() {
  if (external_ != nullptr) return *external_;
  if (!own_) {
    // Opened only on first use, so the image can be swapped or shown between drawing passes.
    own_ = std::make_unique<QPainter>(image_);
    PrepareHints(*own_);
  }
  return *own_;
}

void QtCanvas::FillRects(std::span<const PixelRect> rects, Colour rgb) {
  // Image form without an image, or with a null one, draws nothing and opens no painter.
  if (external_ == nullptr && (image_ == nullptr || image_->isNull())) return;
  QPainter& p = Painter();
  const QColor c = ToQColor(rgb);
  for (const PixelRect& r : rects) p.fillRect(QRect(r.x, r.y, r.w, r.h), c);
}

void QtCanvas::DrawText(int x, int y, std::string_view text, const CanvasFont& font, Colour rgb) {
  if (external_ == nullptr && (image_ == nullptr || image_->isNull())) return;
  QPainter& p = Painter();
  const QtFontEntry& e = FontEntryFor(font);
  p.setFont(e.font);
  p.setPen(ToQColor(rgb));
  // The baseline on a whole pixel at or above the fractional ascent, as the glyphs are placed on
  // whole rows: the descenders then stay inside the measured cell.
  p.drawText(QPointF(x, y + std::floor(e.ascent)), ToQString(text));
}

void QtCanvas::DrawRotatedText(int x, int y, std::string_view text, const RotatedFont& font, Colour rgb) {
  if (external_ == nullptr && (image_ == nullptr || image_->isNull())) return;
  QPainter& p = Painter();
  QFont f(FontFamilyFor(font.Name));
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::PreferAntialias);
  f.setItalic(font.Italic);
  f.setUnderline(font.Underline);
  f.setStrikeOut(font.StrikeOut);
  // A weight of 0 or below means normal, 400; any other weight is clamped to 1..1000.
  f.setWeight(static_cast<QFont::Weight>(font.Weight <= 0 ? 400 : std::clamp(font.Weight, 1, 1000)));
  f.setPixelSize(PixelSizeForCell(f, font.Height));
  const QFontMetricsF m(f);
  p.save();
  p.translate(x, y);
  // The angle is in tenths of a degree: 900 rotates the painter by -90, so the text reads upwards.
  p.rotate(-font.Angle / 10.0);  // the angle turns counter-clockwise; y grows downwards
  p.setFont(f);
  p.setPen(ToQColor(rgb));
  p.drawText(QPointF(0, std::floor(m.ascent())), ToQString(text));
  p.restore();
}

QSize ScalePainterTo96Dpi(QPainter& painter) {
  QPaintDevice* d = painter.device();
  if (d == nullptr) return {};
  const double sx = d->logicalDpiX() / 96.0, sy = d->logicalDpiY() / 96.0;
  if (sx > 0 && sy > 0) painter.scale(sx, sy);
  // A 600-dpi printer gives a scale of 6.25, so a device 4800 pixels wide reports 768.
  return QSize(static_cast<int>(std::nearbyint(d->width() / sx)), static_cast<int>(std::nearbyint(d->height() / sy)));
}

ColourScheme PaletteColourScheme(const QPalette& palette) {
  ColourScheme s;
  auto set = [&](int index, QPalette::ColorRole role) {
    const QColor c = palette.color(QPalette::Active, role);
    s.Set(index, RGBColour(c.red(), c.green(), c.blue()));
  };
  set(0x02, QPalette::Highlight);
  set(0x05, QPalette::Base);
  set(0x08, QPalette::Text);
  set(0x09, QPalette::HighlightedText);
  set(0x0C, QPalette::Mid);
  set(0x0D, QPalette::Highlight);
  set(0x0E, QPalette::HighlightedText);
  set(0x0F, QPalette::Button);
  set(0x10, QPalette::Dark);
  set(0x14, QPalette::Light);
  set(0x18, QPalette::ToolTipBase);
  return s;
}

}  // namespace fl
