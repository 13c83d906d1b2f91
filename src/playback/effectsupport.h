#pragma once
// What the effect players share: reading the note and beat they start for, the beat's length, the
// length of a sixty-fourth at the tempo now playing, and the checks of the channel's pitch wheel.
#include <cmath>
#include <cstdint>
#include <optional>

#include "document/document.h"
#include "document/numbers.h"
#include "document/stringnotes.h"
#include "playback/effectstarter.h"
#include "playback/effecttables.h"
#include "playback/playqueries.h"
#include "playback/songaccess.h"

namespace fl::effects {

inline const Note* NoteOf(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                          std::int16_t String) {
  const fl::Beat* beat = playback::FindBeat(doc, Track, Bar, Beat);
  if (beat == nullptr || String < 0 || String >= kMaxStrings) return nullptr;
  return &beat->Notes[static_cast<std::size_t>(String)];
}

// The open pitch of a string of the track: the base note plus the string's tuning offset, without
// the capo; nothing for a string outside 0..6.
inline std::optional<int> OpenStringPitch(const TrackHeader& header, std::int16_t String) {
  if (String < 0 || String >= kMaxStrings) return std::nullopt;
  return kStringBaseNotes[String] + header.TuningOffset[static_cast<std::size_t>(String)];
}

// The beat's length in sixty-fourths, rounded to a whole number (halves to even).
inline std::optional<std::int16_t> RoundedLength(const fl::Beat& beat) {
  return RoundToInt16(GetNumOf64ths(beat.Duration, beat.TupletKind, IsTrue(beat.IsTuplet), IsTrue(beat.Dotted)));
}

// Milliseconds of one sixty-fourth note at the tempo now playing: 3750 / tempo.
inline double SixtyFourthMs(const PlaybackServices& s) { return 3750.0 / s.TempoNow(); }

// An exact step length in ms as the nanoseconds a timer takes (SetStepInterval raises it to 1 µs),
// kept below an hour whatever the tempo.
inline std::int64_t StepNs(double ms) {
  if (!(ms > 0)) return 0;
  return std::llround(std::fmin(ms, 3.6e6) * 1e6);
}

// Whether a bend, tremolo-bar or vibrato element other than vibrato element self still runs on the
// channel: it then owns the channel's pitch wheel.
inline bool WheelOwnedElsewhere(frmPlayMemory& memory, const EffectTables& t, int channel, std::int16_t self) {
  const auto busy = [&](TimerPool& pool, const std::vector<std::int16_t>& channels, std::int16_t skip) {
    for (std::int16_t i = 0; i < pool.Count(); ++i) {
      if (i == skip || !pool.Element(i).Enabled()) continue;
      if (static_cast<std::size_t>(i) < channels.size() && channels[static_cast<std::size_t>(i)] == channel) return true;
    }
    return false;
  };
  return busy(memory.tmrBend, t.BendChannel, -1) || busy(memory.tmrTremBend, t.TremBendChannel, -1) ||
         busy(memory.tmrVibrato, t.VibratoChannel, self);
}

}  // namespace fl::effects
