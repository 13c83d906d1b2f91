#pragma once
// The standard-notation staff of one beat: the notation cursor, the note heads of the chord with their
// accidentals, ledger lines and dots, the ties of its notes, and, on a track without tablature, the
// column of beat marks under the staff.
//
// A standard staff's reference Y is the treble staff's top line, or for the bass staff 42 pixels above
// its top line (the row's top + GetBassStaffOffset); GetNoteY places every head from it. With both
// staves shown, pitches 48 and above belong to the treble staff and 47 and below to the bass staff.
#include <array>
#include <cstdint>

#include "document/beat.h"
#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Draws beat Beat of bar Bar of track Track at x X on the standard staff whose reference is Y. Only
// the notes whose pitch lies in MinPitch .. MaxPitch belong to this staff; dead notes belong to every
// staff. The chord is laid out by LayOutNotationChord; the ties of its notes run from head to head
// (tiednotes.h), and a note tied into the first beat of a row gets the second half of its tie after
// the row's head. IndexError for a missing track, bar or beat.
void DrawNotationBeat(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                      std::int16_t Bar, std::int16_t Beat, int MinPitch, int MaxPitch, bool IsTreble);

// One head of a beat's chord on a standard staff, as LayOutNotationChord places it.
struct ChordHead {
  std::int16_t String = 0;
  std::int16_t Place = 0;  // the pitch the head is placed by (a dead note's open string)
  double Pitch = 0;        // the note's pitch, as the accidental tests take it
  bool Dead = false;       // an "x", drawn where its open string would be
  bool Tied = false;       // no fret of its own: it continues the note tied into it
  int Step = 0;            // StaffStep of Place
  int NoteY = 0;           // the head's top row from the staff's reference (the "x" cell's for a dead note)
  int DX = 0;              // the head's x from the beat's: 0, or one head width right or left of the stem
  int Accidental = 0;      // kAccidentalSharp, kAccidentalFlat, kAccidentalNatural, or 0 for none
  int AccidentalDX = 0;    // the accidental's left edge from the beat's x
  int AccidentalDY = 0;    // its top from the head's
};

struct NotationChord {
  std::array<ChordHead, kMaxStrings> Heads{};  // in string order
  int Count = 0;
  int Notes = 0;                 // the heads that are not dead notes
  bool StemsDown = false;        // known when the chord has seconds or ties; else false
  int DotDX = 9;                 // the dot of a dotted beat, right of the rightmost head
  std::int16_t Lowest = 0;       // the lowest and highest Place of the notes (not dead ones)
  std::int16_t Highest = 0;
};

// The heads of beat Beat on the staff of MinPitch .. MaxPitch (only string OnlyString's when it is 0
// or more): every fretted note of the range, every dead note, and every note without a fret that a
// tie carries a pitch into (TiedIntoPitch), which shows no accidental. Heads that lie a second apart
// (or in unison) stand on both sides of the stem, in pitch order: the higher of two neighbours always
// right of the lower one, so with the stem up a cluster's lowest head keeps its place and the next
// goes right, with the stem down the highest keeps its place and the next goes left, alternately.
// The accidentals stand in columns left of the leftmost head, the highest first, each in the nearest
// column where it stays clear of those placed before. The stem direction is the bar's
// (NotationStemsDown), taken from the context's frame when it holds the bar.
NotationChord LayOutNotationChord(const RenderContext& context, std::int16_t Track, std::int16_t Bar,
                                  std::int16_t Beat, int MinPitch, int MaxPitch, bool IsTreble, int OnlyString = -1);

// Whether the tie from the head of String bends upwards: a lone note's, and that of the middle note
// of a chord with an odd number of notes, bends away from the stem; in a chord the upper half ties
// above, the lower half below.
bool TieGoesAbove(const NotationChord& chord, std::int16_t String);

// The topmost row that DrawNotationBeat draws for the beat on the staff whose reference is Y: its
// heads and accidentals, ledger lines above the staff, ties above; INT_MAX for nothing. The bar
// number stands above it.
int NotationBeatTop(const RenderContext& context, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, int Y,
                    int MinPitch, int MaxPitch, bool IsTreble);

// String String of beat Beat alone on a standard staff, as it would be drawn as the chord's only
// note, with its head's left edge at X and the staff's reference at Y: the head (open for whole and
// half notes, an "x" at its open string's place for a dead note), the accidental the bar calls for
// (left of the head), the ledger lines it needs and the dot of a dotted beat. A note outside
// MinPitch .. MaxPitch, and a fret text that is neither a number nor "x" (without a tie carrying a
// note into it), draws nothing. The head under the cursor, while the cursor is on the tablature,
// takes the highlight colour.
void DrawNotationNote(Canvas& canvas, const RenderContext& context, std::int16_t Track, std::int16_t Bar,
                      std::int16_t Beat, std::int32_t Duration, int X, int Y, std::int16_t String, int MinPitch,
                      int MaxPitch, bool IsTreble);

// Prints the "x" of a dead note with its cell's top-left corner at (X, Y), in "Arial" 9 in the song's
// line colour. The canvas keeps that font.
void DrawDeadNoteHead(Canvas& canvas, const RenderContext& context, int X, int Y);

// The ledger lines a note at Pitch needs on a standard staff: the number below the staff's bottom line
// and above its top line. The head's middle row decides: every ledger place (7 pixels on from the
// staff's outer lines) that the middle row reaches gets its line, and "reaches" allows one pixel short,
// since the uneven 3- and 4-pixel steps put some notes on a line one pixel off it.
struct LedgerLines {
  int Below = 0;
  int Above = 0;
  bool operator==(const LedgerLines&) const = default;
};
LedgerLines LedgerLinesFor(std::int16_t Pitch, bool UseFlats, bool IsTreble);

}  // namespace fl
