/*
 * Builds a new track from fixed defaults and inserts it into the song. NewTrackRecord sizes the
 * bars after track 0, or after BarInfos when there are no tracks yet. AddTrack turns Position and
 * the cursor into an index, inserts the track, puts the cursor on it, reassigns every track's MIDI
 * channels and asks for a relayout.
 */
#include "editing/addtrack.h"

#include <algorithm>

#include "common/midinotes.h"
#include "document/songlists.h"

namespace fl {

// Rows 5 and 6 are empty braces and so all zero, so lines from the sixth on get no drum.
const std::array<std::array<std::int16_t, 12>, 7> kNewPercussionLines = {{
    //  X   o   x   r   f   O   s   S   c   ~   t   F
    {15, 12, 8, 17, 0, 0, 10, 23, 18, 0, 0, 0},  // cymbals and high-hats
    {0, 4, 0, 4, 4, 0, 0, 0, 0, 4, 0, 0},        // snare
    {0, 13, 0, 0, 13, 14, 0, 0, 0, 0, 0, 14},    // toms
    {0, 7, 0, 0, 7, 0, 0, 0, 22, 0, 20, 0},      // floor tom, cowbell, tambourine
    {0, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0},       // bass drum, pedal high-hat
    {},
    {},
}};

Track NewTrackRecord(const Document& doc, bool Percussion, const std::string& Name) {
  Track track;
  TrackHeader& h = track.Header;
  track.IsPercussion = ToTruth(Percussion);
  h.Name = Name;
  h.InstrumentName = "A. Guitar (Nylon)";
  h.Instrument = 24;
  h.Volume = 50;
  h.ChordVolume = 30;
  track.ShowTreble = kTrue;
  track.ShowTab = kTrue;
  h.StringCount = Percussion ? 5 : 6;
  h.TuningOffset = {};
  if (Percussion) {
    h.Channel = 9;
    for (std::size_t line = 0; line < h.PercussionLines.size(); ++line) {
      h.PercussionLines[line].DrumNote = kNewPercussionLines[line];
    }
  }
  // At least one bar, so Bars[0] below exists even in an empty song.
  const std::size_t bars = doc.Tracks.empty() ? doc.BarInfos.size() : doc.Tracks[0].Bars.size();
  track.Bars.resize(std::max<std::size_t>(bars, 1));
  for (Bar& bar : track.Bars) bar.Beats().resize(1);
  Beat& first = track.Bars[0].Beats()[0];
  InitBeat(first);
  first.Duration = 2;
  return track;
}

void AddTrack(Document& doc, EditState& edit, bool Percussion, AddTrackPosition Position, const std::string& Name) {
  Track track = NewTrackRecord(doc, Percussion, Name);
  const int last = static_cast<int>(doc.Tracks.size());  // the new track's index when it goes last
  // Clamped so a stale cursor still gives a valid index: with 3 tracks and cursor 7 the cursor
  // counts as 2, so Prev inserts at 2 and Next at min(3, 3) = 3, the end.
  const int cursor = std::clamp<int>(edit.CursorTrack, 0, std::max(last - 1, 0));
  int at = last;
  switch (Position) {
    case AddTrackPosition::First: at = 0; break;
    case AddTrackPosition::Prev: at = cursor; break;
    case AddTrackPosition::Next: at = std::min(cursor + 1, last); break;
    case AddTrackPosition::Last: at = last; break;
  }
  doc.Tracks.insert(doc.Tracks.begin() + at, std::move(track));
  edit.CursorTrack = static_cast<std::int16_t>(at);
  edit.CursorBar = 0;
  edit.CursorBeat = 0;
  edit.CursorString = 0;
  // Channels are given after the insert, when every track has its final index.
  AssignMidiChannels(doc);
  edit.RelayoutNeeded = 1;
}

}  // namespace fl
