#pragma once
// The playing time of a track as the status bar shows it: each written bar once, at the song's tempo.
#include <cstdint>
#include <string>

#include "document/document.h"

namespace fl {

// The playing time of track Track at the song's tempo, as PlayingTimeText writes it: every beat of
// every bar once, rests included; repeats, jumps and tempo changes in beat texts are not followed.
// IndexError for a track the song does not have. The beat lengths are the player's (GetNumOf64ths).
std::string GetTrackPlayingTime(const Document& doc, std::int16_t Track);

// " (m:ss)" for Total64ths sixty-fourths at Tempo quarter notes per minute: the time rounded to whole
// seconds, halves up; " (-:--)" when the tempo is 0 or less or not a number, or the time is too long
// to write.
std::string PlayingTimeText(double Total64ths, double Tempo);

}  // namespace fl
