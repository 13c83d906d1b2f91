#pragma once
// The scale editor's rules: its chart of the neck (drawing and clicks), and its Save and Delete
// commands. The pattern is always entered in the key of E in the first seven positions; the key and
// "Octave Up" only shift the fret numbers shown while a note plays, and what the practice player
// sounds.
//
// The chart is in pixels of picScale: position lines at x = 30 + 28 p, string lines at y = 22 + s W,
// where W = 80 / n (halves to even) for n strings: 20, 16, 13, 11 for 4 to 7 strings.
#include <array>
#include <optional>
#include <string>

#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "render/canvas.h"
#include "tools/scales/scalefile.h"

namespace fl {

// The chart's row spacing for n strings.
int EditorRowSpacing(int n);

struct EditorCell {
  int String = 0;
  int Position = 0;
  bool operator==(const EditorCell&) const = default;
};

// The cell a click at (X, Y) toggles with n strings: the nearest position line (left of the first
// one the first, right of the last the last) and the nearest string line, nothing when that is
// more than half a row below the lowest string.
std::optional<EditorCell> EditorCellAt(double X, double Y, int n);

// What the chart shows. Cells[p][s] as in a scale file; the tuning texts are those shown in
// cmbTuning(0..6); KeyIndex is cmbKey's index (semitones above E).
struct EditorChart {
  ScaleValues Cells{};
  int Strings = 6;
  std::array<std::string, 7> TuningTexts{"E", "B", "G", "D", "A", "E", "B"};
  int KeyIndex = 0;
  int OctaveShift = 0;
};

// DrawTheScale: the grid, the nut (always while editing, while playing only in the key of E), the
// tuning names, the position numbers (0 to 6 while editing, the real frets OctaveShift + key + p
// while playing) and a green dot on every cell of the strings in use.
void DrawTheScale(Canvas& canvas, const EditorChart& chart, bool ShowRealFrets);

// One dot of the chart: a disc of radius 5 in inner with a one-pixel ring in outer, centred at
// (X + 3, Y + 2).
void DrawScaleDot(Canvas& canvas, double X, double Y, Colour OuterColor, Colour InnerColor);

// Where the dot of a cell is drawn (its X, Y for DrawScaleDot).
double EditorDotX(int position);
double EditorDotY(int string, int n);

// Everything the editor saves: the name (also the file name), keywords, cmbStrings' index (−1
// none), the texts of the tuning lists and the 49 cells.
struct EditorScale {
  std::string Name;
  std::string KeyWords;
  int StringsIndex = 2;
  std::array<std::string, 7> TuningTexts{"E", "B", "G", "D", "A", "E", "B"};
  ScaleValues Cells{};
};

// The scale an editor's contents stand for: n = index + 4 strings, the pitch of each string in use
// (TuningNameToPitch of its list's text), 0 for the others, and every cell, hidden ones included.
ScaleDiagram EditorScaleDiagram(const EditorScale& scale);

// Save: asks before it replaces a scale of that name (No: nothing written, the window stays);
// no string count selected counts as six (the state is set so); saves through SaveScale with its
// own message on failure. True when it was written and exists afterwards: the window then closes.
// A write that failed keeps the window open, also when an older file of that name stays.
bool SaveEditorScale(Prompter& ask, const frmScaleEditorMessages& texts, const frmScaleManagerMessages& managerTexts,
                     EditorScale& scale);

// Delete: a name without a file gets str_CantDeleteUnsaved; otherwise it asks, and on Yes deletes
// the file. True when the file was deleted: the window then closes. A file that cannot be deleted is
// reported (str_Error titled, with the system's reason) and the window stays.
bool DeleteEditorScale(Prompter& ask, const frmScaleEditorMessages& texts, const std::string& name);

}  // namespace fl
