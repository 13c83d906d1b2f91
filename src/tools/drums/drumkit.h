#pragma once
// The drums of the drum machine: the names its rows carry and the General MIDI percussion key each
// name sounds.
//
// A row names its drum by text (that is what drum-beat files keep); the key it sounds is looked up
// by that name whenever it is played, exported or written into the song. The names are those of the
// song's percussion codes (code c sounds key c + 34, common/drumnames.h) for keys 35 to 80, and
// "Open Triangle" for key 81, so that a row sounds the drum it names and a drum beat goes into the
// song and back under the same names.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fl {

inline constexpr std::int16_t kFirstDrumNote = 35;
inline constexpr std::int16_t kLastDrumNote = 81;
inline constexpr std::size_t kDrumNameCount = kLastDrumNote - kFirstDrumNote + 1;

// The items of the drum-name list, in key order: "Acoustic Bass Drum" (35) .. "Open Triangle" (81).
const std::array<std::string, kDrumNameCount>& DrumListNames();

// The key of a drum name, compared exactly (letter case and hyphens count); 0 for any other text,
// the empty name included.
std::int16_t GetDrumIndex(std::string_view DrumName);

// The name of a key 35 .. 81; "" for any other number.
std::string GetDrumName(std::int32_t DrumIndex);

// The drum name of a song percussion code: "-" for 0 (no drum), the name of key code + 34 for the
// codes that have one, "" for any other code.
std::string DrumNameOfCode(std::int32_t Code);

// The rows of a new beat, top to bottom.
inline constexpr std::array<std::string_view, 16> kDefaultKit = {
    "Crash Cymbal 1",  "Crash Cymbal 2", "Splash Cymbal", "Chinese Cymbal", "Cowbell",        "Ride Bell",
    "Ride Cymbal 2",   "Open High-Hat",  "Closed High-Hat", "Pedal High-Hat", "Side Stick",   "Acoustic Snare",
    "Low-Mid Tom",     "Low Tom",        "High Floor Tom", "Acoustic Bass Drum"};

}  // namespace fl
