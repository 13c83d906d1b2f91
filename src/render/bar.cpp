#include "render/bar.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "document/access.h"
#include "render/barlayout.h"
#include "render/barmarks.h"
#include "render/barmetrics.h"
#include "render/lyrics.h"
#include "render/notationbeat.h"
#include "render/percussion.h"
#include "render/rhythm/notationrhythm.h"
#include "render/rhythm/percussionrhythm.h"
#include "render/rhythm/tabrhythm.h"
#include "render/staffframe.h"
#include "render/tabbeat.h"

namespace fl {

namespace {

const Beat kEmptyBeat{};

const std::vector<Beat>* FindBeats(const Document& doc, std::int16_t track, std::int16_t bar) {
  if (track < 0 || static_cast<std::size_t>(track) >= doc.Tracks.size()) return nullptr;
  const auto& bars = doc.Tracks[static_cast<std::size_t>(track)].Bars;
  if (bar < 0 || static_cast<std::size_t>(bar) >= bars.size()) return nullptr;
  return &bars[static_cast<std::size_t>(bar)].Beats();
}

// The pitch range and staff of one standard staff of a track: with both staves shown, pitches 48 and
// above go to the treble staff and 47 and below to the bass staff.
struct NotationStaff {
  int MinPitch, MaxPitch;
  bool IsTreble;
};

NotationStaff TrebleStaff(const Track& t) { return {IsTrue(t.ShowBass) ? 48 : 0, 200, true}; }
NotationStaff BassStaff(const Track& t) { return {0, IsTrue(t.ShowTreble) ? 47 : 200, false}; }

}  // namespace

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

int DrawnSpacingForWidth(int Width, bool RowStart, std::size_t BeatCount, int MaxTabX) {
  const double n = static_cast<double>(std::max<std::size_t>(1, BeatCount));
  const double available = static_cast<double>(Width) - 9 - (RowStart ? 48 : 0);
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
  const bool head = context.Layout && context.Layout->RowStart(Track, Bar);
  const int spacing = DrawnSpacingForWidth(Width, head, beats.size(), context.MaxTabX);
  if (context.Layout) context.Layout->SetBeatSpacing(Track, Bar, spacing);

  const int origin = X + (head ? 81 : 17);
  const int rhythmX = origin + 2;
  if (IsTrue(track.ShowTab)) {
    DrawTabRhythm(canvas, context, rhythmX, Y + GetTabStaffOffset(doc, Track) + 10 * TabLineCount(track), Track, Bar,
                  spacing);
  }
  if (IsTrue(track.IsPercussion)) {
    if (IsTrue(track.ShowTreble)) DrawPercussionRhythm(canvas, context, rhythmX, Y, Track, Bar, spacing);
  } else {
    if (IsTrue(track.ShowTreble)) {
      const NotationStaff s = TrebleStaff(track);
      DrawNotationRhythm(canvas, context, rhythmX, Y, Track, Bar, spacing, s.MinPitch, s.MaxPitch, s.IsTreble);
    }
    if (IsTrue(track.ShowBass)) {
      const NotationStaff s = BassStaff(track);
      DrawNotationRhythm(canvas, context, rhythmX, Y + GetBassStaffOffset(doc, Track), Track, Bar, spacing,
                         s.MinPitch, s.MaxPitch, s.IsTreble);
    }
  }

  const std::size_t count = std::min<std::size_t>(beats.size(), std::numeric_limits<std::int16_t>::max());
  for (std::size_t i = 0; i < count; ++i) {
    DrawBeat(canvas, context, origin + static_cast<int>(i) * spacing, Y, Track, Bar, static_cast<std::int16_t>(i));
  }
}

void DrawBeat(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track, std::int16_t Bar,
              std::int16_t Beat) {
  const Document& doc = context.Doc;
  const fl::Track& track = TrackAt(doc, Track);
  if (IsTrue(track.ShowTab)) DrawTabBeat(canvas, context, X, Y, Track, Bar, Beat, static_cast<Colour>(doc.Info.BodyFont.Color));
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

bool BeatHasLinkedNote(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  if (Track < 0 || static_cast<std::size_t>(Track) >= doc.Tracks.size()) return false;
  const fl::Beat& previous = GetPreviousBeat(doc, Track, Bar, Beat);
  const int strings = TabLineCount(doc.Tracks[static_cast<std::size_t>(Track)]);
  for (int s = 0; s < strings; ++s) {
    if (IsTrue(previous.Notes[static_cast<std::size_t>(s)].Tie)) return true;
  }
  return false;
}

std::int32_t DurationCodeTo64ths(std::int32_t Code) {
  return Code >= 0 && Code <= 6 ? std::int32_t{64} >> Code : 0;
}

}  // namespace fl
