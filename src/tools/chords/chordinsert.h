#pragma once
// The chord manager's two commands that put a library chord into the open song, at the beat under
// the cursor: as a chord diagram over the beat, or as the beat's frets. Both are edits: they pass the
// edit lock, keep one undo step, let the user hear the beat for its length, redraw the song, hand
// the keyboard back to the document view and, when the setting asks, close the chord manager.
#include <cstdint>
#include <optional>
#include <string>

#include "document/beat.h"
#include "document/document.h"
#include "document/editstate.h"
#include "document/undo.h"
#include "tools/chords/chordfile.h"

namespace fl {

// Writes the chord as the beat's diagram: HasChord, then every field of the diagram (all seven
// entries of each array, whatever the string counts; fingers as their decimal texts); the notes and
// everything else of the beat stay.
void WriteChordDiagram(Beat& beat, const ChordRecord& Chord, const std::string& Name);
// Writes the chord's seven fret texts into the frets of the beat's seven notes, counted from the nut
// as the editor shows them (a number plus MinFret; "x" and "" as they are); nothing else of the
// notes or the beat changes (the track is not asked).
void WriteChordNotes(Beat& beat, const ChordRecord& Chord);

// How long the audition of a beat sounds: (3750 / tempo) × its length in sixty-fourths, rounded half
// to even. A tempo that is no number above 0 counts as 120, as playback plays such a song.
std::int32_t ChordAuditionMs(double Tempo, const Beat& beat);

// What the two commands need of the main window.
class ChordSongHost {
 public:
  virtual ~ChordSongHost() = default;
  virtual bool PasswordCorrect() = 0;  // the edit lock; it shows its own prompt
  virtual Document& Song() = 0;
  virtual EditState& Cursor() = 0;
  virtual std::int16_t UndoLevels() const = 0;
  virtual void StoreUndoStep(UndoRecord step) = 0;
  // Sounds a beat at once, everything silenced first, the strings from the track's last one (with
  // its diagram's chord at the track's chord volume).
  virtual void AuditionBeat(std::int16_t Track, std::int16_t Bar, std::int16_t Beat) = 0;
  // The audition silencer: disarmed before an audition, armed with the beat's length after it.
  virtual void CancelAuditionStop() = 0;
  virtual void StopAuditionAfter(std::int32_t Ms) = 0;
  virtual void DrawDocument() = 0;
  virtual void FocusDocument() = 0;
  virtual bool HideChordManagerAfterAdd() const = 0;
};

enum class ChordAddKind { Diagram, Notes };

// The command. Returns true when the chord manager is to close now (the song was changed and
// HideChordManagerAfterAdd is on). A refused lock, a percussion track or a cursor that names no beat
// changes nothing, sounds nothing and moves no focus.
bool AddChordToSong(ChordSongHost& host, ChordAddKind kind, const ChordRecord& Chord, const std::string& Name);

}  // namespace fl
