#pragma once
// The small questions the rhythm drawing asks of a bar's beats: how long a beat is, whether it can be
// beamed, how many notes its tuplet has, whether it shows as a rest on a standard staff, and the
// highest or lowest pitch over a run of beats.
//
// Lengths exist in two forms. BeatNoteValue is the length as a fraction of a whole note, a double, for
// whoever wants the number. BeatTicks is the same length in ticks of which a whole note has
// kTicksPerWhole: that count is divisible by every tuplet size and by the dot, so every length is a
// whole number and sums of a bar are exact. The beam groups and the "shorter than the next beat"
// tests work in ticks, so a complete 9- or 11-tuplet fills its beat exactly, as it should.
//
// None of these throws: a track, bar or beat that does not exist reads as a rest without notes, and
// only strings 0 .. min(StringCount, 7) - 1 are looked at (the count comes from a file).
#include <cstdint>

#include "document/document.h"

namespace fl {

// 2^6 (whole to sixty-fourth) × 180 180, the least common multiple of 3 (the dot) and of every
// tuplet size 3, 5, 6, 7, 9, 10, 11, 12, 13.
inline constexpr std::int64_t kTicksPerWhole = 11'531'520;

// 3, 5, 6, 7, 9, 10, 11, 12, 13 for tuplet kinds 0 .. 8; 0 for any other kind.
int TupletSize(std::int32_t TupletKind);

// The length of a beat as a fraction of a whole note: 1 for a whole note down to 1/64, × 1.5 when
// dotted, × 2/n for a tuplet of kind 0 .. 8 (another kind leaves the length alone); 0 for a duration
// code outside 0 .. 6.
double BeatNoteValue(const Beat& beat);

// The same length in ticks (kTicksPerWhole for a whole note), exact for every code, dot and tuplet.
std::int64_t BeatTicks(const Beat& beat);

// The number of notes a tuplet groups: TupletSize, or, for a dotted tuplet, that size × 4/3 rounded
// (4, 7, 8, 9, 12, 13, 15, 16, 17). 0 for a kind outside 0 .. 8.
std::int16_t TupletNoteCount(std::int32_t TupletKind, bool Dotted);

// True when the beat exists and is a whole, half or quarter (dotted or not): a beat that cannot be
// beamed.
bool BeatIsQuarterOrLonger(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

// Whether a beat shows as a rest on the treble staff, whose notes are those from MinPitch up: its
// highest pitch lies below MinPitch and no string holds a dead note ("x" in either case).
bool BeatIsTrebleRest(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                      std::int16_t MinPitch);

// Whether a beat shows as a rest on the bass staff, whose notes are those up to MaxPitch: its lowest
// pitch lies above MaxPitch or it is empty, and no string holds the dead note "x" (lower case only).
bool BeatIsBassRest(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                    std::int16_t MaxPitch);

// BeatIsTrebleRest with MinPitch, or BeatIsBassRest with MaxPitch.
bool BeatIsStaffRest(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, bool IsTreble,
                     std::int16_t MinPitch, std::int16_t MaxPitch);

// Whether every beat, or no beat, of FirstBeat .. LastBeat is a staff rest. Both false when the range
// ends past the bar, both true for an empty range. Note the order: MaxPitch before MinPitch.
bool AllBeatsAreStaffRests(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t FirstBeat,
                           std::int16_t LastBeat, bool IsTreble, std::int16_t MaxPitch, std::int16_t MinPitch);
bool NoBeatIsStaffRest(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t FirstBeat,
                       std::int16_t LastBeat, bool IsTreble, std::int16_t MaxPitch, std::int16_t MinPitch);

// The highest BeatHighestPitch at or below MaxPitch over FirstBeat .. LastBeat, -200 when there is
// none. A LastBeat past the bar is first brought back to the bar's last beat, in the caller's variable.
std::int16_t RangeHighestPitch(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t FirstBeat,
                               std::int16_t& LastBeat, std::int16_t MaxPitch);

// The lowest BeatLowestPitch at or above MinPitch over FirstBeat .. LastBeat, 200 when there is none.
std::int16_t RangeLowestPitch(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t FirstBeat,
                              std::int16_t LastBeat, std::int16_t MinPitch);

}  // namespace fl
