/*
 * Answers questions about the grace note on the same string of the beat that follows in the score.
 * FollowingBeatOf finds that beat, the local FollowingNote turns it into a note, and the four Next
 * lookups read that note's grace fields, each with its own answer when there is no note.
 */
#include "playback/gracelookups.h"

#include <cmath>
#include <optional>

#include "document/numbers.h"
#include "document/stringnotes.h"
#include "playback/songaccess.h"

namespace fl {

namespace {

// The note on the same string of the following beat in the score; nullptr when there is none (or
// the position does not exist).
const Note* FollowingNote(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                          std::int16_t String) {
  // The string is checked here, so callers that index per-string tables with it do so only after a
  // note was found.
  if (String < 0 || String >= kMaxStrings) return nullptr;
  const std::optional<BeatPlace> place = FollowingBeatOf(doc, Track, Bar, Beat);
  if (!place) return nullptr;
  const fl::Beat* next = playback::FindBeat(doc, Track, place->Bar, place->Beat);
  return next == nullptr ? nullptr : &next->Notes[static_cast<std::size_t>(String)];
}

}  // namespace

std::optional<BeatPlace> FollowingBeatOf(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  const int beats = playback::BeatCountOf(doc, Track, Bar);
  if (beats <= 0 || Beat < 0 || Beat >= beats) return std::nullopt;
  if (Beat < beats - 1) return BeatPlace{Bar, static_cast<std::int16_t>(Beat + 1)};
  // A next bar without beats ends the search, so the lookup never steps over an empty bar to a
  // later one.
  if (Bar + 1 >= playback::BarCountOf(doc, Track) || playback::BeatCountOf(doc, Track, Bar + 1) <= 0) {
    return std::nullopt;
  }
  return BeatPlace{static_cast<std::int16_t>(Bar + 1), 0};
}

bool NextNoteHasGrace(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                      std::int16_t String) {
  const Note* next = FollowingNote(doc, Track, Bar, Beat, String);
  return next != nullptr && IsTrue(next->HasGrace);
}

std::int16_t NextGraceVelocity(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                               std::int16_t String) {
  const fl::Track* track = playback::FindTrack(doc, Track);
  if (track == nullptr) return 0;
  const Note* next = FollowingNote(doc, Track, Bar, Beat, String);
  // A missing note, or one without a grace, keeps code 0, which picks level 90.
  const std::int32_t code = next != nullptr && IsTrue(next->HasGrace) ? next->Grace->Dynamic : 0;
  static constexpr int kLevel[8] = {90, 100, 110, 127, 80, 70, 60, 50};
  const int level = code >= 0 && code <= 7 ? kLevel[code] : 0;
  // This comes to volume × level / 50: volume 50 with code 1 (level 100) gives 100, and volume 100
  // gives 200.
  const double velocity = (track->Header.Volume / 50.0) * (level / 127.0) * 127.0;
  return RoundToInt16(velocity).value_or(0);
}

std::int16_t NextGraceLength(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                             std::int16_t String) {
  const Note* next = FollowingNote(doc, Track, Bar, Beat, String);
  if (next == nullptr || !IsTrue(next->HasGrace)) return 0;
  switch (next->Grace->Length) {
    case 0: return 4;
    case 1: return 2;
    case 2: return 1;
    default: return 0;
  }
}

std::string NextGracePitch(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                           std::int16_t String) {
  const fl::Track* track = playback::FindTrack(doc, Track);
  const Note* next = FollowingNote(doc, Track, Bar, Beat, String);
  // A missing track or note answers "0" before grace is checked, so "" always means a note exists
  // but has no usable grace.
  if (track == nullptr || next == nullptr) return "0";
  if (!IsTrue(next->HasGrace)) return "";
  if (next->Grace->Fret == "x") return "x";
  const std::optional<double> fret = ParseNumber(next->Grace->Fret);
  if (!fret) return "";
  // String is in range here because FollowingNote returned a note. For example, fret 3 on an open
  // note of 40 with capo 2 gives "45".
  const double open = kStringBaseNotes[String] + track->Header.TuningOffset[static_cast<std::size_t>(String)];
  return FormatNumber(*fret + open + track->Header.Capo);
}

}  // namespace fl
