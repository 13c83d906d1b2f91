#pragma once
// The drum staff of a percussion track: the hits of one beat, the shapes of their heads, and where
// each drum sits on the five lines.
//
// A drum is known as a hit letter on a percussion line (what the song stores), as a percussion note
// code (which drum sounds: GetPercussionNote of the song model), and as a place on the staff. Only
// nineteen codes have a place of their own (1-4, 7-20, 22); every other code, 0 ("no drum") included,
// shares the default place and is drawn as an open box, so that it stays visible.
#include <cstdint>
#include <string_view>

#include "document/document.h"
#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Head kinds: the filled oval of the drums, a small cross (cymbals on a line, hi-hats, side stick,
// tambourine, cowbell), a large cross (crash), a large cross under a roof (china), the open box of
// drums without a place, and the slashed circle of the open hi-hat.
inline constexpr int kDrumHeadOval = 1;
inline constexpr int kDrumHeadCross = 2;
inline constexpr int kDrumHeadLargeCross = 3;
inline constexpr int kDrumHeadRoofedCross = 4;
inline constexpr int kDrumHeadBox = 5;
inline constexpr int kDrumHeadSlashedCircle = 7;

// Draws beat Beat of bar Bar of percussion track Track at x X on the drum staff whose top line is at
// Y: the cursor box with the name of the drum row under it (while the cursor is on the drum staff; the
// name box is green when some line of the track plays that drum, red when none does), then every hit
// in the beat's column, then the beat text above the staff on a track without tablature.
// IndexError for a missing track, bar or beat.
void DrawPercussionBeat(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                        std::int16_t Bar, std::int16_t Beat);

// One hit: Letter is the note of line StringIndex of the beat. Its head at its drum's place, the dot
// of a dotted beat, the tie arc towards the next beat, and the ledger line of the drums that sit on or
// beyond one (codes 17 and 19 above, 1 and 2 below). Nothing for an empty letter. Duration is not
// used: the rhythm is drawn for the whole bar.
void DrawPercussionNote(Canvas& canvas, const RenderContext& context, std::int16_t Track, std::int16_t Bar,
                        std::int16_t Beat, std::string_view Letter, std::int32_t Duration, int X, int Y,
                        std::int16_t StringIndex);

// The head kind of a percussion note code.
int GetPercussionHeadKind(std::int16_t Code);

// The head glyph of Kind with its top-left corner at (X, Y), in the song's line colour. Another kind
// draws nothing.
void DrawPercussionHead(Canvas& canvas, const RenderContext& context, int X, int Y, int Kind);

// Where a drum sits on the drum staff: the offset of its place below the staff's top line (a larger
// value lies lower; the head's top row is 4 lower still). The nineteen drums the staff places have
// rows of their own, from 28 (Bass Drum 1, on the first ledger line below) up to -17 (Ride Bell, above
// the first ledger line above); every other code shares the default place 2.
std::int16_t GetDrumStaffOffset(std::int16_t Code);

// The place of the drum that hit letter Letter means on line StringIndex of the track
// (GetPercussionNote): an empty or unknown letter, or one that means no drum there, gets the default
// place. IndexError for a missing track or a line outside 0..6.
std::int16_t GetDrumStaffOffset(const Document& doc, std::string_view Letter, std::int16_t StringIndex,
                                std::int16_t Track);

// The drum row a click selects, from the click's offset in the frame of GetDrumStaffOffset minus 21
// (the mouse code subtracts the bar's top line and 24): each place's band reaches from its own offset
// down to the next place's. Where drums share a place one of them answers (18, 12, 20, 14, 3, 9, 22,
// 1); the others are reached with the keyboard. -1 above the highest band (Offset < -38) and below the
// lowest (Offset >= 10), and for an offset that is not a number.
std::int16_t GetPercussionNoteAtOffset(double Offset);

}  // namespace fl
