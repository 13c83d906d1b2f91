/*
 * Follows ties backwards and forwards through one track's beats. Before steps to the previous
 * beat, across a bar line when needed, and TiedIntoPitch walks back with it through empty tied
 * notes to the fretted note whose pitch they hold. TieStartsAt counts a tie only on a note that
 * sounds, fretted or reached by such a walk, and TieRunsInto asks the same of the previous beat.
 * ReachOfTie turns a starting tie into an end point on screen, using the context's bar frame when
 * it is for the bar being drawn, and DrawTieArc draws the arc between the two x positions.
 */
#include "render/tiednotes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "document/numbers.h"
#include "document/pitch.h"
#include "render/bar.h"
#include "render/barframe.h"
#include "render/glyphs/strokes.h"

namespace fl {

namespace {

// How far back a tie is followed: far beyond any note a song holds, and a bound on the walk for a
// damaged one tied through thousands of empty beats.
constexpr int kLongestTie = 512;

// A beat's place within one track: bar index, and beat index within that bar.
struct Position {
  std::int16_t Bar = 0;
  std::int16_t Beat = 0;
};

// Null for a track or bar index outside the song.
const std::vector<Beat>* FindBeats(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  if (Track < 0 || static_cast<std::size_t>(Track) >= doc.Tracks.size()) return nullptr;
  const auto& bars = doc.Tracks[static_cast<std::size_t>(Track)].Bars;
  if (Bar < 0 || static_cast<std::size_t>(Bar) >= bars.size()) return nullptr;
  return &bars[static_cast<std::size_t>(Bar)].Beats();
}

const Note* FindNote(const Document& doc, std::int16_t Track, Position at, std::int16_t String) {
  const auto* beats = FindBeats(doc, Track, at.Bar);
  if (!beats || at.Beat < 0 || static_cast<std::size_t>(at.Beat) >= beats->size()) return nullptr;
  // A string outside 0 .. kMaxStrings − 1 has no note either, so callers may pass any string.
  if (String < 0 || String >= kMaxStrings) return nullptr;
  return &(*beats)[static_cast<std::size_t>(at.Beat)].Notes[static_cast<std::size_t>(String)];
}

// The beat before: the previous beat of the bar, or the last of the bar before (passing over none).
std::optional<Position> Before(const Document& doc, std::int16_t Track, Position at) {
  if (at.Beat > 0) return Position{at.Bar, static_cast<std::int16_t>(at.Beat - 1)};
  // The first beat of the first bar has no beat before it.
  if (at.Bar <= 0) return std::nullopt;
  const auto bar = static_cast<std::int16_t>(at.Bar - 1);
  const auto* beats = FindBeats(doc, Track, bar);
  if (!beats || beats->empty()) return std::nullopt;
  // An empty previous bar ends the walk; the last index is capped so it fits in std::int16_t.
  return Position{bar, static_cast<std::int16_t>(std::min<std::size_t>(beats->size(), 32767) - 1)};
}

// The pitch the note at `at` sounds with: its own fret's, or what a tie carries into it.
std::optional<double> Sounding(const Document& doc, std::int16_t Track, Position at, std::int16_t String) {
  const Note* note = FindNote(doc, Track, at, String);
  if (!note) return std::nullopt;
  // An empty fret sounds only if a tie carries a pitch into it; otherwise this gives nullopt.
  if (note->Fret.empty()) return TiedIntoPitch(doc, Track, at.Bar, at.Beat, String);
  return NotePitchValue(doc, Track, at.Bar, at.Beat, String);
}

}  // namespace

std::optional<double> TiedIntoPitch(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                                    std::int16_t String) {
  Position at{Bar, Beat};
  const Note* note = FindNote(doc, Track, at, String);
  // A fretted note needs nothing carried in, and a missing note has nothing; both give nullopt.
  if (!note || !note->Fret.empty()) return std::nullopt;
  // Example: beat 0 of bar 4 empty; last beat of bar 3 empty and tied; the beat before it fret 5
  // and tied. Two steps back give that fret's pitch. An untied or missing note on the way ends the
  // walk with nullopt.
  for (int step = 0; step < kLongestTie; ++step) {
    const std::optional<Position> before = Before(doc, Track, at);
    if (!before) return std::nullopt;
    const Note* held = FindNote(doc, Track, *before, String);
    if (!held || !IsTrue(held->Tie)) return std::nullopt;
    if (!held->Fret.empty()) return NotePitchValue(doc, Track, before->Bar, before->Beat, String);
    at = *before;
  }
  return std::nullopt;
}

bool TieRunsInto(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t String) {
  const std::optional<Position> before = Before(doc, Track, Position{Bar, Beat});
  if (!before) return false;
  // For beat 0 this looks at the last beat of the previous bar.
  return TieStartsAt(doc, Track, before->Bar, before->Beat, String);
}

bool TieStartsAt(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t String) {
  const Note* note = FindNote(doc, Track, Position{Bar, Beat}, String);
  // An empty tied note starts a tie only when a pitch is tied into it, so a tie flag on a silent
  // beat draws no arc.
  return note && IsTrue(note->Tie) && Sounding(doc, Track, Position{Bar, Beat}, String).has_value();
}

TieReach ReachOfTie(const RenderContext& context, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, int X) {
  // The frame is used only when it describes this very bar of this track.
  const BarFrame* frame = context.Frame && context.Frame->Track == Track && context.Frame->Bar == Bar ? context.Frame
                                                                                                      : nullptr;
  const int spacing = frame ? frame->Spacing : DrawnBeatSpacing(context, Track, Bar);
  const auto* beats = FindBeats(context.Doc, Track, Bar);
  // The beat count is capped at the std::int16_t range used for beat indices.
  const int count = beats ? static_cast<int>(std::min<std::size_t>(beats->size(), 32767)) : 0;
  TieReach reach;
  reach.X = X + spacing;
  // A later beat in the same bar ends the tie one beat spacing to the right.
  if (Beat + 1 < count) {
    reach.Reached = true;
    reach.Bar = Bar;
    reach.Beat = static_cast<std::int16_t>(Beat + 1);
    return reach;
  }
  // Bar < 32767 keeps Bar + 1 inside the std::int16_t range.
  const bool nextBar = Bar < 32767 && FindBeats(context.Doc, Track, static_cast<std::int16_t>(Bar + 1)) != nullptr;
  // Without a frame the tie ends one spacing further on, and counts as reached only when the next
  // bar exists.
  if (!frame) {
    reach.Reached = nextBar;
    reach.Bar = static_cast<std::int16_t>(Bar + 1);
    return reach;
  }
  switch (frame->NextBar) {
    case BarFrame::Next::SameRow:
      reach.X = frame->NextFirstBeatX;
      reach.Reached = nextBar;
      reach.Bar = static_cast<std::int16_t>(Bar + 1);
      break;
    // A next bar on a new row cuts the arc at this bar's right edge and marks the reach as a row
    // end.
    case BarFrame::Next::NextRow:
      reach.X = frame->Left + frame->Width;
      reach.RowEnd = true;
      break;
    case BarFrame::Next::None:
      // With no next bar the end is one spacing on, but never beyond the bar's right edge.
      reach.X = std::min(reach.X, frame->Left + frame->Width);
      break;
  }
  return reach;
}

void DrawTieArc(Canvas& canvas, const RenderContext& context, int X1, int X2, int Y, bool Above) {
  // An end left of the start draws nothing; X1 == X2 draws a single column.
  if (X2 < X1) return;
  const Colour colour = glyphs::LineColour(context);
  const int span = X2 - X1;
  // The arc rises one pixel for every 12 pixels of span, kept between 2 and 5: a 30-pixel span
  // gives 36 / 12 = 3.
  const int height = std::clamp((span + 6) / 12, 2, 5);
  const int direction = Above ? -1 : 1;
  int previous = 0;
  for (int x = X1; x <= X2; ++x) {
    const double t = span == 0 ? 0.5 : static_cast<double>(x - X1) / span;
    // rise goes from 0 at both ends to 1 in the middle; a zero span takes the middle value.
    const double rise = 4 * t * (1 - t);
    const int offset = static_cast<int>(std::lround(height * rise));
    // Each column reaches the row of its neighbour, so that a steep end leaves no gap; along the
    // middle the arc is one row thicker on its outer side.
    const int from = std::min(offset, x == X1 ? offset : previous);
    const int to = std::max(offset, x == X1 ? offset : previous) + (rise > 0.55 ? 1 : 0);
    canvas.Line(x, Y + direction * from, x, Y + direction * to, colour, LineForm::FilledBox);
    previous = offset;
  }
}

}  // namespace fl
