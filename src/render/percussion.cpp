#include "render/percussion.h"

#include <cmath>
#include <cstddef>

#include "common/drumnames.h"
#include "common/helpers.h"
#include "document/access.h"
#include "document/stringnotes.h"
#include "editing/percussionentry.h"
#include "render/bar.h"
#include "render/barmetrics.h"
#include "render/glyphs/markers.h"
#include "render/glyphs/noteheads.h"
#include "render/glyphs/strokes.h"
#include "render/glyphs/ties.h"

namespace fl {

namespace {

using glyphs::Box;
using glyphs::Stroke;

constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;

// The heads other than the oval, as runs of pixels per row (columns right of the anchor, rows below).
constexpr Stroke kCross[] = {
    Box(0, 0, 0, 0), Box(5, 0, 5, 0), Box(1, 1, 1, 1), Box(4, 1, 4, 1), Box(2, 2, 3, 3),
    Box(1, 4, 1, 4), Box(4, 4, 4, 4), Box(0, 5, 0, 5), Box(5, 5, 5, 5),
};
// Three rows lower than the small cross, so that it fills the space its place names.
constexpr Stroke kLargeCross[] = {
    Box(0, 3, 1, 3), Box(5, 3, 6, 3), Box(1, 4, 2, 4), Box(4, 4, 5, 4), Box(2, 5, 4, 6),
    Box(1, 7, 2, 7), Box(4, 7, 5, 7), Box(0, 8, 1, 8), Box(5, 8, 6, 8),
};
constexpr Stroke kRoof[] = {
    Box(3, -1, 3, -1), Box(2, 0, 2, 0), Box(4, 0, 4, 0), Box(1, 1, 1, 1),
    Box(5, 1, 5, 1),   Box(0, 2, 0, 2), Box(6, 2, 6, 2),
};
// Open at the bottom: a drum without a place of its own, which must still be seen.
constexpr Stroke kOpenBox[] = {Box(0, 0, 10, 1), Box(0, 2, 1, 15), Box(9, 2, 10, 15)};
constexpr Stroke kSlashedCircle[] = {
    Box(2, 0, 5, 0), Box(1, 1, 1, 1), Box(6, 1, 6, 1), Box(0, 2, 0, 5), Box(7, 2, 7, 5), Box(5, 2, 5, 2),
    Box(4, 3, 4, 3), Box(3, 4, 3, 4), Box(1, 5, 2, 5), Box(1, 6, 1, 6), Box(6, 6, 6, 6), Box(2, 7, 5, 7),
};

// The name box beside the cursor: whether some line of the cursor's track plays the drum of its row.
bool TrackPlaysDrum(const Document& doc, std::int16_t Track, std::int16_t Code) {
  const int lines = TabLineCount(TrackAt(doc, Track));
  for (int i = 0; i < lines; ++i) {
    if (PercNoteIsOnThisString(doc, Code, Track, static_cast<std::int16_t>(i))) return true;
  }
  return false;
}

void DrawDrumCursor(Canvas& canvas, const RenderContext& context, int X, int Y) {
  const Document& doc = context.Doc;
  const EditState& edit = context.Edit;
  const std::int16_t row = edit.CursorDrumRow;
  const int top = Y + GetDrumStaffOffset(row);
  DrawHighlightBox(canvas, context, X - 3, top + 3, 14, 8);

  const Colour line = static_cast<Colour>(doc.Info.LineColor);
  SetFont(canvas, false, false, "Arial", 7, false, line);
  TextMeasurer& sizer = canvas.Measurer();
  SetFont(sizer, false, false, "Arial", 7, false, line);
  const std::string name = GetDrumString(row);
  const int width = static_cast<int>(std::nearbyint(sizer.Measure(name).Width + 4));
  const bool found = TrackPlaysDrum(doc, edit.CursorTrack, row);
  if (found) {
    DrawHighlightBoxGreen(canvas, context, X + 11, top + 3, width, 8);
  } else {
    DrawHighlightBoxRed(canvas, context, X + 11, top + 3, width, 8);
  }
  SetCurrentXY(canvas, X + 13, top + 2);
  canvas.ForeColor = found ? kBlack : kWhite;
  canvas.Print(name);
}

}  // namespace

void DrawPercussionBeat(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                        std::int16_t Bar, std::int16_t Beat) {
  const Document& doc = context.Doc;
  const fl::Track& track = TrackAt(doc, Track);
  const fl::Beat& beat = BeatAt(doc, Track, Bar, Beat);
  const EditState& edit = context.Edit;
  if (edit.CursorInTab == 0 && Track == edit.CursorTrack && Bar == edit.CursorBar && Beat == edit.CursorBeat) {
    DrawDrumCursor(canvas, context, X, Y);
  }
  // Every hit of the beat in one column: drums that share a place are drawn over each other.
  const int lines = TabLineCount(track);
  for (int i = 0; i < lines; ++i) {
    DrawPercussionNote(canvas, context, Track, Bar, Beat, beat.Notes[static_cast<std::size_t>(i)].Fret, beat.Duration,
                       X, Y, static_cast<std::int16_t>(i));
  }
  // With a tablature below, the tablature beat prints the text.
  if (IsTrue(track.ShowTreble) && !IsTrue(track.ShowTab) && !beat.Text->empty()) {
    SetFont(canvas, false, false, "Arial", 7, false, static_cast<Colour>(doc.Info.BodyFont.Color));
    SetCurrentXY(canvas, X, Y - 22);
    canvas.Print(*beat.Text);
  }
}

void DrawPercussionNote(Canvas& canvas, const RenderContext& context, std::int16_t Track, std::int16_t Bar,
                        std::int16_t Beat, std::string_view Letter, std::int32_t, int X, int Y,
                        std::int16_t StringIndex) {
  if (Letter.empty()) return;
  const Document& doc = context.Doc;
  const std::int16_t code = GetPercussionNote(doc, Track, StringIndex, Letter);
  const int head = Y + GetDrumStaffOffset(code) + 4;
  DrawPercussionHead(canvas, context, X, head, GetPercussionHeadKind(code));
  const fl::Beat& beat = BeatAt(doc, Track, Bar, Beat);
  if (IsTrue(beat.Dotted)) {
    canvas.Line(X + 9, head + 2, X + 10, head + 3, static_cast<Colour>(doc.Info.BodyFont.Color), LineForm::FilledBox);
  }
  if (IsTrue(beat.Notes[static_cast<std::size_t>(StringIndex)].Tie)) {
    DrawTie(canvas, context, X + 10, head, DrawnBeatSpacing(context, Track, Bar) - 14);
  }
  if (code == 17 || code == 19) DrawLedgerLinesAbove(0, canvas, context, X - 2, Y);
  if (code == 1 || code == 2) DrawLedgerLinesBelow(1, canvas, context, X - 2, Y + 35);
}

int GetPercussionHeadKind(std::int16_t Code) {
  switch (Code) {
    case 1: case 2: case 4: case 7: case 9: case 11: case 13: case 14: case 16:
      return kDrumHeadOval;
    case 3: case 8: case 10: case 17: case 19: case 20: case 22:
      return kDrumHeadCross;
    case 15:
      return kDrumHeadLargeCross;
    case 18:
      return kDrumHeadRoofedCross;
    case 12:
      return kDrumHeadSlashedCircle;
    default:
      return kDrumHeadBox;
  }
}

void DrawPercussionHead(Canvas& canvas, const RenderContext& context, int X, int Y, int Kind) {
  const Colour colour = glyphs::LineColour(context);
  switch (Kind) {
    case kDrumHeadOval:
      DrawNoteHead(canvas, X, Y, false, colour);
      break;
    case kDrumHeadCross:
      glyphs::DrawStrokes(canvas, X, Y, kCross, colour);
      break;
    case kDrumHeadLargeCross:
      glyphs::DrawStrokes(canvas, X, Y, kLargeCross, colour);
      break;
    case kDrumHeadRoofedCross:
      glyphs::DrawStrokes(canvas, X, Y, kLargeCross, colour);
      glyphs::DrawStrokes(canvas, X, Y, kRoof, colour);
      break;
    case kDrumHeadBox:
      glyphs::DrawStrokes(canvas, X, Y, kOpenBox, colour);
      break;
    case kDrumHeadSlashedCircle:
      glyphs::DrawStrokes(canvas, X, Y, kSlashedCircle, colour);
      break;
    default:
      break;
  }
}

std::int16_t GetDrumStaffOffset(std::int16_t Code) {
  // The rows of the staff places, as offsets from the staff's third line (21 below its top).
  int raw = -19;
  switch (Code) {
    case 1: case 10: raw = 3; break;
    case 2: raw = 7; break;
    case 3: case 4: raw = -13; break;
    case 7: case 22: raw = -3; break;
    case 8: case 12: raw = -31; break;
    case 9: case 11: raw = -7; break;
    case 13: case 14: raw = -20; break;
    case 15: case 17: case 18: raw = -34; break;
    case 16: case 20: raw = -24; break;
    case 19: raw = -38; break;
    default: break;
  }
  return static_cast<std::int16_t>(raw + 21);
}

std::int16_t GetDrumStaffOffset(const Document& doc, std::string_view Letter, std::int16_t StringIndex,
                                std::int16_t Track) {
  return GetDrumStaffOffset(GetPercussionNote(doc, Track, StringIndex, Letter));
}

std::int16_t GetPercussionNoteAtOffset(double Offset) {
  // Each band starts at a place's raw offset and reaches to the next place below; the code of each
  // band is the one the mouse picks among the drums of that place.
  struct Band {
    double From;
    std::int16_t Code;
  };
  static constexpr Band kBands[] = {{-38, 19}, {-34, 18}, {-31, 12}, {-24, 20}, {-20, 14},
                                    {-13, 3},  {-7, 9},   {-3, 22},  {3, 1},    {7, 2}};
  constexpr double kEnd = 10;
  if (!(Offset >= kBands[0].From) || Offset >= kEnd) return -1;  // NaN falls out here too
  std::int16_t code = -1;
  for (const Band& band : kBands) {
    if (Offset >= band.From) code = band.Code;
  }
  return code;
}

}  // namespace fl
