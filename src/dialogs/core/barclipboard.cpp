#include "dialogs/core/barclipboard.h"

#include <cstddef>
#include <limits>

#include "document/beatediting.h"
#include "document/numbers.h"
#include "document/songlists.h"
#include "document/truth.h"

namespace fl {

namespace {

// The most bars a track can hold: its last index is a 16-bit number.
constexpr std::size_t kMostBars = static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()) + 1;

// A bar a track lacks (the tracks of a sound song never do) is taken as one empty quarter.
Bar EmptyClipboardBar() {
  Bar bar;
  bar.Beats().assign(1, Beat{});
  InitBeat(bar.Beats()[0]);
  bar.Beats()[0].Duration = 2;
  return bar;
}

void FillClipboard(const Document& doc, const Ticks& bars, BarClipboardStore& clip) {
  clip.BarClipboard.assign(doc.Tracks.size(), Track{});
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
    const Track& source = doc.Tracks[t];
    Track& held = clip.BarClipboard[t];
    for (std::size_t b = 0; b < bars.size(); ++b) {
      if (!bars[b]) continue;
      // A copy of a bar shares its content until one side writes: the clipboard holds the bar as
      // it is now, whatever is done to the song later.
      held.Bars.push_back(b < source.Bars.size() ? source.Bars[b] : EmptyClipboardBar());
    }
    held.IsPercussion = source.IsPercussion;
  }
}

void KeepCursorBarInSong(const Document& doc, EditState& edit) {
  if (edit.CursorTrack < 0 || static_cast<std::size_t>(edit.CursorTrack) >= doc.Tracks.size()) return;
  const std::int32_t last = NumberOfBars(doc, edit.CursorTrack);
  if (edit.CursorBar > last) edit.CursorBar = static_cast<std::int16_t>(last);
}

}  // namespace

bool CopyBars(const Document& doc, EditState& edit, const Ticks& bars, BarClipboardStore& clip) {
  if (TickedCount(bars) == 0) return false;
  FillClipboard(doc, bars, clip);
  clip.BarClipboardFull = true;
  edit.RelayoutNeeded = 1;
  return true;
}

CutRefusal CheckCut(const Ticks& bars, const Ticks& tracks) {
  if (TickedCount(bars) == 0) return CutRefusal::NoBar;
  if (TickedCount(tracks) == 0) return CutRefusal::NoTrack;
  if (AllTicked(bars)) return CutRefusal::EveryBar;
  return CutRefusal::None;
}

CutRefusal CutBars(Document& doc, EditState& edit, const Ticks& bars, const Ticks& tracks, BarClipboardStore& clip) {
  if (const CutRefusal refusal = CheckCut(bars, tracks); refusal != CutRefusal::None) return refusal;
  FillClipboard(doc, bars, clip);
  const std::size_t cut = static_cast<std::size_t>(TickedCount(bars));
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
    if (!IsTicked(tracks, t)) continue;
    std::size_t removed = 0;
    for (std::size_t b = 0; b < bars.size(); ++b) {
      if (!bars[b]) continue;
      // Each removal moves the later bars down one place, so the next ticked bar stands one place
      // lower for every bar already removed.
      const std::size_t k = b - removed;
      if (k < doc.Tracks[t].Bars.size()) {
        RemoveBar(doc, edit, static_cast<std::int16_t>(t), static_cast<std::int16_t>(k));
      }
      ++removed;
    }
  }
  if (AllTicked(tracks) && tracks.size() >= doc.Tracks.size()) {
    for (Track& track : doc.Tracks) track.Bars.resize(track.Bars.size() > cut ? track.Bars.size() - cut : 1);
  }
  // The per-bar records stay with their indexes: only the end of the list goes.
  doc.BarInfos.resize(SongBarCount(doc));
  KeepCursorBarInSong(doc, edit);
  clip.BarClipboardFull = true;
  edit.RelayoutNeeded = 1;
  return CutRefusal::None;
}

std::optional<std::int16_t> ReadPastings(std::string_view text) {
  const std::optional<double> value = ParseNumber(text);
  if (!value || *value == 0) return std::nullopt;
  return RoundToInt16(*value);
}

PasteRefusal PasteBars(Document& doc, EditState& edit, const PasteChoice& choice, const BarClipboardStore& clip,
                       const std::function<void()>& WrongTrackType) {
  if (!clip.BarClipboardFull) return PasteRefusal::Empty;
  const std::size_t held = clip.BarClipboard.empty() ? 0 : clip.BarClipboard[0].Bars.size();
  // A paste that would paste nothing is refused rather than closing as if it had pasted: no track
  // to paste into (the song would only grow by empty bars), or a count below 1.
  bool anyHeld = false;
  for (std::size_t t = 0; t < doc.Tracks.size() && t < clip.BarClipboard.size(); ++t) {
    anyHeld = anyHeld || IsTicked(choice.Tracks, t);
  }
  if (!anyHeld) return PasteRefusal::NoTrack;
  if (choice.Pastings < 1) return PasteRefusal::InvalidPastings;
  const std::size_t passes = static_cast<std::size_t>(choice.Pastings);
  // The whole paste is refused before anything changes when the song would outgrow a track.
  if (passes * held > kMostBars - SongBarCount(doc)) return PasteRefusal::InvalidPastings;
  const std::size_t at = static_cast<std::size_t>(edit.CursorBar) + (choice.After ? 1 : 0);
  // A paste whose every chosen track is of the other kind pastes nothing: it is told once and the
  // song does not grow by empty bars.
  bool anyFits = false;
  bool anyOtherKind = false;
  for (std::size_t t = 0; t < doc.Tracks.size() && t < clip.BarClipboard.size(); ++t) {
    if (!IsTicked(choice.Tracks, t)) continue;
    (IsTrue(doc.Tracks[t].IsPercussion) == IsTrue(clip.BarClipboard[t].IsPercussion) ? anyFits : anyOtherKind) = true;
  }
  if (!anyFits && anyOtherKind && passes > 0 && held > 0) {
    if (WrongTrackType) WrongTrackType();
    return PasteRefusal::None;
  }
  for (std::size_t pass = 0; pass < passes && held > 0; ++pass) {
    for (std::size_t k = 0; k < held; ++k) AppendBar(doc, edit);
    for (std::size_t t = 0; t < doc.Tracks.size() && t < clip.BarClipboard.size(); ++t) {
      if (!IsTicked(choice.Tracks, t)) continue;
      Track& track = doc.Tracks[t];
      const Track& source = clip.BarClipboard[t];
      if (IsTrue(track.IsPercussion) != IsTrue(source.IsPercussion)) {
        if (WrongTrackType) WrongTrackType();
        continue;
      }
      std::vector<Bar>& bars = track.Bars;
      if (at > bars.size() - held) continue;  // a cursor past the song's end: nowhere to paste
      // The bars from the paste position move up; the empty bars just appended fall off the end.
      for (std::size_t i = bars.size() - 1; i >= at + held; --i) bars[i] = bars[i - held];
      for (std::size_t i = 0; i < held; ++i) bars[at + i] = i < source.Bars.size() ? source.Bars[i] : EmptyClipboardBar();
    }
  }
  KeepCursorBarInSong(doc, edit);
  edit.RelayoutNeeded = 1;
  return PasteRefusal::None;
}

}  // namespace fl
