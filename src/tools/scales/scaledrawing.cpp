/*
 * Draws scale diagrams on a Canvas: a small staff with the notes in playing order, a fret chart
 * with dots, and tablature numbers. DrawScaleCell combines these parts as the view type selects,
 * while PrintScaleCell draws only the frame and the chart, for the printed page. DrawScaleGrid
 * clears the canvas and draws every visible cell of a list. It reads each scale through a caller's
 * function, draws a marked cell for a file that holds no scale, and prints two lines of text when
 * there is nothing to show.
 */
#include "tools/scales/scaledrawing.h"

#include <algorithm>
#include <cmath>

#include "common/drawing.h"
#include "common/helpers.h"
#include "common/midinotes.h"
#include "tools/chords/chorddrawing.h"

namespace fl {

// The clef picture the chord cards draw on their staff: the scale cells use the very same one.
namespace chorddrawing_detail {
void DrawSmallClef(Canvas& canvas, int X, int Y);
}

namespace {

constexpr Colour kInk = 0x000000;
constexpr char kSmallFace[] = "Small Fonts";

int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

// Clamped to 0 to 7 so that indexing Values (position, then string) and Tunings stays within seven
// strings.
int UsedStrings(const ScaleDiagram& s) { return std::clamp<int>(s.Strings, 0, 7); }

struct ScaleNote {
  int String;
  int Position;
};

// Ascending runs from the last string to the first, low position to high; descending is the exact
// reverse. For example, notes at (string 1, pos 0), (1, 2) and (0, 1) ascend as (1,0), (1,2),
// (0,1) and descend as (0,1), (1,2), (1,0).
std::vector<ScaleNote> NoteOrder(const ScaleDiagram& scale, bool ascending) {
  std::vector<ScaleNote> notes;
  const int n = UsedStrings(scale);
  const auto add = [&](int s, int p) {
    if (scale.Values[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)]) notes.push_back({s, p});
  };
  if (ascending) {
    for (int s = n - 1; s >= 0; --s) {
      for (int p = 0; p <= 6; ++p) add(s, p);
    }
  } else {
    for (int s = 0; s < n; ++s) {
      for (int p = 6; p >= 0; --p) add(s, p);
    }
  }
  return notes;
}

// Every stroke is drawn as a filled box.
void Stroke(Canvas& canvas, double x1, double y1, double x2, double y2, Colour colour) {
  canvas.Line(x1, y1, x2, y2, colour, LineForm::FilledBox);
}

std::int16_t TuningOf(const ScaleDiagram& scale, int s) { return scale.Tunings[static_cast<std::size_t>(s)]; }

// Twelve is added to the fret numbers that the chart and the tab print.
int OctaveAdd(const ScaleView& view) { return view.HighOctave ? 12 : 0; }

}  // namespace

// One slot per set note plus two, which spaces the notes across the 200-unit staff. For example, 7
// notes give 9 slots and a step of about 22.2.
int NotationSlotCount(const ScaleDiagram& Scale) {
  int set = 0;
  for (int s = 0; s < UsedStrings(Scale); ++s) {
    for (int p = 0; p < 7; ++p) set += Scale.Values[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)] ? 1 : 0;
  }
  return std::max(1, set + 2);
}

// The head is three short strokes with a stem rising 10 pixels at X + 5; the sharp sign is drawn
// to the left of X.
void DrawScaleNote(Canvas& canvas, int X, int Y, Colour colour, bool Sharp) {
  Stroke(canvas, X, Y + 1, X + 5, Y + 2, colour);
  Stroke(canvas, X + 1, Y, X + 5, Y, colour);
  Stroke(canvas, X + 1, Y + 3, X + 4, Y + 3, colour);
  Stroke(canvas, X + 5, Y - 10, X + 5, Y + 2, colour);
  if (!Sharp) return;
  Stroke(canvas, X - 7, Y + 1, X - 1, Y + 1, colour);
  Stroke(canvas, X - 8, Y + 4, X - 2, Y + 4, colour);
  Stroke(canvas, X - 5, Y - 1, X - 5, Y, colour);
  Stroke(canvas, X - 2, Y - 1, X - 2, Y, colour);
  Stroke(canvas, X - 6, Y + 2, X - 6, Y + 3, colour);
  Stroke(canvas, X - 3, Y + 2, X - 3, Y + 3, colour);
  Stroke(canvas, X - 7, Y + 5, X - 7, Y + 6, colour);
  Stroke(canvas, X - 4, Y + 5, X - 4, Y + 6, colour);
}

// Note k goes at X + 18 + k * 200 / slots; with 9 slots, k = 3 lands at about X + 85. A pitch
// below 52 gets ledger lines under the staff bottom at Y + 25, and one above 66 gets them over Y.
void DrawScaleNotation(Canvas& canvas, int X, int Y, const ScaleView& view, const ScaleDiagram& Scale) {
  DrawGrid(canvas, X, Y, 5, 2, 200, 5, kInk);
  chorddrawing_detail::DrawSmallClef(canvas, X - 10, Y - 10);
  const double slots = NotationSlotCount(Scale);
  const std::vector<ScaleNote> notes = NoteOrder(Scale, view.Ascending);
  for (std::size_t k = 0; k < notes.size(); ++k) {
    const int s = notes[k].String;
    const int fret = view.KeyOffset + notes[k].Position;
    const int pitch = TuningOf(Scale, s) + fret;
    const int x = Round(X + 18 + static_cast<double>(k) * 200 / slots);
    if (pitch < 52) DrawSmallStaffLedgerLinesBelow(canvas, GetLedgerLineCount(pitch, false), x, Y + 25);
    if (pitch > 66) DrawSmallStaffLedgerLinesAbove(canvas, GetLedgerLineCount(pitch, false), x, Y);
    const double noteY = GetSmallStaffNoteY(std::to_string(fret), TuningOf(Scale, s));
    DrawScaleNote(canvas, x, Round(Y + noteY - 62), kInk, IsSharpNote(std::to_string(pitch)));
  }
}

// Seven fret columns across 100 units and the strings across 54 units. Left-handed mirrors the
// columns, position p going to column 6 - p, so p = 0 is drawn at X + 100. With KeyOffset 5 and
// the high octave the labels read 17 to 23.
void DrawScaleChart(Canvas& canvas, int X, int Y, Colour GridColor, Colour RimColor, Colour FillColor, Colour TextColor,
                    const ScaleView& view, const ScaleDiagram& Scale) {
  const int n = UsedStrings(Scale);
  if (n < 1) return;
  const double stringStep = 54.0 / Scale.Strings;
  const double fretStep = 100.0 / 6;
  DrawGrid(canvas, X, Y, n, 7, fretStep, stringStep, GridColor);
  const auto column = [&view](int p) { return view.LeftHanded ? 6 - p : p; };
  for (int p = 0; p < 7; ++p) {
    SetCurrentXY(canvas, Round(X - 5 + column(p) * fretStep), Y + 51);
    SetFont(canvas, false, false, kSmallFace, 6, false, TextColor);
    canvas.PrintNumber(view.KeyOffset + p + OctaveAdd(view));
  }
  for (int s = 0; s < n; ++s) {
    SetCurrentXY(canvas, X - 23, Round(Y - 3 + s * stringStep));
    SetFont(canvas, false, false, kSmallFace, 6, false, TextColor);
    canvas.Print(PitchToTuningName(s + 1, TuningOf(Scale, s)));
  }
  for (int p = 0; p < 7; ++p) {
    for (int s = 0; s < n; ++s) {
      if (!Scale.Values[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)]) continue;
      DrawLargeFretDot(canvas, Round(X + column(p) * fretStep), Round(Y + s * stringStep), RimColor, FillColor);
    }
  }
}

// spread stretches the string rows slightly for 5 and 6 strings. With 6 strings the step is about
// 10.67, so string 2's number goes at about Y + 16. The numbers use the same slots as the
// notation, offset X + 6.
void DrawScaleTab(Canvas& canvas, int X, int Y, const ScaleView& view, const ScaleDiagram& Scale, Colour LineColor,
                  Colour TextColor) {
  const int n = UsedStrings(Scale);
  if (n < 1) return;
  const double lineStep = 64.0 / Scale.Strings;
  const double spread = n == 5 ? 1.02 : n == 6 ? 1.03 : 1.0;
  DrawGrid(canvas, X, Y, n, 2, 200, lineStep, LineColor);
  for (int s = 0; s < n; ++s) {
    SetFont(canvas, false, false, kSmallFace, 6, false, TextColor);
    SetCurrentXY(canvas, X - 15, Round(s * lineStep * spread - 5 + Y));
    canvas.Print(PitchToTuningName(s + 1, TuningOf(Scale, s)));
  }
  const double slots = NotationSlotCount(Scale);
  const std::vector<ScaleNote> notes = NoteOrder(Scale, view.Ascending);
  for (std::size_t k = 0; k < notes.size(); ++k) {
    SetFont(canvas, false, false, kSmallFace, 7, false, TextColor);
    SetCurrentXY(canvas, Round(X + 6 + static_cast<double>(k) * 200 / slots),
                 Round((notes[k].String * lineStep - 6) * spread + Y));
    canvas.PrintNumber(view.KeyOffset + notes[k].Position + OctaveAdd(view));
  }
}

// The frame and title first, then each part the view type asks for, at its offset from the layout.
void DrawScaleCell(Canvas& canvas, int X, int Y, const ScaleView& view, const ScaleDiagram& Scale, const std::string& Name) {
  const ScaleViewLayout& l = view.Layout;
  DrawChordTitle(canvas, X, Y, l.BoxWidth, l.BoxHeight, ScaleCellTitle(Name, view), view.OutlineColor, kInk);
  if (ShowsNotation(view.ViewType)) DrawScaleNotation(canvas, X + l.NotationLeft, Y + l.NotationTop, view, Scale);
  if (ShowsChart(view.ViewType)) {
    DrawScaleChart(canvas, X + l.ChartLeft, Y + l.ChartTop, kInk, view.DotRimColor, view.DotFillColor, kInk, view, Scale);
  }
  if (ShowsTab(view.ViewType)) DrawScaleTab(canvas, X + l.TabLeft, Y + l.TabTop, view, Scale, kScaleTabLine, kScaleTabText);
}

// (X, Y) is the chart's top left; the fixed-size print frame starts 18 to the left of it and 24
// above.
void PrintScaleCell(Canvas& canvas, int X, int Y, const ScaleView& view, const ScaleDiagram& Scale, const std::string& Title) {
  DrawChordTitle(canvas, X - 18, Y - 24, kScalePrintFrameWidth, kScalePrintFrameHeight, ScaleCellTitle(Title, view),
                 view.OutlineColor, kInk);
  DrawScaleChart(canvas, X, Y, kInk, view.DotRimColor, view.DotFillColor, kInk, view, Scale);
}

}  // namespace fl

namespace fl {

// Rows run up to and including VisibleRows, so a partly visible last row is drawn too. The break
// ends a row at the end of the list. read is called for each cell on every draw.
void DrawScaleGrid(Canvas& canvas, const ScaleView& view, const ScaleGrid& grid, int ScrollValue,
                   const std::vector<std::string>& Items, bool LibraryEmpty, const ScaleSearch& search,
                   const frmScaleManagerMessages& texts, const std::function<ScaleDiagram(const std::string&)>& read) {
  canvas.Cls();
  const int count = static_cast<int>(Items.size());
  for (int r = 0; r <= grid.VisibleRows; ++r) {
    for (int c = 0; c < grid.Columns; ++c) {
      const int item = (ScrollValue + r) * grid.Columns + c;
      if (item >= count) break;
      const auto [left, top] = ScaleCellOrigin(view.Layout, r, c);
      const std::string& name = Items[static_cast<std::size_t>(item)];
      try {
        DrawScaleCell(canvas, left, top, view, read(name), name);
      } catch (const ScaleFileError&) {
        // A file that is no scale keeps its cell, framed and named, and the scales after it show.
        DrawChordTitle(canvas, left, top, view.Layout.BoxWidth, view.Layout.BoxHeight, name, view.OutlineColor, kInk);
        SetFont(canvas, false, false, kSmallFace, 7, false, kInk);
        SetCurrentXY(canvas, left + 10, top + 20);
        canvas.Print(kUnreadableScaleText);
      }
    }
  }
  // The two lines appear only when the library is empty or no item passed the search.
  if (!LibraryEmpty && count > 0) return;
  const auto [first, second] = EmptyGridLines(LibraryEmpty, search, texts);
  SetFont(canvas, true, false, "Tahoma", 10, false, 0);
  SetCurrentXY(canvas, 10, 10);
  canvas.Print(first);
  SetFont(canvas, false, false, "Tahoma", 10, false, 0);
  SetCurrentXY(canvas, 10, 26);
  canvas.Print(second);
}

}  // namespace fl
