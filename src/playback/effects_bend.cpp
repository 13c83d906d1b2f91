// String bends: the note sounds on the track's effect channel and the channel's pitch wheel follows
// the note's curve, 250 steps per beat length and 260 steps in all (positions 0 to 25.9); the tick
// after the last step centres the wheel. Built with -ffp-contract=off (see effects_bend.h).
#include "playback/effects_bend.h"

#include <cmath>

#include "document/pitch.h"
#include "playback/effectplayers.h"
#include "playback/effectsupport.h"
#include "playback/midicommands.h"
#include "playback/noteoutput.h"

namespace fl {

namespace effects {

std::optional<std::int16_t> CurveHighByte(const double* curve, int points, float p, float coefficient) {
  if (!(p >= 0.0f) || !(p < static_cast<float>(points))) return std::nullopt;
  const int k = static_cast<int>(p);
  float v;
  if (k == 0) {
    const int j = static_cast<int>(std::nearbyint(p));
    v = static_cast<float>(curve[j]);
  } else {
    const float f = p - static_cast<float>(k);
    const float a = static_cast<float>(curve[k - 1]);
    const float d = static_cast<float>(curve[k] - curve[k - 1]);
    const float fd = f * d;
    v = a + fd;
  }
  const float w = coefficient * v;
  const float h = w + 64.0f;
  const float r = std::nearbyint(h);
  if (!(r >= -32768.0f && r <= 32767.0f)) return std::nullopt;
  return static_cast<std::int16_t>(r);
}

double CurveStepMs(double sixtyFourthMs, int L, int segments) {
  return sixtyFourthMs * L / (segments / static_cast<double>(0.1f));
}

}  // namespace effects

void EffectPlayers::PlayBend(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                             std::int16_t String, std::int16_t OctaveShift, std::int16_t Velocity) {
  const Document& doc = s.Song();
  const fl::Track* track = playback::FindTrack(doc, Track);
  const Note* note = effects::NoteOf(doc, Track, Bar, Beat, String);
  const fl::Beat* beat = playback::FindBeat(doc, Track, Bar, Beat);
  const std::optional<double> pitch = NotePitchValue(doc, Track, Bar, Beat, String);
  if (track == nullptr || note == nullptr || beat == nullptr || !pitch) return;
  const TrackHeader& header = track->Header;
  // The bent note on the effect channel, raised by its harmonic as any note.
  PlayNote(s.Out(), FormatNumber(*pitch + OctaveShift), note->Harmonic, header.EffectChannel, Velocity, false);

  TimerPool& pool = s.PlayMemory().tmrBend;
  const std::int16_t i = pool.FirstFree();
  if (i < 0) return;
  EffectTables& t = tables_;
  GrowTables(i, t.BendPosition, t.BendChannel, t.BendCurves);
  const auto at = static_cast<std::size_t>(i);
  t.BendPosition[at] = 0.0f;
  t.BendCurves[at] = note->Bend;  // a copy: later edits do not reach a bend in progress

  EngineTimer& element = pool.Element(i);
  element.SetEnabled(false);
  const std::optional<std::int16_t> L = effects::RoundedLength(*beat);
  // Step k comes exactly k step lengths after the start, however short a step is.
  element.SetStepInterval(effects::StepNs(effects::CurveStepMs(effects::SixtyFourthMs(s), L.value_or(0), 25)));
  t.BendChannel[at] = header.EffectChannel;
  element.SetEnabled(true);
  tmrBend_Timer(s, i);
}

void EffectPlayers::tmrBend_Timer(PlaybackServices& s, std::int16_t Index) {
  EffectTables& t = tables_;
  const auto at = static_cast<std::size_t>(Index);
  EngineTimer& element = s.PlayMemory().tmrBend.Element(Index);
  if (Index < 0 || at >= t.BendPosition.size()) {
    element.SetEnabled(false);
    return;
  }
  const float p = t.BendPosition[at];
  const int channel = t.BendChannel[at];
  if (!(p < 26.0f)) {
    // The curve is used up: the wheel back to its centre.
    element.SetEnabled(false);
    PitchBend(s.Out(), channel, 0, 64);
    return;
  }
  const std::optional<std::int16_t> high =
      effects::CurveHighByte(t.BendCurves[at].Curve.data(), kBendPoints, p, s.Settings().BendCoefficient);
  if (!high) {
    // A value beyond 16 bits ends the bend where it is, wheel and all.
    element.SetEnabled(false);
    return;
  }
  PitchBend(s.Out(), channel, 0, *high);
  t.BendPosition[at] = p + 0.1f;
}

}  // namespace fl
