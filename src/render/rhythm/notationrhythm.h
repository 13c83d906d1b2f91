#pragma once
// Stems, flags, beams, rests and tuplet marks of a bar on one standard staff.
#include <cstdint>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

class BarRhythm;

// Draws the rhythm of bar Bar of track Track on the standard staff whose notation reference is Y; X is
// the first beat's x + 2 and Spacing the drawn beat spacing. Only notes whose pitch lies in
// MinPitch .. MaxPitch are taken into account.
//
// Three passes: a rest for every beat with nothing on this staff (unless a note is tied into it);
// stems with beams or flags for every beam group, up when the group's highest pitch on the staff lies
// above E 52, else down; then the tuplet marks: a bracket over (or under) a complete, uniform run with
// no rest in it, the small number beside each tuplet note of any other run that is not all rests.
void DrawNotationRhythm(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                        std::int16_t Bar, int Spacing, int MinPitch, int MaxPitch, bool IsTreble);

// The stems and the beams or flags of beam group FirstBeat .. LastBeat. X is the x from which the stem
// columns are counted (beat i's stem at X + Spacing × i + 5), GroupY the staff's origin plus
// GroupNoteY, the row offset of the group's reference note: its highest pitch for stems up, its lowest
// for stems down. Every stem of the group ends on one row, so the beams are horizontal; a beat that is
// a rest on this staff gets nothing, and its neighbours take flags instead of beams.
void DrawNotationStemsAndBeams(Canvas& canvas, const RenderContext& context, std::int16_t Track, std::int16_t Bar,
                               int FirstBeat, int LastBeat, int X, int GroupY, int Spacing, int GroupNoteY,
                               bool StemsDown, int MinPitch, int MaxPitch, bool IsTreble);
// The same on a bar already read.
void DrawNotationStemsAndBeams(Canvas& canvas, const RenderContext& context, const BarRhythm& bar, int FirstBeat,
                               int LastBeat, int X, int GroupY, int Spacing, int GroupNoteY, bool StemsDown,
                               int MinPitch, int MaxPitch, bool IsTreble);

}  // namespace fl
