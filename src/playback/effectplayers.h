#pragma once
// The effect players behind the beat player's starter seam: grace notes, slides, trills, bends, the
// tremolo bar, tremolo picking and vibrato.
//
// Each starter (Play...) takes the first free element of its effect's timer pool on frmPlayMemory
// (a new one when all are busy), fills that element's entries in the tables and arms it; each tick
// of the element reaches the effect's step (tmr..._Timer) with the element's index, and the step
// that finds the work done disables the element, which frees it for the next effect. Trills,
// bends, the tremolo bar, tremolo picking and vibrato run their first step at once, from the
// starter.
//
// Timing. Grace notes wait PlayTimer.Interval × (N − G) ms, N the beat's length in whole ticks as
// the sequencer plays it and G the grace note's length. Every other effect is timed at the tempo
// now playing (the song's, the speed trainer's pass, or a tempo text in force): slides, trills,
// tremolo picking and vibrato on whole-millisecond intervals; bends and the tremolo bar on their
// exact step length, finer than a millisecond where the beat is short, so that 250 (240) steps
// always take the beat's length.
//
// The pitch wheel belongs to the effect channel: bends, the tremolo bar and vibrato all write it.
// A bend and a tremolo-bar curve that run to their end centre it; a vibrato centres it when it
// ends unless a bend, tremolo-bar or vibrato element still runs on that channel and so owns it.
//
// Settings (the bend coefficient, the vibrato depths and count) are read from the services at every
// step, so a change made in the options dialog applies to effects already running.
//
// Out-of-range values (velocities above 127, pitches above 127, high bytes outside 0..127 from a
// large coefficient or depth) are sent as computed: the output's sanitiser decides what a device
// may receive.
#include <cstdint>

#include "playback/effectstarter.h"
#include "playback/effecttables.h"

namespace fl {

class EffectPlayers : public EffectStarter {
 public:
  // Starters, called by the beat player (PlayChord).
  void PlayGraceNote(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                     std::int16_t String, std::int16_t OctaveShift, std::int16_t Velocity) override;
  void PlaySlide(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t String,
                 std::int16_t OctaveShift, std::int16_t Velocity) override;
  void PlayTrill(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t String,
                 std::int16_t OctaveShift, std::int16_t Velocity) override;
  void PlayBend(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t String,
                std::int16_t OctaveShift, std::int16_t Velocity) override;
  void PlayTremBend(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) override;
  void PlayTremoloPicking(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                          std::int16_t String, std::int16_t OctaveShift, std::int16_t Velocity) override;
  void PlayVibrato(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, bool Wide) override;

  // One tick of element Index of a pool: forwarded to that effect's step.
  void EffectTimer(PlaybackServices& s, EffectPool pool, std::int16_t Index) override;

  // The steps, one tick of element Index each.
  void tmrGrace_Timer(PlaybackServices& s, std::int16_t Index);
  void tmrSlide_Timer(PlaybackServices& s, std::int16_t Index);
  void tmrTrill_Timer(PlaybackServices& s, std::int16_t Index);
  void tmrBend_Timer(PlaybackServices& s, std::int16_t Index);
  void tmrTremBend_Timer(PlaybackServices& s, std::int16_t Index);
  void tmrTremPick_Timer(PlaybackServices& s, std::int16_t Index);
  void tmrVibrato_Timer(PlaybackServices& s, std::int16_t Index);

  const EffectTables& Tables() const { return tables_; }

 private:
  EffectTables tables_;
};

}  // namespace fl
