// Grace notes. A grace note belongs to the note after it but sounds at the end of the beat before,
// so the beat player schedules it while that beat plays: the element fires once, G sixty-fourths
// before the next beat as the sequencer counts ticks, silences the track's main channel and
// strikes the grace note there; the sequencer's next beat then cuts it and strikes the main note.
#include <vector>

#include "playback/effectplayers.h"
#include "playback/effectsupport.h"
#include "playback/gracelookups.h"
#include "playback/midicommands.h"

namespace fl {

void EffectPlayers::PlayGraceNote(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                                  std::int16_t String, std::int16_t OctaveShift, std::int16_t Velocity) {
  frmPlayMemory& memory = s.PlayMemory();
  TimerPool& pool = memory.tmrGrace;
  const std::int16_t i = pool.FirstFree();
  if (i < 0) return;
  EffectTables& t = tables_;
  GrowTables(i, t.GracePitch, t.GraceDead, t.GraceChannel, t.GraceVelocity);
  const auto at = static_cast<std::size_t>(i);

  const Document& doc = s.Song();
  const fl::Track* track = playback::FindTrack(doc, Track);
  if (track == nullptr) return;
  const std::string answer = NextGracePitch(doc, Track, Bar, Beat, String);
  if (answer == "x") {
    // A dead grace note clicks at the open string (its tuning, not the capo).
    const std::optional<int> open = effects::OpenStringPitch(track->Header, String);
    if (!open) return;
    const std::optional<std::int16_t> pitch = RoundToInt16(static_cast<double>(*open) + OctaveShift);
    if (!pitch) return;
    t.GraceDead[at] = 1;
    t.GracePitch[at] = *pitch;
  } else {
    const std::optional<double> value = ParseNumber(answer);
    if (!value) return;  // a grace fret that is no number: not scheduled
    const std::optional<std::int16_t> pitch = RoundToInt16(*value + OctaveShift);
    if (!pitch) return;
    t.GraceDead[at] = 0;
    t.GracePitch[at] = *pitch;
  }
  t.GraceChannel[at] = track->Header.Channel;
  t.GraceVelocity[at] = NextGraceVelocity(doc, Track, Bar, Beat, String);

  EngineTimer& element = pool.Element(i);
  element.SetEnabled(false);
  // N: the beat's whole ticks as the sequencer plays it (from its start to the next beat's start),
  // so that inside a tuplet the grace note still sounds G ticks before the next beat.
  const std::vector<std::int32_t> starts = BeatTickStarts(doc, Track, Bar);
  if (Beat < 0 || static_cast<std::size_t>(Beat) + 1 >= starts.size()) return;
  const std::int32_t N = starts[static_cast<std::size_t>(Beat) + 1] - starts[static_cast<std::size_t>(Beat)];
  const std::int16_t G = NextGraceLength(doc, Track, Bar, Beat, String);
  const std::int64_t delay = static_cast<std::int64_t>(memory.PlayTimer.Interval()) * (N - G);
  // A delay beyond what the timer takes (only at very slow tempi with long beats) is not scheduled.
  if (delay < -32768 || delay > 32767) return;
  element.SetInterval(static_cast<std::int32_t>(delay));  // below 1 ms: at once, 1 ms later
  element.SetEnabled(true);
}

void EffectPlayers::tmrGrace_Timer(PlaybackServices& s, std::int16_t Index) {
  const EffectTables& t = tables_;
  const auto at = static_cast<std::size_t>(Index);
  if (Index >= 0 && at < t.GracePitch.size()) {
    MidiOut& out = s.Out();
    const int channel = t.GraceChannel[at];
    // Whatever sounds on the main channel stops: the beat before ends where its grace note begins.
    ChannelNotesOff(out, channel);
    NoteOn(out, channel, t.GracePitch[at], t.GraceVelocity[at]);
    if (t.GraceDead[at] == 1) NoteOff(out, channel, t.GracePitch[at]);
  }
  // Periodic like every element, but it fires once: this frees it.
  s.PlayMemory().tmrGrace.Element(Index).SetEnabled(false);
}

}  // namespace fl
