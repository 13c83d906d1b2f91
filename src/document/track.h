#pragma once
// One instrument part of the song: its settings and its bars.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/bar.h"
#include "document/truth.h"

namespace fl {

struct TrackLyrics {
  std::string Line1, Line2, Line3, Line4, Line5;
  bool operator==(const TrackLyrics&) const = default;
};

// The hit symbols of a percussion line, in the order of PercussionLine::DrumNote.
inline constexpr std::array<const char*, 12> kHitSymbols = {"X", "o", "x", "r", "f", "O",
                                                            "s", "S", "c", "~", "t", "F"};

// The drum table of one percussion line: the percussion note code (0 silent, 1..46) that each
// hit symbol plays there.
struct PercussionLine {
  std::array<std::int16_t, 12> DrumNote{};
  bool operator==(const PercussionLine&) const = default;
};

struct TrackHeader {
  TrackLyrics Lyrics;
  std::string Name;
  std::string InstrumentName;
  std::int16_t Volume = 0;
  std::int16_t Instrument = 0;   // General MIDI program from 0
  std::int16_t StringCount = 0;  // 4..7
  std::array<std::int16_t, 7> TuningOffset{};
  std::int16_t Channel = 0;
  std::int16_t EffectChannel = 0;
  TruthValue OctaveDown = kFalse;
  TruthValue OctaveUp = kFalse;
  std::int16_t ChordVolume = 0;
  std::array<PercussionLine, 7> PercussionLines{};
  TruthValue Reverb = kFalse;
  std::int16_t Capo = 0;
  bool operator==(const TrackHeader&) const = default;
};

struct Track {
  TrackHeader Header;
  std::vector<Bar> Bars;
  TruthValue ShowTreble = kFalse;
  TruthValue ShowBass = kFalse;
  TruthValue ShowTab = kFalse;
  TruthValue IsPercussion = kFalse;
  bool operator==(const Track&) const = default;
};

}  // namespace fl
