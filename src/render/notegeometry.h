#pragma once
// Where a pitch sits on a standard-notation staff, and which natural a place on the staff names.
//
// Notes are written an octave above their sounding pitch, as guitar music is: E 52 sits on the bottom
// line of the treble staff and F 65 on its top line. The bass staff uses the same offsets from an
// origin 42 pixels higher (GetBassStaffOffset), which puts G 31 on its bottom line and A 45 on its top.
//
// The open-string pitches (GetDefaultStringNote, GetOpenStringNote) are the song model's, in
// document/stringnotes.h.
#include <cstdint>
#include <optional>

namespace fl {

// The y offset of a note head of the pitch from a staff's origin, positive downwards: 21 for E 52,
// -6 for F 65. A natural step is 3 or 4 pixels (two of them the 7 pixels between staff lines). A black
// key takes the row of the natural below it, or 3 pixels higher when UseFlats is set (the key is
// written with flats). Pitches outside 23 .. 105 have no place of their own and get 21, which is also
// where the "no pitch" answers of the beat queries (200, -200) land.
std::int16_t GetNoteY(std::int16_t Pitch, bool UseFlats);

// GetNoteY as an optional value, for callers that compare it with other optional places; never empty.
std::optional<std::int16_t> GetNoteYVariant(std::int16_t Pitch, bool UseFlats);

// The place of a pitch on the staff counted in natural steps (one per letter, C 0 at 0), spelled as
// GetNoteY places it: a black key on the natural below, or with UseFlats on the natural above.
// Pitches GetNoteY has no place for count as E 52, where it draws them. Two notes a second apart are
// one step apart, whatever their pitches; a unison is no step.
int StaffStep(std::int16_t Pitch, bool UseFlats);

// The steps of the middle lines: B 59 on the treble staff, D 38 on the bass staff.
inline constexpr int kTrebleMiddleStep = 34;
inline constexpr int kBassMiddleStep = 22;

// The natural whose place is the nearest at or below offset Y, in the frame of GetNoteY minus 21
// (E 52 at 0, without the flat shift): a click on a note's place gives that note, a click between two
// places the lower one. 0 below the lowest place (Y > 59), 105 at or above the highest (Y <= -108).
// Black keys are never the answer.
std::int16_t GetNoteAtY(int Y);

}  // namespace fl
