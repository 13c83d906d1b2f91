#pragma once
// The small queries on the song that playback shares with the renderer, the view, the exports and
// the tools: beat lengths, octave shift, note velocity, ties and let-ring, the sign and coda bars,
// tempo marks written in beat texts, and where each beat of a bar starts on the tick grid.
//
// None of them changes the song, and none fails on a position that does not exist: each says below
// what it answers then.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"

namespace fl {

// The length of a beat in sixty-fourths: 64 for a whole note (code 0) down to 1 for a sixty-fourth
// (code 6), 0 for any other code; inside a tuplet times 2/n (n = 3, 5, 6, 7, 9, 10, 11, 12, 13 for
// kinds 0..8; another kind leaves it unchanged), the factor taken first; dotted times 1.5. Not
// rounded: a quarter-note triplet is 10.666666666666666.
double GetNumOf64ths(std::int32_t Duration, std::int32_t TupletKind, bool IsTuplet, bool Dotted);

// The semitones added to every note of a track: 12 for OctaveUp, -12 for OctaveDown (which wins when
// both are set), else 0; 0 for a track that does not exist.
std::int16_t GetOctaveShift(const Document& doc, std::int16_t Track);

// The note-on velocity of one note: the track volume / 50 × 63.5 plus the dynamic's level / 7 ×
// 63.5, rounded once, at most 127, halved for a ghost note. A dynamic code outside 0..7 has level
// 0; a note that does not exist counts as level 0 and is halved (32 at track volume 50).
std::int16_t GetVolume(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                       std::int16_t String);

// Whether a string 0 .. StringCount - 1 of the beat carries a tie (IsTie) or let-ring (IsRing);
// false for a beat that does not exist (-1 stands for the beat before the first).
bool IsTie(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);
bool IsRing(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

// The track whose bar holds the most beats, the first one on a tie; 0 when none holds more than one.
std::int16_t TrackWithMostStrumsOnBar(const Document& doc, std::int16_t Bar);

// The highest bar with the sign (segno) and with the coda mark; -1 when no bar has one. The MIDI
// export uses them too: a D.S. al Coda without a sign goes to bar 0, a To Coda without a coda is
// not taken.
std::int16_t GetSignLocation(const Document& doc);
std::int16_t GetCodaLocation(const Document& doc);

// Text with every OldText replaced by NewText, scanning from the left and going on after each
// replacement; exact, case-sensitive. An empty OldText leaves the text as it is.
std::string ReplaceText(std::string_view Text, std::string_view NewText, std::string_view OldText);

// The tempo written in a beat's text, or 0. A text holding "t=" (blanks around the '=' allowed)
// loses every "t", '=' and blank; what is left (or the whole text when there was no "t=") must be a
// number above 0, which is rounded, halves to even. So "t=96", "t = 96" and "96" give 96; "t=0",
// "Tempo 96" and "" give 0, and so does a tempo above 32767. 0 for a beat that does not exist.
std::int16_t GetBeatTempo(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

// Where the beats of a bar start, in ticks (sixty-fourths) from the bar's start, and where the bar
// ends: element j is beat j's start, the last element the end. Beat j starts at the exact sum of
// the lengths before it rounded up, and at least one tick after beat j - 1, so a bar of tuplets
// keeps its length (twelve triplet eighths take 64 ticks, not 72) and every beat sounds. Empty for
// a bar that does not exist.
std::vector<std::int32_t> BeatTickStarts(const Document& doc, std::int16_t Track, std::int16_t Bar);

// The length of a bar's time signature in sixty-fourths (numerator / denominator × 64), or 0 when
// the bar has no signature the program can set (a numerator 1 to 32, a denominator 1, 2, 4, 8, 16
// or 32) or no entry in BarInfos.
double BarSignatureLength(const Document& doc, std::int16_t Bar);

// How long bar index Bar lasts when the song plays and when it is exported, in sixty-fourths: its
// signature's length, or the longest of the tracks' bars at that index where one is longer (an
// over-full bar), so that bar k of every track starts at the same time and no written note is left
// unplayed. A shorter track bar is silent for the rest of the bar; a track without the bar counts as
// empty. Exact (tuplets are not rounded).
double BarPlayLength(const Document& doc, std::int16_t Bar);
// The same on playback's tick grid: the longest of the tracks' bar ends (BeatTickStarts) and the
// signature's length, in whole ticks.
std::int32_t BarPlayTicks(const Document& doc, std::int16_t Bar);

}  // namespace fl
