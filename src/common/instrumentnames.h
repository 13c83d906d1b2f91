#pragma once
// The names of the General MIDI programs as the instrument lists show them: entry k of a list names
// program k. The language file does not change them.
#include <cstdint>
#include <string>

namespace fl {

inline constexpr int kInstrumentCount = 128;

// The list's name of program Program ("Piano (Warm)" for 0, "A. Guitar (Nylon)" for 24, "Gun Shot"
// for 127); the empty text for a number outside 0 .. 127, which no list has an entry for.
std::string InstrumentListName(std::int16_t Program);

}  // namespace fl
