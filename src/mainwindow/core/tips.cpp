/*
 * Draws tip balloons onto a canvas and picks which tip the view shows. DrawViewTip anchors the
 * balloon under the cursor beat and takes numbers from a random source made by MakeTipRandom. It
 * then hands the chosen text to DrawTipBalloon.
 */
#include "mainwindow/core/tips.h"

#include <cmath>
#include <memory>
#include <random>

#include "common/helpers.h"
#include "document/access.h"
#include "render/barhead.h"
#include "render/barmetrics.h"
#include "render/colourscheme.h"

namespace fl {

void DrawTipBalloon(Canvas& canvas, const std::string& Text, std::int32_t& X, std::int32_t& Y,
                    std::int32_t& PointerX) {
  SetFont(canvas, false, false, "Trebuchet MS", 8, false, 0);
  const std::int32_t w = static_cast<std::int32_t>(std::nearbyint(canvas.Measurer().MeasureIn(canvas.Font, Text).Width));
  // Flipping keeps the pointer tip in place. On a 550-wide canvas, X 500, width 100 and PointerX
  // 20 give X 420 and PointerX 100, with the tip at 526 both times.
  if (X + w > canvas.ScaleWidth()) {
    X = X - w;
    PointerX = w + PointerX;
    X = X + 20;
    if (PointerX > w) PointerX = w;
  }
  const double x = X, y = Y, p = PointerX;
  canvas.Line(x + 2, y + 10, x + w + 22, y + 32, kSysButtonShadow, LineForm::FilledBox);
  canvas.Line(x, y + 8, x + w + 20, y + 30, kSysInfoBackground, LineForm::FilledBox);
  canvas.FillColor = kSysInfoBackground;
  canvas.Line(x, y + 8, x + w + 20, y + 30, 0, LineForm::Box);
  // The top edge is drawn in two parts, leaving a 12-pixel gap where the pointer rises to its apex
  // at (p+6, 2). Each kInside row {y, left, right} fills the pointer's inside with the background.
  canvas.Line(x, y + 8, x + p, y + 8, 0);
  canvas.Line(x + p + 12, y + 8, x + w + 20, y + 8, 0);
  static constexpr int kInside[6][3] = {{3, 5, 7}, {4, 4, 8}, {5, 3, 9}, {6, 2, 10}, {7, 1, 11}, {8, 1, 11}};
  for (const auto& line : kInside) {
    canvas.Line(x + p + line[1], y + line[0], x + p + line[2], y + line[0], kSysInfoBackground);
  }
  canvas.Line(x + p + 6, y + 2, x + p + 12, y + 8, 0);
  canvas.Line(x + p, y + 8, x + p + 6, y + 2, 0);
  SetCurrentXY(canvas, std::nearbyint(x + 10), std::nearbyint(y + 12));
  canvas.Print(Text);
}

TipRandom MakeTipRandom(std::uint32_t Seed) {
  // The engine is held by shared_ptr, so every copy of the returned function advances one shared
  // sequence.
  auto engine = std::make_shared<std::mt19937>(Seed);
  return [engine] { return std::generate_canonical<double, 32>(*engine); };
}

void DrawViewTip(Canvas& canvas, const Document& doc, const EditState& edit, const std::string* TipTexts,
                 int TipCount, int& LastTipIndex, const TipRandom& random) {
  std::int32_t pointer = 20;
  const Bar& bar = BarAt(doc, edit.CursorTrack, edit.CursorBar);
  std::int32_t x = bar.Left + edit.CursorBeat * bar.BeatSpacing +
                   BarHeadWidth(doc, edit.CursorTrack, edit.CursorBar, IsTrue(bar.RowStart)) - 7;
  std::int32_t y = bar.Top + GetTrackRowHeight(doc, edit.CursorTrack) + 25;
  // random is called once per draw, and a second time only when r is 8 or 9.
  const int r = static_cast<int>(std::floor(random() * 10));
  if (r >= 8) {
    const int k = static_cast<int>(std::floor(random() * 16));
    LastTipIndex = k;
  }
  const std::string empty;
  // LastTipIndex -1, or a tip past TipCount, draws an empty balloon.
  const std::string& text = LastTipIndex >= 0 && LastTipIndex < TipCount ? TipTexts[LastTipIndex] : empty;
  DrawTipBalloon(canvas, text, x, y, pointer);
}

}  // namespace fl
