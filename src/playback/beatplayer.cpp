/*
 * PlayChord sounds one beat. It looks up the track and beat, sets the instrument, and passes the
 * beat-wide effects and per-note effects to the EffectStarter. Plain, short and dead notes are
 * sent directly through PlayNote. ShiftedPitch supplies the octave-shifted pitch text PlayNote
 * expects.
 */
#include "playback/beatplayer.h"

#include <optional>

#include "document/numbers.h"
#include "document/pitch.h"
#include "document/stringnotes.h"
#include "playback/gracelookups.h"
#include "playback/midicommands.h"
#include "playback/noteoutput.h"
#include "playback/playqueries.h"
#include "playback/songaccess.h"

namespace fl {

namespace {

// The note's pitch text with the octave shift added; empty when the note has no pitch.
std::string ShiftedPitch(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                         std::int16_t String, std::int16_t OctaveShift) {
  const std::optional<double> pitch = NotePitchValue(doc, Track, Bar, Beat, String);
  return pitch ? FormatNumber(*pitch + OctaveShift) : std::string();
}

}  // namespace

void PlayChord(PlaybackServices& services, EffectStarter& effects, std::int16_t Track, std::int16_t Bar,
               std::int16_t Beat, bool SilenceFirst, bool UpStroke) {
  MidiOut& out = services.Out();
  const Document& doc = services.Song();
  // This runs before the lookups, so auditioning a missing beat still silences the output.
  if (SilenceFirst) AllNotesOff(out);
  const fl::Track* track = playback::FindTrack(doc, Track);
  const fl::Beat* beat = playback::FindBeat(doc, Track, Bar, Beat);
  if (track == nullptr || beat == nullptr) return;
  if (IsTrue(track->IsPercussion)) {
    PlayPercussionBeat(out, doc, Track, Bar, Beat);
    return;
  }
  const TrackHeader& header = track->Header;
  // The output program setting is passed as the bank for both channels.
  const int bank = services.Settings().OutputProgram;
  SetInstrument(out, header.Channel, bank, header.Instrument);
  SetInstrument(out, header.EffectChannel, bank, header.Instrument);
  const std::int16_t OctaveShift = GetOctaveShift(doc, Track);
  PlayChordDiagram(out, doc, Track, Bar, Beat);

  const int strings = playback::StringCountOf(*track);
  std::int16_t NoteChannel = header.Channel;
  // Each beat-wide effect moves plain notes to the effect channel, and its starter runs before any
  // note is sent.
  if (IsTrue(beat->HasTremoloBar)) {
    NoteChannel = header.EffectChannel;
    effects.PlayTremBend(services, Track, Bar, Beat);
  }
  if (beat->ChordTechnique == 1) {
    NoteChannel = header.EffectChannel;
    effects.PlayVibrato(services, Track, Bar, Beat, false);
  }
  // ChordTechnique 1 and 2 differ only in the Wide flag given to the vibrato.
  if (beat->ChordTechnique == 2) {
    NoteChannel = header.EffectChannel;
    effects.PlayVibrato(services, Track, Bar, Beat, true);
  }

  const int first = UpStroke ? 0 : strings - 1;
  const int end = UpStroke ? strings : -1;
  // With 6 strings, an up stroke walks 0 to 5 and a down stroke 5 to 0; end is one past the last
  // string in the walking direction.
  const int step = UpStroke ? 1 : -1;
  for (int s = first; s != end; s += step) {
    const auto String = static_cast<std::int16_t>(s);
    // beat->Notes must hold at least StringCountOf entries.
    const Note& note = beat->Notes[static_cast<std::size_t>(s)];
    // Read for every string, since the grace and dead notes below use it even without a numeric
    // fret.
    const std::int16_t Velocity = GetVolume(doc, Track, Bar, Beat, String);
    if (IsNumberText(note.Fret)) {
      const std::string pitch = ShiftedPitch(doc, Track, Bar, Beat, String, OctaveShift);
      // Several starters may fire for one note, such as a bend with a trill; the plain note sounds
      // only when none did.
      bool handled = false;
      if (IsTrue(note.HasBend)) {
        effects.PlayBend(services, Track, Bar, Beat, String, OctaveShift, Velocity);
        handled = true;
      }
      if (IsTrue(note.HasTrill)) {
        effects.PlayTrill(services, Track, Bar, Beat, String, OctaveShift, Velocity);
        handled = true;
      }
      // Technique 1 on the note or ChordTechnique 3 on the beat sends the short form (last
      // argument true).
      if (note.Technique == 1 || beat->ChordTechnique == 3) {
        PlayNote(out, pitch, note.Harmonic, NoteChannel, Velocity, true);
        handled = true;
      }
      if (note.Technique == 8) {
        effects.PlaySlide(services, Track, Bar, Beat, String, OctaveShift, Velocity);
        handled = true;
      }
      if (note.Technique >= 2 && note.Technique <= 4) {
        effects.PlayTremoloPicking(services, Track, Bar, Beat, String, OctaveShift, Velocity);
        handled = true;
      }
      if (!handled) PlayNote(out, pitch, note.Harmonic, NoteChannel, Velocity, false);
    }
    // Checked for each string whatever its own fret, because the grace note belongs to the
    // following note.
    if (services.PlayTimerEnabled() && NextNoteHasGrace(doc, Track, Bar, Beat, String)) {
      effects.PlayGraceNote(services, Track, Bar, Beat, String, OctaveShift, Velocity);
    }
    if (note.Fret == "x") {
      // With a base note of 40, an offset of -2 and no shift, the click sounds at 38.
      const int open = kStringBaseNotes[s] + header.TuningOffset[static_cast<std::size_t>(s)] + OctaveShift;
      PlayNote(out, FormatNumber(open), note.Harmonic, NoteChannel, Velocity, true);
    }
  }
}

}  // namespace fl
