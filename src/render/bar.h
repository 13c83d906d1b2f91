#pragma once
// The bar renderer's entry and per-beat dispatch, and the small questions about neighbouring beats
// that the renderers of every staff ask.
#include <cstddef>
#include <cstdint>

#include "document/document.h"
#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Draws bar Bar of track Track: its staff frame, then its content (the rhythm of the bar, then beat by
// beat the tablature, standard notation or drum staff), then its bar marks. X is the bar's left edge,
// Y the row's top (the top line of the row's highest staff), Width the bar's width, normally
// GetBarWidth of the row's spacing. The song is only read: which bars carry a head comes from the
// context's layout, and the drawn spacing goes back there. Nothing under the bar is cleared.
void DrawBar(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track, std::int16_t Bar,
             int Width);

// The content of the bar: works out the drawn beat spacing from Width (at most the context's
// MaxTabX), stores it in the context's layout, and draws the bar's rhythm and then each beat, with
// the bar's frame (barframe.h) in the context they get. The first beat stands kFirstBeatOffset and
// the head's width right of X.
void DrawBarContents(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                     std::int16_t Bar, int Width);

// The beat spacing a bar of Width is drawn with: (Width - 9 - HeadWidth) / beat count, rounded down,
// minus 1, at most MaxTabX. A bar without beats counts as one beat.
int DrawnSpacingForWidth(int Width, int HeadWidth, std::size_t BeatCount, int MaxTabX);

// One beat of the bar on every staff the track shows; X is the beat's x, Y the row's top.
void DrawBeat(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track, std::int16_t Bar,
              std::int16_t Beat);

// The beat spacing the bar renderer has just drawn bar Bar of track Track with, as the context's
// layout holds it; 0 without a layout. The per-beat renderers place their spacing-dependent marks by it.
int DrawnBeatSpacing(const RenderContext& context, std::int16_t Track, std::int16_t Bar);

// The beat before the position: the previous beat of the bar, or the last beat of the previous bar
// for beat 0. For beat 0 of bar 0 (or a position whose predecessor does not exist) one shared beat
// with every field zero or empty.
const Beat& GetPreviousBeat(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

// True when the preceding beat (GetPreviousBeat) has the tie flag set on one of the track's strings
// 0 .. StringCount - 1 (at most seven): the note of this beat continues a note tied into it.
bool BeatHasLinkedNote(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

// Length in sixty-fourths of a duration code: 0 → 64, 1 → 32 … 6 → 1; any other code 0.
std::int32_t DurationCodeTo64ths(std::int32_t Code);

}  // namespace fl
