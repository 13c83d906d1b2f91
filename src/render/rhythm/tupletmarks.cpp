#include "render/rhythm/tupletmarks.h"

#include <cmath>

#include "common/helpers.h"
#include "render/rhythm/rhythmqueries.h"

namespace fl {

void SetTupletFont(Canvas& canvas, const RenderContext& context) {
  SetFont(canvas, false, false, kTupletFontName, kTupletFontSize, false,
          static_cast<Colour>(context.Doc.Info.BodyFont.Color));
}

void DrawTupletBracket(Canvas& canvas, const RenderContext& context, int Width, bool Below, int X, int Y,
                       int Number) {
  SetTupletFont(canvas, context);
  const Colour colour = static_cast<Colour>(context.Doc.Info.BodyFont.Color);
  const double middle = X + Width / 2.0;
  canvas.Line(X, Y, middle - 3, Y, colour, LineForm::FilledBox);
  canvas.Line(X + Width, Y, middle + 7, Y, colour, LineForm::FilledBox);
  const int hook = Below ? Y - 3 : Y + 3;
  canvas.Line(X, Y, X, hook, colour, LineForm::FilledBox);
  canvas.Line(X + Width, Y, X + Width, hook, colour, LineForm::FilledBox);
  // The text starts on a whole pixel, rounded as the canvas rounds (halves to the even neighbour);
  // the print form puts one blank before the digits.
  SetCurrentXY(canvas, std::nearbyint(middle - 3), Y - 3);
  canvas.PrintNumber(Number);
}

std::string TupletNumberText(std::int32_t TupletKind) {
  const int n = TupletSize(TupletKind);
  return n == 0 ? std::string() : std::to_string(n);
}

}  // namespace fl
