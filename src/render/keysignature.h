#pragma once
// Key signatures of a bar's head.
#include <cstdint>

#include "document/document.h"
#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Draws the key signature of bar Bar of track Track for a treble staff whose top line is at Y, in a
// bar whose left bar line is at X. Note the order of the indices: the bar before the track.
void DrawKeySignature(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Bar,
                      std::int16_t Track);

// True when the key of bar Bar of track Track is written with flats: Bar.Key -7 .. -1 (major) or
// 8 .. 14 (minor). Sharp keys, C major, A minor, codes outside -7 .. 22 and a bar that does not exist
// give false. It decides how a black key is spelled wherever a pitch is placed or named.
bool KeyUsesFlats(const Document& doc, std::int16_t Track, std::int16_t Bar);

}  // namespace fl
