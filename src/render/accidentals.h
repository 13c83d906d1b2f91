#pragma once
// Which notes of a beat sound which pitches, and which accidentals a note on the standard staff needs.
//
// A beat's sounding pitches are those of its seven note slots whose fret text is a number (fret +
// tuning offset + base note + capo, NotePitch); empty slots, dead notes and other texts sound none.
// All seven slots count, whatever the track's string count.
//
// Accidentals follow the written rule within a bar: a sign holds from its beat to the end of the bar,
// for that exact pitch only, and the key signature decides where no earlier beat of the bar does.
// Beats of earlier bars never count. Every test needs an existing track and bar and a beat index of
// 0 or more; a beat past the bar's end sounds nothing.
#include <cstdint>

#include "document/document.h"

namespace fl {

// True when one of the beat's slots sounds exactly Pitch.
bool BeatHasPitch(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, double Pitch);

// The same, leaving slot ExcludedString out (a number outside 0..6 leaves nothing out).
bool BeatHasPitchOnOtherString(const Document& doc, std::int16_t ExcludedString, std::int16_t Track,
                               std::int16_t Bar, std::int16_t Beat, double Pitch);

// Whether the black key Note needs its sharp or flat at beat Beat: the nearest earlier beat of the bar
// that holds Note (no) or the natural whose place the black key takes (yes: it cancelled the sign)
// decides; the place is Note + 1 in a flat key and Note - 1 in a sharp key, and within one beat Note
// itself is found first. Without such a beat, yes unless the signature holds Note. Note the order:
// the beat, the bar, the track.
bool BlackNoteNeedsAccidental(const Document& doc, std::int16_t Beat, std::int16_t Bar, std::int16_t Track,
                              int Note);

// Whether the natural Note needs a natural sign at beat Beat: the nearest earlier beat of the bar that
// holds Note's altered neighbour (yes) or Note itself (no) decides. The neighbour is the black key
// whose sign would sit on Note's place: Note - 1 in a flat key, Note + 1 in a sharp key, and only
// when that is a black key (so E and B have none in a sharp key, C and F none in a flat key). Within
// one beat the neighbour is found first. Without such a beat, yes when the signature alters Note's
// letter (B natural in F major gets its sign on the first beat).
bool NaturalNoteNeedsNaturalSign(const Document& doc, std::int16_t Beat, std::int16_t Bar, std::int16_t Track,
                                 int Note);

// True for the pitch classes C#, D#, F#, G# and A#, in any octave (negative pitches included).
bool IsBlackKey(int Pitch);

}  // namespace fl
