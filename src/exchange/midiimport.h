#pragma once
// The standard MIDI file import: the reading procedures of the import dialog, the placement of notes
// on strings and of drum notes on percussion lines, and the two conversions, the full import (every
// ticked MIDI track becomes a track of the new song) and the single-track import (one MIDI track is
// appended to the open song).
//
// The conversions are built on note-ons alone: a note lasts from its note-on to the next later
// note-on of its MIDI track, and note-ons at the same time form one beat. The time between two
// note-ons is cut into note values that fit the bar, longest first (kMidiNoteValues); the first
// value becomes the length of the beat holding the earlier notes, every further one a rest.
//
// Both conversions work on a copy of the song and hand it over only when they succeed: a file they
// cannot convert (a song past the program's limits) is a MidiImportError, and the song stays as it
// was.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/editstate.h"
#include "exchange/midifile.h"

namespace fl {

class MidiImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The options of the import dialog.
struct MidiImportOptions {
  bool AddTies = true;    // "Add ties": the beats written for one note's length carry tie flags
  bool Reverb = false;    // "Reverb": the imported tracks ring on
  bool Quantize = false;  // "Quantize": the time between note-ons is cut to whole sixty-fourths
};

// Told the share of the events done, from 0 to 1, before each event.
using MidiImportProgress = std::function<void(double share)>;

// One note value of the cutting: its length in sixty-fourths and how a beat records it.
struct MidiNoteValue {
  double Length;
  std::int32_t Duration;
  bool Dotted;
  bool IsTuplet;
  std::int32_t TupletKind;
};
// The 28 values, longest first: dotted whole (96) down to the sixty-fourth of a 13-tuplet (2/13).
// The first 19 must also fit the bar's length.
extern const MidiNoteValue kMidiNoteValues[28];

// --- The dialog's reading procedures. MIDI tracks are numbered from 1. ---

struct MidiTimeSignature {
  std::int32_t Numerator = 4;
  std::int32_t Denominator = 4;
};
// The last time signature of MIDI track 1; 4/4 for what it does not give (a numerator of 0, no
// event, a denominator the song cannot take).
MidiTimeSignature ReadTimeSignature(const MidiFile& file);
// The song tempo of the first set-tempo event of MIDI track 1 (60000000 / microseconds, rounded
// down); the tempo stays as it was without one, or when it holds 0.
void ReadTempo(const MidiFile& file, SongInfo& info);
// The name the dialog lists a MIDI track by: the text of its first track-name event; "Track n
// (null)" when that text is empty, "Track n" without such an event. Texts that are not UTF-8 are
// read as Windows-1252.
std::string GetMidiTrackName(const MidiFile& file, int TrackNumber);
// The track's General MIDI program and the instrument list's name for it.
void SetTrackInstrument(Document& doc, std::int16_t Instrument, std::int16_t Track);
// Every track as many bars as BarInfos has entries (new bars have no beats).
void ResizeAllTrackBars(Document& doc);
// A track without a name takes its instrument name, one without an instrument name its name, and
// one without either "Untitled Track" and "A. Guitar (Nylon)" (blank texts count as empty).
void FillEmptyTrackNames(Document& doc);

// --- Placement ---

// Puts a MIDI note on a string of the beat when its fret there is 0 to 29: the fret as text, the
// dynamic from the velocity, and clears the string-5 tie of the beat before (the beat itself at
// beat 0 of bar 0). A note below string 5 of a six-string track makes it a seven-string track (the
// note is still refused there). True when placed.
bool PlaceNoteOnString(Document& doc, std::int16_t String, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                       int Note, int Velocity);
// Puts a drum note on a percussion line of the beat: the symbol the line already plays it with, or
// the line's first free symbol, which learns it. False when the line's twelve symbols all play other
// drums, and for a note below the percussion codes (below 34).
bool PlaceDrumHit(Document& doc, std::int16_t Line, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, int Note);

// --- The conversions ---

// The full import into doc (the new song its caller made): one song track per ticked MIDI track
// (selected[i] for MIDI track i + 1), titled after FileName. False, and nothing changed, when no
// track is ticked. edit gets the cursor on track 0 and the relayout request.
bool FullImport(Document& doc, EditState& edit, const MidiFile& file, const std::string& FileName,
                const std::vector<bool>& selected, const MidiImportOptions& options,
                const MidiImportProgress& progress = {});
// The single-track import: MIDI track ListIndex + 1 appended to doc as a new track, the cursor on
// it. False, and nothing changed, for a ListIndex that names no track.
bool SingleTrackImport(Document& doc, EditState& edit, const MidiFile& file, int ListIndex,
                       const MidiImportOptions& options, const MidiImportProgress& progress = {});

}  // namespace fl
