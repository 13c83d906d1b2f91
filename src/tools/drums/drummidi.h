#pragma once
// The drum beat as a standard MIDI file.
//
// Column after column: a note-on on channel 10 (status 0x99) for each hit of the column in row order,
// all at the column's start, then a silent note-on (note 0, velocity 0) one column length later, so
// that silent columns keep their time. No note-off, tempo or time-signature event comes from the
// beat. The file is of format 0 with one track, and a time base of 500 ticks per quarter note at the
// standard tempo of 120, so that one tick is one millisecond; the program's MIDI file writer
// (exchange/midifile.h) writes it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/midifile.h"
#include "tools/drums/drumbeat.h"

namespace fl {

struct DrumMidiEvent {
  std::uint32_t DeltaMs = 0;  // after the event before it
  std::uint8_t Status = 0x99;
  std::uint8_t Note = 0;
  std::uint8_t Velocity = 0;
  bool operator==(const DrumMidiEvent&) const = default;
};

// The length of a column in milliseconds at the beat's tempo: 60000 / Tempo x its length in
// quarters, rounded half to even, at least 1.
std::int32_t ColumnMilliseconds(const DrumBeat& beat, int column);

// The events of the beat; empty for a tempo below 1.
std::vector<DrumMidiEvent> DrumMidiEvents(const DrumBeat& beat);

// The MIDI file of those events: one track, ended by an end-of-track event.
MidiFile DrumMidiFile(const std::vector<DrumMidiEvent>& events);

// Writes the beat's MIDI file in place of any file at path; the reason of a failure, or "".
std::string ExportDrumMidiFile(const std::string& path, const DrumBeat& beat);

// The value of a hexadecimal text ("99" gives 153); 0 for a text that is not one.
int HexToInteger(std::string_view HexText);

inline constexpr const char* kMidiFilter = "MIDI Files|*.mid";

}  // namespace fl
