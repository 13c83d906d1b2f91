#pragma once
// Stems, flags and beams of a bar on the drum staff of a percussion track.
#include <cstdint>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

class BarRhythm;

// Draws the rhythm of bar Bar of percussion track Track on the drum staff of the row whose top is Y;
// X is the first beat's x + 2 and Spacing the drawn beat spacing.
//
// Three passes: a rest for every empty beat that no note is tied into; for every beam group, stems up
// to a common row 16 above the group's highest drum, with beams or flags; then the tuplet marks: a
// bracket under a complete, uniform run at the height of its lowest drum, or the small number beside
// each tuplet beat of any other run, at the height of the beat's highest drum.
void DrawPercussionRhythm(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                          std::int16_t Bar, int Spacing);

// The stems and the beams or flags of beam group FirstBeat .. LastBeat on the drum staff. Beat b's stem
// stands at X + Spacing × b + 5 and runs from 6 below its lowest drum's place (StaffY plus
// GetDrumStaffOffset) up to StaffY + TopOffset − 16, the row every stem of the group ends on. Rests get
// nothing; a beat next to a rest gets flags instead of beams.
void DrawPercussionStemsAndBeams(Canvas& canvas, const RenderContext& context, std::int16_t Track,
                                 std::int16_t Bar, int FirstBeat, int LastBeat, int X, int StaffY, int Spacing,
                                 int TopOffset);
// The same on a bar already read (with its drums).
void DrawPercussionStemsAndBeams(Canvas& canvas, const RenderContext& context, const BarRhythm& bar,
                                 int FirstBeat, int LastBeat, int X, int StaffY, int Spacing, int TopOffset);

}  // namespace fl
