#include "document/beatediting.h"

#include <limits>
#include <string>
#include <utility>

#include "document/access.h"
#include "document/errors.h"
#include "document/songlists.h"

namespace fl {

namespace {

std::size_t Index(std::int16_t i) { return static_cast<std::size_t>(i); }

}  // namespace

void DeleteBeat(Document& doc, EditState& state, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  const std::int16_t last = static_cast<std::int16_t>(BarAt(std::as_const(doc), Track, Bar).Beats().size() - 1);
  if (Beat < 0) throw IndexError("beat " + std::to_string(Beat) + " does not exist");
  if (last < 1) throw IndexError("the only beat of a bar cannot be deleted");
  auto& beats = MutableBeats(doc, Track, Bar);
  for (std::int16_t i = Beat; i < last; ++i) beats[Index(i)] = std::move(beats[Index(i) + 1]);
  ResizeBeats(doc, state, Track, Bar, static_cast<std::int16_t>(last - 1));
}

void InsertBeat(Document& doc, EditState& state, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  const std::size_t count = BarAt(std::as_const(doc), Track, Bar).Beats().size();
  if (Beat < 0 || Index(Beat) > count) throw IndexError("beat " + std::to_string(Beat) + " is past the bar's end");
  if (count > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
    throw OverflowError("a bar holds at most 32768 beats");
  }
  ResizeBeats(doc, state, Track, Bar, static_cast<std::int16_t>(count));
  auto& beats = MutableBeats(doc, Track, Bar);
  for (std::size_t i = count; i != Index(Beat); --i) beats[i] = beats[i - 1];
  InitBeat(beats[Index(Beat)]);
}

void DeleteLastBeat(Document& doc, EditState& state, std::int16_t Track, std::int16_t Bar) {
  const std::size_t count = BarAt(std::as_const(doc), Track, Bar).Beats().size();
  if (count >= 2) {
    ResizeBeats(doc, state, Track, Bar, static_cast<std::int16_t>(count - 2));
    return;
  }
  if (Bar <= 0) return;
  if (doc.Tracks.size() == 1) {
    // The bar leaves the song, and its BarInfos entry with it: the later bars move down together
    // with their time signatures, repeats and coda marks.
    auto& bars = doc.Tracks[0].Bars;
    bars.erase(bars.begin() + Bar);
    if (Index(Bar) < doc.BarInfos.size()) doc.BarInfos.erase(doc.BarInfos.begin() + Bar);
    state.RelayoutNeeded = 1;
    state.CursorBeat = 0;
  } else {
    RemoveBar(doc, state, Track, Bar);
  }
  state.CursorBar = static_cast<std::int16_t>(state.CursorBar - 1);
  state.CursorBeat = NumberOfBeats(doc, state.CursorTrack, state.CursorBar);
}

void ClearBar(Document& doc, EditState& state, std::int16_t Track, std::int16_t Bar) {
  ResizeBeats(doc, state, Track, Bar, 0);
  InitBeat(MutableBeats(doc, Track, Bar)[0]);
  state.CursorBeat = 0;
}

void RemoveBar(Document& doc, EditState& state, std::int16_t Track, std::int16_t Bar) {
  BarAt(std::as_const(doc), Track, Bar);
  auto& bars = TrackAt(doc, Track).Bars;
  // Copying a bar shares its content: no beat is copied here. The last bar keeps the value of the
  // former last bar (its key) and is then cleared to one reset beat.
  for (std::size_t i = Index(Bar); i + 1 < bars.size(); ++i) bars[i] = bars[i + 1];
  ClearBar(doc, state, Track, static_cast<std::int16_t>(bars.size() - 1));
}

void SetBeatDuration(Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int32_t Code) {
  MutableBeatAt(doc, Track, Bar, Beat).Duration = Code;
}

}  // namespace fl
