#pragma once
// Completing an under-full bar with rests.
#include <cstdint>

#include "document/document.h"

namespace fl {

// While the bar is under-full, appends one rest of the largest value that fits the missing length
// (a plain note from whole to sixty-fourth, or a sixty-fourth of a tuplet from 13 up to a triplet).
// A value fits when it is at most 0.0005 of a sixty-fourth longer than the gap, the tolerance of
// the fill status; when none fits (less than 2/13 of a sixty-fourth missing) the bar is left as it
// is rather than over-filled with a whole rest. An exact or over-full bar, and a bar past the
// track's last, are not touched. Changes nothing but the one bar's beat list: neither the cursor
// nor the relayout request.
void FixBar(Document& doc, std::int16_t Track, std::int16_t Bar);

}  // namespace fl
