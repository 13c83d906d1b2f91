#pragma once
// The pitches a tablature plays: of one note, the lowest and highest of a beat, and the distance
// between two open strings. A pitch is a MIDI note number (60 middle C).
//
// A fret text that is a number (ParseNumber) is a fretted note; "x", in lower case, is a dead note,
// which has its open string's pitch where the beat queries need one; anything else has no pitch.
#include <cstdint>
#include <optional>
#include <string>

#include "document/document.h"

namespace fl {

// The beat queries' answers when a beat offers no pitch.
inline constexpr std::int16_t kNoLowestPitch = 200;
inline constexpr std::int16_t kNoHighestPitch = -200;

// Fret + tuning offset + base note + capo of string String (0..6, not compared with the track's
// string count), or nothing when the string, track, bar or beat does not exist or the fret text is
// not a number. Never throws.
std::optional<double> NotePitchValue(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                                     std::int16_t String);

// NotePitchValue as text (FormatNumber: "67", "71.5"), or empty text when there is no pitch.
std::string NotePitch(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                      std::int16_t String);

// The lowest pitch at or above MinPitch among the fretted notes of the track's strings, each
// rounded to a whole number (halves to even); else the open pitch (no capo, no limit) of the dead
// note on the highest-numbered string; else kNoLowestPitch, also for a Beat past the bar's last.
// IndexError for a negative Beat, or for Beat 0 of a missing track or bar; OverflowError for a
// pitch outside 16 bits.
std::int16_t BeatLowestPitch(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                             std::int16_t MinPitch);

// The mirror image: the highest at or below MaxPitch; else the dead note on the lowest-numbered
// string; else kNoHighestPitch.
std::int16_t BeatHighestPitch(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                              std::int16_t MaxPitch);

// The distance in semitones, never negative, between the open pitches of two strings of a track.
// IndexError for a missing track or a string outside 0..6; OverflowError past 16 bits.
std::int16_t OpenStringInterval(const Document& doc, std::int16_t Track, std::int16_t StringA, std::int16_t StringB);

}  // namespace fl
