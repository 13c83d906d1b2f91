/*
 * Draws the program's lines, grids and boxes as filled-box Canvas::Line calls, blends colours, and
 * paints the toolbar buttons. The hover fill and border are two globals: they start from the fixed
 * scheme during static initialisation and are replaced by SetButtonHoverColours. DrawButtonHover
 * reads those globals, while the checked and pressed looks are blended afresh from the button's
 * own Scheme on every call.
 */
#include "common/drawing.h"

#include <algorithm>
#include <cmath>

namespace fl {

Colour ButtonHoverFill = BlendColors(kSysHighlight, kSysWindow, 70);
Colour ButtonHoverBorder = kSysHighlight;

void DrawStaffLines(Canvas& canvas, double X, double Y, int Count, double Spacing, double Width, Colour colour) {
  for (int i = 0; i < Count; ++i) {
    const double y = Y + i * Spacing;
    canvas.Line(X, y, X + Width, y, colour, LineForm::FilledBox);
  }
}

void DrawGrid(Canvas& canvas, double X, double Y, int Rows, int Columns, double ColumnSpacing, double RowSpacing,
              Colour colour) {
  // Example from the chord box: 6 rows, 6 columns and spacings 4 and 35/6 make a grid 20 wide and
  // about 29.2 tall.
  const double bottom = Y + (Rows - 1) * RowSpacing;
  const double right = X + (Columns - 1) * ColumnSpacing;
  for (int i = 0; i < Columns; ++i) {
    const double x = X + i * ColumnSpacing;
    canvas.Line(x, Y, x, bottom, colour, LineForm::FilledBox);
  }
  for (int j = 0; j < Rows; ++j) {
    const double y = Y + j * RowSpacing;
    canvas.Line(X, y, right, y, colour, LineForm::FilledBox);
  }
}

void DrawBorderedBox(Canvas& canvas, double X, double Y, double Height, double Width, Colour border, Colour fill) {
  canvas.Line(X, Y, X + Width, Y + Height, border, LineForm::FilledBox);
  // The fill is drawn second and one unit inside the first box, so a one-unit rim of the border
  // colour remains.
  canvas.Line(X + 1, Y + 1, X + Width - 1, Y + Height - 1, fill, LineForm::FilledBox);
}

Colour BlendColors(Colour a, Colour b, int Weight, const ColourScheme& scheme) {
  const Colour ra = scheme.Resolve(a), rb = scheme.Resolve(b);
  auto mix = [&](int ca, int cb) {
    // Exact in double: a half cannot occur with whole channels over 255.
    const double v = (static_cast<double>(ca) * Weight + static_cast<double>(cb) * (255 - Weight)) / 255.0;
    return static_cast<int>(std::clamp(std::nearbyint(v), 0.0, 255.0));
  };
  return RGBColour(mix(RedOf(ra), RedOf(rb)), mix(GreenOf(ra), GreenOf(rb)), mix(BlueOf(ra), BlueOf(rb)));
}

void SetButtonHoverColours(const ColourScheme& scheme) {
  ButtonHoverFill = BlendColors(kSysHighlight, kSysWindow, 70, scheme);
  ButtonHoverBorder = kSysHighlight;
}

namespace {

void ButtonLook(Canvas& button, Colour background, Colour outline) {
  button.SetBackColor(background);
  // The outline is drawn after the background so that the background cannot cover it.
  button.Line(0, 0, button.ScaleWidth() - 1, button.ScaleHeight() - 1, outline, LineForm::Box);
}

}  // namespace

void DrawButtonHover(Canvas& button) { ButtonLook(button, ButtonHoverFill, ButtonHoverBorder); }

void DrawButtonChecked(Canvas& button) {
  ButtonLook(button, BlendColors(kSysButtonFace, kSysWindow, 50, button.Scheme()), kSysButtonShadow);
}

void DrawButtonPressed(Canvas& button) {
  ButtonLook(button, BlendColors(kSysHighlight, kSysWindow, 150, button.Scheme()), ButtonHoverBorder);
}

}  // namespace fl
