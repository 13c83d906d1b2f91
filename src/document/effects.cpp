/*
 * Answers whether any string of one beat carries a given note effect, and labels the beat's
 * harmonic. Each yes-or-no test passes a predicate to AnyString, which looks the beat up and walks
 * the strings upward; the label walks them downward. Every note is read through ScannedNote.
 */
#include "document/effects.h"

#include <array>

#include "document/access.h"
#include "document/notequeries.h"

namespace fl {

namespace {

// Returns on the first matching string, so a match below string 7 answers true even when
// StringCount is larger; only a scan that gets past string 6 throws.
template <typename Test>
bool AnyString(const Document& doc, std::int16_t track, std::int16_t bar, std::int16_t beat, Test test) {
  const Beat& b = BeatAt(doc, track, bar, beat);
  const std::int16_t strings = doc.Tracks[static_cast<std::size_t>(track)].Header.StringCount;
  for (int s = 0; s < strings; ++s) {
    if (test(ScannedNote(b, s))) return true;
  }
  return false;
}

}  // namespace

bool BeatHasTremoloPicking8ths(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  return AnyString(doc, Track, Bar, Beat, [](const Note& n) { return n.Technique == 2; });
}

bool BeatHasTremoloPicking16ths(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  return AnyString(doc, Track, Bar, Beat, [](const Note& n) { return n.Technique == 3; });
}

bool BeatHasTremoloPicking32nds(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  return AnyString(doc, Track, Bar, Beat, [](const Note& n) { return n.Technique == 4; });
}

bool BeatHasTrill(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  return AnyString(doc, Track, Bar, Beat, [](const Note& n) { return IsTrue(n.HasTrill); });
}

bool BeatHasAccent(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  return AnyString(doc, Track, Bar, Beat, [](const Note& n) { return IsTrue(n.Accent); });
}

bool BeatHasHarmonic(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  return AnyString(doc, Track, Bar, Beat, [](const Note& n) { return n.Harmonic != 0; });
}

std::string BeatHarmonicLabel(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  static constexpr std::array<const char*, 8> kLabels = {"", "N.H.", "A.H.5", "A.H.7", "A.H.12", "T.H.", "P.H.", "S.H."};
  const fl::Beat& b = BeatAt(doc, Track, Bar, Beat);
  const std::int16_t strings = doc.Tracks[static_cast<std::size_t>(Track)].Header.StringCount;
  // Scans from the highest string down, and the first nonzero kind decides: with kind 0 on string
  // 5 and kind 3 on string 4 the result is "A.H.7", and a kind outside the table there gives empty
  // text without looking at lower strings.
  for (int s = strings - 1; s >= 0; --s) {
    const std::int32_t kind = ScannedNote(b, s).Harmonic;
    if (kind == 0) continue;
    return kind > 0 && kind < static_cast<std::int32_t>(kLabels.size()) ? kLabels[static_cast<std::size_t>(kind)] : "";
  }
  return {};
}

}  // namespace fl
