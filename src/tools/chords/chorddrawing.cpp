/*
 * Draws a chord in three views, a staff with its notes, a fret chart and a small tab, together
 * with the titled frame of each card. Each string's fret text is read with ParseNumber, so a muted
 * "x" or an empty fret draws no note. DrawChordCell chooses the views from the layout's view type
 * and places them at its offsets. PrintChordCell draws the frame and the chart only. At most seven
 * strings are drawn.
 */
#include "tools/chords/chorddrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "common/drawing.h"
#include "common/helpers.h"
#include "common/midinotes.h"
#include "common/numbertext.h"

namespace fl {

namespace chorddrawing_detail {

constexpr Colour kBlackInk = 0x000000;
constexpr Colour kWhitePaper = 0xFFFFFF;
constexpr char kSmallFace[] = "Small Fonts";
constexpr double kRowHeight = 15;    // 90 / 6
constexpr double kChartWidth = 55;   // the columns share it
constexpr int kChartFrameWidth = 90;  // the chart view's card

// std::nearbyint follows the current rounding mode, so under the default mode a half rounds to the
// even neighbour.
double Round(double v) { return std::nearbyint(v); }

std::optional<double> FretValue(const std::string& text) { return common::ParseNumber(text); }

int ChartStrings(const ChordRecord& c) { return std::min<int>(c.StringCount, 7); }

// Every stroke is a filled box between the two corners, so a horizontal call inks exactly one
// pixel row.
void InkLine(Canvas& canvas, double x1, double y1, double x2, double y2, Colour colour) {
  canvas.Line(x1, y1, x2, y2, colour, LineForm::FilledBox);
}

// The small treble clef, 16 × 39 pixels, one text row per pixel row ('#' inked). The staff's top
// line runs through row 10 and its G line through row 25, round which the curl winds.
constexpr std::array<std::string_view, 39> kSmallClef = {
    "................", "................", "................", "................", "..........##....",
    ".........#..#...", ".........#..#...", ".........#..#...", ".........#.#....", ".........#.#....",
    ".........##.....", ".........#......", "........##......", ".......###......", "......#.#.......",
    ".....#..#.......", "....#...#.......", "...#....#.......", "..#.....#.......", "..#....####.....",
    ".#....#.#..##...", ".#...#..#....#..", ".#...#..#....#..", ".#...#..#....#..", ".#....#.#...#...",
    "..#.....#..#....", "...##...###.....", ".....####.......", ".........#......", ".........#......",
    ".........#......", ".........#......", "....##...#......", "...####..#......", "...####.#.......",
    "....###.#.......", "......##........", "................", "................",
};

// Each run of '#' in a row becomes a single one-pixel-high stroke from its first to its last
// column. DrawChordNotation places the clef at X-10, Y-10, so its row 10 falls on the staff's top
// line at Y.
void DrawSmallClef(Canvas& canvas, int X, int Y) {
  for (std::size_t row = 0; row < kSmallClef.size(); ++row) {
    const std::string_view line = kSmallClef[row];
    std::size_t col = 0;
    while (col < line.size()) {
      if (line[col] != '#') {
        ++col;
        continue;
      }
      std::size_t end = col;
      while (end + 1 < line.size() && line[end + 1] == '#') ++end;
      const double y = Y + static_cast<double>(row);
      InkLine(canvas, X + static_cast<double>(col), y, X + static_cast<double>(end), y, kBlackInk);
      col = end + 1;
    }
  }
}

}  // namespace chorddrawing_detail

using namespace chorddrawing_detail;

// The frame is filled white first. A white strip along its top edge then blanks the frame line
// behind the name, and the name is printed over that gap at Y-4. Drawing in another order would
// paint over the name.
void DrawChordTitle(Canvas& canvas, int X, int Y, int Width, int Height, const std::string& Name, Colour FrameColour,
                    Colour TextColour) {
  canvas.FillStyle = kFillSolid;
  canvas.FillColor = kWhitePaper;
  canvas.Line(X, Y, X + Width, Y + Height, FrameColour, LineForm::Box);
  CanvasFont title;
  title.Name = kSmallFace;
  title.Size = 7;
  const double W = canvas.Measurer().MeasureIn(title, Name).Width;
  // The strip from X+4 to X+W+8 leaves two pixels on each side of the name, which is printed from
  // X+6.
  InkLine(canvas, X + 4, Y, Round(X + W + 8), Y, kWhitePaper);
  SetCurrentXY(canvas, X + 6, Y - 4);
  SetFont(canvas, false, false, kSmallFace, 7, false, TextColour);
  canvas.Print(Name);
}

// A radius-5 disc in Outer under a radius-4 disc in Inner leaves a one-pixel ring.
void DrawLargeFretDot(Canvas& canvas, double X, double Y, Colour Outer, Colour Inner) {
  canvas.FillStyle = kFillSolid;
  canvas.FillColor = Outer;
  canvas.Circle(X, Y, 5, Outer);
  canvas.FillStyle = kFillSolid;
  canvas.FillColor = Inner;
  canvas.Circle(X, Y, 4, Inner);
}

// Dots at both ends, 4 pixels above Y, are joined by an outer band from Y-9 to Y+1 and an inner
// band one pixel inside it.
void DrawBarreBar(Canvas& canvas, double X, double Y, double Width, Colour Outer, Colour Inner) {
  DrawLargeFretDot(canvas, X, Y - 4, Outer, Inner);
  DrawLargeFretDot(canvas, X + Width, Y - 4, Outer, Inner);
  InkLine(canvas, X, Y - 9, X + Width, Y + 1, Outer);
  InkLine(canvas, X, Y - 8, X + Width, Y, Inner);
}

// A note is its fret plus the open note, and strings without a readable fret are skipped. With no
// readable fret, highest stays 0 and lowest, below, stays 600.
std::int16_t GetChordHighestNote(const ChordRecord& Chord) {
  double highest = 0;
  for (int i = 0; i < ChartStrings(Chord); ++i) {
    const auto fret = FretValue(Chord.Frets[static_cast<std::size_t>(i)]);
    if (!fret) continue;
    const double note = *fret + Chord.OpenNotes[static_cast<std::size_t>(i)];
    if (note > highest) highest = note;
  }
  return static_cast<std::int16_t>(std::clamp(Round(highest), -32768.0, 32767.0));
}

std::int16_t GetChordLowestNote(const ChordRecord& Chord) {
  double lowest = 600;
  for (int i = 0; i < ChartStrings(Chord); ++i) {
    const auto fret = FretValue(Chord.Frets[static_cast<std::size_t>(i)]);
    if (!fret) continue;
    const double note = *fret + Chord.OpenNotes[static_cast<std::size_t>(i)];
    if (note < lowest) lowest = note;
  }
  return static_cast<std::int16_t>(std::clamp(Round(lowest), -32768.0, 32767.0));
}

// Returns 0 for an unreadable fret or a note outside 23..104. Otherwise each white-key step above
// B0 moves the head 2.5 pixels, half the staff's 5-pixel line gap. Open note 64 with fret 0 is 37
// steps, 24 above B0's 13, giving 2.5 × (49 − 24) = 62.5; note 67 gives 57.5.
double GetSmallStaffNoteY(const std::string& FretText, std::int16_t OpenNote) {
  const auto fret = FretValue(FretText);
  if (!fret) return 0;
  const double sum = Round(*fret + OpenNote);
  if (sum < 23 || sum > 104) return 0;
  const int n = static_cast<int>(sum);
  // The white key of each pitch class (a black key takes the one below), as steps from C.
  constexpr int kWhiteStep[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
  const int steps = 7 * (n / 12) + kWhiteStep[n % 12];
  const int stepsOf23 = 7 * 1 + 6;  // B0
  return 2.5 * (49 - (steps - stepsOf23));
}

// Eight short strokes outline the head from Y down to Y+5; a sharp is drawn to its left, from X-8
// to X-1.
void DrawSmallNoteHead(Canvas& canvas, int X, int Y, Colour colour, bool Sharp) {
  InkLine(canvas, X + 2, Y, X + 6, Y, colour);
  InkLine(canvas, X + 1, Y + 1, X + 2, Y + 1, colour);
  InkLine(canvas, X, Y + 2, X + 1, Y + 4, colour);
  InkLine(canvas, X + 1, Y + 5, X + 5, Y + 5, colour);
  InkLine(canvas, X + 5, Y + 4, X + 6, Y + 4, colour);
  InkLine(canvas, X + 6, Y + 1, X + 7, Y + 3, colour);
  if (!Sharp) return;
  InkLine(canvas, X - 7, Y + 1, X - 1, Y + 1, colour);
  InkLine(canvas, X - 8, Y + 4, X - 2, Y + 4, colour);
  InkLine(canvas, X - 5, Y - 1, X - 5, Y, colour);
  InkLine(canvas, X - 2, Y - 1, X - 2, Y, colour);
  InkLine(canvas, X - 6, Y + 2, X - 6, Y + 3, colour);
  InkLine(canvas, X - 3, Y + 2, X - 3, Y + 3, colour);
  InkLine(canvas, X - 7, Y + 5, X - 7, Y + 6, colour);
  InkLine(canvas, X - 4, Y + 5, X - 4, Y + 6, colour);
}

void DrawSmallStaffLedgerLinesAbove(Canvas& canvas, int Count, int X, int Y) {
  if (Count < 0) return;
  for (int k = Count + 1; k >= 1; --k) InkLine(canvas, X, Y - 5 * k, X + 12, Y - 5 * k, kBlackInk);
}

// Lines start on Y itself and step down 5 pixels each, five at most; a Count of 0 or less draws
// none.
void DrawSmallStaffLedgerLinesBelow(Canvas& canvas, int Count, int X, int Y) {
  for (int k = 0; k < std::min(Count, 5); ++k) InkLine(canvas, X, Y + 5 * k, X + 12, Y + 5 * k, kBlackInk);
}

// Ledger lines appear only when the lowest note is under 52 or the highest over 66. Each head is
// drawn at its staff offset minus 62, so the open-64 example lands half a pixel below Y.
void DrawChordNotation(Canvas& canvas, int X, int Y, const ChordRecord& Chord) {
  DrawGrid(canvas, X, Y, 5, 2, 40, 5, kBlackInk);
  DrawSmallClef(canvas, X - 10, Y - 10);
  const std::int16_t lowest = GetChordLowestNote(Chord);
  const std::int16_t highest = GetChordHighestNote(Chord);
  for (int i = 0; i < ChartStrings(Chord); ++i) {
    const std::string& fret = Chord.Frets[static_cast<std::size_t>(i)];
    const auto value = FretValue(fret);
    if (!value) continue;
    if (lowest < 52) DrawSmallStaffLedgerLinesBelow(canvas, GetLedgerLineCount(lowest, false), X + 16, Y + 25);
    if (highest > 66) DrawSmallStaffLedgerLinesAbove(canvas, GetLedgerLineCount(highest, false), X + 16, Y);
    const std::int16_t open = Chord.OpenNotes[static_cast<std::size_t>(i)];
    const double d = GetSmallStaffNoteY(fret, open);
    const long note = std::lround(Round(*value + open));
    DrawSmallNoteHead(canvas, X + 18, static_cast<int>(Round(Y + d - 62)), kBlackInk,
                      IsSharpNote(std::to_string(note)));
  }
}

// Rows are 100/sc apart, about 16.7 pixels for six strings, with each row's tuning name at X and
// its fret text at X+16.
void DrawChordTab(Canvas& canvas, int X, int Y, const ChordRecord& Chord, Colour LineColour, Colour TextColour) {
  const int sc = ChartStrings(Chord);
  for (int i = 0; i < sc; ++i) {
    const double y = Y + i * 100.0 / sc;
    InkLine(canvas, X + 8, y, X + 28, y, LineColour);
    SetCurrentXY(canvas, X, Round(y - 5));
    SetFont(canvas, false, false, kSmallFace, 6, false, TextColour);
    canvas.Print(PitchToTuningName(i + 1, Chord.OpenNotes[static_cast<std::size_t>(i)]));
    SetCurrentXY(canvas, X + 16, Round(y - 6));
    SetFont(canvas, false, false, "Tahoma", 8, false, TextColour);
    canvas.Print(Chord.Frets[static_cast<std::size_t>(i)]);
  }
}

void DrawChordChart(Canvas& canvas, int X, int Y, Colour GridColour, Colour DotOuter, Colour DotInner,
                    Colour TextColour, const ChordRecord& Chord, bool LeftHanded) {
  const int sc = ChartStrings(Chord);
  if (sc < 1) return;
  // Columns are kChartWidth/sc apart, about 9.2 pixels for six strings.
  const double c = kChartWidth / sc;
  DrawGrid(canvas, X, Y, 6, sc, c, kRowHeight, GridColour);
  // With MinFret 0 a nut line runs along the top, from the first column to the last.
  if (Chord.MinFret == 0) InkLine(canvas, X, Y + 1, X + kChartWidth - c, Y + 1, kBlackInk);
  for (int i = 0; i < 6; ++i) {
    SetCurrentXY(canvas, X - 17, kRowHeight * i + Y - 7);
    SetFont(canvas, false, false, kSmallFace, 6, false, TextColour);
    canvas.PrintNumber(Chord.MinFret + i);
  }
  for (int i = 0; i < sc; ++i) {
    const int k = LeftHanded ? sc - 1 - i : i;
    SetCurrentXY(canvas, Round(X - 4 + k * c), Y - 19);
    SetFont(canvas, false, false, kSmallFace, 5, false, TextColour);
    canvas.Print(PitchToTuningName(sc - i, Chord.OpenNotes[static_cast<std::size_t>(sc - 1 - i)]));
  }
  for (int i = 0; i < sc; ++i) {
    const int k = LeftHanded ? sc - 1 - i : i;
    SetCurrentXY(canvas, Round(X - 1 + k * c), Y + 75);
    SetFont(canvas, false, false, kSmallFace, 6, false, TextColour);
    const std::int16_t finger = Chord.Fingers[static_cast<std::size_t>(i)];
    // Fingers 1 to 4 print their digit and 5 prints T; any other value prints nothing.
    if (finger >= 1 && finger <= 4) {
      canvas.Print(std::to_string(finger));
    } else if (finger == 5) {
      canvas.Print("T");
    }
  }
  bool muted = false;
  for (int i = 0; i < sc; ++i) {
    // Right-handed, string 0 takes the rightmost column, and LeftHanded mirrors this. Fret 0 gives
    // a hollow dot above the grid, a fret v gives a filled dot at kRowHeight × v + Y − 4 (fret 2
    // at Y+26), and "x" prints an X.
    const int k = LeftHanded ? i : sc - 1 - i;
    const double x = Round(X + k * c);
    const std::string& fret = Chord.Frets[static_cast<std::size_t>(i)];
    if (const auto v = FretValue(fret)) {
      if (*v == 0) {
        DrawLargeFretDot(canvas, x, Y - 4, DotOuter, kWhitePaper);
      } else {
        DrawLargeFretDot(canvas, x, Round(kRowHeight * *v + Y - 4), DotOuter, DotInner);
      }
    } else if (fret == "x") {
      muted = true;
      SetCurrentXY(canvas, Round(X - 3 + k * c), Y - 9);
      SetFont(canvas, false, false, kSmallFace, 7, false, kBlackInk);
      canvas.Print("X");
    }
  }
  // A barre is drawn only when no string is muted, at the row GetDiagramLowestFret gives; at row 0
  // its inside is white like an open dot.
  if (Chord.Barre && !muted) {
    const std::int16_t r = GetDiagramLowestFret(Chord);
    DrawBarreBar(canvas, X, Round(kRowHeight * r + Y), Round(kChartWidth - c), DotOuter,
                 r == 0 ? kWhitePaper : DotInner);
  }
}

void DrawChordCell(Canvas& canvas, int X, int Y, const ChordCardStyle& style, const ChordRecord& Chord,
                   const std::string& Name) {
  const ChordViewLayout& l = style.Layout;
  DrawChordTitle(canvas, X, Y, l.CellFrameWidth, l.CellFrameHeight, Name, style.FrameColour, kBlackInk);
  if (ShowsNotation(l.ViewType)) DrawChordNotation(canvas, X + l.NotationLeft, Y + l.NotationTop, Chord);
  if (ShowsChart(l.ViewType)) {
    DrawChordChart(canvas, X + l.ChartLeft, Y + l.ChartTop, kBlackInk, style.DotOuter, style.DotInner, kBlackInk,
                   Chord, style.LeftHanded);
  }
  if (ShowsTab(l.ViewType)) DrawChordTab(canvas, X + l.TabLeft, Y + l.TabTop, Chord, kChordTabLine, kBlackInk);
}

void PrintChordCell(Canvas& canvas, int X, int Y, const ChordCardStyle& style, const ChordRecord& Chord,
                    const std::string& Name) {
  constexpr int kFrameHeight = 110;
  // The printed frame has a fixed size of 90 × 110 and sits 18 pixels left of and 24 pixels above
  // the chart's corner.
  DrawChordTitle(canvas, X - 18, Y - 24, kChartFrameWidth, kFrameHeight, Name, style.FrameColour, kBlackInk);
  DrawChordChart(canvas, X, Y, kBlackInk, style.DotOuter, style.DotInner, kBlackInk, Chord, style.LeftHanded);
}

}  // namespace fl
