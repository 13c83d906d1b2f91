/*
 * Draws the tuner's grid of tunings and maps heights and clicks to rows and files. DrawTuningGrid
 * clears the canvas and draws the header. It then hands each file name from the scroll position on
 * to the reader and to DrawTuningRow, which fills one name box and seven note cells with texts
 * from NoteCellText. The click helpers use the same 20-pixel rows as the drawing: row r shows file
 * ScrollValue + r − 1, which is the index TunerFileAt returns. Nothing is kept between calls.
 */
#include "tools/tuner/tunergrid.h"

#include <algorithm>
#include <cmath>

#include "common/drawing.h"
#include "common/helpers.h"
#include "common/midinotes.h"

namespace fl {

namespace {

constexpr int kRowHeight = 20;
constexpr int kNameWidth = 200;
constexpr int kNoteWidth = 30;
// The standard pitch of each column's string, 7th string first. NoteCellText adds the note index
// minus 12 to it.
constexpr int kColumnBase[7] = {35, 40, 45, 50, 55, 59, 64};
constexpr const char* kColumnLetters[7] = {"B", "E", "A", "D", "G", "b", "e"};
// The window's own header word: the language file has no line for it.
constexpr const char* kNameHeader = "Name";

void GridFont(Canvas& canvas, bool bold, int size, Colour colour) { SetFont(canvas, bold, false, "Tahoma", size, false, colour); }

void DrawListHeader(Canvas& canvas) {
  // The header's light face is the button face: the colour table has no separate 3-D light.
  DrawBorderedBox(canvas, 0, 0, kRowHeight, kNameWidth, kSysButtonShadow, kSysButtonFace);
  GridFont(canvas, false, 8, 0);
  SetCurrentXY(canvas, 4, 4);
  canvas.Print(kNameHeader);
  for (int i = 0; i < 7; ++i) {
    DrawBorderedBox(canvas, kNameWidth + kNoteWidth * i, 0, kRowHeight, kNoteWidth, kSysButtonShadow, kSysButtonFace);
    // Header letters start 12 pixels into each 30-wide column (212 = 200 + 12). This is a fixed
    // offset, not the measured centring the row cells use.
    SetCurrentXY(canvas, 212 + kNoteWidth * i, 4);
    canvas.Print(kColumnLetters[i]);
  }
}

}  // namespace

// Example: a height of 270 gives 250 / 20 = 12.5, which rounds to 12; a height of 290 gives 13.5,
// which rounds to 14.
int VisibleRowCount(int height) { return static_cast<int>(std::nearbyint((height - 20) / 20.0)); }

int TunerScrollMax(int count, int visibleRows) { return std::max(0, count - visibleRows); }

// Example: Y = 30 gives row 1; Y = 20 gives 0.5 and so row 0, the header; Y = 40 gives 1.5 and so
// row 2.
int TunerRowAt(double Y) { return static_cast<int>(std::nearbyint((Y - 10) / 20.0)); }

int TunerFileAt(int row, int scrollValue, int count) {
  // Example: with 12 files scrolled to 10, row 2 is file 11, while row 3 would be 13 > 12 and
  // returns −1.
  if (row < 1 || scrollValue + row > count) return -1;
  return scrollValue + row - 1;
}

std::string NoteCellText(int column, const TuningRecord& tuning) {
  if (column < 0 || column > 6) return {};
  // A 6-string tuning blanks only column 0 (0 + 6 < 7); a 4-string tuning blanks columns 0 to 2.
  if (column + tuning.StringCount < 7) return "-";
  // 7 − column turns the column back into its string number. Example: column 6 with note index 12
  // gives 64 + 12 − 12 = 64, its standard pitch.
  return PitchToTuningName(7 - column, kColumnBase[column] + tuning.Notes[static_cast<std::size_t>(column)] - 12);
}

std::string TuningCountText(int count, const frmGuitarTunerMessages& texts) {
  return std::to_string(count) + " " + (count == 1 ? texts.str_Tuning : texts.str_Tunings);
}

// Only TuningFileError becomes nothing; any other exception reaches the caller.
std::optional<TuningRecord> ReadTuningForGrid(const std::string& name) {
  try {
    return LoadTuningFile(name);
  } catch (const TuningFileError&) {
    return std::nullopt;
  }
}

void DrawTuningRow(Canvas& canvas, int row, const std::string& name, const std::optional<TuningRecord>& tuning,
                   bool highlight) {
  const Colour fill = highlight ? kSysHighlight : RGBColour(255, 255, 255);
  const Colour border = highlight ? kSysHighlight : kSysButtonHighlight;
  const Colour text = highlight ? kSysHighlightText : 0;
  const int top = kRowHeight * row + 1;
  DrawBorderedBox(canvas, 0, top, kRowHeight, kNameWidth, border, fill);
  GridFont(canvas, false, 8, text);
  SetCurrentXY(canvas, 4, kRowHeight * row + 4);
  canvas.Print(name);
  for (int i = 0; i < 7; ++i) {
    const int left = kNameWidth + kNoteWidth * i;
    DrawBorderedBox(canvas, left, top, kRowHeight, kNoteWidth, border, fill);
    if (!tuning) continue;
    const std::string note = NoteCellText(i, *tuning);
    // The measurer gets the same font as printing, so the measured width matches the printed text.
    SetFont(canvas.Measurer(), false, false, "Tahoma", 8, false, text);
    const double width = canvas.Measurer().Measure(note).Width;
    // Centres the note on left + 15, the middle of the 30-wide cell: a note 10 pixels wide starts
    // at left + 10.
    SetCurrentXY(canvas, std::nearbyint(left + 15 - width / 2), kRowHeight * row + 4);
    canvas.Print(note);
  }
}

void DrawTuningGrid(Canvas& canvas, const TunerGridView& view, const frmGuitarTunerMessages& texts, TuningReader read) {
  canvas.Cls();
  DrawListHeader(canvas);
  const int n = static_cast<int>(view.Names.size());
  if (n == 0) {
    GridFont(canvas, true, 10, 0);
    SetCurrentXY(canvas, 3, 25);
    canvas.Print(texts.str_NoneInstalled);
    GridFont(canvas, false, 10, 0);
    SetCurrentXY(canvas, 3, 41);
    canvas.Print(texts.str_toInstall);
    return;
  }
  // Rows count from 1 at the first file shown. With ScrollValue 5 and 8 names, files 5 to 7
  // (0-based) land in rows 1 to 3. Each drawn row calls read, so every draw reads its files anew.
  for (int f = view.ScrollValue + 1; f <= n; ++f) {
    const int row = f - view.ScrollValue;
    const std::string& name = view.Names[static_cast<std::size_t>(f - 1)];
    DrawTuningRow(canvas, row, name, read(name), row == view.HighlightRow);
  }
}

}  // namespace fl
