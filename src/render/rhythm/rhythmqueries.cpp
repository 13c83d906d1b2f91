/*
 * Answers rhythm questions about single beats and beat ranges: note values and tick lengths with
 * dots and tuplets, tuplet sizes and note counts, and whether beats are rests on a treble or bass
 * staff. Each query reads the beat or the whole bar through BarRhythm, so its answers follow the
 * same rules the rhythm drivers draw by. The range queries build a fresh BarRhythm on every call.
 */
#include "render/rhythm/rhythmqueries.h"

#include <cmath>

#include "document/pitch.h"
#include "render/rhythm/barrhythm.h"

namespace fl {

namespace {

// Indexed by tuplet kind 0 .. 8: kind 0 is a group of 3 and kind 8 a group of 13.
constexpr int kTupletSizes[9] = {3, 5, 6, 7, 9, 10, 11, 12, 13};

bool KnownKind(std::int32_t kind) { return kind >= 0 && kind <= 8; }

}  // namespace

// The result is 0 for an unknown kind, so callers that divide by it must check KnownKind first, as
// BeatNoteValue and BeatTicks do.
int TupletSize(std::int32_t TupletKind) { return KnownKind(TupletKind) ? kTupletSizes[TupletKind] : 0; }

// A whole note is 1.0. Codes 0 .. 6 halve it each step, a dot multiplies by 1.5, and a tuplet
// multiplies by 2/size. Example: a dotted eighth triplet is 1/8 × 1.5 × 2/3 = 0.125.
double BeatNoteValue(const Beat& beat) {
  if (beat.Duration < 0 || beat.Duration > 6) return 0;
  double value = 1.0 / static_cast<double>(1 << beat.Duration);
  if (IsTrue(beat.Dotted)) value *= 1.5;
  if (IsTrue(beat.IsTuplet) && KnownKind(beat.TupletKind)) {
    const double factor = 2.0 / TupletSize(beat.TupletKind);
    value *= factor;
  }
  return value;
}

std::int64_t BeatTicks(const Beat& beat) {
  if (beat.Duration < 0 || beat.Duration > 6) return 0;
  std::int64_t ticks = kTicksPerWhole >> beat.Duration;
  // Each step multiplies before it divides, and integer division rounds down at both the dot and
  // the tuplet step.
  if (IsTrue(beat.Dotted)) ticks = ticks * 3 / 2;
  if (IsTrue(beat.IsTuplet) && KnownKind(beat.TupletKind)) ticks = ticks * 2 / TupletSize(beat.TupletKind);
  return ticks;
}

std::int16_t TupletNoteCount(std::int32_t TupletKind, bool Dotted) {
  const int n = TupletSize(TupletKind);
  if (!Dotted) return static_cast<std::int16_t>(n);
  // A dotted tuplet counts a third more notes, rounded to nearest: 3 gives 4, 5 gives 7 (6.67),
  // and 6 gives 8.
  return static_cast<std::int16_t>(std::lround(n * (1.0 + 1.0 / 3.0)));
}

bool BeatIsQuarterOrLonger(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  // Beats outside the bar answer false.
  if (Beat < 0 || Beat > BarRhythm::LastBeatOf(doc, Track, Bar)) return false;
  const std::int32_t code = BarRhythm::ReadBeat(doc, Track, Bar, Beat, 0).Duration();
  return code >= 0 && code <= 2;
}

bool BeatIsTrebleRest(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                      std::int16_t MinPitch) {
  return BarRhythm::ReadBeat(doc, Track, Bar, Beat, BarRhythm::kPitches).IsTrebleRest(MinPitch);
}

bool BeatIsBassRest(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                    std::int16_t MaxPitch) {
  return BarRhythm::ReadBeat(doc, Track, Bar, Beat, BarRhythm::kPitches).IsBassRest(MaxPitch);
}

bool BeatIsStaffRest(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, bool IsTreble,
                     std::int16_t MinPitch, std::int16_t MaxPitch) {
  return BarRhythm::ReadBeat(doc, Track, Bar, Beat, BarRhythm::kPitches).IsStaffRest(IsTreble, MinPitch, MaxPitch);
}

namespace {

// How many beats of the range are staff rests, or -1 when the range ends past the bar.
int CountStaffRests(const Document& doc, std::int16_t Track, std::int16_t Bar, int FirstBeat, int LastBeat,
                    bool IsTreble, std::int16_t MaxPitch, std::int16_t MinPitch, int& beats) {
  const BarRhythm bar(doc, Track, Bar, BarRhythm::kPitches);
  beats = 0;
  if (LastBeat > bar.Last()) return -1;
  int rests = 0;
  for (int b = FirstBeat; b <= LastBeat; ++b) {
    ++beats;
    // A beat that the BarRhythm does not hold, such as a negative index, is read on its own.
    const BeatFacts f = bar.Has(b) ? bar[b] : BarRhythm::ReadBeat(doc, Track, Bar, b, BarRhythm::kPitches);
    rests += f.IsStaffRest(IsTreble, MinPitch, MaxPitch) ? 1 : 0;
  }
  return rests;
}

}  // namespace

bool AllBeatsAreStaffRests(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t FirstBeat,
                           std::int16_t LastBeat, bool IsTreble, std::int16_t MaxPitch, std::int16_t MinPitch) {
  int beats = 0;
  const int rests = CountStaffRests(doc, Track, Bar, FirstBeat, LastBeat, IsTreble, MaxPitch, MinPitch, beats);
  // An inverted range counts 0 rests of 0 beats and answers true; a range that ends past the bar
  // answers false.
  return rests >= 0 && rests == beats;
}

bool NoBeatIsStaffRest(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t FirstBeat,
                       std::int16_t LastBeat, bool IsTreble, std::int16_t MaxPitch, std::int16_t MinPitch) {
  int beats = 0;
  // The -1 for a range that ends past the bar makes this false.
  return CountStaffRests(doc, Track, Bar, FirstBeat, LastBeat, IsTreble, MaxPitch, MinPitch, beats) == 0;
}

std::int16_t RangeHighestPitch(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t FirstBeat,
                               std::int16_t& LastBeat, std::int16_t MaxPitch) {
  const BarRhythm bar(doc, Track, Bar, BarRhythm::kPitches);
  // LastBeat is in and out: it is clamped to the bar's last beat and written back to the caller.
  if (LastBeat > bar.Last()) LastBeat = static_cast<std::int16_t>(bar.Last());
  return bar.RangeHighestPitch(FirstBeat, LastBeat, MaxPitch);
}

std::int16_t RangeLowestPitch(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t FirstBeat,
                              std::int16_t LastBeat, std::int16_t MinPitch) {
  return BarRhythm(doc, Track, Bar, BarRhythm::kPitches).RangeLowestPitch(FirstBeat, LastBeat, MinPitch);
}

}  // namespace fl
