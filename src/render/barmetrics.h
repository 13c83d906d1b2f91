#pragma once
// The geometry of a track row and of a bar: where the treble, bass and tablature staves lie in a row,
// how tall the row is, how wide a bar is for a beat spacing, and the empty staves under a row.
//
// Row layout, from the row's top (the top line of its highest staff):
//   treble staff at 0; a bass or tablature staff below it starts 123 lower (95 under its bottom line);
//   the tablature staff starts 80 under the bass staff's bottom line; tablature lines are 10 apart,
//   staff lines 7.
#include <cstdint>

#include "document/document.h"
#include "render/barlayout.h"
#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Top line to bottom line of a five-line staff.
int StaffHeight();

// The number of tablature lines drawn for a track: its string count, kept within 0..7 because the
// count comes from a file and a beat has only seven notes.
int TabLineCount(const Track& track);

// Height of one row of the track, from the top line of its highest staff to the bottom line of its
// lowest; 0 for a track that shows no staff.
int GetTrackRowHeight(const Document& doc, std::int16_t Track);

// The reference of the bass staff for the notation renderers, relative to the row's top: 42 above
// the bass staff's top line (81 with a treble staff above it, else -42).
int GetBassStaffOffset(const Document& doc, std::int16_t Track);

// The tablature staff's top line minus 6, relative to the row's top. It follows from the treble and
// bass flags alone, whether or not the tablature is shown.
int GetTabStaffOffset(const Document& doc, std::int16_t Track);

// The width of a bar laid out with beat spacing Spacing: beat count × Spacing + 9, and the width of
// its head (BarHeadWidth, as the layout says whether it begins a row).
int GetBarWidth(const Document& doc, const BarLayout& layout, std::int16_t Track, std::int16_t Bar, int Spacing);

// The empty staff lines of one row of the track, each a filled line from X to X + Width inclusive,
// in Colour. No bar lines, clefs or letters.
void DrawStaves(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track, int Width,
                Colour colour);

}  // namespace fl
