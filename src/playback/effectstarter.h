#pragma once
// The seam between the beat player and the effect players (bends, trills, slides, tremolo picking,
// grace notes, the tremolo bar, vibrato). The beat player hands each such note or beat to one
// EffectStarter with the arguments the effect needs; what the effect then does over time runs in
// the effect's pool of timers on frmPlayMemory (playmemory.h), whose ticks come back through
// EffectTimer.
//
// The program's starters are EffectPlayers (effectplayers.h); tests put recording ones in their
// place.
#include <cstdint>

#include "document/document.h"
#include "platform/midiout.h"
#include "playback/playbacksettings.h"
#include "playback/playmemory.h"

namespace fl {

// What a player may use while it runs: the song snapshot of the present call (the playback's, or
// the audition's), the output, the settings, the timer object (made on first use), and the tempo
// now playing (the song's, the speed trainer's or a tempo mark's).
class PlaybackServices {
 public:
  virtual ~PlaybackServices() = default;
  virtual const Document& Song() const = 0;
  virtual MidiOut& Out() = 0;
  virtual const PlaybackSettings& Settings() const = 0;
  virtual frmPlayMemory& PlayMemory() = 0;
  virtual double TempoNow() const = 0;
  // Whether the play timer runs (grace notes are scheduled only then).
  virtual bool PlayTimerEnabled() const = 0;
};

class EffectStarter {
 public:
  virtual ~EffectStarter() = default;
  // Beat-wide effects; the beat's plain notes then go to the track's effect channel.
  virtual void PlayTremBend(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) = 0;
  virtual void PlayVibrato(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                           bool Wide) = 0;
  // Note effects: the note on String of the beat, with the track's octave shift and the note's
  // velocity. PlayGraceNote is asked for the beat before the note that carries the grace note.
  virtual void PlayBend(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                        std::int16_t String, std::int16_t OctaveShift, std::int16_t Velocity) = 0;
  virtual void PlayTrill(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                         std::int16_t String, std::int16_t OctaveShift, std::int16_t Velocity) = 0;
  virtual void PlaySlide(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                         std::int16_t String, std::int16_t OctaveShift, std::int16_t Velocity) = 0;
  virtual void PlayTremoloPicking(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                                  std::int16_t String, std::int16_t OctaveShift, std::int16_t Velocity) = 0;
  virtual void PlayGraceNote(PlaybackServices& s, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                             std::int16_t String, std::int16_t OctaveShift, std::int16_t Velocity) = 0;
  // One tick of element Index of an effect's timer pool.
  virtual void EffectTimer(PlaybackServices& s, EffectPool pool, std::int16_t Index) {}
};

}  // namespace fl
