// Tremolo picking (techniques 2, 3, 4): the note is struck again and again for the length of its
// beat, every eighth, sixteenth or thirty-second, on the track's effect channel. Each repetition
// first silences the whole channel, so two tremolo-picked strings of one beat cut each other.
#include "document/pitch.h"
#include "playback/effectplayers.h"
#include "playback/effectsupport.h"
#include "playback/midicommands.h"

namespace fl {

void EffectPlayers::PlayTremoloPicking(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                                       std::int16_t String, std::int16_t OctaveShift, std::int16_t Velocity) {
  TimerPool& pool = s.PlayMemory().tmrTremPick;
  const std::int16_t i = pool.FirstFree();
  if (i < 0) return;
  EffectTables& t = tables_;
  GrowTables(i, t.TremPickPitch, t.TremPickChannel, t.TremPickVelocity, t.TremPickNotesLeft);
  const auto at = static_cast<std::size_t>(i);

  const Document& doc = s.Song();
  const fl::Track* track = playback::FindTrack(doc, Track);
  const Note* note = effects::NoteOf(doc, Track, Bar, Beat, String);
  const fl::Beat* beat = playback::FindBeat(doc, Track, Bar, Beat);
  // A dead or empty fret has no pitch: nothing is stored and nothing sounds.
  const std::optional<double> pitch = NotePitchValue(doc, Track, Bar, Beat, String);
  if (track == nullptr || note == nullptr || beat == nullptr || !pitch) return;
  t.TremPickPitch[at] = FormatNumber(*pitch + OctaveShift);
  t.TremPickChannel[at] = track->Header.EffectChannel;
  t.TremPickVelocity[at] = GetVolume(doc, Track, Bar, Beat, String);

  EngineTimer& element = pool.Element(i);
  element.SetEnabled(false);
  // R: sixty-fourths per repetition.
  int R = 0;
  switch (note->Technique) {
    case 2: R = 8; break;
    case 3: R = 4; break;
    case 4: R = 2; break;
    default: return;
  }
  const std::optional<std::int16_t> L = effects::RoundedLength(*beat);
  const std::optional<std::int16_t> repetitions = RoundToInt16(static_cast<double>(L.value_or(0)) / R);
  const std::optional<std::int32_t> interval = RoundToInt32(effects::SixtyFourthMs(s) * R);
  if (!repetitions || !interval) return;
  t.TremPickNotesLeft[at] = *repetitions;
  element.SetInterval(*interval);
  element.SetEnabled(true);
  tmrTremPick_Timer(s, i);
}

void EffectPlayers::tmrTremPick_Timer(PlaybackServices& s, std::int16_t Index) {
  EffectTables& t = tables_;
  const auto at = static_cast<std::size_t>(Index);
  EngineTimer& element = s.PlayMemory().tmrTremPick.Element(Index);
  if (Index < 0 || at >= t.TremPickNotesLeft.size() || t.TremPickNotesLeft[at] <= 0) {
    // Done: the last repetition sounds on until the channel is next silenced.
    element.SetEnabled(false);
    return;
  }
  MidiOut& out = s.Out();
  const int channel = t.TremPickChannel[at];
  ChannelNotesOff(out, channel);
  const std::optional<double> value = ParseNumber(t.TremPickPitch[at]);
  const std::optional<std::int16_t> pitch = value ? RoundToInt16(*value) : std::nullopt;
  if (pitch) NoteOn(out, channel, *pitch, t.TremPickVelocity[at]);
  t.TremPickNotesLeft[at] = static_cast<std::int16_t>(t.TremPickNotesLeft[at] - 1);
}

}  // namespace fl
