#pragma once
// Looking one note ahead for grace notes. A grace note belongs to the note that follows it but
// sounds at the end of the beat before, so the player asks, for a string of the beat it plays,
// about the note on the same string of the following beat in the score: the next beat of the bar,
// or beat 0 of the next bar after the bar's last beat (repeats and jumps play no part). After the
// last beat of the track there is no following note.
//
// A position that does not exist is answered as "no following note".
#include <cstdint>
#include <optional>
#include <string>

#include "document/document.h"

namespace fl {

// Where the following beat is: (bar, beat) of the next beat of the bar, or of beat 0 of the next
// bar; nothing after the track's last beat or for a position that does not exist. Slides take
// their target from the same beat.
struct BeatPlace {
  std::int16_t Bar = 0;
  std::int16_t Beat = 0;
};
std::optional<BeatPlace> FollowingBeatOf(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

// Whether the following note carries a grace note.
bool NextNoteHasGrace(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                      std::int16_t String);

// The grace note's velocity: its dynamic's level (fff 127, ff 110, f 100, mf 90, mp 80, p 70, pp 60,
// ppp 50, any other code 0) scaled by track volume / 50, rounded; level 90 (mf) when there is no
// grace note or no following note. No upper cap.
std::int16_t NextGraceVelocity(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                               std::int16_t String);

// The grace note's length in sixty-fourths: 4, 2 or 1 for length codes 0, 1, 2; 0 for any other
// code, for no grace note and for no following note.
std::int16_t NextGraceLength(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                             std::int16_t String);

// The grace note's pitch as text: fret + the string's open note (tuning offset included) + capo;
// "x" for a dead grace note; "" when the following note has no grace note or its fret is neither
// "x" nor a number; "0" when there is no following note.
std::string NextGracePitch(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                           std::int16_t String);

}  // namespace fl
