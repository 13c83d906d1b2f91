/*
 * Draws the parts of a bar that do not depend on its beats. DrawStaffFrame stacks the shown staves
 * down from the row top in the order treble, bass, tablature, each lower one shifted a fixed
 * distance from the one above. On each staff it draws what the bar's head asks for and the repeat
 * dots, then the vertical bar lines through the whole stack. DrawTimeSignature and DrawRepeatDots
 * are public as well, and DrawMusicPaperStaves repeats the same stacking for a blank sheet with
 * every clef and letter drawn.
 */
#include "render/staffframe.h"

#include <algorithm>
#include <string>

#include "common/drawing.h"
#include "common/helpers.h"
#include "document/access.h"
#include "render/barhead.h"
#include "render/barlayout.h"
#include "render/barmetrics.h"
#include "render/drawsupport.h"
#include "render/glyphs/clefs.h"
#include "render/keysignature.h"

namespace fl {

namespace {

// Pixels between neighbouring lines of a five-line staff; the lower repeat dot also sits this far
// below the upper one.
constexpr int kStaffGap = 7;
// Pixels between neighbouring tablature string lines, so a track with n strings spans 10 × (n − 1)
// pixels.
constexpr int kTabGap = 10;
constexpr int kBelowTreble = 123;  // treble top to the next staff's top
constexpr int kBassToTab = 108;    // bass top to the tablature's top
constexpr int kHeadLine = 67;      // the line that closes the head of a music-paper sheet

// Prints T, A and B in bold Arial 8 at X + 8, B on the row 5 × strings below the tablature top and
// the others 11 and 22 above it; for six strings from top 0 the rows are 8, 19 and 30.
void DrawTabLetters(Canvas& canvas, int X, int top, int strings, Colour colour) {
  SetFont(canvas, true, false, "Arial", 8, false, colour);
  const int middle = top + 5 * strings;
  const char* letters[] = {"T", "A", "B"};
  const int rows[] = {middle - 22, middle - 11, middle};
  for (int i = 0; i < 3; ++i) {
    SetCurrentXY(canvas, X + 8, rows[i]);
    canvas.Print(letters[i]);
  }
}

// Without a layout this passes false to BarHeadOf, as for a bar that does not begin a row.
bool RowStartOf(const RenderContext& context, std::int16_t Track, std::int16_t Bar) {
  return context.Layout && context.Layout->RowStart(Track, Bar);
}

using drawsupport::Digits;
using drawsupport::kTimeDigitWidth;

}  // namespace

void DrawStaffFrame(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track, std::int16_t Bar,
                    int Width) {
  const Document& doc = context.Doc;
  const fl::Track& track = TrackAt(doc, Track);
  const BarInfo& info = BarInfoAt(doc, Bar);
  const Colour line = static_cast<Colour>(doc.Info.LineColor);
  const BarHead head = BarHeadOf(doc, Track, Bar, RowStartOf(context, Track, Bar));
  const bool treble = IsTrue(track.ShowTreble), bass = IsTrue(track.ShowBass), tab = IsTrue(track.ShowTab);
  const bool repeatOpen = IsTrue(info.RepeatOpen), repeatClose = info.RepeatCount > 0;
  const int strings = TabLineCount(track);
  // An opening repeat stands after the head, before the first beat.
  const int repeatLeft = head.Width > 0 ? X + head.End + 3 : X;
  // Each set of dots stands 7 pixels inside its repeat: right of the opening repeat's first line,
  // left of the bar's right edge.
  const int openDotsX = repeatLeft + 7;
  const int closeDotsX = X + Width - 7;

  // Draws the dots of whichever repeats the bar has on one staff; upperY is the upper dot's
  // centre, so each staff passes its own row.
  auto repeatDots = [&](int upperY) {
    if (repeatOpen) DrawRepeatDots(canvas, context, openDotsX, upperY);
    if (repeatClose) DrawRepeatDots(canvas, context, closeDotsX, upperY);
  };

  int offset = 0;
  // Staves are placed by offset from Y: 0 for treble, kBelowTreble for whatever follows it, plus
  // kBassToTab when bass is followed by tablature; treble and tablature alone put the tablature at
  // Y + 123.
  if (treble) {
    DrawGrid(canvas, X, Y, 5, 2, Width, kStaffGap, line);
    // A percussion track shows its percussion clef in the treble clef's place.
    if (head.Clef) DrawClef(canvas, X + 3, Y - 8, IsTrue(track.IsPercussion) ? kClefPercussion : kClefTreble, line);
    if (head.Key != 0) DrawKeySignature(canvas, context, X + head.KeyX, Y, Bar, Track, true);
    if (head.Time) DrawTimeSignature(canvas, context, X + head.TimeX, Y, Track, Bar, false, line);
    // Dots at Y + 10 and Y + 17 fall between the second and third and the third and fourth lines,
    // which lie at 0, 7, 14, 21 and 28.
    repeatDots(Y + 10);
    if (bass || tab) offset = kBelowTreble;
  }
  if (bass) {
    DrawGrid(canvas, X, Y + offset, 5, 2, Width, kStaffGap, line);
    if (head.Clef) DrawClef(canvas, X + 3, Y + offset + 1, kClefBass, line);
    if (head.Key != 0) DrawKeySignature(canvas, context, X + head.KeyX, Y + offset, Bar, Track, false);
    if (head.Time) DrawTimeSignature(canvas, context, X + head.TimeX, Y + offset, Track, Bar, false, line);
    repeatDots(Y + offset + 10);
    if (tab) offset += kBassToTab;
  }
  // The tablature gets letters and the time signature but no key signature.
  if (tab) {
    DrawGrid(canvas, X, Y + offset, strings, 2, Width, kTabGap, line);
    if (head.Clef) DrawTabLetters(canvas, X, Y + offset, strings, line);
    if (head.Time) DrawTimeSignature(canvas, context, X + head.TimeX, Y + offset, Track, Bar, true, line);
    // With six strings the dots sit 19 and 26 below the tablature top, between the second and
    // third and the third and fourth string lines (0, 10, 20, 30, 40, 50).
    repeatDots(Y + offset + 5 * strings - 11);
  }

  // The bar lines run from the top of the highest staff to the bottom of the lowest: the
  // tablature's last string line, or a five-line staff's full height.
  const int bottom = tab ? offset + kTabGap * (strings - 1) : offset + StaffHeight();
  auto systemLine = [&](int x) { canvas.Line(x, Y, x, Y + bottom, line, LineForm::FilledBox); };
  systemLine(X);
  systemLine(X + Width);
  if (repeatOpen) {
    if (repeatLeft != X) systemLine(repeatLeft);
    systemLine(repeatLeft + 1);
    systemLine(repeatLeft + 3);
  }
  // The closing repeat mirrors it against the right edge, and its count is printed 20 pixels above
  // the top as x and the number, e.g. x3.
  if (repeatClose) {
    systemLine(X + Width - 1);
    systemLine(X + Width - 3);
    SetFont(canvas, false, false, "Small Fonts", 6, false, kSysHighlight);
    SetCurrentXY(canvas, X + Width - 4, Y - 20);
    canvas.Print("x" + std::to_string(info.RepeatCount));
  }
}

void DrawTimeSignature(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                       std::int16_t Bar, bool IsTab, Colour colour) {
  const BarInfo& info = BarInfoAt(context.Doc, Bar);
  SetFont(canvas, true, false, "Arial", 13, false, colour);
  int upper = Y - 1, lower = Y + 13;
  // A tablature's rows are measured from its middle, 5 × strings below Y: with six strings that is
  // Y + 30, so the numbers go at Y + 10 and Y + 24.
  if (IsTab) {
    const int middle = Y + 5 * TabLineCount(TrackAt(context.Doc, Track));
    upper = middle - 20;
    lower = middle - 6;
  }
  // The shorter number stands centred over or under the longer one (the 8 of 12/8).
  const int up = Digits(info.TimeSigNumerator), down = Digits(info.TimeSigDenominator);
  // Example 12/8: up 2, down 1, digits 2; the 12 starts at X and the 8 at X + kTimeDigitWidth / 2.
  const int digits = std::max(up, down);
  // Whole pixels, as the digits are placed: the half of an odd width rounds down.
  SetCurrentXY(canvas, X + (digits - up) * kTimeDigitWidth / 2, upper);  // NOLINT(bugprone-integer-division)
  canvas.PrintNumber(info.TimeSigNumerator);
  SetCurrentXY(canvas, X + (digits - down) * kTimeDigitWidth / 2, lower);  // NOLINT(bugprone-integer-division)
  canvas.PrintNumber(info.TimeSigDenominator);
}

void DrawRepeatDots(Canvas& canvas, const RenderContext& context, int X, int Y) {
  const Colour line = static_cast<Colour>(context.Doc.Info.LineColor);
  // The circles are drawn with a solid fill in the line colour, then the caller's fill style and
  // colour are put back.
  const std::int16_t style = canvas.FillStyle;
  const Colour fill = canvas.FillColor;
  canvas.FillStyle = kFillSolid;
  canvas.FillColor = line;
  canvas.Circle(X, Y, 2, line);
  canvas.Circle(X, Y + kStaffGap, 2, line);
  canvas.FillStyle = style;
  canvas.FillColor = fill;
}

void DrawMusicPaperStaves(Canvas& canvas, int X, int Y, int Width, bool ShowTreble, bool ShowBass, bool ShowTab,
                          int Strings, Colour colour) {
  // The string count is kept within 0 .. kMaxStrings, whatever the caller passes.
  const int strings = std::clamp(Strings, 0, kMaxStrings);
  int offset = 0;
  if (ShowTreble) {
    DrawGrid(canvas, X, Y, 5, 2, Width, kStaffGap, colour);
    DrawClef(canvas, X + 3, Y - 8, kClefTreble, colour);
    if (ShowBass || ShowTab) offset = kBelowTreble;
  }
  if (ShowBass) {
    DrawGrid(canvas, X, Y + offset, 5, 2, Width, kStaffGap, colour);
    DrawClef(canvas, X + 3, Y + offset + 1, kClefBass, colour);
    if (ShowTab) offset += kBassToTab;
  }
  if (ShowTab) {
    DrawGrid(canvas, X, Y + offset, strings, 2, Width, kTabGap, colour);
    DrawTabLetters(canvas, X, Y + offset, strings, colour);
  }
  const int bottom = ShowTab ? offset + kTabGap * (strings - 1) : offset + StaffHeight();
  // Bar lines at both ends and the head line kHeadLine pixels from the left, each across the full
  // stack.
  for (int x : {X, X + Width, X + kHeadLine}) canvas.Line(x, Y, x, Y + bottom, colour, LineForm::FilledBox);
}

}  // namespace fl
