/*
 * Reads each beat of one bar once into a BeatFacts record and answers pitch, rest and drum
 * questions from those records. ReadBeat reads a single beat, and the BarRhythm constructor calls
 * it for every beat, so both give the same facts. The needs bits decide whether the pitch and drum
 * parts are filled in at all. The range queries clamp their beats to the bar and fold the per-beat
 * answers. A missing track, bar or beat gives empty facts rather than an error.
 */
#include "render/rhythm/barrhythm.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "document/numbers.h"
#include "document/pitch.h"
#include "document/stringnotes.h"
#include "render/bar.h"
#include "render/rhythm/rhythmqueries.h"
#include "render/tiednotes.h"

namespace fl {

namespace {

// Stands in as Record for a beat that does not exist, so every BeatFacts that ReadBeat returns has
// a record to read Duration through.
const Beat kNoBeat{};

// Null when either index lies outside the song, which every caller takes as a bar without beats.
const std::vector<Beat>* FindBeats(const Document& doc, std::int16_t track, std::int16_t bar) {
  if (track < 0 || static_cast<std::size_t>(track) >= doc.Tracks.size()) return nullptr;
  const auto& bars = doc.Tracks[static_cast<std::size_t>(track)].Bars;
  if (bar < 0 || static_cast<std::size_t>(bar) >= bars.size()) return nullptr;
  return &bars[static_cast<std::size_t>(bar)].Beats();
}

// A negative or oversized string count in the header is clamped into 0 .. kMaxStrings before it
// bounds any loop over a beat's notes.
int CountedStrings(const Track& track) { return std::clamp<int>(track.Header.StringCount, 0, kMaxStrings); }

// The strings whose fret numbers give a beat its pitches, as the song model takes them: 0 .. 3
// always, 4 and 5 when the track has them, 6 on a seven-string track.
bool GivesPitch(int string, int strings) {
  // On a five-string track string 4 gives pitch (5 >= 5) and string 5 does not (5 >= 6 fails);
  // strings 0 .. 3 pass even on a track that counts fewer.
  if (string < 4) return true;
  if (string < 6) return strings >= string + 1;
  return strings == 7;
}

// An index into kDrumOrder, or -1 for a code the order does not hold, such as 0.
int PlaceInDrumOrder(std::int16_t code) {
  const auto* it = std::find(kDrumOrder.begin(), kDrumOrder.end(), code);
  return it == kDrumOrder.end() ? -1 : static_cast<int>(it - kDrumOrder.begin());
}

// For a denominator of 8 this is kTicksPerWhole / 8; a missing bar or any other denominator gives
// 0, which MetreOf takes as no metre.
std::int64_t UnitTicks(const Document& doc, std::int16_t bar) {
  if (bar < 0 || static_cast<std::size_t>(bar) >= doc.BarInfos.size()) return 0;
  switch (doc.BarInfos[static_cast<std::size_t>(bar)].TimeSigDenominator) {
    case 1: return kTicksPerWhole;
    case 2: return kTicksPerWhole / 2;
    case 4: return kTicksPerWhole / 4;
    case 8: return kTicksPerWhole / 8;
    case 16: return kTicksPerWhole / 16;
    case 32: return kTicksPerWhole / 32;
    default: return 0;
  }
}

// The open-string pitch of a dead note, as the model gives it; nothing when it leaves 16 bits.
bool OpenPitch(const TrackHeader& header, int string, std::int16_t& pitch) {
  // Summed in int so that a result outside 16 bits is caught by the range test rather than
  // wrapped.
  const int open = header.TuningOffset[static_cast<std::size_t>(string)] + kStringBaseNotes[string];
  if (open < std::numeric_limits<std::int16_t>::min() || open > std::numeric_limits<std::int16_t>::max()) return false;
  pitch = static_cast<std::int16_t>(open);
  return true;
}

}  // namespace

std::int16_t BeatFacts::Highest(std::int16_t MaxPitch) const {
  std::int16_t best = kNoHighestPitch;
  for (std::size_t i = 0; i < PitchCount; ++i) {
    if (Pitches[i] <= MaxPitch && Pitches[i] > best) best = Pitches[i];
  }
  if (best != kNoHighestPitch) return best;
  return HasDeadHigh ? DeadHigh : kNoHighestPitch;
}

std::int16_t BeatFacts::Lowest(std::int16_t MinPitch) const {
  // The mirror of Highest: the lowest pitch at or above MinPitch, else the last dead string's open
  // pitch, unfiltered.
  std::int16_t best = kNoLowestPitch;
  for (std::size_t i = 0; i < PitchCount; ++i) {
    if (Pitches[i] >= MinPitch && Pitches[i] < best) best = Pitches[i];
  }
  if (best != kNoLowestPitch) return best;
  return HasDeadLow ? DeadLow : kNoLowestPitch;
}

// The ceiling of 200 means pitches above it never keep a beat from resting; any "x" or "X" on a
// counted string keeps it a note.
bool BeatFacts::IsTrebleRest(std::int16_t MinPitch) const { return Highest(200) < MinPitch && !DeadAnyCase; }

bool BeatFacts::IsBassRest(std::int16_t MaxPitch) const {
  // Rests when the lowest pitch lies above MaxPitch or the beat is empty with no tied-in note;
  // only a lowercase "x" overrides both.
  return (Lowest(0) > MaxPitch || (Empty && !Continued)) && !DeadExact;
}

bool BeatFacts::IsStaffRest(bool IsTreble, std::int16_t MinPitch, std::int16_t MaxPitch) const {
  return IsTreble ? IsTrebleRest(MinPitch) : IsBassRest(MaxPitch);
}

std::int16_t BeatFacts::LowestDrumCode() const {
  // LowestDrum is a place in kDrumOrder, not a code; -1 maps to code 0.
  return LowestDrum < 0 ? std::int16_t{0} : kDrumOrder[static_cast<std::size_t>(LowestDrum)];
}

std::int16_t BeatFacts::HighestDrumCode() const {
  return HighestDrum < 0 ? std::int16_t{0} : kDrumOrder[static_cast<std::size_t>(HighestDrum)];
}

BeatFacts BarRhythm::ReadBeat(const Document& doc, std::int16_t Track, std::int16_t Bar, int Beat, unsigned needs) {
  BeatFacts f;
  f.Record = &kNoBeat;
  f.DrumLines.fill(-1);
  const auto* beats = FindBeats(doc, Track, Bar);
  if (!beats || Beat < 0 || static_cast<std::size_t>(Beat) >= beats->size()) {
    f.Ticks = BeatTicks(kNoBeat);
    return f;
  }
  const fl::Beat& beat = (*beats)[static_cast<std::size_t>(Beat)];
  const fl::Track& track = doc.Tracks[static_cast<std::size_t>(Track)];
  const auto beatIndex = static_cast<std::int16_t>(Beat);
  const int strings = CountedStrings(track);
  f.Record = &beat;
  f.Ticks = BeatTicks(beat);
  // Needed before the pitch pass, which asks for tied-in pitches only when it is set.
  f.Tied = BeatHasLinkedNote(doc, Track, Bar, beatIndex);
  // Ascending order leaves BottomString at the highest-numbered non-empty string; "X" sets
  // DeadAnyCase alone, only exact "x" sets DeadExact too.
  for (int s = 0; s < strings; ++s) {
    const std::string& fret = beat.Notes[static_cast<std::size_t>(s)].Fret;
    if (fret.empty()) continue;
    f.Empty = false;
    f.BottomString = static_cast<std::int8_t>(s);
    if (fret == "x") f.DeadExact = true;
    if (fret == "x" || fret == "X") f.DeadAnyCase = true;
  }

  if (needs & kPitches) {
    // Runs over kMaxStrings and lets GivesPitch decide, so strings 0 .. 3 are asked even on a
    // track that counts fewer.
    for (int s = 0; s < kMaxStrings; ++s) {
      if (!GivesPitch(s, strings)) continue;
      const auto value = NotePitchValue(doc, Track, Bar, beatIndex, static_cast<std::int16_t>(s));
      if (!value) continue;
      // A fret so large that its pitch leaves 16 bits is no pitch to draw; the model would give up on
      // the whole beat, a drawing must not.
      const auto pitch = RoundToInt16(*value);
      if (pitch) f.Pitches[f.PitchCount++] = *pitch;
    }
    if (f.Tied) {
      for (int s = 0; s < strings; ++s) {
        const auto string = static_cast<std::int16_t>(s);
        // Only strings with empty fret text are asked for a tied-in note; a pitch found marks the
        // beat Continued, which keeps IsBassRest from calling the empty beat a rest.
        if (!beat.Notes[static_cast<std::size_t>(s)].Fret.empty()) continue;
        const auto value = TiedIntoPitch(doc, Track, Bar, beatIndex, string);
        const auto pitch = value ? RoundToInt16(*value) : std::nullopt;
        if (!pitch) continue;
        f.Pitches[f.PitchCount++] = *pitch;
        f.Continued = true;
      }
    }
    for (int s = 0; s < strings; ++s) {
      // Every "x" string overwrites DeadLow while DeadHigh keeps the first: with "x" on strings 1
      // and 4, DeadHigh is string 1's open pitch and DeadLow string 4's.
      if (beat.Notes[static_cast<std::size_t>(s)].Fret != "x") continue;
      std::int16_t open = 0;
      if (!OpenPitch(track.Header, s, open)) continue;
      if (!f.HasDeadHigh) {
        f.HasDeadHigh = true;
        f.DeadHigh = open;
      }
      f.HasDeadLow = true;
      f.DeadLow = open;
    }
  }

  if (needs & kDrums) {
    for (int s = 0; s < strings; ++s) {
      const auto line = static_cast<std::int16_t>(s);
      // A later line holding the same drum overwrites the earlier, so the last line is kept; fret
      // texts whose drum is not in the order are dropped.
      const int place = PlaceInDrumOrder(GetPercussionNote(doc, Track, line, beat.Notes[static_cast<std::size_t>(s)].Fret));
      if (place >= 0) f.DrumLines[static_cast<std::size_t>(place)] = static_cast<std::int8_t>(s);
    }
    // Walking the places in order makes LowestDrum the first place held and HighestDrum the last.
    for (int place = 0; place < static_cast<int>(kDrumOrder.size()); ++place) {
      if (f.DrumLines[static_cast<std::size_t>(place)] < 0) continue;
      if (f.LowestDrum < 0) f.LowestDrum = static_cast<std::int8_t>(place);
      f.HighestDrum = static_cast<std::int8_t>(place);
    }
  }
  return f;
}

int BarRhythm::LastBeatOf(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  const auto* beats = FindBeats(doc, Track, Bar);
  if (!beats) return -1;
  // Capped at the 16-bit index range as the constructor caps it, so this agrees with Last(); an
  // existing bar with no beats gives -1.
  return static_cast<int>(std::min<std::size_t>(beats->size(), std::numeric_limits<std::int16_t>::max())) - 1;
}

BarRhythm::BarRhythm(const Document& doc, std::int16_t Track, std::int16_t Bar, unsigned needs)
    : doc_(doc), track_(Track), bar_(Bar), unit_(UnitTicks(doc, Bar)) {
  const auto* beats = FindBeats(doc, Track, Bar);
  if (!beats) return;
  strings_ = CountedStrings(doc.Tracks[static_cast<std::size_t>(Track)]);
  // Beats are addressed by 16-bit indices everywhere in the song.
  const std::size_t count = std::min<std::size_t>(beats->size(), std::numeric_limits<std::int16_t>::max());
  beats_.reserve(count);
  for (std::size_t b = 0; b < count; ++b) beats_.push_back(ReadBeat(doc, Track, Bar, static_cast<int>(b), needs));
}

std::int16_t BarRhythm::RangeHighestPitch(int FirstBeat, int LastBeat, std::int16_t MaxPitch) const {
  std::int16_t best = kNoHighestPitch;
  for (int b = std::max(FirstBeat, 0); b <= std::min(LastBeat, Last()); ++b) {
    const std::int16_t h = (*this)[b].Highest(MaxPitch);
    if (h <= MaxPitch && h > best) best = h;
  }
  return best;
}

std::int16_t BarRhythm::RangeLowestPitch(int FirstBeat, int LastBeat, std::int16_t MinPitch) const {
  std::int16_t best = kNoLowestPitch;
  // The same clamp and filter as RangeHighestPitch, with the bounds reversed.
  for (int b = std::max(FirstBeat, 0); b <= std::min(LastBeat, Last()); ++b) {
    const std::int16_t l = (*this)[b].Lowest(MinPitch);
    if (l >= MinPitch && l < best) best = l;
  }
  return best;
}

DrumPick BarRhythm::TopDrum(int FirstBeat, int LastBeat) const {
  DrumPick pick;
  // Beats without a drum have HighestDrum -1 and never beat the start value; the strict comparison
  // keeps the first beat holding the top drum, and no drum leaves the pick {0, 0}.
  int best = -1;
  for (int b = std::max(FirstBeat, 0); b <= std::min(LastBeat, Last()); ++b) {
    const BeatFacts& f = (*this)[b];
    if (f.HighestDrum > best) {
      best = f.HighestDrum;
      pick = {kDrumOrder[static_cast<std::size_t>(best)], f.DrumLines[static_cast<std::size_t>(best)]};
    }
  }
  return pick;
}

DrumPick BarRhythm::BottomDrum(int FirstBeat, int LastBeat) const {
  DrumPick pick;
  // Starts past the last place so any drum held wins; LowestDrum is tested for -1, which would
  // otherwise always win.
  int best = static_cast<int>(kDrumOrder.size());
  for (int b = std::max(FirstBeat, 0); b <= std::min(LastBeat, Last()); ++b) {
    const BeatFacts& f = (*this)[b];
    if (f.LowestDrum >= 0 && f.LowestDrum < best) {
      best = f.LowestDrum;
      pick = {kDrumOrder[static_cast<std::size_t>(best)], f.DrumLines[static_cast<std::size_t>(best)]};
    }
  }
  return pick;
}

}  // namespace fl
