// Vibrato (chord techniques 1 and 2): the effect channel's pitch wheel swings alternately above and
// below a centre of high byte 66, VibratoCount steps over the beat, the depth normal or wide. The
// swing's centre lies above the wheel's rest (64) on purpose: the vibrato reaches further up than
// down.
#include "playback/effectplayers.h"
#include "playback/effectsupport.h"
#include "playback/midicommands.h"

namespace fl {

void EffectPlayers::PlayVibrato(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                                bool Wide) {
  TimerPool& pool = s.PlayMemory().tmrVibrato;
  const std::int16_t i = pool.FirstFree();
  if (i < 0) return;
  EffectTables& t = tables_;
  GrowTables(i, t.VibratoChannel, t.VibratoStepsLeft, t.VibratoUp, t.VibratoWide);
  const auto at = static_cast<std::size_t>(i);

  const Document& doc = s.Song();
  const fl::Track* track = playback::FindTrack(doc, Track);
  const fl::Beat* beat = playback::FindBeat(doc, Track, Bar, Beat);
  if (track == nullptr || beat == nullptr) return;
  const std::int16_t count = s.Settings().VibratoCount;
  t.VibratoStepsLeft[at] = count;
  t.VibratoWide[at] = Wide;
  // VibratoUp keeps its value: the next vibrato of this entry goes on from the side the last one
  // left, so that with an even count every vibrato begins below the centre.

  EngineTimer& element = pool.Element(i);
  element.SetEnabled(false);
  // A count of 0 or below (a settings file edited by hand) gives no vibrato.
  if (count <= 0) return;
  const std::optional<std::int16_t> L = effects::RoundedLength(*beat);
  const std::optional<std::int16_t> interval = RoundToInt16(effects::SixtyFourthMs(s) * L.value_or(0) / count);
  if (!interval) return;
  element.SetInterval(*interval);
  t.VibratoChannel[at] = track->Header.EffectChannel;
  element.SetEnabled(true);
  // The first step at the start of the beat.
  tmrVibrato_Timer(s, i);
}

void EffectPlayers::tmrVibrato_Timer(PlaybackServices& s, std::int16_t Index) {
  EffectTables& t = tables_;
  const auto at = static_cast<std::size_t>(Index);
  frmPlayMemory& memory = s.PlayMemory();
  EngineTimer& element = memory.tmrVibrato.Element(Index);
  if (Index < 0 || at >= t.VibratoStepsLeft.size()) {
    element.SetEnabled(false);
    return;
  }
  const int channel = t.VibratoChannel[at];
  if (t.VibratoStepsLeft[at] <= 0) {
    element.SetEnabled(false);
    // The swing is over: the wheel goes back to rest, unless a bend, a tremolo-bar curve or another
    // vibrato still runs on the channel, which then owns the wheel. Left off centre, the wheel would
    // detune every later note of the channel.
    if (!effects::WheelOwnedElsewhere(memory, t, channel, Index)) PitchBend(s.Out(), channel, 0, 64);
    return;
  }
  const PlaybackSettings& settings = s.Settings();
  const int depth = t.VibratoWide[at] ? settings.WideVibratoBend : settings.NormalVibratoBend;
  PitchBend(s.Out(), channel, 0, t.VibratoUp[at] ? 66 + depth : 66 - depth);
  t.VibratoUp[at] = !t.VibratoUp[at];
  t.VibratoStepsLeft[at] = static_cast<std::int16_t>(t.VibratoStepsLeft[at] - 1);
}

}  // namespace fl
