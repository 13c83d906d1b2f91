#pragma once
// Tied notes. A note whose Note.Tie is set is held on into the next beat on its string. The note there
// usually has no fret text of its own, which is what keeps playback from striking it again; the
// score draws it as the continuation of the note tied into it, with its head at that note's pitch
// and an arc from head to head, on the staff and in the tablature, across bar lines and from one row
// to the next (cut at the row's end and taken up again after the next row's head).
#include <cstdint>
#include <optional>

#include "document/document.h"
#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// The pitch that a note without a fret text continues: the fretted note that begins its tie, found
// walking back through the tied notes of the string (across bar lines). Nothing when the note has a
// fret text of its own, when the note before it on the string is not tied, or when the tie does not
// go back to a fretted note (an empty or dead note begins it, or the song's first beat is reached).
std::optional<double> TiedIntoPitch(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                                    std::int16_t String);

// True when the note of String in the beat before Beat (the last beat of the bar before for beat 0)
// is tied and sounds, with a fret of its own or as a continuation: a tie runs into this beat there.
bool TieRunsInto(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t String);

// True when the note of String in the beat is tied and sounds, so that a tie starts from it.
bool TieStartsAt(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t String);

// Where the tie from beat Beat of bar Bar, the beat standing at x X, ends.
struct TieReach {
  int X = 0;              // the x of the beat it runs into, or of the row's end
  bool RowEnd = false;    // cut at the row's end: the next row takes it up
  bool Reached = false;   // it runs into beat Beat of bar Bar below (false at the row's or song's end)
  std::int16_t Bar = 0;
  std::int16_t Beat = 0;
};
// Inside the bar the next beat, one spacing on; from the bar's last beat the first beat of the next
// bar when that one is on the same row, else the row's end (the bar's right edge). After the song's
// last beat the tie reaches one spacing on, at most to the bar's end. Without the bar renderer's
// frame (a beat drawn alone) the next beat is taken to stand one spacing on.
TieReach ReachOfTie(const RenderContext& context, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, int X);

// The arc of a tie from column X1 to column X2 with both ends on row Y, bulging upwards (Above) or
// downwards by 2 to 5 rows as it grows longer, two rows thick along its middle, in the song's line
// colour. Nothing when X2 is left of X1.
void DrawTieArc(Canvas& canvas, const RenderContext& context, int X1, int X2, int Y, bool Above);

}  // namespace fl
