#pragma once
// The drum staff of a percussion track: the hits of one beat.
#include <cstdint>
#include <string_view>

#include "document/document.h"
#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// Draws beat Beat of bar Bar of percussion track Track at x X on the drum staff whose top line is at Y.
void DrawPercussionBeat(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Track,
                        std::int16_t Bar, std::int16_t Beat);

// Where a drum sits on the drum staff: the offset of its place below the staff's top line (a larger
// value lies lower). The nineteen drums the staff places have rows of their own, from 28 (Bass Drum 1,
// on the first ledger line below) up to -17 (Ride Bell, above the first ledger line above); every
// other code, 0 ("no drum") included, shares the default place 2.
std::int16_t DrumStaffOffsetOfCode(std::int16_t Code);

// The drum-staff offset of a drum named either by a hit letter on a line (IsLetter: the code is
// GetPercussionNote(Track, StringIndex, Text)) or by its code written as a whole number (StringIndex
// and Track are then not used; a text that is no whole number of 16 bits gets the default place).
// The letter form reads the track's table: IndexError for a missing track or a line outside 0..6.
std::int16_t GetDrumStaffOffset(const Document& doc, std::string_view Text, std::int16_t StringIndex,
                                std::int16_t Track, bool IsLetter);

}  // namespace fl
