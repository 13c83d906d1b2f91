#pragma once
// A canvas on a plain RGB raster in memory, without Qt: the pixels follow the shared rules exactly,
// texts are kept as records (where, what, font and colour) instead of being rasterised. Tests of
// drawing code look at its pixels.
#include <map>
#include <string>
#include <vector>

#include "render/canvas.h"
#include "render/fixedmetrics.h"

namespace fl {

class PixelCanvas : public Canvas {
 public:
  struct TextRecord {
    int X = 0;  // cell top-left, rounded
    int Y = 0;
    std::string Text;
    Colour Rgb = 0;
    bool Rotated = false;
    CanvasFont Font;         // Print
    RotatedFont RotatedAs;   // PrintRotated
  };

  // A raster of width × height pixels painted in background (which becomes BackColor).
  PixelCanvas(int width, int height, Colour background = 0xFFFFFF,
              const ColourScheme& scheme = ColourScheme::Fixed());

  int ScaleWidth() const override { return width_; }
  int ScaleHeight() const override { return height_; }
  TextMeasurer& Measurer() override { return measurer_; }
  FixedMetricsMeasurer& FixedMeasurer() { return measurer_; }

  // The RGB colour of a pixel; outside the raster, 0xFFFFFFFF.
  Colour PixelAt(int x, int y) const;
  const std::vector<Colour>& Pixels() const { return pixels_; }
  // How many pixels have this RGB colour.
  int Count(Colour rgb) const;
  // How many pixels differ from the resolved BackColor.
  int CountInk() const;

  const std::vector<TextRecord>& Texts() const { return texts_; }

  // A region as text, one line per row: '.' for the resolved BackColor, the legend's character for
  // its colours, '#' for any other.
  std::string Picture(int x, int y, int w, int h, const std::map<Colour, char>& legend = {}) const;

 protected:
  void FillRects(std::span<const PixelRect> rects, Colour rgb) override;
  void DrawText(int x, int y, std::string_view text, const CanvasFont& font, Colour rgb) override;
  void DrawRotatedText(int x, int y, std::string_view text, const RotatedFont& font, Colour rgb) override;

 private:
  int width_;
  int height_;
  std::vector<Colour> pixels_;
  std::vector<TextRecord> texts_;
  FixedMetricsMeasurer measurer_;
};

}  // namespace fl
