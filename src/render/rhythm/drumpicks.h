#pragma once
// The drums of a percussion track as the drum staff sees them: the hit letter that stands for a drum
// on a line, and the highest and lowest drum of a run of beats.
#include <cstdint>
#include <string>

#include "document/document.h"

namespace fl {

// The hit letter that stands for drum code Code on percussion line Line of the track: the inverse of
// GetPercussionNote. When several letters of the line carry the code, the last in the order of their
// character codes wins ("~" over "x" over "t" … over "F"); code 0 thus finds an unassigned letter. The
// empty text when no letter of the line carries it, and for a missing track or a line outside 0..6.
std::string GetPercussionLetter(const Document& doc, std::int16_t Track, std::int16_t Code, std::int16_t Line);

// The highest drum of beats FirstBeat .. LastBeat (the one standing last in kDrumOrder) or the lowest
// (first in the order): its code, or with WantLine the line that holds it, taken from the first beat of
// the range holding it (the last such line of that beat). 0 when the range holds no drum of the order.
std::int16_t GetTopDrumNote(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t FirstBeat,
                            std::int16_t LastBeat, bool WantLine);
std::int16_t GetBottomDrumNote(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t FirstBeat,
                               std::int16_t LastBeat, bool WantLine);

}  // namespace fl
