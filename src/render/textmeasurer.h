#pragma once
// Fonts of the drawing code, and measuring text in them.
//
// Each canvas has its own measurer (Canvas::Measurer()), which measures what that canvas's Print
// draws on that canvas's device. Code that centres or fits a text sets the measurer's font the way
// it sets the canvas's (SetFont works on both) and asks for the size.
#include <cstdint>
#include <string>
#include <string_view>

#include "render/colourscheme.h"

namespace fl {

// A font as the drawing code names it: a face name of the original program ("Arial",
// "Small Fonts", ...), resolved by each back end to an installed face, and a size in whole points at
// 96 pixels per inch.
struct CanvasFont {
  std::string Name = "Arial";
  std::int16_t Size = 8;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strikethrough = false;
  bool operator==(const CanvasFont&) const = default;
};

// round(pt × 96 / 72), a size below 1 point counting as 1: 5 → 7, 6 → 8, 7 → 9, 8 → 11, 13 → 17.
int FontPixelSize(int points);

// Width: the advance of the text; Height: ascent + descent of the font. Pixels.
struct TextSize {
  double Width = 0;
  double Height = 0;
  bool operator==(const TextSize&) const = default;
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;

  // The font that Measure uses, and the text colour (kept only so that SetFont treats a measurer
  // like a canvas).
  CanvasFont Font;
  Colour ForeColor = 0;
  // The text of Width() and Height(), for code that fits a text by changing it in place.
  std::string Caption;

  // The size of text in Font.
  TextSize Measure(std::string_view text) const { return MeasureIn(Font, text); }
  double Width() const { return MeasureIn(Font, Caption).Width; }
  double Height() const { return MeasureIn(Font, Caption).Height; }

  // The size of text in any font, as the owning canvas's Print would draw it.
  virtual TextSize MeasureIn(const CanvasFont& font, std::string_view text) const = 0;
};

}  // namespace fl
