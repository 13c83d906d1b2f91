/*
 * Inserts or removes one bar per ticked track at the cursor bar while every track keeps the same
 * bar count. Insert first appends a bar to all tracks. Ticked tracks then shift bars up from the
 * cursor and clear the freed place; the others clear the appended last bar. Remove calls RemoveBar
 * per ticked track and shortens the song only when every track is ticked. Refusals come before any
 * change.
 */
#include "dialogs/core/barinsertremove.h"

#include <limits>

#include "document/beatediting.h"
#include "document/errors.h"
#include "document/songlists.h"

namespace fl {

InsertBarRefusal InsertBarOnTracks(Document& doc, EditState& edit, const Ticks& tracks) {
  if (TickedCount(tracks) == 0) return InsertBarRefusal::NoTrack;
  // With no tracks there is nothing to grow. None is returned without a change or a relayout.
  if (doc.Tracks.empty()) return InsertBarRefusal::None;
  try {
    // An OverflowError from the append becomes the Full refusal, before any bar has moved.
    AppendBar(doc, edit);
  } catch (const OverflowError&) {
    return InsertBarRefusal::Full;
  }
  // A negative cursor counts as bar 0.
  const std::size_t cursor = edit.CursorBar < 0 ? 0 : static_cast<std::size_t>(edit.CursorBar);
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
    std::vector<Bar>& bars = doc.Tracks[t].Bars;
    const auto track = static_cast<std::int16_t>(t);
    const std::size_t last = bars.size() - 1;
    // For example, last 4 and cursor 2: bar 4 takes bar 3, bar 3 takes bar 2, then bar 2 is
    // cleared. A cursor past the last bar clears only the appended bar, as for an unticked track.
    if (IsTicked(tracks, t) && cursor <= last) {
      for (std::size_t k = last; k > cursor; --k) bars[k] = bars[k - 1];
      ClearBar(doc, edit, track, static_cast<std::int16_t>(cursor));
    } else {
      ClearBar(doc, edit, track, static_cast<std::int16_t>(last));
    }
  }
  edit.RelayoutNeeded = 1;
  return InsertBarRefusal::None;
}

RemoveBarRefusal RemoveBarFromTracks(Document& doc, EditState& edit, const Ticks& tracks) {
  if (TickedCount(tracks) == 0) return RemoveBarRefusal::NoTrack;
  if (SongBarCount(doc) <= 1) return RemoveBarRefusal::OnlyBar;
  const std::int16_t bar = edit.CursorBar;
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
    if (!IsTicked(tracks, t)) continue;
    const auto track = static_cast<std::int16_t>(t);
    // A cursor bar outside 0..NumberOfBars leaves the track unchanged.
    if (bar >= 0 && bar <= NumberOfBars(doc, track)) RemoveBar(doc, edit, track, bar);
  }
  // Only when every track of the song is ticked does each track drop its last bar, with BarInfos
  // cut to the new count.
  if (AllTicked(tracks) && tracks.size() >= doc.Tracks.size()) {
    for (Track& track : doc.Tracks) track.Bars.pop_back();
    doc.BarInfos.resize(SongBarCount(doc));
  }
  // The cursor returns to the start because its old position may no longer exist.
  edit.CursorBar = 0;
  edit.CursorBeat = 0;
  edit.CursorString = 0;
  edit.RelayoutNeeded = 1;
  return RemoveBarRefusal::None;
}

}  // namespace fl
