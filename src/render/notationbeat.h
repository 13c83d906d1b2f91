#pragma once
// The standard-notation staff of one beat: the notation cursor, the note heads of the chord with their
// accidentals, ledger lines and dots, the tie arcs of tied empty notes, and, on a track without
// tablature, the column of beat marks under the staff.
//
// A standard staff's reference Y is the treble staff's top line, or for the bass staff 42 pixels above
// its top line (the row's top + GetBassStaffOffset); GetNoteY places every head from it. With both
// staves shown, pitches 48 and above belong to the treble staff and 47 and below to the bass staff.
#include <cstdint>
#include <string_view>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Draws beat Beat of bar Bar of track Track at x X on the standard staff whose reference is Y. Only
// the notes whose pitch lies in MinPitch .. MaxPitch belong to this staff; dead notes belong to every
// staff. The beat spacing is the one the bar renderer has just stored in the context's layout.
//
// The heads of a chord that lie a second apart alternate sideways: walking from the highest string
// down, each note with a neighbour (its pitch on another string, or a pitch one or two semitones away)
// flips the shift, and a head that is shifted stands 6 pixels right. A note whose pitch in standard
// tuning (open string in standard tuning + fret) lies in 45 .. 51 never moves and ends the run.
// IndexError for a missing track, bar or beat.
void DrawNotationBeat(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                      std::int16_t Bar, std::int16_t Beat, int MinPitch, int MaxPitch, bool IsTreble);

// One note of the beat on a standard staff, with its head's left edge at X (already shifted when
// Shifted is set) and the staff's reference at Y: the head (open for whole and half notes, an "x" at
// its open string's place for a dead note), the accidental the bar calls for (left of the head, or
// right of a shifted one), the ledger lines the chord's lowest and highest note on this staff need,
// and the dot of a dotted beat. A sounding note below MinPitch, and any text that is neither a number
// nor "x", draws nothing. The head under the cursor, while the cursor is on the tablature, takes the
// highlight colour.
void DrawNotationNote(Canvas& canvas, const RenderContext& context, std::int16_t Track, std::int16_t Bar,
                      std::int16_t Beat, std::string_view FretText, std::int32_t Duration, int X, int Y,
                      std::int16_t String, int MinPitch, int MaxPitch, bool IsTreble, bool Shifted);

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
