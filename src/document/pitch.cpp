/*
 * Computes MIDI pitches from the tablature's fret texts. NotePitchValue looks up one note with its
 * own bounds checks and never throws, and NotePitch formats the result. The beat queries let
 * NumberOfBeats and BeatAt decide which beats exist, scan the fretted strings that the track's
 * string count admits, and fall back to a dead note's open pitch. Every fretted pitch is the sum
 * built in PitchOf; OpenStringInterval uses the same sum without fret and capo.
 */
#include "document/pitch.h"

#include <cstdlib>

#include "document/access.h"
#include "document/errors.h"
#include "document/notequeries.h"
#include "document/numbers.h"
#include "document/songlists.h"
#include "document/stringnotes.h"

namespace fl {

namespace {

bool InRange(std::size_t size, int index) { return index >= 0 && static_cast<std::size_t>(index) < size; }

// Indexes both arrays unchecked, so callers keep String within 0..6. Example: fret 3 on string 1
// (base 59), offset 0 and capo 2 give 64; a fraction passes through, so fret 2.5 on string 0 with
// nothing else gives 66.5.
double PitchOf(const TrackHeader& header, std::int16_t string, double fret) {
  return fret + header.TuningOffset[static_cast<std::size_t>(string)] + kStringBaseNotes[string] + header.Capo;
}

// The numeric scan takes strings 0..3 always, and 4, 5, 6 only when the track has that many.
bool NumericScanTakes(std::int16_t string, std::int16_t stringCount) {
  // A 5-string track takes string 4 but not 5, a 6-string track takes 0..5, and string 6 needs
  // exactly 7 strings.
  if (string < 4) return true;
  if (string < 6) return stringCount >= string + 1;
  return stringCount == 7;
}

std::int16_t DeadNotePitch(const Document& doc, std::int16_t track, int string) {
  // A string outside 0..6 has no open note and gives 0; a missing track or an overflowing sum
  // throws from GetOpenStringNote.
  return GetOpenStringNote(doc, track, static_cast<std::int16_t>(string)).value_or(0);
}

}  // namespace

std::optional<double> NotePitchValue(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                                     std::int16_t String) {
  // String is not compared with the track's string count, so a string that the beat scans skip
  // still has a pitch here.
  if (String < 0 || String > 6 || !InRange(doc.Tracks.size(), Track)) return std::nullopt;
  const fl::Track& track = doc.Tracks[static_cast<std::size_t>(Track)];
  if (!InRange(track.Bars.size(), Bar)) return std::nullopt;
  const auto& beats = track.Bars[static_cast<std::size_t>(Bar)].Beats();
  if (!InRange(beats.size(), Beat)) return std::nullopt;
  const auto fret = ParseNumber(beats[static_cast<std::size_t>(Beat)].Notes[static_cast<std::size_t>(String)].Fret);
  if (!fret) return std::nullopt;
  return PitchOf(track.Header, String, *fret);
}

std::string NotePitch(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                      std::int16_t String) {
  const auto value = NotePitchValue(doc, Track, Bar, Beat, String);
  return value ? FormatNumber(*value) : std::string();
}

std::int16_t BeatLowestPitch(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                             std::int16_t MinPitch) {
  // NumberOfBeats answers 0 for a missing track or bar, so in that case Beat 0 and negative beats
  // go on to BeatAt.
  if (Beat > NumberOfBeats(doc, Track, Bar)) return kNoLowestPitch;
  const fl::Beat& beat = BeatAt(doc, Track, Bar, Beat);
  const TrackHeader& header = doc.Tracks[static_cast<std::size_t>(Track)].Header;
  std::int16_t lowest = kNoLowestPitch;
  for (std::int16_t s = 0; s < kMaxStrings; ++s) {
    if (!NumericScanTakes(s, header.StringCount)) continue;
    const auto fret = ParseNumber(beat.Notes[static_cast<std::size_t>(s)].Fret);
    if (!fret) continue;
    // ToInt16 rounds halves to even and throws past 16 bits: 66.5 becomes 66 and 67.5 becomes 68
    // before the MinPitch test.
    const std::int16_t pitch = ToInt16(PitchOf(header, s, *fret));
    // lowest starts at kNoLowestPitch (200), so a pitch of 200 or more is never taken.
    if (pitch >= MinPitch && pitch < lowest) lowest = pitch;
  }
  if (lowest != kNoLowestPitch) return lowest;
  // Reached only when no fretted note qualified; the dead note on the highest-numbered string
  // within the count wins, and its open pitch ignores both the capo and MinPitch.
  for (int s = header.StringCount - 1; s >= 0; --s) {
    if (ScannedNote(beat, s).Fret == "x") return DeadNotePitch(doc, Track, s);
  }
  return kNoLowestPitch;
}

std::int16_t BeatHighestPitch(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                              std::int16_t MaxPitch) {
  if (Beat > NumberOfBeats(doc, Track, Bar)) return kNoHighestPitch;
  const fl::Beat& beat = BeatAt(doc, Track, Bar, Beat);
  const TrackHeader& header = doc.Tracks[static_cast<std::size_t>(Track)].Header;
  std::int16_t highest = kNoHighestPitch;
  for (std::int16_t s = 0; s < kMaxStrings; ++s) {
    if (!NumericScanTakes(s, header.StringCount)) continue;
    const auto fret = ParseNumber(beat.Notes[static_cast<std::size_t>(s)].Fret);
    if (!fret) continue;
    const std::int16_t pitch = ToInt16(PitchOf(header, s, *fret));
    if (pitch <= MaxPitch && pitch > highest) highest = pitch;
  }
  if (highest != kNoHighestPitch) return highest;
  for (int s = 0; s < header.StringCount; ++s) {
    if (ScannedNote(beat, s).Fret == "x") return DeadNotePitch(doc, Track, s);
  }
  return kNoHighestPitch;
}

std::int16_t OpenStringInterval(const Document& doc, std::int16_t Track, std::int16_t StringA, std::int16_t StringB) {
  const TrackHeader& header = TrackAt(doc, Track).Header;
  CheckStringIndex(StringA);
  CheckStringIndex(StringB);
  auto open = [&](std::int16_t s) {
    const int pitch = header.TuningOffset[static_cast<std::size_t>(s)] + kStringBaseNotes[s];
    if (pitch > INT16_MAX || pitch < INT16_MIN) throw OverflowError("open-string pitch outside 16 bits");
    return pitch;
  };
  // The difference of two 16-bit values can reach 65535, hence the second check. Example: strings
  // 0 and 5 at zero offsets give 64 - 40 = 24, in either order.
  const int distance = std::abs(open(StringA) - open(StringB));
  if (distance > INT16_MAX) throw OverflowError("string interval outside 16 bits");
  return static_cast<std::int16_t>(distance);
}

}  // namespace fl
