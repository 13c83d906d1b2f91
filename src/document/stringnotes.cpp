#include "document/stringnotes.h"

#include <algorithm>

#include "document/access.h"
#include "document/errors.h"

namespace fl {

std::optional<std::int16_t> GetDefaultStringNote(std::int16_t String) {
  if (String < 0 || String > 6) return std::nullopt;
  return kStringBaseNotes[String];
}

std::optional<std::int16_t> GetOpenStringNote(const Document& doc, std::int16_t Track, std::int16_t String) {
  // TrackAt runs first, so a missing track throws even for a string outside 0..6. Example: string
  // 5 with offset -2 gives 40 - 2 = 38.
  const TrackHeader& header = TrackAt(doc, Track).Header;
  const auto base = GetDefaultStringNote(String);
  if (!base) return std::nullopt;
  const int sum = header.TuningOffset[static_cast<std::size_t>(String)] + *base;
  if (sum > INT16_MAX || sum < INT16_MIN) throw OverflowError("open-string pitch outside 16 bits");
  return static_cast<std::int16_t>(sum);
}

std::optional<int> HitSymbolIndex(std::string_view letter) {
  for (std::size_t i = 0; i < kHitSymbols.size(); ++i) {
    // The comparison is exact: "x" gives 2 and "X" gives 0.
    if (letter == kHitSymbols[i]) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::int16_t GetPercussionNote(const Document& doc, std::int16_t Track, std::int16_t String, std::string_view Letter) {
  const TrackHeader& header = TrackAt(doc, Track).Header;
  CheckStringIndex(String);
  const auto index = HitSymbolIndex(Letter);
  // An unknown letter answers 0, the same code as a silent drum entry.
  if (!index) return 0;
  return header.PercussionLines[static_cast<std::size_t>(String)].DrumNote[static_cast<std::size_t>(*index)];
}

bool PercNoteIsOnThisString(const Document& doc, std::int16_t NoteCode, std::int16_t Track, std::int16_t StringIndex) {
  const TrackHeader& header = TrackAt(doc, Track).Header;
  // A line out of range answers false rather than throwing, unlike in GetPercussionNote.
  if (StringIndex < 0 || StringIndex >= static_cast<std::int16_t>(header.PercussionLines.size())) return false;
  const auto& drums = header.PercussionLines[static_cast<std::size_t>(StringIndex)].DrumNote;
  return std::find(drums.begin(), drums.end(), NoteCode) != drums.end();
}

}  // namespace fl
