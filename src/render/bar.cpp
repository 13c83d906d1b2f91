/*
 * Draws one bar of a track: the staff frame first, then the contents, then the marks.
 * DrawBarContents turns the bar's width into a beat spacing and stores it in the context's layout,
 * where DrawnBeatSpacing reads it back. It then fills a BarFrame describing this bar and its
 * neighbour for the renderers, picks stem directions per standard staff, prints the bar number,
 * draws the rhythm rows, and draws each beat through DrawBeat. The helpers below find a beat's
 * predecessor across the bar line, check it for ties, and convert duration codes to sixty-fourths.
 */
#include "render/bar.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "common/helpers.h"
#include "document/access.h"
#include "render/barframe.h"
#include "render/barhead.h"
#include "render/barlayout.h"
#include "render/barmarks.h"
#include "render/barmetrics.h"
#include "render/lyrics.h"
#include "render/notationbeat.h"
#include "render/percussion.h"
#include "render/rhythm/barrhythm.h"
#include "render/rhythm/beamgroups.h"
#include "render/rhythm/notationrhythm.h"
#include "render/rhythm/percussionrhythm.h"
#include "render/rhythm/tabrhythm.h"
#include "render/staffframe.h"
#include "render/tabbeat.h"

namespace fl {

namespace {

// Static, so the reference GetPreviousBeat returns when no earlier beat exists stays valid.
const Beat kEmptyBeat{};

// Null when the track or bar lies outside the document; negative indices are rejected before the
// size casts.
const std::vector<Beat>* FindBeats(const Document& doc, std::int16_t track, std::int16_t bar) {
  if (track < 0 || static_cast<std::size_t>(track) >= doc.Tracks.size()) return nullptr;
  const auto& bars = doc.Tracks[static_cast<std::size_t>(track)].Bars;
  if (bar < 0 || static_cast<std::size_t>(bar) >= bars.size()) return nullptr;
  return &bars[static_cast<std::size_t>(bar)].Beats();
}

// The pitch range and staff of one standard staff of a track: with both staves shown, pitches 48 and
// above go to the treble staff and 47 and below to the bass staff.
struct NotationStaff {
  // Inclusive pitch bounds. A lone staff takes 0..200, which covers every pitch.
  int MinPitch, MaxPitch;
  bool IsTreble;
};

// With both staves shown: treble 48..200 and bass 0..47, so every pitch lands on exactly one
// staff.
NotationStaff TrebleStaff(const Track& t) { return {IsTrue(t.ShowBass) ? 48 : 0, 200, true}; }
NotationStaff BassStaff(const Track& t) { return {0, IsTrue(t.ShowTreble) ? 47 : 200, false}; }

}  // namespace

// The recursive call gets both pointers set, so it goes straight to drawing; the locals live until
// it returns.
void DrawBar(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track, std::int16_t Bar,
             int Width) {
  if (!context.Layout || !context.Lyrics) {
    // A caller without a layout or a lyric index of its own gets ones that last for this bar only.
    OwnBarLayout layout;
    LyricIndex lyrics;
    RenderContext local = context;
    if (!local.Layout) local.Layout = &layout;
    if (!local.Lyrics) local.Lyrics = &lyrics;
    DrawBar(canvas, local, X, Y, Track, Bar, Width);
    return;
  }
  DrawStaffFrame(canvas, context, X, Y, Track, Bar, Width);
  DrawBarContents(canvas, context, X, Y, Track, Bar, Width);
  DrawBarMarks(canvas, context, X, Y, Track, Bar, Width);
}

// Example: Width 300, HeadWidth 30, 4 beats gives (300 - 9 - 30) / 4 = 65.25, floored to 65, less
// 1 is 64, then capped at MaxTabX. Zero beats count as one. A narrow width can give a negative
// spacing.
int DrawnSpacingForWidth(int Width, int HeadWidth, std::size_t BeatCount, int MaxTabX) {
  const double n = static_cast<double>(std::max<std::size_t>(1, BeatCount));
  const double available = static_cast<double>(Width) - 9 - HeadWidth;
  const double spacing = std::floor(available / n) - 1;
  // Far beyond any bar, but a damaged width must not overflow the conversion.
  const double limit = std::numeric_limits<std::int16_t>::max();
  return static_cast<int>(std::clamp(std::min(spacing, static_cast<double>(MaxTabX)), -limit, limit));
}

void DrawBarContents(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                     std::int16_t Bar, int Width) {
  const Document& doc = context.Doc;
  const fl::Track& track = TrackAt(doc, Track);
  const auto& beats = BarAt(doc, Track, Bar).Beats();
  // Without a layout no bar starts a row, so the short head is used.
  const bool rowStart = context.Layout && context.Layout->RowStart(Track, Bar);
  const BarHead head = BarHeadOf(doc, Track, Bar, rowStart);
  const int spacing = DrawnSpacingForWidth(Width, head.Width, beats.size(), context.MaxTabX);
  // Stored before any drawing, so later queries for this bar through DrawnBeatSpacing see the same
  // value.
  if (context.Layout) context.Layout->SetBeatSpacing(Track, Bar, spacing);

  // First beat's x; the rhythm rows sit 2 px to the right of it.
  const int origin = X + kFirstBeatOffset + head.Width;
  const int rhythmX = origin + 2;

  // What the renderers of the bar's contents learn of the bar and of the one after it.
  BarFrame frame;
  frame.Track = Track;
  frame.Bar = Bar;
  frame.Left = X;
  frame.Width = Width;
  frame.HeadEnd = X + head.End;
  frame.FirstBeatX = origin;
  frame.Spacing = spacing;
  frame.RowStart = rowStart;
  // Set only when the track has a next bar; the check against the 16-bit maximum keeps Bar + 1
  // from overflowing. For the last bar NextBar keeps its default.
  if (Bar < std::numeric_limits<std::int16_t>::max() && static_cast<std::size_t>(Bar) + 1 < track.Bars.size()) {
    const auto next = static_cast<std::int16_t>(Bar + 1);
    if (context.Layout && context.Layout->RowStart(Track, next)) {
      frame.NextBar = BarFrame::Next::NextRow;
    } else {
      frame.NextBar = BarFrame::Next::SameRow;
      // The next bar's first beat is placed from its short head, since it does not start a row.
      frame.NextFirstBeatX = X + Width + kFirstBeatOffset + BarHeadWidth(doc, Track, next, false);
    }
  }
  // Rhythm and beam groups are built only for a standard staff; every later *rhythm use sits
  // inside a non-percussion branch that also needs a shown staff.
  const bool notation = !IsTrue(track.IsPercussion) && (IsTrue(track.ShowTreble) || IsTrue(track.ShowBass));
  std::optional<BarRhythm> rhythm;
  std::vector<BeamGroup> groups;
  if (notation) {
    rhythm.emplace(doc, Track, Bar, BarRhythm::kPitches);
    groups = ScanBeamGroups(*rhythm);
    frame.Rhythm = &*rhythm;
    if (IsTrue(track.ShowTreble)) {
      const NotationStaff s = TrebleStaff(track);
      // Index 0 holds the treble staff's stems and index 1 the bass staff's.
      frame.StemsDown[0] = NotationStemsDown(*rhythm, groups, s.MinPitch, s.MaxPitch, true);
    }
    if (IsTrue(track.ShowBass)) {
      const NotationStaff s = BassStaff(track);
      frame.StemsDown[1] = NotationStemsDown(*rhythm, groups, s.MinPitch, s.MaxPitch, false);
    }
  }
  RenderContext local = context;
  local.Frame = &frame;

  // The bar number, over the bar line (over the clef at a row's start), and above everything the
  // first beat shows on the top staff: a note high on ledger lines, its accidental, its stem.
  int numberY = rowStart ? Y - 20 : Y - 12;
  if (notation && !beats.empty()) {
    const bool treble = IsTrue(track.ShowTreble);
    const NotationStaff s = treble ? TrebleStaff(track) : BassStaff(track);
    const int staffY = treble ? Y : Y + GetBassStaffOffset(doc, Track);
    const int top = std::min(NotationBeatTop(local, Track, Bar, 0, staffY, s.MinPitch, s.MaxPitch, treble),
                             NotationRhythmTop(*rhythm, groups, frame.StemsDown[treble ? 0 : 1], 0, staffY, s.MinPitch,
                                               s.MaxPitch, treble));
    if (top != std::numeric_limits<int>::max()) numberY = std::min(numberY, top - 11);
  }
  SetCurrentXY(canvas, X - 4, numberY);
  SetFont(canvas, false, false, "Small Fonts", 6, false, kSysHighlight);
  canvas.PrintNumber(Bar + 1);

  if (IsTrue(track.ShowTab)) {
    DrawTabRhythm(canvas, local, rhythmX, Y + GetTabStaffOffset(doc, Track) + 10 * TabLineCount(track), Track, Bar,
                  spacing);
  }
  if (IsTrue(track.IsPercussion)) {
    if (IsTrue(track.ShowTreble)) DrawPercussionRhythm(canvas, local, rhythmX, Y, Track, Bar, spacing);
  } else {
    if (IsTrue(track.ShowTreble)) {
      const NotationStaff s = TrebleStaff(track);
      DrawNotationRhythm(canvas, local, *rhythm, groups, frame.StemsDown[0], rhythmX, Y, spacing, s.MinPitch,
                         s.MaxPitch, s.IsTreble);
    }
    if (IsTrue(track.ShowBass)) {
      const NotationStaff s = BassStaff(track);
      DrawNotationRhythm(canvas, local, *rhythm, groups, frame.StemsDown[1], rhythmX,
                         Y + GetBassStaffOffset(doc, Track), spacing, s.MinPitch, s.MaxPitch, s.IsTreble);
    }
  }

  // Capped so each index still fits the 16-bit beat number.
  const std::size_t count = std::min<std::size_t>(beats.size(), std::numeric_limits<std::int16_t>::max());
  for (std::size_t i = 0; i < count; ++i) {
    // Beat i sits at origin + i * spacing, the same spacing stored in the layout above.
    DrawBeat(canvas, local, origin + static_cast<int>(i) * spacing, Y, Track, Bar, static_cast<std::int16_t>(i));
  }
}

void DrawBeat(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track, std::int16_t Bar,
              std::int16_t Beat) {
  const Document& doc = context.Doc;
  const fl::Track& track = TrackAt(doc, Track);
  // Tab fret numbers are drawn in the body font's colour.
  if (IsTrue(track.ShowTab)) DrawTabBeat(canvas, context, X, Y, Track, Bar, Beat, static_cast<Colour>(doc.Info.BodyFont.Color));
  // A percussion track draws only on the treble staff and never on the bass staff.
  if (IsTrue(track.IsPercussion)) {
    if (IsTrue(track.ShowTreble)) DrawPercussionBeat(canvas, context, X, Y, Track, Bar, Beat);
    return;
  }
  if (IsTrue(track.ShowTreble)) {
    const NotationStaff s = TrebleStaff(track);
    DrawNotationBeat(canvas, context, X, Y, Track, Bar, Beat, s.MinPitch, s.MaxPitch, s.IsTreble);
  }
  if (IsTrue(track.ShowBass)) {
    const NotationStaff s = BassStaff(track);
    DrawNotationBeat(canvas, context, X, Y + GetBassStaffOffset(doc, Track), Track, Bar, Beat, s.MinPitch, s.MaxPitch,
                     s.IsTreble);
  }
}

int DrawnBeatSpacing(const RenderContext& context, std::int16_t Track, std::int16_t Bar) {
  return context.Layout ? context.Layout->BeatSpacing(Track, Bar) : 0;
}

// Beat 0 of bar 3 gives the last beat of bar 2; beat 0 of bar 0, a missing bar, or an empty
// previous bar gives the empty beat.
const Beat& GetPreviousBeat(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  if (Beat > 0) {
    const auto* beats = FindBeats(doc, Track, Bar);
    const auto i = static_cast<std::size_t>(Beat - 1);
    return beats && i < beats->size() ? (*beats)[i] : kEmptyBeat;
  }
  if (Bar <= 0) return kEmptyBeat;
  const auto* beats = FindBeats(doc, Track, static_cast<std::int16_t>(Bar - 1));
  return beats && !beats->empty() ? beats->back() : kEmptyBeat;
}

// True when the previous beat, possibly in the previous bar, ties on any of the track's tab lines.
bool BeatHasLinkedNote(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  if (Track < 0 || static_cast<std::size_t>(Track) >= doc.Tracks.size()) return false;
  const fl::Beat& previous = GetPreviousBeat(doc, Track, Bar, Beat);
  const int strings = TabLineCount(doc.Tracks[static_cast<std::size_t>(Track)]);
  for (int s = 0; s < strings; ++s) {
    if (IsTrue(previous.Notes[static_cast<std::size_t>(s)].Tie)) return true;
  }
  return false;
}

// Codes 0..6 give 64, 32, 16, 8, 4, 2 and 1 sixty-fourths; code 2 gives 64 >> 2 = 16. Any other
// code gives 0.
std::int32_t DurationCodeTo64ths(std::int32_t Code) {
  return Code >= 0 && Code <= 6 ? std::int32_t{64} >> Code : 0;
}

}  // namespace fl
