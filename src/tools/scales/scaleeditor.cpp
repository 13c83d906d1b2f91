/*
 * Turns the editor's chart state into pixels and clicks, and its contents into a ScaleDiagram for
 * saving. EditorRowSpacing, EditorDotX and EditorDotY give the geometry that both DrawTheScale and
 * EditorCellAt follow, so a click and the dot it toggles land on the same lines. Save and Delete
 * put every question and error through the Prompter, and their return value tells whether the
 * window may close.
 */
#include "tools/scales/scaleeditor.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/drawing.h"
#include "common/helpers.h"
#include "common/midinotes.h"
#include "tools/scales/scalemanager.h"

namespace fl {

namespace {

constexpr Colour kDotOuter = RGBColour(0, 128, 0);
constexpr Colour kDotInner = RGBColour(0, 192, 0);

// std::nearbyint in the default rounding mode rounds halves to even, so 80 / 6 = 13.33 gives 13
// and 1.5 gives 2.
int Nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// A string count of 0 or below gives 0, which EditorCellAt takes as no chart at all.
int EditorRowSpacing(int n) { return n > 0 ? Nearest(80.0 / n) : 0; }

std::optional<EditorCell> EditorCellAt(double X, double Y, int n) {
  const int W = EditorRowSpacing(n);
  if (W == 0) return std::nullopt;
  // X is rounded to whole pixels before the division: a click at X = 72 gives 42 / 28 = 1.5, which
  // rounds to position 2. The clamp folds clicks beyond the first or last line onto those lines.
  int p = Nearest(Nearest(X - 30) / 28.0);
  p = std::clamp(p, 0, 6);
  // A click above the top string counts as string 0; with six strings (W = 13) a click at Y = 50
  // gives 30 / 13 = 2.3, string 2.
  int s = Nearest((Y - 20) / W);
  if (s < 0) s = 0;
  if (s >= n) return std::nullopt;
  return EditorCell{s, p};
}

// The dot is drawn 3 right of this X, so its centre falls on the position line x = 30 + 28 p.
double EditorDotX(int position) { return 27 + 28 * position; }
double EditorDotY(int string, int n) { return 19 + string * EditorRowSpacing(n); }

void DrawScaleDot(Canvas& canvas, double X, double Y, Colour OuterColor, Colour InnerColor) {
  canvas.FillStyle = kFillSolid;
  canvas.FillColor = OuterColor;
  // The outer disc of radius 6 comes first and the inner one of radius 5 over it, leaving a
  // one-pixel ring; drawn the other way round, the inner disc would be covered.
  canvas.Circle(X + 3, Y + 2, 6, OuterColor);
  canvas.FillStyle = kFillSolid;
  canvas.FillColor = InnerColor;
  canvas.Circle(X + 3, Y + 2, 5, InnerColor);
}

void DrawTheScale(Canvas& canvas, const EditorChart& chart, bool ShowRealFrets) {
  const int n = chart.Strings;
  const int W = EditorRowSpacing(n);
  canvas.Cls();
  DrawGrid(canvas, 30, 22, n, 7, 28, W, 0);
  // The second grid, two columns 2 pixels wide just left of the first position line, is the nut.
  if (!ShowRealFrets || chart.KeyIndex == 0) DrawGrid(canvas, 28, 22, n, 2, 2, W, 0);
  SetFont(canvas, false, false, "Small Fonts", 6, false, 0);
  // Capped at 7 because TuningTexts holds seven texts.
  for (int s = 0; s < n && s < 7; ++s) {
    SetCurrentXY(canvas, 7, 19 + s * W);
    canvas.Print(chart.TuningTexts[static_cast<std::size_t>(s)]);
  }
  for (int p = 0; p < 7; ++p) {
    // The numbers stand just below the lowest string, at y = 29 + (n − 1) W; while playing, with
    // OctaveShift 12 and KeyIndex 3, they read 15 to 21.
    SetCurrentXY(canvas, 25 + 28 * p, 29 + (n - 1) * W);
    canvas.PrintNumber(ShowRealFrets ? chart.OctaveShift + chart.KeyIndex + p : p);
  }
  for (int s = 0; s < n && s < 7; ++s) {
    for (int p = 0; p < 7; ++p) {
      if (chart.Cells[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)]) {
        DrawScaleDot(canvas, EditorDotX(p), EditorDotY(s, n), kDotOuter, kDotInner);
      }
    }
  }
}

ScaleDiagram EditorScaleDiagram(const EditorScale& scale) {
  ScaleDiagram d;
  // An index outside 0 to 3 counts as 2, that is six strings.
  const int n = (scale.StringsIndex >= 0 && scale.StringsIndex <= 3 ? scale.StringsIndex : 2) + 4;
  d.Strings = static_cast<std::int16_t>(n);
  d.KeyWords = scale.KeyWords;
  d.Values = scale.Cells;
  for (int s = 0; s < 7; ++s) {
    // Only the strings in use are converted; std::stoi reads the number text that
    // TuningNameToPitch gives for the 1-based string number and its name.
    d.Tunings[static_cast<std::size_t>(s)] =
        s < n ? static_cast<std::int16_t>(std::stoi(TuningNameToPitch(s + 1, scale.TuningTexts[static_cast<std::size_t>(s)])))
              : 0;
  }
  return d;
}

bool SaveEditorScale(Prompter& ask, const frmScaleEditorMessages& texts, const frmScaleManagerMessages& managerTexts,
                     EditorScale& scale) {
  if (ScaleExists(scale.Name)) {
    const PromptAnswer a = ask.message(texts.str_ScaleExists1 + scale.Name + texts.str_ScaleExists2,
                                       texts.str_ConfirmationRequired, PromptButtons::YesNo, PromptIcon::Question);
    if (a != PromptAnswer::Yes) return false;
  }
  // Written back into the caller's scale so that the editor's state matches what is saved.
  if (scale.StringsIndex < 0 || scale.StringsIndex > 3) scale.StringsIndex = 2;
  const ScaleDiagram d = EditorScaleDiagram(scale);
  // A failed write over an older scale leaves that file in place: the window must stay open all the
  // same, or the edits are lost after the message.
  return SaveScale(ask, managerTexts, scale.Name, d.Strings, d.Values, d.Tunings, d.KeyWords) && ScaleExists(scale.Name);
}

bool DeleteEditorScale(Prompter& ask, const frmScaleEditorMessages& texts, const std::string& name) {
  if (!ScaleExists(name)) {
    ask.message(texts.str_CantDeleteUnsaved, texts.str_Error, PromptButtons::OK, PromptIcon::Information);
    return false;
  }
  const PromptAnswer a = ask.message(texts.str_ConfirmDelete1 + name + texts.str_ConfirmDelete2,
                                     texts.str_ConfirmationRequired, PromptButtons::YesNo, PromptIcon::Question);
  if (a != PromptAnswer::Yes) return false;
  std::error_code ec;
  // std::filesystem::remove returns false without an error when the file is already gone; the
  // message then shows the name, there being no system reason.
  if (!std::filesystem::remove(ScaleFolder() / name, ec) || ec) {
    ask.message(ec ? ec.message() : name, texts.str_Error, PromptButtons::OK, PromptIcon::Information);
    return false;
  }
  return true;
}

}  // namespace fl
