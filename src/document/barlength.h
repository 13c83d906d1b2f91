#pragma once
// Bar lengths in sixty-fourths (a sixty-fourth note is 1, a whole note 64) and the fill status of a
// bar against its time signature. Lengths are computed afresh on every call and never rounded, but
// for the comparison in BarFillStatus.
#include <cstdint>

#include "document/document.h"

namespace fl {

inline constexpr std::int16_t kBarUnderfull = 0;
inline constexpr std::int16_t kBarExact = 1;
inline constexpr std::int16_t kBarOverfull = 2;

// 64 for a whole note (code 0) down to 1 for a sixty-fourth (code 6); 0 for any other code.
std::int16_t DurationTo64ths(std::int32_t code);

// The notes in a tuplet of the given kind (3, 5, 6, 7, 9, 10, 11, 12, 13 for kinds 0..8), or 0 for a
// kind that does not exist.
int TupletNoteCount(std::int32_t kind);

// The length of one beat: its duration code, shortened to 2/n inside a tuplet of n notes (0 for an
// unknown tuplet kind), then times 1.5 when dotted.
double BeatLength(const Beat& beat);

// Numerator / denominator × 64, shared by all tracks at that bar index; 0 for a bar past the
// track's last one or a denominator of 0. IndexError for a missing track or a negative bar.
double BarNominalLength(const Document& doc, std::int16_t Track, std::int16_t Bar);

// The sum of the lengths of the track's beats in the bar; 0 for a bar past the track's last one.
double BarFilledLength(const Document& doc, std::int16_t Track, std::int16_t Bar);

// kBarUnderfull, kBarExact or kBarOverfull. The two lengths are compared in thousandths
// (nearbyint of length × 1000), so a bar of tuplets whose sum is a few units in the last place off
// still counts as exact, in every locale.
std::int16_t BarFillStatus(const Document& doc, std::int16_t Track, std::int16_t Bar);

}  // namespace fl
