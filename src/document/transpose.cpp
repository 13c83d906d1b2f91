#include "document/transpose.h"

#include <array>
#include <utility>

#include "document/access.h"
#include "document/errors.h"
#include "document/numbers.h"
#include "document/pitch.h"
#include "document/stringnotes.h"

namespace fl {

namespace {

using Frets = std::array<std::string, kMaxStrings>;

bool IsFret(double value) { return value >= 0 && value <= kMaxFret; }

Frets FretsOf(const Beat& beat) {
  Frets frets;
  for (std::size_t s = 0; s < frets.size(); ++s) frets[s] = beat.Notes[s].Fret;
  return frets;
}

// One string move on the fret texts of one beat: `down` moves to String + 1, else to String - 1.
// The interval between the strings is read before any text changes, so a tuning outside 16 bits
// leaves the texts as they were.
std::string Shift(const Document& doc, std::int16_t track, Frets& frets, std::int16_t& string, bool down) {
  const TrackHeader& header = doc.Tracks[static_cast<std::size_t>(track)].Header;
  if (down ? string >= header.StringCount - 1 : string <= 0) return {};
  const std::int16_t target = static_cast<std::int16_t>(down ? string + 1 : string - 1);
  CheckStringIndex(target);
  std::string& to = frets[static_cast<std::size_t>(target)];
  std::string& from = frets[static_cast<std::size_t>(string)];
  std::string moved;
  if (to.empty()) {
    if (const auto value = ParseNumber(from)) {
      const std::int16_t distance = OpenStringInterval(doc, track, target, string);
      // The fret moves by the signed difference of the two open strings, so the note keeps its
      // pitch also where a string sounds higher than the one above it (a re-entrant tuning).
      const int fromOpen = kStringBaseNotes[string] + header.TuningOffset[static_cast<std::size_t>(string)];
      const int toOpen = kStringBaseNotes[target] + header.TuningOffset[static_cast<std::size_t>(target)];
      // A fret too large for 16 bits is certainly no fret of 0..29: it stays where it is.
      const auto fret = RoundToInt16(fromOpen >= toOpen ? *value + distance : *value - distance);
      if (fret && IsFret(*fret)) {
        to = std::to_string(*fret);
        from.clear();
        moved = to;
      }
    } else if (!from.empty()) {
      to = std::move(from);
      from.clear();
      moved = to;
    }
  }
  string = target;
  return moved;
}

std::string ShiftInSong(Document& doc, std::int16_t track, std::int16_t bar, std::int16_t beat,
                        std::int16_t& string, bool down) {
  const Beat& reading = BeatAt(std::as_const(doc), track, bar, beat);
  CheckStringIndex(string);
  Frets frets = FretsOf(reading);
  const std::string moved = Shift(doc, track, frets, string, down);
  // The bar is unshared only when a note really moved.
  if (!moved.empty()) {
    Beat& writing = MutableBeatAt(doc, track, bar, beat);
    for (std::size_t s = 0; s < frets.size(); ++s) writing.Notes[s].Fret = std::move(frets[s]);
  }
  return moved;
}

}  // namespace

std::string ShiftNoteDown(Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t& String) {
  return ShiftInSong(doc, Track, Bar, Beat, String, true);
}

std::string ShiftNoteUp(Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t& String) {
  return ShiftInSong(doc, Track, Bar, Beat, String, false);
}

void TransposeTrack(Document& doc, std::int16_t Track, std::int16_t Semitones) {
  const fl::Track& original = TrackAt(std::as_const(doc), Track);
  if (IsTrue(original.IsPercussion)) return;
  const std::int16_t strings = original.Header.StringCount;
  if (strings > kMaxStrings) throw IndexError("a track has at most 7 strings");
  // Every interval a move may need, read now, so that a tuning outside 16 bits fails before any
  // note has changed.
  for (std::int16_t s = 0; s + 1 < strings; ++s) OpenStringInterval(doc, Track, static_cast<std::int16_t>(s + 1), s);

  fl::Track& track = doc.Tracks[static_cast<std::size_t>(Track)];
  for (Bar& bar : track.Bars) {
    for (std::size_t beatIndex = 0; beatIndex < std::as_const(bar).Beats().size(); ++beatIndex) {
      const Frets before = FretsOf(std::as_const(bar).Beats()[beatIndex]);
      Frets frets = before;
      for (std::int16_t s = 0; s < strings; ++s) {
        const auto value = ParseNumber(frets[static_cast<std::size_t>(s)]);
        if (!value) continue;
        const double sum = *value + Semitones;
        if (IsFret(sum)) {
          frets[static_cast<std::size_t>(s)] = FormatNumber(sum);
          continue;
        }
        std::int16_t at = s;
        const std::string moved = Shift(doc, Track, frets, at, sum < 0);
        if (moved.empty()) {
          frets[static_cast<std::size_t>(s)].clear();
          continue;
        }
        s = at;
        const double movedSum = *ParseNumber(moved) + Semitones;
        // A note that leaves 0..29 even on its new string is dropped like one that cannot move.
        frets[static_cast<std::size_t>(s)] = IsFret(movedSum) ? FormatNumber(movedSum) : std::string();
      }
      // A beat is written, and its bar unshared, only when one of its fret texts changed.
      if (frets != before) {
        Beat& writing = bar.Beats()[beatIndex];
        for (std::size_t s = 0; s < frets.size(); ++s) writing.Notes[s].Fret = std::move(frets[s]);
      }
    }
  }
}

}  // namespace fl
