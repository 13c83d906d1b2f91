// The neighbouring-beat commands: the cursor beat one place later or earlier, or an empty beat
// opened at the cursor. Later and earlier run through the bar lines, which stay where they are, and
// only the cursor track changes (but for the bar that Shift+M may append to the song).
#include <utility>

#include "document/access.h"
#include "document/songlists.h"
#include "editing/keyboardentry.h"
#include "editing/keycodes.h"

namespace fl {

namespace {

void SwapWithCursor(Document& doc, EditState& e, std::int16_t bar, std::int16_t beat) {
  BeatAt(doc, e.CursorTrack, e.CursorBar, e.CursorBeat);
  BeatAt(doc, e.CursorTrack, bar, beat);
  if (bar == e.CursorBar) {
    auto& beats = MutableBeats(doc, e.CursorTrack, bar);
    std::swap(beats[static_cast<std::size_t>(e.CursorBeat)], beats[static_cast<std::size_t>(beat)]);
  } else {
    std::swap(MutableBeatAt(doc, e.CursorTrack, e.CursorBar, e.CursorBeat), MutableBeatAt(doc, e.CursorTrack, bar, beat));
  }
  // The cursor follows the moved beat.
  e.CursorBar = bar;
  e.CursorBeat = beat;
}

}  // namespace

bool KeyboardEntry::MoveBeatRight() {
  EditingContext& x = c();
  EditState& e = x.Edit;
  BeatAt(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat);
  if (e.CursorBeat == NumberOfBeats(x.Doc, e.CursorTrack, e.CursorBar)) {
    if (e.CursorBar == NumberOfBars(x.Doc, e.CursorTrack)) AppendBar(x.Doc, e);
    SwapWithCursor(x.Doc, e, static_cast<std::int16_t>(e.CursorBar + 1), 0);
  } else {
    SwapWithCursor(x.Doc, e, e.CursorBar, static_cast<std::int16_t>(e.CursorBeat + 1));
  }
  return true;
}

bool KeyboardEntry::MoveBeatLeft() {
  EditingContext& x = c();
  EditState& e = x.Edit;
  if (e.CursorBeat == 0 && e.CursorBar == 0) return false;
  if (e.CursorBeat == 0) {
    const auto bar = static_cast<std::int16_t>(e.CursorBar - 1);
    SwapWithCursor(x.Doc, e, bar, NumberOfBeats(x.Doc, e.CursorTrack, bar));
  } else {
    SwapWithCursor(x.Doc, e, e.CursorBar, static_cast<std::int16_t>(e.CursorBeat - 1));
  }
  return true;
}

bool KeyboardEntry::ShiftBeatsRight() {
  EditingContext& x = c();
  EditState& e = x.Edit;
  const Track& track = TrackAt(x.Doc, e.CursorTrack);
  BeatAt(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat);
  const auto lastBar = static_cast<std::int16_t>(track.Bars.size() - 1);
  const std::int16_t lastBeat = NumberOfBeats(x.Doc, e.CursorTrack, lastBar);
  ResizeBeats(x.Doc, e, e.CursorTrack, lastBar, static_cast<std::int16_t>(lastBeat + 1));
  // Backwards from the track's new last beat to the cursor: every beat takes the one before it.
  for (std::int16_t bar = lastBar; bar >= e.CursorBar; --bar) {
    auto& beats = MutableBeats(x.Doc, e.CursorTrack, bar);
    const auto first = static_cast<std::size_t>(bar == e.CursorBar ? e.CursorBeat : 0);
    for (std::size_t beat = beats.size() - 1; beat > first; --beat) {
      // The cursor beat is copied, not moved: emptied below, it keeps its length and the records
      // behind its effect flags.
      if (beat - 1 == first && bar == e.CursorBar) beats[beat] = beats[beat - 1];
      else beats[beat] = std::move(beats[beat - 1]);
    }
    if (bar != e.CursorBar) {
      beats[0] = BeatAt(x.Doc, e.CursorTrack, static_cast<std::int16_t>(bar - 1),
                        NumberOfBeats(x.Doc, e.CursorTrack, static_cast<std::int16_t>(bar - 1)));
    }
  }
  // The cursor beat was copied one place on just before: emptied, it keeps the length of the beat
  // that now follows it. Its go-to point moved on with it.
  Beat& opened = MutableBeatAt(x.Doc, e.CursorTrack, e.CursorBar, e.CursorBeat);
  InitBeat(opened);
  opened.GotoPoint.reset();
  // The cursor moves on to the shifted beat as a typed Right arrow moves it, through the dispatcher.
  std::int16_t right = kKeyRight, none = 0;
  picDocument_KeyDown(right, none);
  return true;
}

}  // namespace fl
