#pragma once
// Stems, flags, beams, rests and tuplet marks of a bar on one standard staff.
#include <cstdint>
#include <vector>

#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

class BarRhythm;
struct BeamGroup;

// Draws the rhythm of bar Bar of track Track on the standard staff whose notation reference is Y; X is
// the first beat's x + 2 and Spacing the drawn beat spacing. Only notes whose pitch lies in
// MinPitch .. MaxPitch are taken into account.
//
// Three passes: a rest for every beat with nothing on this staff (a note tied into a beat counts as
// one of its notes); stems with beams or flags for every beam group, in the direction
// NotationStemsDown gives it, every stem reaching the middle line at least; then the tuplet marks: a
// bracket beyond the stems of a complete, uniform run with no rest in it (and outside the staff), the
// small number beside each tuplet note of any other run that is not all rests.
void DrawNotationRhythm(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                        std::int16_t Bar, int Spacing, int MinPitch, int MaxPitch, bool IsTreble);
// The same on a bar already read, with its beam groups and stem directions worked out.
void DrawNotationRhythm(Canvas& canvas, const RenderContext& context, const BarRhythm& bar,
                        const std::vector<BeamGroup>& groups, const std::vector<bool>& stemsDown, int X, int Y,
                        int Spacing, int MinPitch, int MaxPitch, bool IsTreble);

// The stem direction of every beat of the bar on one staff, true for down; every beat of a beam group
// takes the group's. The group's note farthest from the staff's middle line (B 59 on the treble
// staff, D 38 on the bass staff) decides: above it the stems go down, below it up; a group whose
// notes lie as far above as below, or on the line, goes down. A beat of a group with nothing on this
// staff counts as up.
std::vector<bool> NotationStemsDown(const BarRhythm& bar, const std::vector<BeamGroup>& groups, int MinPitch,
                                    int MaxPitch, bool IsTreble);

// The topmost row of the stem, beams and tuplet bracket of beat Beat when its stem points up: the
// bar number stands above it. INT_MAX for a stem that points down or a beat without one.
int NotationRhythmTop(const BarRhythm& bar, const std::vector<BeamGroup>& groups, const std::vector<bool>& stemsDown,
                      int Beat, int Y, int MinPitch, int MaxPitch, bool IsTreble);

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
