#pragma once
// What the bar renderer knows of the bar it is drawing and of its place in the row, handed to the
// renderers of the bar's staves and beats through the context while the bar's contents are drawn.
// Ties need it: a tie from the bar's last beat runs on to the first beat of the next bar on the row,
// or to the row's end when the next bar begins another row, and a note tied into the first beat of
// a row gets the second half of its tie from the row's head.
#include <cstdint>
#include <vector>

namespace fl {

class BarRhythm;

struct BarFrame {
  std::int16_t Track = 0;
  std::int16_t Bar = 0;
  int Left = 0;        // the bar's left edge
  int Width = 0;       // its width: its right edge is Left + Width
  int HeadEnd = 0;     // where its head ends, Left for a bar without one
  int FirstBeatX = 0;  // the x of its first beat
  int Spacing = 0;     // the drawn beat spacing
  bool RowStart = false;

  enum class Next { None, SameRow, NextRow };
  Next NextBar = Next::None;  // the bar after it: none, on this row, or beginning the next row
  int NextFirstBeatX = 0;     // the x of that bar's first beat, when it is on this row

  // The bar's rhythm, read once with the pitches (the notes tied into its beats included), and the
  // stem direction of each of its beats on the treble (0) and bass (1) staff; empty for a staff the
  // track does not show.
  const BarRhythm* Rhythm = nullptr;
  std::vector<bool> StemsDown[2];
};

}  // namespace fl
