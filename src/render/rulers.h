#pragma once
// The rulers of the document view's page layout: a band 24 pixels thick along the top edge of the view
// and one down its left edge, white beside a page and dark grey elsewhere, divided in the page-setup
// unit (centimetres or inches) into quarters and numbered from the page's edges outwards. The numbers
// of the left ruler read upwards. The rulers are never printed or exported.
#include <cstdint>
#include <string_view>

#include "render/canvas.h"

namespace fl {

// The platform's scale-mode numbers of the ruler units.
inline constexpr std::int32_t kScalePixels = 3;
inline constexpr std::int32_t kScaleInches = 5;
inline constexpr std::int32_t kScaleMillimetres = 6;
inline constexpr std::int32_t kScaleCentimetres = 7;

// The distance in pixels between two ruler positions and how many positions make one numbered
// interval: centimetres 38 and 1, inches 96 and 1, millimetres 4 and 10, pixels 10 and 5. Any other
// mode gives 0 and 0 (the bands are drawn without marks).
struct RulerUnit {
  int Unit = 0;
  int Step = 0;
  bool operator==(const RulerUnit&) const = default;
};
RulerUnit RulerUnitOf(std::int32_t ScaleMode);

// Both rulers for the page whose top-left corner is (X, Y + 35) (pages are stacked 35 pixels apart):
// the top band over the whole canvas width, with its marks counted from the page's edges; the left
// band for this page and every page below it down to the canvas's bottom; last the corner square
// (0, 0)-(24, 24). A page so far above the canvas that none of its left-band pieces reach it is
// passed over, so that pages far above cost nothing.
void DrawPageFrame(Canvas& canvas, std::int32_t ScaleMode, int X, int PageWidth, int Y, int PageHeight);

// One piece of a ruler band, Length pixels along the ruler from (X, Y): LeadWidth + InnerWidth +
// TrailWidth across in the button face colour, with the inner stripe from LeadWidth on in InnerColour.
void DrawRulerStrip(Canvas& canvas, int X, int Y, int Length, bool Vertical, Colour InnerColour, int InnerWidth,
                    int LeadWidth, int TrailWidth);

// The marks and number of the interval of Unit × Step pixels that starts at ruler position (X, Y):
// with IsQuarter, marks at its quarter, half and three-quarter points (unrounded); with IsWhole, the
// number Index centred on its end, black, in "Tahoma" FontSize (turned to read upwards on the left
// ruler). InnerWidth and TrailWidth are not used.
void DrawRulerMarks(Canvas& canvas, double X, double Y, bool Vertical, int Unit, int Index, int InnerWidth,
                    int LeadWidth, int TrailWidth, int LabelOffset, int FontSize, bool IsWhole, bool IsQuarter,
                    int Step);

// Prints Text in a font turned by Angle (tenths of a degree counter-clockwise), Height pixels tall, of
// weight Weight, with the unturned cell's top-left corner at (X, Y), in the canvas's text colour. The
// canvas's own font is as it was afterwards. Note the order: the canvas last.
void DrawRotatedText(std::string_view Text, double X, double Y, std::string_view FontName, int Height, int Weight,
                     int Angle, bool Italic, bool Underline, bool StrikeOut, Canvas& canvas);

}  // namespace fl
