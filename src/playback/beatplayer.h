#pragma once
// The beat player: sounds one beat of one track, for the sequencer's tick and for every audition.
//
// In order: the all-notes-off when SilenceFirst (auditions); a percussion track goes whole to
// PlayPercussionBeat and nothing else happens. Otherwise the track's instrument on its channel and
// its effect channel, the chord diagram, the beat-wide effects (tremolo bar, vibrato: the beat's
// plain notes then go to the effect channel), and then string by string in stroke order (UpStroke
// from string 0, else from the last string): each numeric fret to its effect starters (bend, trill,
// slide, tremolo picking), as a short note (staccato, palm mute), or as a plain note; the grace note
// of the following note when the play timer runs; a dead note "x" as a click at the open string.
// Everything leaves at once; nothing is ended here.
#include <cstdint>

#include "playback/effectstarter.h"

namespace fl {

void PlayChord(PlaybackServices& services, EffectStarter& effects, std::int16_t Track, std::int16_t Bar,
               std::int16_t Beat, bool SilenceFirst, bool UpStroke);

}  // namespace fl
