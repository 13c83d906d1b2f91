#pragma once
// One beat of a track on the tablature staff: the fret texts on the string lines with their ghost,
// harmonic, let-ring and staccato marks, the cursor box, ties and the per-note effect marks; the
// marks of the whole beat stacked above the staff; tremolo picking, fingerings and lyric syllables
// below it; and the rest of an empty beat.
#include <cstdint>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Draws beat Beat of bar Bar of track Track with its fret texts' left edge at X, in the row whose top
// is Y, its notes' marks in NoteColour. The beat spacing is the one the context's layout holds for the
// bar (the bar renderer stores it just before). A beat the song does not have draws nothing.
void DrawTabBeat(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track, std::int16_t Bar,
                 std::int16_t Beat, Colour NoteColour);

}  // namespace fl
