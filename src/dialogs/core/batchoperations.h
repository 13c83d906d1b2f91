#pragma once
// Batch note operations: one playing property set on every beat of a range of the cursor track.
// The range runs from a first bar and beat to a last bar and beat, both included, numbered from 1
// as the dialog shows them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/document.h"

namespace fl {

enum class BatchOperation : std::uint8_t {
  Muted,   // the beats' palm mute on ("True", 0) or their chord technique off ("False", 1)
  Reverb,  // let ring of all seven notes of each beat, on or off
  Volume,  // the dynamic of all seven notes of each beat
  Value,   // an offset added to every fret number; a fret that leaves 0..29 is removed
};

// The value lists: the dynamic code of each volume entry ("PPP" .. "FFF") and the offset of each
// value entry ("-12" .. "-1", then "+1" .. "+12").
inline constexpr std::array<std::int32_t, 8> kBatchVolumeCodes = {7, 6, 5, 4, 0, 1, 2, 3};
inline constexpr std::array<std::string_view, 8> kBatchVolumeEntries = {"PPP", "PP", "P", "MP",
                                                                        "MF",  "F",  "FF", "FFF"};
inline constexpr int kBatchValueEntries = 24;
constexpr int BatchOffsetOfEntry(int Entry) { return Entry < 12 ? Entry - 12 : Entry - 11; }
std::string BatchValueEntry(int Entry);  // "-12" .. "+12"

struct BatchRange {
  std::int32_t FromBar = 1;
  std::int32_t FromChord = 1;
  std::int32_t ToBar = 1;
  std::int32_t ToChord = 1;
};

// The four range texts checked against the track: each a number (its value rounded down), both bars
// within the track, FromBar <= ToBar, each beat within its bar (checked only when its bar passed).
// FromChord > ToChord in a single bar passes (and changes nothing). None when a check fails.
std::optional<BatchRange> CheckBatchRange(const Document& doc, std::int16_t Track, std::string_view FromBar,
                                          std::string_view FromChord, std::string_view ToBar,
                                          std::string_view ToChord);

// The operation on every beat of the range: the first bar from FromChord, the last up to ToChord,
// the bars between whole. Entry is the entry of the operation's value list.
// Returns how many notes Value left as they were because their moved fret would leave 0 .. 29 (a
// note is never removed by it).
int ApplyBatchOperation(Document& doc, std::int16_t Track, const BatchRange& range, BatchOperation op, int Entry);

}  // namespace fl
