/*
 * Derives a bar's lengths in sixty-fourths, one from the shared time signature and one from the
 * track's beats, then compares the two. BeatLength combines DurationTo64ths and TupletNoteCount.
 * BarFillStatus calls BarFilledLength before BarNominalLength, so a bar with no beats throws
 * before its time signature is looked up.
 */
#include "document/barlength.h"

#include <cmath>

#include "document/access.h"
#include "document/songlists.h"

namespace fl {

namespace {

// A bar index past the track's last bar is no error here: such a bar has no length. A negative
// one is.
bool IsPastLastBar(const Document& doc, std::int16_t track, std::int16_t bar) {
  if (bar > NumberOfBars(doc, track)) return true;
  if (bar < 0) throw IndexError("bar " + std::to_string(bar) + " does not exist");
  return false;
}

}  // namespace

std::int16_t DurationTo64ths(std::int32_t code) {
  if (code < 0 || code > 6) return 0;
  // Each code halves the length, so code 3, an eighth, gives 64 >> 3 = 8.
  return static_cast<std::int16_t>(64 >> code);
}

int TupletNoteCount(std::int32_t kind) {
  static constexpr int kNotes[] = {3, 5, 6, 7, 9, 10, 11, 12, 13};
  if (kind < 0 || kind > 8) return 0;
  return kNotes[kind];
}

double BeatLength(const Beat& beat) {
  double length = 0;
  if (IsTrue(beat.IsTuplet)) {
    if (const int n = TupletNoteCount(beat.TupletKind)) {
      // Example: an eighth-note triplet is 2/3 × 8 ≈ 5.333, three of them fill 16, and a dotted
      // one becomes 8.
      length = (2.0 / n) * static_cast<double>(DurationTo64ths(beat.Duration));
    }
  } else {
    length = static_cast<double>(DurationTo64ths(beat.Duration));
  }
  if (IsTrue(beat.Dotted)) length *= 1.5;
  return length;
}

double BarNominalLength(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  if (IsPastLastBar(doc, Track, Bar)) return 0;
  const BarInfo& info = BarInfoAt(doc, Bar);
  if (info.TimeSigDenominator == 0) return 0;
  // Example: 3/4 gives 48, and 6/8 gives 48 as well.
  return static_cast<double>(info.TimeSigNumerator) / static_cast<double>(info.TimeSigDenominator) * 64;
}

double BarFilledLength(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  if (IsPastLastBar(doc, Track, Bar)) return 0;
  const auto& beats = BarAt(doc, Track, Bar).Beats();
  // An existing bar with no beats is an error here, not a length of 0.
  if (beats.empty()) throw IndexError("bar " + std::to_string(Bar) + " has no beats");
  double total = 0;
  for (const Beat& beat : beats) total += BeatLength(beat);
  return total;
}

std::int16_t BarFillStatus(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  // Three triplet eighths may sum a hair off 16, but once multiplied by 1000 and rounded both
  // sides become 16000, so the bar counts as exact.
  const double filled = std::nearbyint(BarFilledLength(doc, Track, Bar) * 1000);
  const double nominal = std::nearbyint(BarNominalLength(doc, Track, Bar) * 1000);
  if (filled == nominal) return kBarExact;
  return filled > nominal ? kBarOverfull : kBarUnderfull;
}

}  // namespace fl
