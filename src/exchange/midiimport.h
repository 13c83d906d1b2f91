#pragma once
// The standard MIDI file import: the reading procedures of the import dialog, the placement of notes
// on strings and of drum notes on percussion lines, and the two conversions, the full import (every
// ticked MIDI track becomes a track of the new song, one for each channel it plays on: a file of
// format 0 holds a whole band in one track) and the single-track import (one MIDI track is appended
// to the open song).
//
// The time line. Time signatures, tempos and key signatures are read from whichever track holds
// them. The bars follow the time signatures: a signature takes effect at the first bar line at or
// after it, and the song has as many bars as its last note needs. The song takes the tempo in force
// at the start (rounded); a later change becomes a tempo mark ("t=96") in the first track's beat
// text where it falls. Keys go into the bars (a track's own key signatures win over those of the
// first track holding any).
//
// The notes. A note lasts from its note-on to its note-off; note-ons at the same time form one beat
// (a chord), which lasts until the next note-on or until its longest note ends, whichever comes
// first; the silence up to the next note-on is a rest, unless it is shorter than an eighth of the
// time between the two note-ons (that is how a player's legato sounds, not a written rest). A drum
// hit lasts until the next one. Every length is cut at the bar lines into note values (straight
// ones, with triplets only for what whole sixty-fourths cannot hold); a note's further values are
// empty beats tied from its first on its own strings ("Add ties"). Times are taken to a third of a
// sixty-fourth, or to whole sixty-fourths with "Quantize". The last bar is completed with rests, so
// that every imported bar is exactly full.
//
// The strings. A track on a bass program (General MIDI 32 to 39, or named a bass when it has no
// program change) becomes a four-string bass in E A D G, five strings (low B) when its notes go below
// E1; any other track a six-string guitar in standard tuning, seven strings (low B) when its notes go
// below E2. Strings are chosen as a player would (ChooseStrings). A note that no string can take, a
// note more than a chord has strings for and a drum no percussion line can take are left out and
// counted.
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
  bool AddTies = true;    // "Add ties": a note's further beats are tied from its first
  bool Reverb = false;    // "Reverb": the imported tracks ring on
  bool Quantize = false;  // "Quantize": times are taken to whole sixty-fourths
};

// Told the share of the events done, from 0 to 1, before each event.
using MidiImportProgress = std::function<void(double share)>;

// --- The dialog's reading procedures. MIDI tracks are numbered from 1. ---

struct MidiTimeSignature {
  std::int32_t Numerator = 4;
  std::int32_t Denominator = 4;
};
// The time signature in force at the start of the file, from whichever track holds it (4/4 without
// one; a signature the song cannot take, a numerator outside 1 to 32 or a denominator other than
// 1, 2, 4, 8, 16 or 32, is passed over).
MidiTimeSignature ReadTimeSignature(const MidiFile& file);
// The song tempo of the tempo in force at the start of the file, from whichever track holds it:
// 60000000 / microseconds, rounded (666667 microseconds are 90 beats per minute). A file whose
// first tempo comes later starts at the MIDI default of 120; without any tempo the tempo stays as it
// was.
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

// The strings a player would take for the notes of one chord (MIDI note numbers), given the open
// pitch of each string (string 0 the highest) and the frets the instrument has (0 to MaxFret): each
// note on a string of its own, within a hand position of about four frets (open strings need no
// finger) that moves as little as it can from HandFret, the lowest fret of the hand's last position
// (-1 before the first fretted chord, which it is set to), low frets preferred. Element i is note
// i's string, or -1 when no string is left that can take it.
std::vector<int> ChooseStrings(const std::vector<int>& OpenPitches, const std::vector<int>& Notes, int MaxFret,
                               int& HandFret);
// Puts a drum note on a percussion line of the beat: the symbol the line already plays it with, or
// the line's first free symbol, which learns it. False when the line's twelve symbols all play other
// drums, and for a note below the percussion codes (34 and below: code 0 plays no drum).
bool PlaceDrumHit(Document& doc, std::int16_t Line, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, int Note);

// --- The conversions ---

// What an import could not take: the notes left out (no string, no free percussion line).
struct MidiImportReport {
  std::int64_t Unplaced = 0;
};

// The full import into doc (the new song its caller made): one song track per ticked MIDI track
// (selected[i] for MIDI track i + 1) and channel it plays notes on, with that channel's program and
// the track's name followed by " (channel n)" when it plays on several (a conductor track gives
// none; one track is kept when none does), titled after FileName. False, and nothing changed, when no track is ticked.
// edit gets the cursor on track 0 and the relayout request; report, when given, what was left out.
bool FullImport(Document& doc, EditState& edit, const MidiFile& file, const std::string& FileName,
                const std::vector<bool>& selected, const MidiImportOptions& options,
                const MidiImportProgress& progress = {}, MidiImportReport* report = nullptr);
// The single-track import: MIDI track ListIndex + 1 appended to doc as a new track, the cursor on
// it, over the song's own bars and signatures (bars added past the end keep the last signature, and
// the other tracks get a rest there). The song takes the file's tempo. False, and nothing changed,
// for a ListIndex that names no track.
bool SingleTrackImport(Document& doc, EditState& edit, const MidiFile& file, int ListIndex,
                       const MidiImportOptions& options, const MidiImportProgress& progress = {},
                       MidiImportReport* report = nullptr);

}  // namespace fl
