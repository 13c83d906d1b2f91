#pragma once
// Stems, flags, beams and tuplet numbers of a bar under the tablature staff.
#include <cstdint>
#include <optional>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

class BarRhythm;

// Draws the rhythm of bar Bar of track Track under its tablature staff: X is the first beat's x + 2,
// Y the row 4 pixels below the bottom tablature line, Spacing the drawn beat spacing.
//
// No heads and no rest symbols: a note's stem rises from Y + 12 to 8 pixels below the line of its
// lowest-placed string (the one with the highest index), a rest's stem is the short one from Y, a
// half note's shorter still, and a whole note has none. Beams and flags stack up from the stems'
// foot; tuplet runs get a bracket 18 below Y, or their numbers there under each tuplet stem.
void DrawTabRhythm(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                   std::int16_t Bar, int Spacing);

// The highest-numbered string of the beat (among the track's strings, at most 7) whose fret text is
// not empty; nothing for a rest or a beat that does not exist.
std::optional<std::int16_t> GetBottomNoteString(const Document& doc, std::int16_t Track, std::int16_t Bar,
                                                std::int16_t Beat);

// The beams, flag stubs and rhythm dots of beam group FirstBeat .. LastBeat under the tablature. X is
// two pixels right of beat 0's stem (beat i's stem at X − 2 + Spacing × i); beam k (1 the lowest) fills
// rows Y + 14 − 3k and Y + 15 − 3k. A dot sits one row above the highest beam, left of the stem on the
// group's last beat.
void DrawTabBeamsAndDots(Canvas& canvas, const RenderContext& context, std::int16_t Track, std::int16_t Bar,
                         int FirstBeat, int LastBeat, int X, int Y, int Spacing, Colour colour);
// The same on a bar already read.
void DrawTabBeamsAndDots(Canvas& canvas, const BarRhythm& bar, int FirstBeat, int LastBeat, int X, int Y,
                         int Spacing, Colour colour);

}  // namespace fl
