#include "common/drumnames.h"

#include <array>

namespace fl {

namespace {

// By code; code c plays General MIDI percussion key c + 34, and its name is that key's. Songs store
// codes, not names, so a name can be put right without touching any song.
constexpr std::array<const char*, 47> kDrumNames = {
    "-",                                                                                        // 0
    "Acoustic Bass Drum", "Bass Drum 1",     "Side Stick",      "Acoustic Snare", "Hand Clap",  // 1..5
    "Electric Snare",     "Low Floor Tom",   "Closed High-Hat", "High Floor Tom", "Pedal High-Hat",
    "Low Tom",            "Open High-Hat",   "Low-Mid Tom",     "High-Mid Tom",   "Crash Cymbal 1",
    "High Tom",           "Ride Cymbal 1",   "Chinese Cymbal",  "Ride Bell",      "Tambourine",
    "Splash Cymbal",      "Cowbell",         "Crash Cymbal 2",  "Vibraslap",      "Ride Cymbal 2",  // 21..25
    "High Bongo",         "Low Bongo",       "Mute High Conga", "Open High Conga", "Low Conga",
    "High Timbale",       "Low Timbale",     "High Agogo",      "Low Agogo",      "Cabasa",     // 31..35
    "Maracas",            "Short Whistle",   "Long Whistle",    "Short Guiro",    "Long Guiro",
    "Claves",             "High Wood Block", "Low Wood Block",  "Mute Cuica",     "Open Cuica",  // 41..45
    "Mute Triangle",                                                                            // 46
};

}  // namespace

std::string GetDrumString(std::int16_t Code) {
  if (Code < 0 || Code >= static_cast<int>(kDrumNames.size())) return {};
  return kDrumNames[static_cast<std::size_t>(Code)];
}

}  // namespace fl
