#pragma once
// Key signatures: what a bar's key code means, the sharps or flats of a row's head, and the tests that
// spell black keys and decide accidentals by it.
//
// The key code (Bar.Key): a major key is its number of sharps, negative for flats (-7 .. 7); a minor
// key that number plus 15 (8 .. 22). Any other code counts as C major: nothing is drawn and every test
// answers false.
#include <cstdint>

#include "document/document.h"
#include "render/canvas.h"
#include "render/rendercontext.h"

namespace fl {

// The signed number of sharps (positive) or flats (negative) of a key code; 0 for C major, A minor and
// every code outside -7 .. 22.
int KeySignatureCount(std::int32_t Key);

// Draws the key signature of bar Bar of track Track on a treble (or bass) staff whose top line is at
// Y, its first accidental's left edge at X, in the song's line colour: up to seven sharps or flats in
// the order the signature adds them, each in a column of its own (7 columns apart for sharps, 6 for
// flats) on its note's line or space. No naturals are ever drawn. Note the order of the indices: the
// bar before the track. IndexError for a missing track or bar.
void DrawKeySignature(Canvas& canvas, const RenderContext& context, int X, int Y, std::int16_t Bar,
                      std::int16_t Track, bool IsTreble = true);

// True when the key of bar Bar of track Track is written with flats: Bar.Key -7 .. -1 (major) or
// 8 .. 14 (minor). Sharp keys, C major, A minor, codes outside -7 .. 22 and a bar that does not exist
// give false. It decides how a black key is spelled wherever a pitch is placed or named.
bool KeyUsesFlats(const Document& doc, std::int16_t Track, std::int16_t Bar);

// True when Note and Reference are the same pitch class at most ten octaves apart
// (Note = Reference + 12k, k from -10 to 10).
bool IsSameNoteName(int Note, int Reference);

// True when Note + 1 is one of the sharps or flats of the bar's signature: for a sharp key Note is the
// letter the sharp raises (F for F sharp), for a flat key the pitch one below the flat (A for B flat).
// The accidental tests shift their pitch before they ask. False for a bar that does not exist.
bool IsNoteInKeySignature(const Document& doc, int Note, std::int16_t Bar, std::int16_t Track);

}  // namespace fl
