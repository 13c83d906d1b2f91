#pragma once
// The chord editor's rules on its controls: what a fret box accepts, keeping the frets within the
// diagram's six rows, moving them with a new lowest fret, the record a save writes, what a chord
// puts into the controls when it is opened, and how one string sounds.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/midiout.h"
#include "playback/midicommands.h"
#include "tools/chords/chordfile.h"

namespace fl {

// The finger lists' items: none (two blanks), the fingers 1 to 4 and the thumb, each followed by
// a blank. The position of an item is its finger code.
inline constexpr std::array<const char*, 6> kFingerItems = {"  ", "1 ", "2 ", "3 ", "4 ", "T "};

// A fret box's text after a change: "" for an empty box or one or two blanks, "x" for "-", "x" or
// "X", the text itself for a whole number 0 to 24 (a two-character number beginning with 1 or 2);
// nothing when the text is refused.
std::optional<std::string> ValidateFretText(const std::string& text);

// Numeric frets of the played rows (0 to StringCount − 1) moved within MinFret .. MinFret + 5: above
// into MinFret + 5, below into MinFretText. True when a box changed.
bool CheckChordRange(std::array<std::string, 7>& Tabs, int StringCount, double MinFret,
                     const std::string& MinFretText);

// The frets of the enabled rows (0 to StringCount − 1) after the lowest fret became MinFret: a fret
// whose whole part is below MinFret's becomes MinFretText, then one above MinFret + 5 becomes
// MinFret + 5.
void AdjustFretsToMinFret(std::array<std::string, 7>& Tabs, int StringCount, double MinFret,
                          const std::string& MinFretText);

// What the save reads of the controls. List positions are −1 when nothing is selected.
struct ChordEditorFields {
  int StringsIndex = 2;  // cmbStrings: string count − 4
  std::string MinFretText = "0";
  bool Barre = false;
  std::array<std::string, 7> TuningTexts{};  // cmbTuning(i): relative note names
  std::array<std::string, 7> Tabs{};         // txtTab(i): absolute frets
  std::array<int, 7> FingerIndexes{};        // cmbFinger(i)
};

// The record a save writes: the string count, the barre, the lowest fret, the seven open notes,
// the seven frets relative to the lowest fret (others as typed), and the fingers of the played rows
// in reverse row order (the lowest played string's finger first). Throws std::invalid_argument for
// a lowest fret that is no whole number of 16 bits.
ChordRecord BuildChordRecord(const ChordEditorFields& fields);

// The fret box of a string when a chord is opened: a numeric fret plus the chord's lowest fret as
// a plain decimal number, any other text unchanged.
std::string EditorFretText(const ChordRecord& Chord, int String);

// Notes per minute to the milliseconds between two strings: 60000 / rate, rounded half to even.
std::int32_t StrumIntervalMs(double NotesPerMinute);
// The pause between two strums as typed in milliseconds, rounded half to even; a pause longer than
// a timer can hold ("9e99" fits the box) waits as long as it can, never a wrapped time.
std::int32_t StrumWaitMs(double Milliseconds);

// One string as the chord editor sounds it, on channel 0: the instrument set again (bank
// OutputProgram, program 25), then a numeric fret sounds open note + fret at velocity 127 and
// rings, held in held until the editor ends it; "x" gives the open note and its note-off at once;
// anything else sounds nothing.
void SoundChordString(MidiOut& out, HeldNotes& held, std::int16_t OutputProgram, int Row, const std::string& TuningText,
                      const std::string& FretText);

}  // namespace fl
