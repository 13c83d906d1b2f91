#pragma once
// The add-track window's work: a new instrumental or percussion track with the defaults of its
// kind, as many bars as the first track, placed among the tracks; then every track's MIDI channels
// are given anew.
#include <array>
#include <cstdint>
#include <string>

#include "document/document.h"
#include "document/editstate.h"

namespace fl {

// optPos(0) .. optPos(3).
enum class AddTrackPosition : std::uint8_t { First, Prev, Next, Last };

// The drums a new percussion track's lines play, line by line, in the order of the hit symbols
// X, o, x, r, f, O, s, S, c, ~, t, F (codes of common/drumnames.h; 0 none).
extern const std::array<std::array<std::int16_t, 12>, 7> kNewPercussionLines;

// The track record the window builds: named Name, "A. Guitar (Nylon)" at volume 50 and chord
// volume 30, treble and tab staves, 6 strings at standard tuning (a percussion track: 5 lines with
// the default drums, on channel 9); one bar per bar of track 0, the first holding an empty quarter,
// the others an empty whole.
Track NewTrackRecord(const Document& doc, bool Percussion, const std::string& Name);

// Places the new track as Position says (Prev and Next relative to the cursor track), puts the
// cursor on the new track's first beat and string, gives every track its MIDI channels anew
// (common/midinotes.h) and asks for a new layout. A song without tracks gets the track first.
void AddTrack(Document& doc, EditState& edit, bool Percussion, AddTrackPosition Position, const std::string& Name);

}  // namespace fl
