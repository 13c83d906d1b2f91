#pragma once
// Transposing a track, and moving a note to the neighbouring string at the same pitch. Only fret
// texts change: every other field of a note stays on its string.
#include <cstdint>
#include <string>

#include "document/document.h"

namespace fl {

// The highest fret these operations write; they never write a fret outside 0..kMaxFret.
inline constexpr int kMaxFret = 29;

// Raises (or, for negative Semitones, lowers) every fretted note of a pitched track. A note whose
// new fret would fall below 0 moves to the next lower string (one above 29, to the next higher)
// when that string is free and the note fits there, and is cleared when it cannot move or when
// the moved note still leaves 0..29. A percussion track is left alone. IndexError for a missing
// track or a string count above 7, OverflowError for a tuning outside 16 bits; the track is then
// unchanged.
void TransposeTrack(Document& doc, std::int16_t Track, std::int16_t Semitones);

// Moves the fret text of string String to string String + 1 (down, to the lower open string),
// rewriting a fret number by the signed difference of the two open strings (open pitch of the
// string left minus that of the string reached) so that the pitch stays whatever the tuning; another
// text moves unchanged. Nothing moves when the target holds a note or the fret would leave 0..29.
// String becomes String + 1 whenever a string below exists (whether or not a note moved). Gives
// the moved text, or empty text when nothing moved. IndexError for a missing track, bar or beat,
// or a String outside 0..6, before anything changes.
std::string ShiftNoteDown(Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t& String);

// The mirror image, to string String - 1; it does not look at the track's string count.
std::string ShiftNoteUp(Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int16_t& String);

}  // namespace fl
