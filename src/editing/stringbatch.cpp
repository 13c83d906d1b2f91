// Operations > Batch > Push and Pull: every note of the cursor string, from the cursor to the end of
// the song, moves one beat later or earlier. Only the notes travel (whole records, with their
// effects); the beats keep their lengths, so a moved note takes the length of the beat it lands on.
#include <algorithm>
#include <utility>
#include <vector>

#include "editing/editcommands.h"

namespace fl {

namespace {

struct StringPlace {
  std::size_t Bar;
  std::size_t Beat;
};

// The places of the cursor track from the cursor beat to the song's last beat, in song order.
std::vector<StringPlace> PlacesFromCursor(const Document& doc, const EditState& e) {
  const Track& track = doc.Tracks[static_cast<std::size_t>(e.CursorTrack)];
  // The song ends with the last bar of track 0; every track has as many.
  const std::size_t bars = std::min(track.Bars.size(), doc.Tracks[0].Bars.size());
  std::vector<StringPlace> places;
  for (std::size_t b = static_cast<std::size_t>(e.CursorBar); b < bars; ++b) {
    const std::size_t first = b == static_cast<std::size_t>(e.CursorBar) ? static_cast<std::size_t>(e.CursorBeat) : 0;
    for (std::size_t k = first; k < track.Bars[b].Beats().size(); ++k) places.push_back({b, k});
  }
  return places;
}

}  // namespace

void EditCommands::MoveStringNotes(bool later) {
  if (!PasswordCorrect()) return;
  if (!HasCursorNote()) return;
  const EditState& e = c_.Edit;
  const std::vector<StringPlace> places = PlacesFromCursor(c_.Doc, e);
  if (places.empty()) return;  // a cursor bar past the song's last
  Change([&] {
    std::vector<Bar>& bars = c_.Doc.Tracks[static_cast<std::size_t>(e.CursorTrack)].Bars;
    const auto s = static_cast<std::size_t>(e.CursorString);
    const auto note = [&](const StringPlace& p) -> Note& { return bars[p.Bar].Beats()[p.Beat].Notes[s]; };
    if (later) {
      // From the end back, so that every note is read before it is overwritten; the note on the
      // song's last beat is lost, and the cursor's place keeps the other fields of its note.
      for (std::size_t i = places.size() - 1; i > 0; --i) note(places[i]) = note(places[i - 1]);
      note(places.front()).Fret.clear();
    } else {
      // The cursor's note is lost; the song's last beat keeps the other fields of its note.
      for (std::size_t i = 0; i + 1 < places.size(); ++i) note(places[i]) = note(places[i + 1]);
      note(places.back()).Fret.clear();
    }
    return SongChanged::IfDiffers;
  });
}

void EditCommands::mnuBatchPushString_Click() { MoveStringNotes(true); }
void EditCommands::mnuBatchPullString_Click() { MoveStringNotes(false); }

}  // namespace fl
