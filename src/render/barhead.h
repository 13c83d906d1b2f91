#pragma once
// The head of a bar: what stands between its left bar line and its first beat, and how much room it
// takes.
//
// A bar that begins a row shows the clef (the tablature letters on a tablature staff) and the key
// signature of its key; the first bar of the song (at the start of its row), and every bar whose
// time signature differs from the bar before, shows the time signature. A bar inside a row shows
// the key signature only where the key changes, and the time signature where it changes. The parts stand in that order, clef, key,
// time, each with the room it needs: a key of seven sharps is wider than one of two flats, a time
// signature of 12/8 wider than one of 3/4.
//
// Everything here follows from the song and from whether the bar begins a row, so the page layout,
// the bar renderer, the mouse and the play marker agree on it without keeping it anywhere.
#include <cstdint>

#include "document/document.h"

namespace fl {

struct BarHead {
  bool Clef = false;  // the clef, or the tablature letters
  int Key = 0;        // the sharps (positive) or flats (negative) shown; 0 for none
  bool Time = false;  // the time signature
  // Offsets from the bar's left edge: where each part begins, and where the last one ends.
  int KeyX = 0;
  int TimeX = 0;
  int End = 0;
  // The room the head adds to the bar: its first beat stands this much further right than in a bar
  // without a head, and the bar is this much wider. 0 for a bar without a head.
  int Width = 0;
};

// The head of bar Bar of track Track, drawn as the first bar of a row when RowStart is set. The key
// signature is shown on a track with a treble or bass staff that is not a drum track. A track or bar
// the song does not have gives no head.
BarHead BarHeadOf(const Document& doc, std::int16_t Track, std::int16_t Bar, bool RowStart);

// BarHeadOf(...).Width.
int BarHeadWidth(const Document& doc, std::int16_t Track, std::int16_t Bar, bool RowStart);

// Where the first beat of a bar stands without a head, from its left edge.
inline constexpr int kFirstBeatOffset = 17;

}  // namespace fl
