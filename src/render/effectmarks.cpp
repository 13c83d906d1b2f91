/*
 * Draws effect marks by passing offsets from an anchor to Canvas::Line, either as plain lines,
 * which leave out their end pixel, or as filled boxes, which include both corners. Tremolo-bar and
 * technique glyphs come from small stroke tables, and bend pictures come from per-row spans. Text
 * labels go through SetCurrentXY and SetFont before Canvas::Print, because Print reads the
 * position, font and text colour held in the canvas.
 */
#include "render/effectmarks.h"

#include <array>
#include <cmath>
#include <vector>

#include "common/helpers.h"

namespace fl {

namespace {

// A glyph primitive at offsets from the anchor: a plain line (end pixel left out) or a run (a filled
// box, both corners in).
struct MarkStroke {
  // A run from (5, 5) to (5, 5) sets one pixel, while a line between the same points draws
  // nothing.
  bool Run;
  int X1, Y1, X2, Y2;
};

void Draw(Canvas& canvas, int X, int Y, const MarkStroke& s, Colour colour) {
  canvas.Line(X + s.X1, Y + s.Y1, X + s.X2, Y + s.Y2, colour, s.Run ? LineForm::FilledBox : LineForm::Plain);
}

constexpr bool L = false;  // line
constexpr bool R = true;   // run

// Only the first Count strokes are drawn; the unused slot of a two-stroke glyph is left zeroed.
struct Glyph {
  int Count;
  std::array<MarkStroke, 3> Strokes;
};

const std::array<Glyph, 6> kTremoloBarShapes = {{
    {3, {{{L, 0, 0, 5, 5}, {L, 10, 0, 5, 5}, {R, 5, 5, 5, 5}}}},
    {3, {{{L, 0, 0, 11, 5}, {R, 11, 3, 11, 6}, {R, 8, 6, 11, 6}}}},
    {2, {{{R, 0, 6, 10, 6}, {R, 10, 0, 10, 6}}}},
    {3, {{{L, 0, 5, 5, 0}, {L, 10, 5, 5, 0}, {R, 5, 0, 5, 0}}}},
    {3, {{{L, 0, 6, 11, 1}, {R, 8, 0, 11, 0}, {R, 11, 0, 11, 3}}}},
    {2, {{{R, 0, 0, 10, 0}, {R, 10, 0, 10, 6}}}},
}};

// Bend pictures: per row dy, the column ranges [a, b] that are set.
struct BendSpan {
  // Each span becomes a one-row filled box from X + From to X + To; a row may carry several spans.
  int Row, From, To;
};

const std::array<std::vector<BendSpan>, 5>& BendPictures() {
  static const std::array<std::vector<BendSpan>, 5> pictures = {{
      {{0, 6, 6}, {1, 5, 7}, {2, 4, 4}, {2, 6, 6}, {2, 8, 8}, {3, 6, 6}, {4, 6, 6}, {5, 5, 5}, {6, 5, 5},
       {7, 4, 4}, {8, 2, 3}, {9, 0, 1}},
      {{0, 3, 5}, {1, 3, 3}, {1, 6, 6}, {2, 3, 3}, {2, 6, 6}, {3, 3, 3}, {3, 7, 7}, {4, 3, 3}, {4, 7, 7},
       {5, 3, 3}, {5, 7, 7}, {6, 3, 3}, {6, 7, 7}, {7, 2, 2}, {7, 7, 7}, {8, 2, 2}, {8, 5, 5}, {8, 7, 7},
       {8, 9, 9}, {9, 0, 1}, {9, 6, 8}, {10, 7, 7}},
      {{0, 10, 10}, {1, 3, 5}, {1, 9, 11}, {2, 3, 3}, {2, 5, 5}, {2, 8, 8}, {2, 10, 10}, {2, 12, 12},
       {3, 3, 3}, {3, 6, 6}, {3, 10, 10}, {4, 3, 3}, {4, 6, 6}, {4, 10, 10}, {5, 3, 3}, {5, 6, 6},
       {5, 10, 10}, {6, 3, 3}, {6, 6, 6}, {6, 10, 10}, {7, 3, 3}, {7, 6, 6}, {7, 9, 9}, {8, 2, 2},
       {8, 6, 6}, {8, 8, 9}, {9, 0, 1}, {9, 6, 7}},
      {{0, 10, 10}, {1, 11, 11}, {2, 0, 12}, {3, 11, 11}, {4, 10, 10}},
      {{0, 0, 6}, {1, 7, 8}, {2, 9, 9}, {3, 9, 9}, {4, 10, 10}, {5, 10, 10}, {6, 10, 10}, {7, 8, 8},
       {7, 10, 10}, {7, 12, 12}, {8, 9, 11}, {9, 10, 10}},
  }};
  return pictures;
}

// Amount k names k + 1 quarters, so Amount 5 prints "1½".
constexpr std::array<const char*, 12> kBendLabels = {"¼", "½", "¾", "1", "1¼", "1½", "1¾", "2", "2¼", "2½", "2¾", "3"};

Colour LineColour(const RenderContext& context) { return static_cast<Colour>(context.Doc.Info.LineColor); }

}  // namespace

void DrawTremoloBarMark(Canvas& canvas, const RenderContext& context, int X, int Y, std::int32_t Shape,
                        std::string_view Depth) {
  const Colour line = LineColour(context);
  // A Shape outside 0..5 skips the glyph, but the depth text below is still printed.
  if (Shape >= 0 && Shape < static_cast<std::int32_t>(kTremoloBarShapes.size())) {
    const Glyph& glyph = kTremoloBarShapes[static_cast<std::size_t>(Shape)];
    for (int i = 0; i < glyph.Count; ++i) Draw(canvas, X, Y, glyph.Strokes[static_cast<std::size_t>(i)], line);
  }
  SetCurrentXY(canvas, X + 3, Y - 11);
  SetFont(canvas, false, false, "Arial", 7, false, line);
  canvas.Print(Depth);
}

void DrawBendMark(Canvas& canvas, const RenderContext& context, int X, int Y, std::int32_t Shape,
                  std::int32_t Amount) {
  const Colour line = LineColour(context);
  if (Shape >= 0 && Shape < 5) {
    for (const BendSpan& s : BendPictures()[static_cast<std::size_t>(Shape)]) {
      canvas.Line(X + s.From, Y + s.Row, X + s.To, Y + s.Row, line, LineForm::FilledBox);
    }
  }
  SetFont(canvas, false, false, "Arial", 7, false, line);
  SetCurrentXY(canvas, X + 12, Y);
  if (Amount >= 0 && Amount < static_cast<std::int32_t>(kBendLabels.size())) {
    canvas.Print(kBendLabels[static_cast<std::size_t>(Amount)]);
  }
}

void DrawTechniqueMark(Canvas& canvas, const RenderContext& context, int X, int Y, std::int32_t Technique,
                       int Length, int Letter, double W) {
  const Colour line = LineColour(context);
  switch (Technique) {
    case 2:
    case 3:
    case 4:
      // Technique 3 runs k over 0 and 1, giving two slashes four rows apart. Each slash is three
      // plain lines, shifted one column apart, each rising four rows over four columns.
      for (int k = 0; k <= Technique - 2; ++k) {
        for (int d = 0; d <= 2; ++d) canvas.Line(X + d, Y + 4 * k, X + 4 + d, Y + 4 * k - 4, line);
      }
      break;
    case 6:
      // Y grows downwards, so code 6 ends higher than it starts and code 7 ends lower.
      canvas.Line(X, Y + 7, X + Length, Y, line);
      break;
    case 7:
      canvas.Line(X, Y, X + Length, Y + 7, line);
      break;
    case 9:
      // X - W stays a double, and the canvas rounds it once, with halves going to the even
      // neighbour.
      canvas.Line(X - W - Length, Y + 7, X - W, Y, line);
      break;
    case 10:
      canvas.Line(X - W - Length, Y, X - W, Y + 7, line);
      break;
    case 11: {
      // Seven runs form the arc. The middle run spans columns 7 to Length, and when Length is
      // under 7 that filled box still draws, because it takes its corners in either order.
      const std::array<MarkStroke, 7> arc = {{{R, 0, 3, 0, 3},
                                          {R, 1, 2, 3, 2},
                                          {R, 4, 1, 6, 1},
                                          {R, 7, 1, Length, 1},
                                          {R, Length, 1, Length + 2, 1},
                                          {R, Length + 3, 2, Length + 5, 2},
                                          {R, Length + 6, 3, Length + 6, 3}}};
      for (const MarkStroke& s : arc) Draw(canvas, X, Y, s, line);
      // With X = 10 and Length = 7 the sum is 13.5, which nearbyint takes to 14.
      SetCurrentXY(canvas, std::nearbyint(X + Length / 2.0), Y - 8);
      SetFont(canvas, false, false, "Small Fonts", 6, false, static_cast<Colour>(context.Doc.Info.BodyFont.Color));
      // kTechniqueLetterNone, or any other value, leaves the arc without a letter.
      if (Letter == kTechniqueLetterH) canvas.Print("H");
      if (Letter == kTechniqueLetterP) canvas.Print("P");
      break;
    }
    default:
      break;
  }
}

}  // namespace fl
