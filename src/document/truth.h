#pragma once
// Stored yes/no values: a 16-bit integer, 0 for false and -1 for true. Any non-zero value reads as
// true. The song records and the files keep this form; code elsewhere uses bool.
#include <cstdint>

namespace fl {

using TruthValue = std::int16_t;

inline constexpr TruthValue kTrue = -1;
inline constexpr TruthValue kFalse = 0;

constexpr TruthValue ToTruth(bool b) { return b ? kTrue : kFalse; }
constexpr bool IsTrue(TruthValue v) { return v != 0; }

}  // namespace fl
