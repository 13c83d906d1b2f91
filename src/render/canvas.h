#pragma once
// The one drawing surface every renderer knows.
//
// The view, print preview, printer, exported pictures and the tool windows all draw through a
// Canvas. It keeps the drawing state (text position, font, text colour, fill, background) and owns
// every rasterising rule, so that all back ends put the same pixels in the same places; a back end
// only fills whole-pixel rectangles, draws text and rotated text, measures text and reports its size.
//
// Coordinates are pixels at 96 per inch, origin top-left, y downwards. They may be fractional: each
// one is rounded once, to the nearest whole pixel with halves going to the even neighbour (17.5 → 18,
// 16.5 → 16). Negative coordinates and coordinates far beyond the canvas are normal (a scrolled view
// draws rows above its top); everything is clipped to the canvas before it is rasterised, so a huge
// shape costs only its visible pixels.
//
// Rules:
// - Line, plain: Bresenham from the first point to the second, the end pixel left out; a line of
//   zero length draws nothing.
// - Line, filled box: every pixel between the two corners, both corners included, in any corner
//   order; zero width or height gives a one-pixel line over both end points.
// - Line, box: the four sides through both corners in the colour given; with FillStyle solid the
//   inside is filled with FillColor first.
// - PSet: one pixel.
// - Circle: the pixels whose centres lie within Radius + 0.5 of the rounded centre (the radius itself
//   is not rounded). Those with a 4-neighbour outside that set are the outline, in the colour given;
//   the rest is the inside, filled with FillColor when FillStyle is solid. Radius 0.8 is a 5-pixel
//   plus, 1.8 and 2 a 21-pixel disc 5 pixels tall.
// - Print: the text cell's top-left corner at (CurrentX, CurrentY), in Font and ForeColor, on a
//   transparent background; CurrentX and CurrentY stay where they were. The text is drawn as it is:
//   no markup, no line breaks.
// - PrintNumber: a number in print form, a blank (or the minus sign) before the digits and a blank
//   after them: 12 → " 12 ", -5 → "-5 ".
// - Colours may be system colours; the canvas resolves them through its ColourScheme.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "render/colourscheme.h"
#include "render/textmeasurer.h"

namespace fl {

enum class LineForm { Plain, Box, FilledBox };

inline constexpr std::int16_t kFillSolid = 0;
inline constexpr std::int16_t kFillTransparent = 1;

// The font of a rotated text (the arguments of DrawRotatedText): the face, the cell height in
// pixels, the font weight (400 normal, 700 bold; 0 the default), the angle in tenths of a degree
// counter-clockwise, and the three style flags.
struct RotatedFont {
  std::string Name;
  int Height = 0;
  int Weight = 400;
  int Angle = 0;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  bool operator==(const RotatedFont&) const = default;
};

// A rectangle of whole pixels: x, y its top-left pixel, w and h at least 1.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const PixelRect&) const = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Drawing state, kept between calls. Renderers set what they use before they use it.
  double CurrentX = 0;
  double CurrentY = 0;
  CanvasFont Font;
  Colour ForeColor = 0;
  std::int16_t FillStyle = kFillTransparent;  // kFillSolid or kFillTransparent
  Colour FillColor = 0;

  // The background colour. Setting it repaints the whole canvas in it.
  Colour BackColor() const { return backColor_; }
  virtual void SetBackColor(Colour colour);
  // Paints the whole canvas in BackColor and puts CurrentX and CurrentY at 0.
  virtual void Cls();

  virtual void Line(double X1, double Y1, double X2, double Y2, Colour colour,
                    LineForm form = LineForm::Plain);
  virtual void PSet(double X, double Y, Colour colour);
  virtual void Circle(double X, double Y, double Radius, Colour colour);
  virtual void Print(std::string_view text);
  virtual void PrintNumber(double value);

  // Text in a font turned by Angle: the unturned cell's top-left corner at (X, Y), in ForeColor.
  // Sets CurrentX and CurrentY to X and Y; Font is left as it was.
  virtual void PrintRotated(double X, double Y, std::string_view text, const RotatedFont& font);

  // Inner size of the canvas in pixels.
  virtual int ScaleWidth() const = 0;
  virtual int ScaleHeight() const = 0;

  // Measures text as this canvas's Print draws it.
  virtual TextMeasurer& Measurer() = 0;

  const ColourScheme& Scheme() const { return scheme_; }
  void SetScheme(const ColourScheme& scheme) { scheme_ = scheme; }
  Colour Resolve(Colour colour) const { return scheme_.Resolve(colour); }

  // The print form of a number: " 12 ", " 0 ", "-5 ", " 1.5 ".
  static std::string NumberText(double value);

 protected:
  explicit Canvas(const ColourScheme& scheme = ColourScheme::Fixed()) : scheme_(scheme) {}

  // The back end. Rectangles arrive clipped to the canvas, colours resolved to RGB (0x00BBGGRR).
  virtual void FillRects(std::span<const PixelRect> rects, Colour rgb) = 0;
  // Text with its cell's top-left corner at (x, y); the back end clips it.
  virtual void DrawText(int x, int y, std::string_view text, const CanvasFont& font, Colour rgb) = 0;
  virtual void DrawRotatedText(int x, int y, std::string_view text, const RotatedFont& font, Colour rgb) = 0;

  // Sets the stored background without painting (a back end that starts out painted).
  void InitBackColor(Colour colour) { backColor_ = colour; }

 private:
  ColourScheme scheme_;
  Colour backColor_ = 0xFFFFFF;
};

}  // namespace fl
