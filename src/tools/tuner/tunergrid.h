#pragma once
// The tuner's grid of tunings: one row per file of the library (name and the open note of each
// string), a header row above, scrolled by rows. Pixels of the grid's picture box; rows are 20 high,
// row r (1-based) from y = 20 r + 1; the name column 200 wide, note column i (0 the 7th string,
// 6 the 1st) at x = 200 + 30 i.
#include <optional>
#include <string>
#include <vector>

#include "language/generated/messages.h"
#include "render/canvas.h"
#include "tools/tuner/tuningfile.h"

namespace fl {

// Rows that fit under the header: (height − 20) / 20, halves to the even number.
int VisibleRowCount(int height);
// The scroll bar's maximum: the tunings beyond one screenful, at least 0.
int TunerScrollMax(int count, int visibleRows);
// The row of a click: (Y − 10) / 20, halves to the even number (0 the header).
int TunerRowAt(double Y);
// The file under a click row, counted from 0, or −1 for the header and rows below the last tuning.
int TunerFileAt(int row, int scrollValue, int count);

// The text of note column i for a tuning: "-" for a string the tuning does not use (i +
// StringCount < 7), else the string's relative name of its open note.
std::string NoteCellText(int column, const TuningRecord& tuning);

// The status bar's count: "22 " and str_Tunings, "1 " and str_Tuning.
std::string TuningCountText(int count, const frmGuitarTunerMessages& texts);

// What the grid shows: the files, the scroll position (the index of the first row shown), the row
// drawn highlighted (1-based on screen, 0 none), and how to read a tuning (nothing when it cannot
// be read: that row shows its name and empty note cells).
struct TunerGridView {
  std::vector<std::string> Names;
  int ScrollValue = 0;
  int HighlightRow = 0;
};
using TuningReader = std::optional<TuningRecord> (*)(const std::string& name);

// The tuning of that name, or nothing when the file is no tuning.
std::optional<TuningRecord> ReadTuningForGrid(const std::string& name);

// DrawTuningList's drawing: clears the canvas, draws the header and every row from the scroll
// position on (those below the canvas fall outside it), or the two lines of the empty library.
void DrawTuningGrid(Canvas& canvas, const TunerGridView& view, const frmGuitarTunerMessages& texts,
                    TuningReader read = ReadTuningForGrid);

// One row, highlighted or not: name box and the seven note cells.
void DrawTuningRow(Canvas& canvas, int row, const std::string& name, const std::optional<TuningRecord>& tuning,
                   bool highlight);

}  // namespace fl
