#pragma once
// Chord boxes: the small fretboard grid with a chord's name, lowest fret, dots, muted strings,
// finger labels and barre, as the score and the chord tools draw it.
#include <cstdint>
#include <string_view>

#include "document/beat.h"
#include "document/document.h"
#include "render/canvas.h"

namespace fl {

// The diagram with its grid's top-left corner at (X, Y). Columns stand 24 / StringCount apart,
// string 0 (the highest) rightmost; frets 35 / 6 apart. A StringCount below 1 draws nothing, one
// above 7 draws 7 strings.
void DrawChordDiagram(Canvas& canvas, double X, double Y, Colour GridColour, Colour DotColour, Colour DotInnerColour,
                      Colour TextColour, const ChordDiagram& Chord);

// A dot of radius 1.8 in outer with a core of radius 0.8 in inner, centred at (X, Y). Leaves the
// canvas with solid fill in inner.
void DrawFretDot(Canvas& canvas, double X, double Y, Colour outer, Colour inner);

// A barre from (X, Y) to (X + Width, Y): a dot at each end and a bar of the dots' thickness.
void DrawBarre(Canvas& canvas, double X, double Y, double Width, Colour outer, Colour inner);

// The smallest fret number of the chord's strings, at most 6 (texts that are not numbers skipped).
std::int16_t GetLowestFret(const ChordDiagram& Chord);

// True when any beat of the song carries a chord diagram of exactly this name (case counts).
bool IsChordInDocument(const Document& doc, std::string_view name);

}  // namespace fl
