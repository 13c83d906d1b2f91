/*
 * Maps drum codes back to hit letters through a track's percussion lines, and answers top and
 * bottom drum questions for a beat range by building a drums-only BarRhythm of the bar and reading
 * its pick.
 */
#include "render/rhythm/drumpicks.h"

#include <cstddef>

#include "render/rhythm/barrhythm.h"

namespace fl {

namespace {

// The slots of PercussionLine::DrumNote in the order of their letters' character codes:
// F O S X c f o r s t x ~.
constexpr int kLetterTestOrder[12] = {11, 5, 7, 0, 8, 4, 1, 3, 6, 10, 2, 9};

}  // namespace

std::string GetPercussionLetter(const Document& doc, std::int16_t Track, std::int16_t Code, std::int16_t Line) {
  if (Track < 0 || static_cast<std::size_t>(Track) >= doc.Tracks.size() || Line < 0 || Line > 6) return {};
  const PercussionLine& line =
      doc.Tracks[static_cast<std::size_t>(Track)].Header.PercussionLines[static_cast<std::size_t>(Line)];
  const char* letter = "";
  // Each match overwrites letter, so walking the slots in character-code order leaves the match
  // with the largest character code.
  for (int slot : kLetterTestOrder) {
    if (line.DrumNote[static_cast<std::size_t>(slot)] == Code) letter = kHitSymbols[static_cast<std::size_t>(slot)];
  }
  return letter;
}

std::int16_t GetTopDrumNote(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t FirstBeat,
                            std::int16_t LastBeat, bool WantLine) {
  // The whole bar is read on every call, though only FirstBeat .. LastBeat count in the pick.
  const DrumPick pick = BarRhythm(doc, Track, Bar, BarRhythm::kDrums).TopDrum(FirstBeat, LastBeat);
  return WantLine ? pick.Line : pick.Code;
}

std::int16_t GetBottomDrumNote(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t FirstBeat,
                               std::int16_t LastBeat, bool WantLine) {
  const DrumPick pick = BarRhythm(doc, Track, Bar, BarRhythm::kDrums).BottomDrum(FirstBeat, LastBeat);
  return WantLine ? pick.Line : pick.Code;
}

}  // namespace fl
