/*
 * Strikes each effect note once on its track's effect channel, with no timers, so nothing changes
 * over the beat: the note sounds at its pitch plus the octave shift, with its harmonic. NoteAt
 * finds the note and StrikeOnEffectChannel sounds it. Every starter but PlayBend first checks the
 * note's bend and trill flags, so a note handed to several starters sounds once.
 */
#include "playback/effectstarter.h"

#include <optional>

#include "document/numbers.h"
#include "document/pitch.h"
#include "playback/noteoutput.h"
#include "playback/songaccess.h"

namespace fl {

namespace {

const Note* NoteAt(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t String) {
  const fl::Beat* beat = playback::FindBeat(doc, Track, Bar, Beat);
  // A missing beat or a string outside 0..kMaxStrings-1 gives null. Callers then strike nothing,
  // and the flag checks read it as having neither bend nor trill.
  if (beat == nullptr || String < 0 || String >= kMaxStrings) return nullptr;
  return &beat->Notes[static_cast<std::size_t>(String)];
}

void StrikeOnEffectChannel(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                           std::int16_t String, std::int16_t OctaveShift, std::int16_t Velocity) {
  const Document& doc = s.Song();
  const fl::Track* track = playback::FindTrack(doc, Track);
  const Note* note = NoteAt(doc, Track, Bar, Beat, String);
  const std::optional<double> pitch = NotePitchValue(doc, Track, Bar, Beat, String);
  // Any missing piece, or a note with no pitch value, leaves the call silent with no error.
  if (track == nullptr || note == nullptr || !pitch) return;
  PlayNote(s.Out(), FormatNumber(*pitch + OctaveShift), note->Harmonic, track->Header.EffectChannel, Velocity, false);
}

// The beat player hands a note to its starters in the order bend, trill, slide, tremolo picking; a
// note with more than one of them is struck by the first only.
bool StruckByBendOrTrill(const Note* note) { return note != nullptr && (IsTrue(note->HasBend) || IsTrue(note->HasTrill)); }

}  // namespace

void StrikeOnceEffects::PlayBend(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                                 std::int16_t String, std::int16_t OctaveShift, std::int16_t Velocity) {
  // Bend comes first in the hand-over order, so it strikes without looking at the other flags.
  StrikeOnEffectChannel(s, Track, Bar, Beat, String, OctaveShift, Velocity);
}

void StrikeOnceEffects::PlayTrill(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                                  std::int16_t String, std::int16_t OctaveShift, std::int16_t Velocity) {
  const Note* note = NoteAt(s.Song(), Track, Bar, Beat, String);
  // A bent note was already struck by PlayBend; striking again would sound it twice on the same
  // channel.
  if (note != nullptr && IsTrue(note->HasBend)) return;
  StrikeOnEffectChannel(s, Track, Bar, Beat, String, OctaveShift, Velocity);
}

void StrikeOnceEffects::PlaySlide(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                                  std::int16_t String, std::int16_t OctaveShift, std::int16_t Velocity) {
  if (StruckByBendOrTrill(NoteAt(s.Song(), Track, Bar, Beat, String))) return;
  StrikeOnEffectChannel(s, Track, Bar, Beat, String, OctaveShift, Velocity);
}

void StrikeOnceEffects::PlayTremoloPicking(PlaybackServices& s, std::int16_t Track, std::int16_t Bar,
                                           std::int16_t Beat, std::int16_t String, std::int16_t OctaveShift,
                                           std::int16_t Velocity) {
  if (StruckByBendOrTrill(NoteAt(s.Song(), Track, Bar, Beat, String))) return;
  StrikeOnEffectChannel(s, Track, Bar, Beat, String, OctaveShift, Velocity);
}

}  // namespace fl
