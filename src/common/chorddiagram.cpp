/*
 * Draws chord boxes onto a canvas and checks whether a song uses a chord name. DrawChordDiagram
 * sets fonts, lays the grid with DrawGrid, and prints the lowest fret and the name. It then prints
 * the finger labels and draws, string by string, a fret dot or a muted mark, and last a barre at
 * the fret GetLowestFret finds. Every loop stops at DrawnStrings, so Frets and Fingers are read
 * only up to the smaller of StringCount and kMaxStrings. Fret and finger texts go through
 * common::ParseNumber; a text that is not a number draws nothing, apart from the muted "x".
 */
#include "common/chorddiagram.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/drawing.h"
#include "common/helpers.h"
#include "common/numbertext.h"

namespace fl {

namespace {

constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
constexpr double kFretSpacing = 35.0 / 6.0;
constexpr char kFace[] = "Small Fonts";

// std::nearbyint rounds in the current rounding mode (ties to even by default), so dots and labels
// land on whole positions.
double Rounded(double v) { return std::nearbyint(v); }

// Only the upper end is capped; a zero or negative count passes through and makes DrawChordDiagram
// return at once.
int DrawnStrings(const ChordDiagram& chord) { return std::min<int>(chord.StringCount, kMaxStrings); }

}  // namespace

// The inner circle is drawn over the outer one, so the order matters; a white inner colour turns
// the dot into a ring.
void DrawFretDot(Canvas& canvas, double X, double Y, Colour outer, Colour inner) {
  canvas.FillStyle = kFillSolid;
  canvas.FillColor = outer;
  canvas.Circle(X, Y, 1.8, outer);
  canvas.FillStyle = kFillSolid;
  canvas.FillColor = inner;
  canvas.Circle(X, Y, 0.8, inner);
}

// The outer box spans Y ± 1.8 and the inner one Y ± 0.8, the same as the dots' two radii, so the
// bar and its end dots share one outline.
void DrawBarre(Canvas& canvas, double X, double Y, double Width, Colour outer, Colour inner) {
  DrawFretDot(canvas, X, Y, outer, inner);
  DrawFretDot(canvas, X + Width, Y, outer, inner);
  canvas.Line(X, Y - 1.8, X + Width, Y + 1.8, outer, LineForm::FilledBox);
  canvas.Line(X, Y + 1 - 1.8, X + Width, Y + 1.8 - 1, inner, LineForm::FilledBox);
}

// Starts at 6 and lowers the result only for a parsed fret strictly below it. Example: frets "3",
// "x", "2", "0" give 6 → 3, "x" skipped, → 2 → 0. When no fret is below 6, the result is 6.
std::int16_t GetLowestFret(const ChordDiagram& Chord) {
  std::int16_t held = 6;
  const int sc = DrawnStrings(Chord);
  for (int i = 0; i < sc; ++i) {
    const auto f = common::ParseNumber(Chord.Frets[static_cast<std::size_t>(i)]);
    if (!f || !(*f < held)) continue;
    // Rounds to a whole fret and clamps to the int16 range so that a huge negative text cannot
    // overflow the cast.
    const double r = std::clamp(std::nearbyint(*f), double{std::numeric_limits<std::int16_t>::min()},
                                double{std::numeric_limits<std::int16_t>::max()});
    held = static_cast<std::int16_t>(r);
  }
  return held;
}

void DrawChordDiagram(Canvas& canvas, double X, double Y, Colour GridColour, Colour DotColour, Colour DotInnerColour,
                      Colour TextColour, const ChordDiagram& Chord) {
  const int sc = DrawnStrings(Chord);
  if (sc < 1) return;
  // For six strings S is 4, so the columns stand at X, X + 4, … X + 20 and the grid is 24 − S
  // wide.
  const double S = 24.0 / sc;
  const double F = kFretSpacing;

  SetFont(canvas, false, false, kFace, 5, false, kBlack);
  DrawGrid(canvas, X, Y, 6, sc, S, F, GridColour);
  // Only when MinFret is 0, a second line one unit below the top row and as wide as the grid
  // thickens the top edge.
  if (Chord.MinFret == 0) canvas.Line(X, Y + 1, X + 24 - S, Y + 1, kBlack, LineForm::FilledBox);

  SetCurrentXY(canvas, X - 14, Y - 5);
  SetFont(canvas, false, false, kFace, 6, false, TextColour);
  canvas.PrintNumber(Chord.MinFret);
  SetCurrentXY(canvas, X - 11, Y - 14);
  canvas.Print(Chord.Name);

  for (int k = 0; k < sc; ++k) {
    SetCurrentXY(canvas, Rounded(X - 2 + k * S), Y + 30);
    SetFont(canvas, false, false, kFace, 5, false, TextColour);
    // Text that does not parse counts as 0. The values 1 to 4 print as digits and 5 as "T"; any
    // other value prints nothing.
    const double finger = common::ParseNumber(Chord.Fingers[static_cast<std::size_t>(k)]).value_or(0);
    if (finger == 1 || finger == 2 || finger == 3 || finger == 4) {
      canvas.Print(std::to_string(static_cast<int>(finger)));
    } else if (finger == 5) {
      canvas.Print("T");
    }
  }

  bool muted = false;
  for (int i = 0; i < sc; ++i) {
    const std::string& fret = Chord.Frets[static_cast<std::size_t>(i)];
    // Index i is drawn in column sc − 1 − i, so string 0 lands at the right edge.
    const int c = sc - 1 - i;
    if (const auto f = common::ParseNumber(fret)) {
      // Example: fret 3 gives Y − 2 + 3 × 35/6 = Y + 15.5, rounded to Y + 16; fret 0 sits 2 above
      // the top line and gets a white core.
      const double x = Rounded(X + c * S), y = Rounded(Y - 2 + *f * F);
      if (*f == 0) {
        DrawFretDot(canvas, x, y, DotColour, kWhite);
      } else {
        DrawFretDot(canvas, x, y, DotColour, DotInnerColour);
      }
    } else if (fret == "x") {
      // One muted string is enough to stop the barre from being drawn below.
      muted = true;
      SetCurrentXY(canvas, Rounded(X - 2 + c * S), Y - 9);
      SetFont(canvas, false, false, kFace, 7, false, kBlack);
      canvas.Print("x");
    }
  }

  if (IsTrue(Chord.Barre) && !muted) {
    const std::int16_t lf = GetLowestFret(Chord);
    // The barre spans the full grid width at the lowest fret, with a white core when that fret is
    // 0, just as the open dots have.
    DrawBarre(canvas, X, Rounded(Y - 2 + lf * F), Rounded(24 - S), DotColour, lf == 0 ? kWhite : DotInnerColour);
  }
}

// Walks every track, bar and beat in order and stops at the first match; thanks to &&
// short-circuiting, Chord is dereferenced only after the HasChord test passes.
bool IsChordInDocument(const Document& doc, std::string_view name) {
  for (const Track& track : doc.Tracks) {
    for (const Bar& bar : track.Bars) {
      for (const Beat& beat : bar.Beats()) {
        if (IsTrue(beat.HasChord) && beat.Chord->Name == name) return true;
      }
    }
  }
  return false;
}

}  // namespace fl
