#include "render/rulers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/helpers.h"
#include "render/pagelayout.h"

namespace fl {

namespace {

constexpr int kLead = 5;
constexpr int kInner = 13;
constexpr int kTrail = 6;

// Whether position i (from 1) of a run carries the quarter marks and the number: i / Step × 4 and
// i / Step whole.
bool IsQuarterPosition(int i, int Step) { return (4 * i) % Step == 0; }
bool IsWholePosition(int i, int Step) { return i % Step == 0; }

void Marks(Canvas& canvas, double X, double Y, bool Vertical, const RulerUnit& u, int i, int Index) {
  DrawRulerMarks(canvas, X, Y, Vertical, u.Unit, Index, kInner, kLead, kTrail, 2, 7, IsWholePosition(i, u.Step),
                 IsQuarterPosition(i, u.Step), u.Step);
}

// A run of ruler positions: position i (from 1) at Place(i) carries Number(i); each pass first tests
// the place of the pass before (Start before the first) with Continue, so a run draws one position
// beyond its bound.
template <typename Place, typename Number, typename Continue, typename Draw>
void Run(double Start, Place place, Number number, Continue more, Draw draw) {
  double previous = Start;
  for (int i = 1; more(previous); ++i) {
    const double p = place(i);
    draw(p, i, number(i));
    previous = p;
  }
}

}  // namespace

RulerUnit RulerUnitOf(std::int32_t ScaleMode) {
  switch (ScaleMode) {
    case kScaleCentimetres: return {38, 1};
    case kScaleInches: return {96, 1};
    case kScaleMillimetres: return {4, 10};
    case kScalePixels: return {10, 5};
    default: return {};
  }
}

void DrawRulerStrip(Canvas& canvas, int X, int Y, int Length, bool Vertical, Colour InnerColour, int InnerWidth,
                    int LeadWidth, int TrailWidth) {
  const int across = LeadWidth + InnerWidth + TrailWidth;
  if (Vertical) {
    canvas.Line(X, Y, X + across, Y + Length, kSysButtonFace, LineForm::FilledBox);
    canvas.Line(X + LeadWidth, Y, X + LeadWidth + InnerWidth, Y + Length, InnerColour, LineForm::FilledBox);
  } else {
    canvas.Line(X, Y, X + Length, Y + across, kSysButtonFace, LineForm::FilledBox);
    canvas.Line(X, Y + LeadWidth, X + Length, Y + LeadWidth + InnerWidth, InnerColour, LineForm::FilledBox);
  }
}

void DrawRulerMarks(Canvas& canvas, double X, double Y, bool Vertical, int Unit, int Index, int, int LeadWidth,
                    int, int LabelOffset, int FontSize, bool IsWhole, bool IsQuarter, int Step) {
  const double span = static_cast<double>(Unit) * Step;
  if (IsQuarter) {
    // Short marks at the quarters, a longer one at the half; the positions go to the canvas as they are.
    const double at[] = {span / 4, span / 2, 3 * span / 4};
    const int from[] = {6, 5, 6}, to[] = {7, 9, 7};
    for (int k = 0; k < 3; ++k) {
      if (Vertical) {
        canvas.Line(X + LeadWidth + from[k], Y + at[k], X + LeadWidth + to[k], Y + at[k], kSysWindowText,
                    LineForm::FilledBox);
      } else {
        canvas.Line(X + at[k], Y + LeadWidth + from[k], X + at[k], Y + LeadWidth + to[k], kSysWindowText,
                    LineForm::FilledBox);
      }
    }
  }
  if (IsWhole) {
    const std::string digits = std::to_string(Index);
    TextMeasurer& sizer = canvas.Measurer();
    SetFont(sizer, false, false, "Tahoma", FontSize, false, 0);
    const int half = static_cast<int>(std::nearbyint(sizer.Measure(digits).Width / 2 + 2));
    SetFont(canvas, false, false, "Tahoma", FontSize, false, 0);
    if (Vertical) {
      DrawRotatedText(" " + digits, X + LeadWidth + LabelOffset - 2, Y + span + half, "Tahoma", 11, 400, 900, false,
                      false, false, canvas);
    } else {
      SetCurrentXY(canvas, X + span - half, Y + LeadWidth + LabelOffset);
      canvas.PrintNumber(Index);
    }
  }
}

void DrawRotatedText(std::string_view Text, double X, double Y, std::string_view FontName, int Height, int Weight,
                     int Angle, bool Italic, bool Underline, bool StrikeOut, Canvas& canvas) {
  RotatedFont font;
  font.Name = std::string(FontName);
  font.Height = Height;
  font.Weight = Weight;
  font.Angle = Angle;
  font.Italic = Italic;
  font.Underline = Underline;
  font.StrikeOut = StrikeOut;
  canvas.PrintRotated(X, Y, Text, font);
}

void DrawPageFrame(Canvas& canvas, std::int32_t ScaleMode, int X, int PageWidth, int Y, int PageHeight) {
  const RulerUnit u = RulerUnitOf(ScaleMode);
  const bool marks = u.Unit > 0;
  const double unit = u.Unit;

  // The top band: dark left and right of the page (far beyond any canvas on the right), white above it.
  DrawRulerStrip(canvas, 0, 0, X, false, kSysButtonShadow, kInner, kLead, kTrail);
  DrawRulerStrip(canvas, X + PageWidth, 0, 8000, false, kSysButtonShadow, kInner, kLead, kTrail);
  DrawRulerStrip(canvas, X, 0, PageWidth, false, kSysWindow, kInner, kLead, kTrail);
  if (marks) {
    auto top = [&](double p, int i, int n) { Marks(canvas, p, 0, false, u, i, n); };
    // Units count from the page's edges: 0 at its left edge and 1, 2 ... leftwards; 1, 2 ... over the
    // page from its left edge; 1, 2 ... rightwards from its right edge.
    Run(0, [&](int i) { return X - unit * i; }, [](int i) { return i - 1; }, [](double p) { return p >= 0; }, top);
    Run(0, [&](int i) { return X + unit * (i - 1); }, [](int i) { return i; },
        [&](double p) { return p < X + PageWidth - 50; }, top);
    Run(0, [&](int i) { return X + PageWidth + unit * (i - 1); }, [](int i) { return i; },
        [&](double p) { return p <= canvas.ScaleWidth(); }, top);
  }

  // The left band, this page and every page below it that the canvas shows. A page's pieces reach
  // down to the canvas's height below its top (the run under a page goes on that far) and a number's
  // length above it, so a page further up than that leaves nothing on the canvas and is passed
  // over: a view scrolled far down a long song costs what its own pages cost.
  const int pitch = PageHeight + kPageGap;
  const int height = canvas.ScaleHeight();
  long long first = Y;
  if (pitch > 0) {
    // An interval with its turned number, and more.
    const long long slack = static_cast<long long>(marks ? unit * u.Step : 0) + 128;
    const long long reach = std::max<long long>(pitch + kPageGap, height) + slack;
    if (first + reach < 0) first += (-reach - first + pitch - 1) / pitch * pitch;
  }
  for (long long top = first; top <= height; top += pitch) {
    const int T = static_cast<int>(top);
    DrawRulerStrip(canvas, 0, T, kPageGap, true, kSysButtonShadow, kInner, kLead, kTrail);
    DrawRulerStrip(canvas, 0, T + kPageGap, PageHeight, true, kSysWindow, kInner, kLead, kTrail);
    DrawRulerStrip(canvas, 0, T + kPageGap + PageHeight, kPageGap, true, kSysButtonShadow, kInner, kLead, kTrail);
    if (marks) {
      auto left = [&](double q, int i, int n) { Marks(canvas, 0, T + q, true, u, i, n); };
      Run(0, [&](int i) { return kPageGap - unit * i; }, [](int i) { return i - 1; }, [](double q) { return q >= 0; },
          left);
      Run(0, [&](int i) { return kPageGap + unit * (i - 1); }, [](int i) { return i; },
          [&](double q) { return q < PageHeight + kPageGap - 60; }, left);
      // The page's own offset, not its place on the canvas, is held against the canvas height: a page
      // scrolled up still marks the gap under it.
      Run(PageHeight + kPageGap, [&](int i) { return PageHeight + kPageGap + unit * (i - 1); }, [](int i) { return i; },
          [&](double q) { return q <= canvas.ScaleHeight(); }, left);
    }
    // A page height of -35 or less (damaged page settings) would never reach the canvas's bottom.
    if (pitch <= 0) break;
  }

  canvas.Line(0, 0, 24, 24, kSysButtonFace, LineForm::FilledBox);
}

}  // namespace fl
