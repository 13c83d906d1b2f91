#pragma once
// The strings of the tools' guitar: their standard open notes and the 25 relative names of each
// string's tuning list.
#include <string>
#include <vector>

namespace fl {

inline constexpr int kNoteIndexCount = 25;
inline constexpr int kStandardNoteIndex = 12;

// The standard open pitch of string 1 (the highest, E 64) to 7 (B 35); 0 outside 1..7.
int StandardPitchOfString(int StringNumber);

// The 25 relative note names of string 1..7 in note-index order ("-E" ... "E" ... "+E" for the
// 1st string): a tuning list's items, whose index is the note index. None outside 1..7.
std::vector<std::string> TuningNoteNames(int StringNumber);

}  // namespace fl
