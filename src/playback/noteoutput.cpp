/*
 * Converts note text and a harmonic kind into MIDI pitches and sends note-ons for single notes,
 * chord diagrams and percussion beats through the channel commands. PitchesOfNote does the pitch
 * arithmetic PlayNote relies on, so a player releasing notes later asks it for the very same
 * pitches. The chord and percussion functions look up track and beat with playback::FindTrack and
 * FindBeat and send nothing when either is missing.
 */
#include "playback/noteoutput.h"

#include <cmath>
#include <optional>

#include "document/numbers.h"
#include "document/stringnotes.h"
#include "playback/midicommands.h"
#include "playback/playqueries.h"
#include "playback/songaccess.h"

namespace fl {

NotePitches PitchesOfNote(std::string_view NoteText, std::int32_t Harmonic) {
  NotePitches struck;
  const std::optional<double> value = ParseNumber(NoteText);
  if (!value) return struck;
  const double floored = std::floor(*value);
  // The range check is on the floored text value, before the harmonic is added: "12.7" floors to
  // 12, and kind 2 then gives 31.
  if (floored < -32768 || floored > 32767) return struck;
  int pitch = static_cast<int>(floored);
  switch (Harmonic) {
    case 2: pitch += 19; break;
    case 3: pitch += 24; break;
    case 4:
    case 5:
    case 6: pitch += 12; break;
    default: break;
  }
  if (Harmonic == 7) {
    struck.Count = 2;
    // The octave comes first, so Pitch[0] is pitch + 12: pitch 12 yields {24, 12}.
    struck.Pitch = {pitch + 12, pitch};
  } else {
    struck.Count = 1;
    struck.Pitch[0] = pitch;
  }
  return struck;
}

void PlayNote(MidiOut& out, std::string_view NoteText, std::int32_t Harmonic, std::int16_t Channel,
              std::int16_t Velocity, bool StopAtOnce) {
  const NotePitches struck = PitchesOfNote(NoteText, Harmonic);
  if (struck.Count == 2) {
    // The semi harmonic: the octave above and the note, both softer.
    const int v = static_cast<int>(std::nearbyint(Velocity / 1.2));
    NoteOn(out, Channel, struck.Pitch[0], v);
    NoteOn(out, Channel, struck.Pitch[1], v);
    if (StopAtOnce) {
      NoteOff(out, Channel, struck.Pitch[1]);
      NoteOff(out, Channel, struck.Pitch[0]);
    }
    return;
  }
  if (struck.Count == 0) return;
  NoteOn(out, Channel, struck.Pitch[0], Velocity);
  if (StopAtOnce) NoteOff(out, Channel, struck.Pitch[0]);
}

void PlayChordDiagram(MidiOut& out, const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  const fl::Track* track = playback::FindTrack(doc, Track);
  const fl::Beat* beat = playback::FindBeat(doc, Track, Bar, Beat);
  if (track == nullptr || beat == nullptr || !IsTrue(beat->HasChord)) return;
  const ChordDiagram& chord = beat->Chord;
  // ChordVolume 25 gives 25 / 50 × 127 = 63.5, which nearbyint under the default rounding mode
  // takes to 64.
  const int velocity = static_cast<int>(std::nearbyint(track->Header.ChordVolume / 50.0 * 127));
  const int channel = track->Header.Channel;
  // Clamping to 0..kMaxStrings keeps the indexes into Frets and OpenNotes in range.
  const int strings = chord.StringCount < 0 ? 0 : (chord.StringCount > kMaxStrings ? kMaxStrings : chord.StringCount);
  for (int i = 0; i < strings; ++i) {
    const std::string& fret = chord.Frets[static_cast<std::size_t>(i)];
    const int open = chord.OpenNotes[static_cast<std::size_t>(i)];
    if (const std::optional<double> value = ParseNumber(fret)) {
      // Fret "3" over open note 45 sounds key 48; a sum beyond 16 bits is skipped.
      const double key = std::nearbyint(*value + open);
      if (key >= -32768 && key <= 32767) NoteOn(out, channel, static_cast<int>(key), velocity);
    } else if (fret == "x") {
      NoteOn(out, channel, open, velocity);
      NoteOff(out, channel, open);
    }
  }
}

void PlayPercussionBeat(MidiOut& out, const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat) {
  const fl::Track* track = playback::FindTrack(doc, Track);
  const fl::Beat* beat = playback::FindBeat(doc, Track, Bar, Beat);
  if (track == nullptr || beat == nullptr) return;
  const int lines = playback::StringCountOf(*track);
  for (int line = 0; line < lines; ++line) {
    const std::int16_t velocity = GetVolume(doc, Track, Bar, Beat, static_cast<std::int16_t>(line));
    // Each line takes its own velocity, and its fret text picks the slot in that line's DrumNote
    // table.
    const std::optional<int> symbol = HitSymbolIndex(beat->Notes[static_cast<std::size_t>(line)].Fret);
    if (!symbol) continue;
    const int code = track->Header.PercussionLines[static_cast<std::size_t>(line)].DrumNote[static_cast<std::size_t>(*symbol)];
    // Code 0 is "no drum": key 34 lies outside the percussion map.
    if (code == 0) continue;
    NoteOn(out, 9, code + 34, velocity);
  }
}

}  // namespace fl
