// The tremolo bar: a beat's curve on the track's effect channel's pitch wheel, where the beat
// player sounds the beat's notes. As a string bend (effects_bend.h) with the beat's 25 points: 240
// steps per beat length, 250 steps in all, then the wheel is centred. Built with -ffp-contract=off.
#include "playback/effectplayers.h"
#include "playback/effects_bend.h"
#include "playback/effectsupport.h"
#include "playback/midicommands.h"

namespace fl {

void EffectPlayers::PlayTremBend(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  TimerPool& pool = s.PlayMemory().tmrTremBend;
  const std::int16_t i = pool.FirstFree();
  if (i < 0) return;
  EffectTables& t = tables_;
  GrowTables(i, t.TremBendPosition, t.TremBendChannel, t.TremBendCurves);
  const auto at = static_cast<std::size_t>(i);

  const Document& doc = s.Song();
  const fl::Track* track = playback::FindTrack(doc, Track);
  const fl::Beat* beat = playback::FindBeat(doc, Track, Bar, Beat);
  if (track == nullptr || beat == nullptr) return;
  t.TremBendPosition[at] = 0.0f;
  t.TremBendCurves[at] = beat->TremoloBar;

  EngineTimer& element = pool.Element(i);
  element.SetEnabled(false);
  const std::optional<std::int16_t> L = effects::RoundedLength(*beat);
  element.SetStepInterval(effects::StepNs(effects::CurveStepMs(effects::SixtyFourthMs(s), L.value_or(0), 24)));
  t.TremBendChannel[at] = track->Header.EffectChannel;
  element.SetEnabled(true);
  // The wheel takes the curve's first value before the beat player sounds the beat.
  tmrTremBend_Timer(s, i);
}

void EffectPlayers::tmrTremBend_Timer(PlaybackServices& s, std::int16_t Index) {
  EffectTables& t = tables_;
  const auto at = static_cast<std::size_t>(Index);
  EngineTimer& element = s.PlayMemory().tmrTremBend.Element(Index);
  if (Index < 0 || at >= t.TremBendPosition.size()) {
    element.SetEnabled(false);
    return;
  }
  const float p = t.TremBendPosition[at];
  const int channel = t.TremBendChannel[at];
  if (!(p < 25.0f)) {
    element.SetEnabled(false);
    PitchBend(s.Out(), channel, 0, 64);
    return;
  }
  const std::optional<std::int16_t> high =
      effects::CurveHighByte(t.TremBendCurves[at].Curve.data(), kTremoloBarPoints, p, s.Settings().BendCoefficient);
  if (!high) {
    element.SetEnabled(false);
    return;
  }
  PitchBend(s.Out(), channel, 0, *high);
  t.TremBendPosition[at] = p + 0.1f;
}

}  // namespace fl
