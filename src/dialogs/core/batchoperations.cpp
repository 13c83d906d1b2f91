/*
 * Runs one batch operation over a beat range of one track. CheckBatchRange turns four typed
 * 1-based texts into a BatchRange that lies within the track. ApplyBatchOperation walks every beat
 * from the start bar's first chosen beat to the end bar's last chosen beat, hands each to
 * ApplyToBeat and sums the notes left unchanged. Muted sets the beat's chord technique, Reverb
 * each note's let-ring flag, Volume each note's volume, and Value moves each numeric fret by the
 * entry's offset.
 */
#include "dialogs/core/batchoperations.h"

#include <cmath>
#include <limits>

#include "document/access.h"
#include "document/numbers.h"
#include "document/songlists.h"
#include "document/truth.h"

namespace fl {

namespace {

// A range text's value rounded down, or none for a text that is no number or too large to be a
// bar or beat number.
std::optional<std::int32_t> RangeNumber(std::string_view text) {
  const std::optional<double> value = ParseNumber(text);
  if (!value) return std::nullopt;
  // Rounding down makes 2.9 give 2 and -0.5 give -1. A value outside the 16-bit range gives none.
  const double whole = std::floor(*value);
  if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(whole);
}

// The notes whose moved fret would leave 0 .. 29 are left as they were and counted.
int ApplyToBeat(Beat& beat, BatchOperation op, int Entry) {
  int kept = 0;
  switch (op) {
    case BatchOperation::Muted:
      // Entry 0 sets code 3 and entry 1 code 0, for the whole beat.
      beat.ChordTechnique = static_cast<ChordTechniqueCode>(Entry == 0 ? 3 : 0);
      break;
    case BatchOperation::Reverb:
      // Entry 0 turns let-ring on for every note of the beat, and entry 1 turns it off.
      for (Note& note : beat.Notes) note.LetRing = ToTruth(Entry == 0);
      break;
    case BatchOperation::Volume:
      for (Note& note : beat.Notes) note.Volume = kBatchVolumeCodes[static_cast<std::size_t>(Entry)];
      break;
    case BatchOperation::Value:
      for (Note& note : beat.Notes) {
        const std::optional<double> fret = ParseNumber(note.Fret);
        // A fret text that is no number is left as it is and is not counted.
        if (!fret) continue;
        // For example, fret 5 with offset +2 becomes 7. Fret 28 with +3 would be 31, outside
        // 0..29, so it stays 28 and counts once.
        const double moved = std::nearbyint(*fret) + BatchOffsetOfEntry(Entry);
        if (moved < 0 || moved > 29) {
          ++kept;
        } else {
          note.Fret = FormatNumber(moved);
        }
      }
      break;
  }
  return kept;
}

}  // namespace

// For example, offset 3 gives "+3", -2 gives "-2" and 0 gives "0".
std::string BatchValueEntry(int Entry) {
  const int offset = BatchOffsetOfEntry(Entry);
  std::string text = std::to_string(offset);
  if (offset > 0) text.insert(text.begin(), '+');
  return text;
}

std::optional<BatchRange> CheckBatchRange(const Document& doc, std::int16_t Track, std::string_view FromBar,
                                          std::string_view FromChord, std::string_view ToBar,
                                          std::string_view ToChord) {
  if (Track < 0 || static_cast<std::size_t>(Track) >= doc.Tracks.size()) return std::nullopt;
  // One more than NumberOfBars bounds the 1-based bar numbers.
  const std::int32_t bars = NumberOfBars(doc, Track) + 1;
  const auto fromBar = RangeNumber(FromBar);
  const auto toBar = RangeNumber(ToBar);
  const auto fromChord = RangeNumber(FromChord);
  const auto toChord = RangeNumber(ToChord);
  if (!fromBar || !toBar || !fromChord || !toChord) return std::nullopt;
  // Both bars must lie in 1..bars and FromBar must not follow ToBar. A single bar with FromChord
  // after ToChord still passes; the walk then visits no beat.
  if (*fromBar < 1 || *fromBar > bars || *toBar < 1 || *toBar > bars || *fromBar > *toBar) return std::nullopt;
  const auto beatsOf = [&](std::int32_t bar) {
    // The 1-based bar number becomes an index, and one more than NumberOfBeats bounds the 1-based
    // chord numbers.
    return NumberOfBeats(doc, Track, static_cast<std::int16_t>(bar - 1)) + 1;
  };
  if (*fromChord < 1 || *fromChord > beatsOf(*fromBar)) return std::nullopt;
  if (*toChord < 1 || *toChord > beatsOf(*toBar)) return std::nullopt;
  return BatchRange{*fromBar, *fromChord, *toBar, *toChord};
}

int ApplyBatchOperation(Document& doc, std::int16_t Track, const BatchRange& range, BatchOperation op, int Entry) {
  int kept = 0;
  const int entries = op == BatchOperation::Value    ? kBatchValueEntries
                      : op == BatchOperation::Volume ? static_cast<int>(kBatchVolumeCodes.size())
                                                     : 2;
  // An entry outside the operation's list falls back to entry 0, so kBatchVolumeCodes is never
  // indexed past its end.
  if (Entry < 0 || Entry >= entries) Entry = 0;
  for (std::int32_t b = range.FromBar - 1; b <= range.ToBar - 1; ++b) {
    const auto bar = static_cast<std::int16_t>(b);
    // For example, bars 2..3 with chords 4 and 2 walk bar index 1 from beat 3 to its last beat,
    // then bar index 2 beats 0 and 1.
    const std::int32_t first = b == range.FromBar - 1 ? range.FromChord - 1 : 0;
    const std::int32_t last = b == range.ToBar - 1 ? range.ToChord - 1 : NumberOfBeats(doc, Track, bar);
    for (std::int32_t k = first; k <= last; ++k) {
      kept += ApplyToBeat(MutableBeatAt(doc, Track, bar, static_cast<std::int16_t>(k)), op, Entry);
    }
  }
  return kept;
}

}  // namespace fl
