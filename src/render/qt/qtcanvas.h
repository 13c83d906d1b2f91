#pragma once
// The Canvas on a QPainter: the view's backing image, exported pictures, the print preview, the
// printer and PDF files.
//
// Layout is always in 96-dpi pixels. On an image with a devicePixelRatio above 1 the canvas still
// works in logical pixels (one covers ratio × ratio device pixels); on a printer or PDF writer the
// painter is scaled by resolution / 96 (ScalePainterTo96Dpi). Geometry is drawn unantialiased as
// whole-pixel rectangles by the shared rules, so it matches PixelCanvas pixel for pixel; text is
// antialiased and unhinted on every device.
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSize>

#include <memory>

#include "render/canvas.h"

namespace fl {

// Measures with the shared font cache, exactly as QtCanvas::Print draws.
class QtTextMeasurer : public TextMeasurer {
 public:
  TextSize MeasureIn(const CanvasFont& font, std::string_view text) const override;
};

class QtCanvas : public Canvas {
 public:
  // Draws through painter, which the caller keeps open while the canvas is used, on a surface of
  // width × height pixels (in the painter's units).
  QtCanvas(QPainter& painter, int width, int height, const ColourScheme& scheme = ColourScheme::Fixed());

  // Draws on an image, opening a painter of its own at the first drawing call. The image must
  // outlive the canvas or be replaced by SetImage first.
  explicit QtCanvas(QImage& image, const ColourScheme& scheme = ColourScheme::Fixed());
  ~QtCanvas() override;

  // Image form: closes the canvas's painter, so that the image can be shown, copied or replaced;
  // the next drawing call opens it again. The drawing state stays.
  void End();
  // Image form: draws on another image from now on (a resize); the drawing state stays.
  void SetImage(QImage& image);

  int ScaleWidth() const override { return width_; }
  int ScaleHeight() const override { return height_; }
  TextMeasurer& Measurer() override { return measurer_; }

 protected:
  void FillRects(std::span<const PixelRect> rects, Colour rgb) override;
  void DrawText(int x, int y, std::string_view text, const CanvasFont& font, Colour rgb) override;
  void DrawRotatedText(int x, int y, std::string_view text, const RotatedFont& font, Colour rgb) override;

 private:
  QPainter& Painter();
  QPainter* external_ = nullptr;
  QImage* image_ = nullptr;
  std::unique_ptr<QPainter> own_;
  int width_ = 0;
  int height_ = 0;
  QtTextMeasurer measurer_;
};

// Scales painter so that one unit is one 96-dpi pixel of its device (a printer, a PDF writer), and
// returns the device's paint area in those pixels.
QSize ScalePainterTo96Dpi(QPainter& painter);

// The system colours of the screen, read from a palette.
ColourScheme PaletteColourScheme(const QPalette& palette);

}  // namespace fl
