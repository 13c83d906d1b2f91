#pragma once
// Whether a text typed or stored somewhere is a number, for the common procedures (the value box's
// range test, chord fret and finger texts, MIDI status texts).
//
// A number is: optional blanks, an optional sign, decimal digits with at most one '.' or ',' as the
// decimal separator (at least one digit), an optional exponent (e or E, an optional sign, digits),
// optional blanks; and its value is finite. No digit grouping, currency signs or hexadecimal. The
// user's locale plays no part: "1,5" and "1.5" are both one and a half.
//
// (The song's fret texts have their own, stricter reader in document/numbers.h.)
#include <optional>
#include <string_view>

namespace fl::common {

std::optional<double> ParseNumber(std::string_view text);

}  // namespace fl::common
