#pragma once
// The bar renderer's entry and per-beat dispatch, and the small questions about neighbouring beats
// that the renderers of every staff ask.
#include <cstdint>

#include "document/document.h"
#include "render/rendercontext.h"

namespace fl {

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
