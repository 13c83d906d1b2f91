#pragma once
// One chord card of the chord manager: the frame with the chord's name set into its top edge, and
// by the display type a small treble staff with the chord's notes, the chord chart (dots, barre,
// fret numbers, tuning and finger labels) and a short tablature column. The grid and the printer
// draw through these; the scale tools use the small-staff and large-dot pieces as well.
//
// Every straight line is a filled box one pixel thick between its end points. Colours are
// 0x00BBGGRR or system colours.
#include <cstdint>
#include <string>

#include "render/canvas.h"
#include "tools/chords/chordfile.h"
#include "tools/chords/chordgrid.h"

namespace fl {

inline constexpr Colour kChordDotInner = 0xFFC0C0;  // RGB(192, 192, 255)
inline constexpr Colour kChordDotOuter = 0xFF8080;  // RGB(128, 128, 255)
inline constexpr Colour kChordTabLine = 0xC0C0C0;
inline constexpr Colour kChordCardFrame = 0x80000006;  // the system's window frame colour

// What a card's drawing reads of the chord manager.
struct ChordCardStyle {
  ChordViewLayout Layout;
  Colour FrameColour = kChordCardFrame;
  Colour DotOuter = kChordDotOuter;  // ChartColor2; black while Windows Colors is off
  Colour DotInner = kChordDotInner;  // ChartColor1
  bool LeftHanded = false;           // cLeftHanded: the chart mirrored
};

// The card with its top-left corner at (X, Y): the frame of CellFrameWidth × CellFrameHeight, the
// title, and the parts of the layout's display type at their offsets.
void DrawChordCell(Canvas& canvas, int X, int Y, const ChordCardStyle& style, const ChordRecord& Chord,
                   const std::string& Name);
// The printed card: the chart with its top fret line at (X, Y), in a frame of the chart view's size
// whose corner lies 18 left of and 24 above it, whatever the grid's display type.
void PrintChordCell(Canvas& canvas, int X, int Y, const ChordCardStyle& style, const ChordRecord& Chord,
                    const std::string& Name);

// The frame Width × Height from (X, Y), filled white, with a gap in its top edge where the name
// stands in "Small Fonts" 7.
void DrawChordTitle(Canvas& canvas, int X, int Y, int Width, int Height, const std::string& Name, Colour FrameColour,
                    Colour TextColour);
// The chart with the left end of its top fret line at (X, Y): StringCount columns 55 / StringCount
// apart (the lowest string leftmost, the mirror for a left hand), six fret rows 15 high. A string
// count below 1 draws nothing; one above 7 draws 7 strings.
void DrawChordChart(Canvas& canvas, int X, int Y, Colour GridColour, Colour DotOuter, Colour DotInner,
                    Colour TextColour, const ChordRecord& Chord, bool LeftHanded);
// The tablature column from (X, Y): one row per string, string 0 on top, the tuning name and the
// fret text as stored.
void DrawChordTab(Canvas& canvas, int X, int Y, const ChordRecord& Chord, Colour LineColour, Colour TextColour);
// The small treble staff from (X, Y) (top line), a clef, and the notes of the fretted strings in one
// column, written an octave above their sound.
void DrawChordNotation(Canvas& canvas, int X, int Y, const ChordRecord& Chord);

void DrawBarreBar(Canvas& canvas, double X, double Y, double Width, Colour Outer, Colour Inner);
// A dot of radius 5 in Outer with an inside of radius 4 in Inner, centred on (X, Y).
void DrawLargeFretDot(Canvas& canvas, double X, double Y, Colour Outer, Colour Inner);
// An 8 × 6 hollow note head at (X, Y), with a sharp sign to its left when Sharp.
void DrawSmallNoteHead(Canvas& canvas, int X, int Y, Colour colour, bool Sharp);
// 2.5 × the staff step of the note fret + open note: 49 steps at note 23 going up one per white key
// (a black key takes the white key below it); 0 outside notes 23 to 104.
double GetSmallStaffNoteY(const std::string& FretText, std::int16_t OpenNote);
// Count + 1 lines 12 pixels long above Y, at Y − 5 × (Count + 1) ... Y − 5.
void DrawSmallStaffLedgerLinesAbove(Canvas& canvas, int Count, int X, int Y);
// Count lines (at most five) at Y, Y + 5, ...
void DrawSmallStaffLedgerLinesBelow(Canvas& canvas, int Count, int X, int Y);
// The highest and lowest note (fret + open note) of the strings with a numeric fret: 0 and 600 when
// there is none.
std::int16_t GetChordHighestNote(const ChordRecord& Chord);
std::int16_t GetChordLowestNote(const ChordRecord& Chord);

}  // namespace fl
