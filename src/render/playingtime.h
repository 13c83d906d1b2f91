#pragma once
// The playing time of a track as the status bar shows it: each written bar once, at the song's tempo.
#include <string>

namespace fl {

// " (m:ss)" for Total64ths sixty-fourths at Tempo quarter notes per minute: the time rounded to whole
// seconds, halves up; " (-:--)" when the tempo is 0 or less or not a number, or the time is too long
// to write.
std::string PlayingTimeText(double Total64ths, double Tempo);

}  // namespace fl
