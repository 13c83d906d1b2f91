#pragma once
// The scale manager's rules that do not need its window: saving a scale with the manager's message,
// its view types and their cell layouts, the key menu, the search rules, the grid's geometry and the
// texts of its status bar and empty grid, and the restore of the built-ins.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "render/canvas.h"
#include "tools/chords/chordgrid.h"
#include "tools/scales/scaleeditor.h"
#include "tools/scales/scalefile.h"

namespace fl {

// SaveScale: creates or replaces the library's file sName. A failure (a name that cannot be a file
// of the library, no library folder, a failed write) shows str_CantSaveScale with the critical icon,
// titled str_Error, and nothing is written. True when written.
bool SaveScale(Prompter& ask, const frmScaleManagerMessages& texts, const std::string& sName, std::int16_t sStrings,
               const ScaleValues& sValues, const ScaleTunings& sTunings, const std::string& tKeyWords);

// Where a cell's parts stand, in pixels, for one view type (0 notation, 1 chart, 2 tablature, 3
// notation and tab, 4 notation and chart, 5 chart and tab, 6 all).
struct ScaleViewLayout {
  std::int16_t BoxHeight = 0, BoxWidth = 0;
  std::int16_t NotationLeft = 0, NotationTop = 0;
  std::int16_t ChartLeft = 0, ChartTop = 0;
  std::int16_t TabLeft = 0, TabTop = 0;
  std::int16_t CellWidth = 0, CellHeight = 0;
  bool operator==(const ScaleViewLayout&) const = default;
};

// The manager's view: what each cell shows and in which key, octave and direction.
struct ScaleView {
  std::int16_t ViewType = 1;
  std::int16_t KeyOffset = 0;  // semitones above E: E 0, F 1 ... D# 11
  bool HighOctave = false;
  bool Ascending = true;
  bool LeftHanded = false;     // cLeftHanded
  ScaleViewLayout Layout;
  Colour DotFillColor = RGBColour(0, 192, 0);
  Colour DotRimColor = RGBColour(0, 128, 0);
  Colour OutlineColor = 0x80000008;  // the frame of a cell: the window's text colour
  std::string KeyOf;                 // str_KeyOf
};

// SetViewType: stores the type and sets the fields that type uses; the others keep their values.
// A type outside 0..6 changes nothing.
void SetViewType(ScaleView& view, int ViewType);
// Which parts a view type shows: ShowsNotation, ShowsChart and ShowsTab of the chord cards, whose
// display types are numbered the same way.

// The Key menu: items 0..11 "A", "A#" ... "G#". An item's key offset is its index + 5 (less 12 above
// 11); the item of a key offset is offset + 7 (less 12 above 11). The editor's key list starts at
// E, so its index is the key offset.
inline constexpr std::array<const char*, 12> kKeyMenuCaptions = {"A", "A#", "B", "C", "C#", "D",
                                                                 "D#", "E", "F", "F#", "G", "G#"};
int KeyOffsetOfMenuItem(int Index);
int KeyMenuItemOfOffset(int KeyOffset);

// A cell's title: the name, " - ", str_KeyOf, a blank and the key's caption ("Major - Key of F#").
std::string ScaleCellTitle(const std::string& Name, const ScaleView& view);

// The search panels.
enum class ScaleSearchMode { Name, Keywords, Strings };
struct ScaleSearch {
  ScaleSearchMode Mode = ScaleSearchMode::Name;
  std::string Text;         // txtSearch or txtKeywords, as the mode says
  int StringCount = 0;      // optString: 4..7, 0 for "All"
};
// The names of the library (in its order) that pass the search: the name search compares names,
// upper-cased, for the search text anywhere in them (an empty text passes every name); the keyword
// search the keywords, upper-cased, for the text as one piece; the string search the string count
// (0 passes all). The last two read each scale with read; a file that cannot be read as a scale
// does not pass them.
std::vector<std::string> FilterScales(const std::vector<std::string>& names, const ScaleSearch& search,
                                      const std::function<ScaleDiagram(const std::string&)>& read = LoadScale);

// The grid of cells in a picture of Width × Height pixels.
struct ScaleGrid {
  int VisibleRows = 1;  // Height / CellHeight, halves to even, at least 1
  int Columns = 1;      // Width / CellWidth, rounded down, at least 1
  int TotalRows = 0;    // items / Columns, halves to even
  int ScrollMax = 0;    // TotalRows − VisibleRows + 1, at least 0
};
ScaleGrid ScaleGridOf(const ScaleViewLayout& layout, int Width, int Height, int Items);
// The top-left corner of the cell at visible row r, column c.
std::pair<int, int> ScaleCellOrigin(const ScaleViewLayout& layout, int r, int c);
// The item under the pointer at (X, Y) (row and column clamped into the grid), or −1 when that cell
// holds no item.
int ScaleItemAt(const ScaleViewLayout& layout, const ScaleGrid& grid, int ScrollValue, int Items, double X, double Y);

// The status bar: the count, a blank, str_Scale for one, else str_Scales.
std::string ScaleCountText(int count, const frmScaleManagerMessages& texts);

// The two lines an empty grid shows: an empty library, or a search that found nothing (by its
// panel; the string search names its count, 0 for "All").
std::pair<std::string, std::string> EmptyGridLines(bool LibraryEmpty, const ScaleSearch& search,
                                                   const frmScaleManagerMessages& texts);

// A cell's shadow: the vertical line at x = left + BoxWidth + 1 and the horizontal line at y = top +
// BoxHeight + 1, one pixel thick.
void DrawCellShadow(Canvas& canvas, const ScaleViewLayout& layout, int left, int top, Colour colour);

// What the manager puts into the editor when a cell is clicked: the name, keywords, string count,
// cells (hidden strings too), the tuning lists' texts of the strings in use (the relative name of
// each open note; a note no list offers shows the string's standard note), the key of the Key menu
// and the octave. A string count outside 4..7 shows as the nearest the editor offers.
struct ScaleEditorFill {
  EditorScale Scale;
  int KeyIndex = 0;
  bool OctaveUp = false;
};
ScaleEditorFill EditorFillOf(const std::string& Name, const ScaleDiagram& scale, const ScaleView& view);

// "&Restore Scales": asks; on Yes tells the user, calls enableWindow(false), removes the library and
// writes the built-ins (over the files of a folder that cannot be removed), calls
// enableWindow(true) and reports the restore. True when the user said Yes.
bool RestoreScales(Prompter& ask, const frmScaleManagerMessages& texts, const std::function<void(bool)>& enableWindow);

}  // namespace fl
