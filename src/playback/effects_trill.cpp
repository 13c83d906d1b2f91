// Trills: the note alternates between its own fret and the trill's fret for the length of its beat,
// on the track's effect channel, starting with its own pitch. Every step silences the whole effect
// channel first, so two trilled strings of one beat cut each other and the last one heard wins.
#include "document/pitch.h"
#include "document/stringnotes.h"
#include "playback/effectplayers.h"
#include "playback/effectsupport.h"
#include "playback/midicommands.h"

namespace fl {

void EffectPlayers::PlayTrill(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                              std::int16_t String, std::int16_t OctaveShift, std::int16_t Velocity) {
  TimerPool& pool = s.PlayMemory().tmrTrill;
  const std::int16_t i = pool.FirstFree();
  if (i < 0) return;
  EffectTables& t = tables_;
  GrowTables(i, t.TrillStepsLeft, t.TrillNotePitch, t.TrillFretPitch, t.TrillFretNext, t.TrillChannel,
             t.TrillVelocity);
  const auto at = static_cast<std::size_t>(i);

  const Document& doc = s.Song();
  const fl::Track* track = playback::FindTrack(doc, Track);
  const Note* note = effects::NoteOf(doc, Track, Bar, Beat, String);
  const fl::Beat* beat = playback::FindBeat(doc, Track, Bar, Beat);
  const std::optional<double> pitch = NotePitchValue(doc, Track, Bar, Beat, String);
  if (track == nullptr || note == nullptr || beat == nullptr || !pitch) return;
  const TrackHeader& header = track->Header;
  // Both pitches without the harmonic's interval: a trill sounds the frets.
  const std::optional<std::int16_t> own = RoundToInt16(*pitch + OctaveShift);
  const std::optional<std::int16_t> other =
      RoundToInt16(static_cast<double>(kStringBaseNotes[String]) + header.TuningOffset[static_cast<std::size_t>(String)] +
                   header.Capo + note->Trill.Fret + OctaveShift);
  if (!own || !other) return;
  t.TrillNotePitch[at] = *own;
  t.TrillFretPitch[at] = *other;
  t.TrillFretNext[at] = false;
  t.TrillChannel[at] = header.EffectChannel;
  t.TrillVelocity[at] = GetVolume(doc, Track, Bar, Beat, String);

  EngineTimer& element = pool.Element(i);
  element.SetEnabled(false);
  // N: one full alternation in sixty-fourths. A period no editor offers sounds nothing; the beat
  // player has counted the note as played all the same.
  int N = 0;
  switch (note->Trill.Period) {
    case 0: N = 8; break;
    case 1: N = 4; break;
    case 2: N = 2; break;
    default: return;
  }
  const std::optional<std::int16_t> L = effects::RoundedLength(*beat);
  // The half-alternations that fit the beat.
  const std::optional<std::int16_t> steps = RoundToInt16(static_cast<double>(L.value_or(0)) / N * 2);
  const std::optional<std::int32_t> interval = RoundToInt32(effects::SixtyFourthMs(s) * N / 2);
  if (!steps || !interval) return;
  t.TrillStepsLeft[at] = *steps;
  element.SetInterval(*interval);
  element.SetEnabled(true);
  tmrTrill_Timer(s, i);
}

void EffectPlayers::tmrTrill_Timer(PlaybackServices& s, std::int16_t Index) {
  EffectTables& t = tables_;
  const auto at = static_cast<std::size_t>(Index);
  EngineTimer& element = s.PlayMemory().tmrTrill.Element(Index);
  if (Index < 0 || at >= t.TrillStepsLeft.size() || t.TrillStepsLeft[at] <= 0) {
    // Done: the last note sounds on until the channel is next silenced.
    element.SetEnabled(false);
    return;
  }
  MidiOut& out = s.Out();
  const int channel = t.TrillChannel[at];
  ChannelNotesOff(out, channel);
  NoteOn(out, channel, t.TrillFretNext[at] ? t.TrillFretPitch[at] : t.TrillNotePitch[at], t.TrillVelocity[at]);
  t.TrillFretNext[at] = !t.TrillFretNext[at];
  t.TrillStepsLeft[at] = static_cast<std::int16_t>(t.TrillStepsLeft[at] - 1);
}

}  // namespace fl
