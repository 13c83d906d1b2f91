// Legato slides (technique 8): the note is struck on the track's effect channel, then every
// semitone strictly between it and the following note sounds in turn, spread evenly over the beat;
// the beat player strikes the following note itself on its own beat.
#include <cmath>

#include "document/pitch.h"
#include "playback/effectplayers.h"
#include "playback/effectsupport.h"
#include "playback/gracelookups.h"
#include "playback/midicommands.h"
#include "playback/noteoutput.h"

namespace fl {

void EffectPlayers::PlaySlide(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                              std::int16_t String, std::int16_t OctaveShift, std::int16_t Velocity) {
  const Document& doc = s.Song();
  const fl::Track* track = playback::FindTrack(doc, Track);
  const Note* note = effects::NoteOf(doc, Track, Bar, Beat, String);
  const fl::Beat* beat = playback::FindBeat(doc, Track, Bar, Beat);
  if (track == nullptr || note == nullptr || beat == nullptr) return;
  const TrackHeader& header = track->Header;
  const std::optional<double> pitch = NotePitchValue(doc, Track, Bar, Beat, String);
  if (!pitch) return;

  // The sliding note, with its harmonic as the beat player would sound it.
  const std::string struckText = FormatNumber(*pitch + OctaveShift);
  PlayNote(s.Out(), struckText, note->Harmonic, header.EffectChannel, Velocity, false);

  TimerPool& pool = s.PlayMemory().tmrSlide;
  const std::int16_t i = pool.FirstFree();
  if (i < 0) return;
  EffectTables& t = tables_;
  GrowTables(i, t.SlideStepsLeft, t.SlideUp, t.SlideChannel, t.SlidePitch, t.SlideVelocity, t.SlideStruck);
  const auto at = static_cast<std::size_t>(i);

  // From the note to the following note on the string, both with the track's octave shift, so
  // that the steps run where the struck note sounds. A rest, a dead note or no following note: no
  // slide, the note sounds alone.
  const std::optional<BeatPlace> next = FollowingBeatOf(doc, Track, Bar, Beat);
  if (!next) return;
  const std::optional<double> target = NotePitchValue(doc, Track, next->Bar, next->Beat, String);
  if (!target) return;
  const double P = *pitch + OctaveShift;
  const double Q = *target + OctaveShift;
  const std::optional<std::int16_t> distance = RoundToInt16(Q - P);
  const std::optional<std::int16_t> start = RoundToInt16(P);
  if (!distance || !start || *distance == -32768) return;
  t.SlideStepsLeft[at] = static_cast<std::int16_t>(std::abs(*distance));
  t.SlideUp[at] = Q > P;
  t.SlidePitch[at] = *start;
  t.SlideVelocity[at] = GetVolume(doc, Track, Bar, Beat, String);
  t.SlideStruck[at] = PitchesOfNote(struckText, note->Harmonic);

  EngineTimer& element = pool.Element(i);
  element.SetEnabled(false);
  if (t.SlideStepsLeft[at] == 0) return;  // the same pitch: nothing to slide over

  // SlideStepsLeft intervals fill the beat.
  const std::optional<std::int16_t> N = effects::RoundedLength(*beat);
  const double ms = effects::SixtyFourthMs(s) * N.value_or(0) / t.SlideStepsLeft[at];
  const std::optional<std::int16_t> interval = RoundToInt16(ms);
  element.SetInterval(interval.value_or(1));  // beyond 32767 ms the steps follow at once
  t.SlideChannel[at] = header.EffectChannel;
  element.SetEnabled(true);
}

void EffectPlayers::tmrSlide_Timer(PlaybackServices& s, std::int16_t Index) {
  EffectTables& t = tables_;
  const auto at = static_cast<std::size_t>(Index);
  EngineTimer& element = s.PlayMemory().tmrSlide.Element(Index);
  if (Index < 0 || at >= t.SlideStepsLeft.size()) {
    element.SetEnabled(false);
    return;
  }
  if (t.SlideStepsLeft[at] <= 1) {
    // The end of the beat: the next note is the beat player's.
    element.SetEnabled(false);
    return;
  }
  MidiOut& out = s.Out();
  const int channel = t.SlideChannel[at];
  NotePitches& struck = t.SlideStruck[at];
  if (struck.Count > 0) {
    // The first step ends what the slide's note-on struck, which is not the fretted pitch when a
    // harmonic raised it.
    for (int k = 0; k < struck.Count; ++k) NoteOff(out, channel, struck.Pitch[static_cast<std::size_t>(k)]);
    struck = NotePitches{};
  } else {
    NoteOff(out, channel, t.SlidePitch[at]);
  }
  const int next = t.SlidePitch[at] + (t.SlideUp[at] ? 1 : -1);
  NoteOn(out, channel, next, t.SlideVelocity[at]);
  if (next >= -32768 && next <= 32767) t.SlidePitch[at] = static_cast<std::int16_t>(next);
  t.SlideStepsLeft[at] = static_cast<std::int16_t>(t.SlideStepsLeft[at] - 1);
}

}  // namespace fl
