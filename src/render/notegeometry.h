#pragma once
// Where a pitch sits on a standard-notation staff.
//
// Notes are written an octave above their sounding pitch, as guitar music is: E 52 sits on the bottom
// line of the treble staff and F 65 on its top line. The bass staff uses the same offsets from an
// origin 42 pixels higher (GetBassStaffOffset), which puts G 31 on its bottom line.
#include <cstdint>

namespace fl {

// The y offset of a note head of the pitch from a staff's origin, positive downwards: 21 for E 52,
// -6 for F 65. A natural step is 3 or 4 pixels (two of them the 7 pixels between staff lines). A black
// key takes the row of the natural below it, or 3 pixels higher when UseFlats is set (the key is
// written with flats). Pitches outside 23 .. 105 have no place of their own and get 21, which is also
// where the "no pitch" answers of the beat queries (200, -200) land.
std::int16_t GetNoteY(std::int16_t Pitch, bool UseFlats);

}  // namespace fl
