#pragma once
// Sounding notes: one note with its harmonic, a beat's chord diagram, and a beat of a percussion
// track. Each sends at once and never ends a note it started (the sequencer's cuts, stopping and
// auditions do that). Positions that do not exist send nothing.
#include <array>
#include <cstdint>
#include <string_view>

#include "document/document.h"
#include "platform/midiout.h"

namespace fl {

// One note on Channel: the pitch is NoteText's value rounded down, plus the harmonic's interval
// (+19 for kind 2, +24 for 3, +12 for 4, 5 and 6). Kind 7 (semi harmonic) sounds the octave above
// and then the note, both at Velocity / 1.2 rounded. StopAtOnce sends the note-offs right after
// (for kind 7 the note's, then the octave's). A text that is not a number sends nothing.
void PlayNote(MidiOut& out, std::string_view NoteText, std::int32_t Harmonic, std::int16_t Channel,
              std::int16_t Velocity, bool StopAtOnce);

// The pitches PlayNote strikes for NoteText and Harmonic, in the order it strikes them: one, or for
// kind 7 the octave above and then the note; none for a text that is not a number (or a pitch
// beyond 16 bits). A player that must later switch off what PlayNote struck asks this.
struct NotePitches {
  int Count = 0;
  std::array<int, 2> Pitch{};
  bool operator==(const NotePitches&) const = default;
};
NotePitches PitchesOfNote(std::string_view NoteText, std::int32_t Harmonic);

// The beat's chord diagram as a block chord on the track's channel at ChordVolume / 50 × 127: per
// diagram string a numeric fret sounds fret + open note, "x" a click of the open note (note-on and
// note-off at once), anything else nothing. Nothing without a diagram. The capo, tuning and octave
// flags play no part: the diagram carries its own pitches.
void PlayChordDiagram(MidiOut& out, const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

// One note-on on channel 9 per percussion line 0 .. StringCount - 1 whose text is one of the twelve
// hit symbols, with the drum that the line's table assigns to it (code + 34) and the line's
// velocity. A line whose drum code is 0, or whose text is no hit symbol, sends nothing.
void PlayPercussionBeat(MidiOut& out, const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

}  // namespace fl
