#pragma once
// Standard MIDI files (formats 0, 1 and 2) in memory, and their reading and writing.
//
// The reader never trusts the file: every chunk length, variable-length number, running status,
// meta length and event count is checked against the bytes there are and against limits of its
// own, and a file it cannot take is a MidiFileError with a reason a user can read. It never
// returns half a file.
//
// The writer takes what the export hands it and writes a format-1 file: one MTrk chunk per track,
// each ended by an end-of-track event.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

inline constexpr std::uint8_t kMidiMetaStatus = 0xFF;
inline constexpr std::uint8_t kMetaTrackName = 0x03;
inline constexpr std::uint8_t kMetaEndOfTrack = 0x2F;
inline constexpr std::uint8_t kMetaTempo = 0x51;
inline constexpr std::uint8_t kMetaTimeSignature = 0x58;
inline constexpr std::uint8_t kMetaKeySignature = 0x59;

// Largest file and most events (of all tracks together) the reader takes.
inline constexpr std::size_t kMaxMidiFileBytes = 16u << 20;
inline constexpr std::size_t kMaxMidiEvents = 4'000'000;

struct MidiEvent {
  // A channel message's status with its channel in the low four bits (also where the file uses
  // running status); kMidiMetaStatus for a meta event; 0xF0 or 0xF7 for a system-exclusive message.
  std::uint8_t Status = 0;
  // A channel message's data bytes (Data2 0 for a two-byte message); a meta event's type in Data1.
  std::uint8_t Data1 = 0;
  std::uint8_t Data2 = 0;
  std::uint32_t Delta = 0;  // ticks since the previous event of the track
  // Text meta events (types 1 to 15): the bytes as the file holds them.
  std::string Text;
  // Set tempo: microseconds per quarter note.
  std::uint32_t Tempo = 0;
  // Time signature: the numerator, and the denominator as a note value (4 a quarter: the file's
  // power of two worked out; 0 when the file's exponent gives no value the program can hold).
  std::uint16_t TimeSigNumerator = 0;
  std::uint16_t TimeSigDenominator = 0;
  // Key signature: sharps (flats negative, -7 to 7) and whether the key is minor.
  std::int8_t KeySharps = 0;
  bool KeyIsMinor = false;
  bool operator==(const MidiEvent&) const = default;
};

struct MidiTrack {
  std::vector<MidiEvent> Events;  // in file order, the end-of-track event last when the file has it
  bool operator==(const MidiTrack&) const = default;
};

struct MidiFile {
  std::uint16_t Format = 1;
  std::uint16_t TicksPerQuarter = 480;
  std::vector<MidiTrack> Tracks;
  bool operator==(const MidiFile&) const = default;
};

class MidiFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file held in bytes; MidiFileError when it is not a standard MIDI file the program can read
// (a time-code division, for one, which counts no ticks per quarter note).
MidiFile ParseMidiFile(std::string_view bytes);
// Reads and parses the file at path; MidiFileError for a file that is missing, unreadable, larger
// than kMaxMidiFileBytes or not a standard MIDI file. The message names the file.
MidiFile ReadMidiFile(const std::string& path);

// The bytes of the file. Channel events take 2 or 3 bytes by their kind; meta events are written
// by type: a text of the text types, the tempo (three bytes), the time signature (its denominator a
// power of two: a note value that is none writes no event), the key signature (sharps
// outside -7 to 7 write no event); an end-of-track event ends the track
// there, and a track without one gets one at delta 0 after its last event. Other meta types and
// system-exclusive messages are not written.
std::string EncodeMidiFile(const MidiFile& file);
// Writes the file in place of the one at path, through a temporary file and a rename; the reason
// of a failure, or the empty text.
std::string WriteMidiFile(const std::string& path, const MidiFile& file);

}  // namespace fl
