/*
 * Holds the scale manager's rules that need no window: saving with messages, the view types'
 * layouts, the key menu mapping, search filtering, grid geometry and hit testing, the texts of an
 * empty grid, and the data handed to the editor. The layout that SetViewType fills feeds
 * ScaleGridOf, ScaleCellOrigin and ScaleItemAt, which share the 10-pixel margin and lay items out
 * row by row from the scroll row. FilterScales reads each scale through the function it is given.
 */
#include "tools/scales/scalemanager.h"

#include <algorithm>
#include <cmath>

#include "common/midinotes.h"
#include "tools/scales/stringnotes.h"

namespace fl {

bool SaveScale(Prompter& ask, const frmScaleManagerMessages& texts, const std::string& sName, std::int16_t sStrings,
               const ScaleValues& sValues, const ScaleTunings& sTunings, const std::string& tKeyWords) {
  try {
    WriteScaleFile(sName, sStrings, sValues, sTunings, tKeyWords);
    return true;
  } catch (const ScaleFileError& e) {
    // A refused name gets the general str_CantSaveScale; any other failure is a failed write,
    // reported with its reason.
    if (!IsScaleName(sName)) {
      ask.message(texts.str_CantSaveScale, texts.str_Error, PromptButtons::OK, PromptIcon::Critical);
      return false;
    }
    // The name is fine: the file could not be written, and the reason is said, not blamed on the name.
    std::string why = e.what();
    // rfind(prefix, 0) == 0 tests whether the message starts with "path: " as WriteScaleFile
    // builds it, leaving only the reason; a message without that prefix is shown whole.
    if (const std::string prefix = (ScaleFolder() / sName).string() + ": "; why.rfind(prefix, 0) == 0) {
      why.erase(0, prefix.size());
    }
    ask.message("The scale \"" + sName + "\" could not be saved: " + why + ".", texts.str_Error, PromptButtons::OK,
                PromptIcon::Critical);
    return false;
  }
}

}  // namespace fl

namespace fl {

namespace {

// The view types' layouts; −1 leaves a field as it was.
struct LayoutRow {
  // BoxWidth and BoxHeight size the frame, each Left and Top pair places one part inside it, and
  // CellWidth and CellHeight are the grid's step.
  int BoxHeight, BoxWidth, NotationLeft, NotationTop, ChartLeft, ChartTop, TabLeft, TabTop, CellWidth, CellHeight;
};
// Indexed by view type 0 to 6. Type 1, for example, sets a 158 × 95 box with the chart at (32, 25)
// and a 170 × 105 cell, and leaves the notation and tab offsets as they were.
constexpr LayoutRow kLayouts[7] = {
    {125, 238, 22, 50, -1, -1, -1, -1, 250, 140},  {95, 158, -1, -1, 32, 25, -1, -1, 170, 105},
    {78, 238, -1, -1, -1, -1, 22, 15, 250, 90},    {170, 238, 22, 35, -1, -1, 22, 105, 250, 190},
    {200, 238, 22, 125, 72, 18, -1, -1, 250, 220}, {154, 238, -1, -1, 72, 18, 22, 88, 250, 170},
    {260, 238, 22, 115, 72, 18, 22, 188, 250, 275},
};

void SetIfGiven(std::int16_t& field, int value) {
  if (value >= 0) field = static_cast<std::int16_t>(value);
}

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

int HalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

void SetViewType(ScaleView& view, int ViewType) {
  // An out-of-range type leaves the view untouched, its type included.
  if (ViewType < 0 || ViewType > 6) return;
  view.ViewType = static_cast<std::int16_t>(ViewType);
  const LayoutRow& r = kLayouts[ViewType];
  ScaleViewLayout& l = view.Layout;
  SetIfGiven(l.BoxHeight, r.BoxHeight);
  SetIfGiven(l.BoxWidth, r.BoxWidth);
  SetIfGiven(l.NotationLeft, r.NotationLeft);
  SetIfGiven(l.NotationTop, r.NotationTop);
  SetIfGiven(l.ChartLeft, r.ChartLeft);
  SetIfGiven(l.ChartTop, r.ChartTop);
  SetIfGiven(l.TabLeft, r.TabLeft);
  SetIfGiven(l.TabTop, r.TabTop);
  SetIfGiven(l.CellWidth, r.CellWidth);
  SetIfGiven(l.CellHeight, r.CellHeight);
}

// For 0 to 11 these two are inverse: offset = (item + 5) mod 12 and item = (offset + 7) mod 12, so
// item 7 is offset 0 and offset 0 is item 7.
int KeyOffsetOfMenuItem(int Index) { return Index + 5 > 11 ? Index + 5 - 12 : Index + 5; }
int KeyMenuItemOfOffset(int KeyOffset) { return KeyOffset + 7 > 11 ? KeyOffset + 7 - 12 : KeyOffset + 7; }

std::string ScaleCellTitle(const std::string& Name, const ScaleView& view) {
  const int item = KeyMenuItemOfOffset(view.KeyOffset);
  // An offset with no menu item leaves the key caption empty; the title reads "Name - KeyOf key".
  const char* key = item >= 0 && item < 12 ? kKeyMenuCaptions[static_cast<std::size_t>(item)] : "";
  return Name + " - " + view.KeyOf + " " + key;
}

std::vector<std::string> FilterScales(const std::vector<std::string>& names, const ScaleSearch& search,
                                      const std::function<ScaleDiagram(const std::string&)>& read) {
  std::vector<std::string> passed;
  // Upper converts ASCII letters only, so matching ignores their case; an empty search text passes
  // every name, since find of an empty text gives 0.
  const std::string text = Upper(search.Text);
  for (const std::string& name : names) {
    bool pass = false;
    // Name mode reads no file; the other modes read each one, and a scale that cannot be read
    // never passes.
    if (search.Mode == ScaleSearchMode::Name) {
      pass = Upper(name).find(text) != std::string::npos;
    } else {
      try {
        const ScaleDiagram scale = read(name);
        pass = search.Mode == ScaleSearchMode::Keywords
                   ? Upper(scale.KeyWords).find(text) != std::string::npos
                   : search.StringCount == 0 || search.StringCount == scale.Strings;
      } catch (const ScaleFileError&) {
        pass = false;
      }
    }
    if (pass) passed.push_back(name);
  }
  return passed;
}

ScaleGrid ScaleGridOf(const ScaleViewLayout& layout, int Width, int Height, int Items) {
  ScaleGrid g;
  // VisibleRows rounds half to even with at least 1: a height of 600 over 140 is 4.3, so 4 rows.
  // Columns are the whole cells that fit, at least 1; with a cell size of 0 or less the grid keeps
  // ScaleGrid's own value.
  if (layout.CellHeight > 0) g.VisibleRows = std::max(1, HalfEven(static_cast<double>(Height) / layout.CellHeight));
  if (layout.CellWidth > 0) g.Columns = std::max(1, Width / layout.CellWidth);
  // 38 items in 3 columns give 12.67, so 13 rows; with four rows visible, ScrollMax is then 13 − 4
  // + 1 = 10.
  g.TotalRows = HalfEven(static_cast<double>(Items) / g.Columns);
  g.ScrollMax = std::max(0, g.TotalRows - g.VisibleRows + 1);
  return g;
}

std::pair<int, int> ScaleCellOrigin(const ScaleViewLayout& layout, int r, int c) {
  return {10 + c * layout.CellWidth, 10 + r * layout.CellHeight};
}

int ScaleItemAt(const ScaleViewLayout& layout, const ScaleGrid& grid, int ScrollValue, int Items, double X, double Y) {
  if (layout.CellWidth <= 0 || layout.CellHeight <= 0) return -1;
  // Clicks in the margin or past the last row or column are clamped onto the nearest visible cell;
  // with scroll 2 and 3 columns, row 1 column 0 is item 9.
  const int row = std::clamp(static_cast<int>(std::floor((Y - 10) / layout.CellHeight)), 0, grid.VisibleRows - 1);
  const int column = std::clamp(static_cast<int>(std::floor((X - 10) / layout.CellWidth)), 0, grid.Columns - 1);
  const int item = (ScrollValue + row) * grid.Columns + column;
  return item < Items ? item : -1;
}

std::string ScaleCountText(int count, const frmScaleManagerMessages& texts) {
  // Only a count of exactly 1 takes the singular; 0 takes the plural.
  return std::to_string(count) + " " + (count == 1 ? texts.str_Scale : texts.str_Scales);
}

std::pair<std::string, std::string> EmptyGridLines(bool LibraryEmpty, const ScaleSearch& search,
                                                   const frmScaleManagerMessages& texts) {
  // An empty library comes before any search text. Keywords mode, and any mode outside the switch,
  // ends at the keyword lines.
  if (LibraryEmpty) return {texts.str_NoScalesInstalled, texts.str_toInstall};
  switch (search.Mode) {
    case ScaleSearchMode::Name:
      return {texts.str_SearchUnsuccessful, texts.str_NoScalesWithName1 + search.Text + texts.str_NoScalesWithName2};
    case ScaleSearchMode::Strings:
      return {texts.str_SearchUnsuccessful,
              texts.str_NoString1 + " " + std::to_string(search.StringCount) + " " + texts.str_NoString2};
    case ScaleSearchMode::Keywords:
      break;
  }
  return {texts.str_SearchUnsuccessful, texts.str_NoKeywords1 + search.Text + texts.str_NoKeywords2};
}

void DrawCellShadow(Canvas& canvas, const ScaleViewLayout& layout, int left, int top, Colour colour) {
  // A one-pixel strip just right of the frame, from top + 1 down to the bottom + 1, and another
  // just below it, from left + 1 across.
  canvas.Line(left + layout.BoxWidth + 1, top + 1, left + layout.BoxWidth + 1, top + layout.BoxHeight + 1, colour,
              LineForm::FilledBox);
  canvas.Line(left + 1, top + layout.BoxHeight + 1, left + layout.BoxWidth + 1, top + layout.BoxHeight + 1, colour,
              LineForm::FilledBox);
}

ScaleEditorFill EditorFillOf(const std::string& Name, const ScaleDiagram& scale, const ScaleView& view) {
  ScaleEditorFill fill;
  fill.Scale.Name = Name;
  fill.Scale.KeyWords = scale.KeyWords;
  // String counts outside 4 to 7 are clamped first: 9 gives index 3 and 2 gives index 0.
  fill.Scale.StringsIndex = std::clamp<int>(scale.Strings, 4, 7) - 4;
  fill.Scale.Cells = scale.Values;
  for (int s = 0; s < scale.Strings && s < 7; ++s) {
    std::string name = PitchToTuningName(s + 1, scale.Tunings[static_cast<std::size_t>(s)]);
    // A pitch that PitchToTuningName gives no name for falls back to the standard pitch of that
    // string, numbered from 1; strings not in use keep their default texts.
    if (name.empty()) name = PitchToTuningName(s + 1, StandardPitchOfString(s + 1));
    fill.Scale.TuningTexts[static_cast<std::size_t>(s)] = name;
  }
  fill.KeyIndex = view.KeyOffset;
  fill.OctaveUp = view.HighOctave;
  return fill;
}

bool RestoreScales(Prompter& ask, const frmScaleManagerMessages& texts, const std::function<void(bool)>& enableWindow) {
  // The five texts go to RestoreLibrary together with the library folder and
  // WriteBuiltInScalesInto as the writer of the built-in scales.
  return RestoreLibrary(ask, {texts.str_ConfirmScaleRestore, texts.str_ConfirmationRequired, texts.str_RestoringNow, texts.str_RestoredOK, texts.str_ScaleReset},
                        ScaleFolder(), WriteBuiltInScalesInto, enableWindow);
}

}  // namespace fl
