#pragma once
// One scale of the library drawn as a framed cell of the scale manager: its title in the frame's
// top edge and, as the view type asks, a small treble staff with the scale's notes, a scale chart
// (a fretboard grid with dots) and a tablature line, in the view's key, octave and direction. On
// the manager's grid and on the printer alike; coordinates in the canvas's units.
//
// The notes take part in this order: ascending, from the lowest string in use up to string 0, each
// string's positions 0 to 6; descending, from string 0 down, each string's positions 6 to 0. Note
// k stands k × 200 / slots to the right of its part's start (slots: NotationSlotCount), so that the
// staff's notes and the tab's digits line up.
#include <string>

#include "render/canvas.h"
#include "tools/scales/scalefile.h"
#include "tools/scales/scalemanager.h"

namespace fl {

inline constexpr Colour kScaleTabLine = 0xC0C0C0;
inline constexpr Colour kScaleTabText = 0x404040;

// The set cells of the strings in use, plus 2, at least 1.
int NotationSlotCount(const ScaleDiagram& Scale);

// The frame with its title, then the parts of the view type at their offsets.
void DrawScaleCell(Canvas& canvas, int X, int Y, const ScaleView& view, const ScaleDiagram& Scale, const std::string& Name);
// The printed form: the frame at (X − 18, Y − 24) with the chart-only view's box size, and the
// chart at (X, Y), whatever the view type. The printed charts stand 210 × 110 apart: a frame of the
// screen's larger view types would overlap the next one.
inline constexpr int kScalePrintFrameWidth = 158;
inline constexpr int kScalePrintFrameHeight = 95;
void PrintScaleCell(Canvas& canvas, int X, int Y, const ScaleView& view, const ScaleDiagram& Scale, const std::string& Title);

// The staff from (X, Y) (its top line), the clef and the notes with their ledger lines and sharps.
// The staff shows the key's notes whatever the octave.
void DrawScaleNotation(Canvas& canvas, int X, int Y, const ScaleView& view, const ScaleDiagram& Scale);
// One note head with its stem at (X, Y), and a sharp sign left of it when Sharp.
void DrawScaleNote(Canvas& canvas, int X, int Y, Colour colour, bool Sharp);
// The chart from (X, Y) (its top-left grid corner): one line per string 54 / Strings apart, seven
// position lines 100 / 6 apart, the fret numbers of the key (and octave) below, the string names on
// the left, a dot per set cell; mirrored for a left hand, the names staying on the left.
void DrawScaleChart(Canvas& canvas, int X, int Y, Colour GridColor, Colour RimColor, Colour FillColor, Colour TextColor,
                    const ScaleView& view, const ScaleDiagram& Scale);
// The tablature from (X, Y): a line per string 64 / Strings apart, the string names and each note's
// fret number.
void DrawScaleTab(Canvas& canvas, int X, int Y, const ScaleView& view, const ScaleDiagram& Scale, Colour LineColor,
                  Colour TextColor);

}  // namespace fl

namespace fl {

// The manager's grid (RefreshView's drawing, also at every scroll): clears the canvas and draws the
// cells from the scroll row on, one row more than fit; a file that is no scale gets its frame, its
// name and kUnreadableScaleText in its cell, and the scales after it still show. An empty library,
// or a search that passed nothing, shows its two lines at (10, 10) in bold and (10, 26).
inline constexpr const char* kUnreadableScaleText = "This file holds no scale.";
void DrawScaleGrid(Canvas& canvas, const ScaleView& view, const ScaleGrid& grid, int ScrollValue,
                   const std::vector<std::string>& Items, bool LibraryEmpty, const ScaleSearch& search,
                   const frmScaleManagerMessages& texts,
                   const std::function<ScaleDiagram(const std::string&)>& read = LoadScale);

}  // namespace fl
