/*
 * Holds the eighteen toolbars' button ranges and tool tips, and derives from them the widths, the
 * button positions and the packed docked band. The mouse handlers change a toolbar's ToolbarState
 * and ToolbarDrag, and report in a ToolbarReaction what the window must do next. Every change to a
 * docked flag goes through SetToolbarDocked, so the settings copy and ToolbarDocked move together.
 * A drag runs press, moves, release: the press records the start point, each move shifts Left and
 * Top by the pointer's offset from that point, and the release ends the drag and may dock the
 * toolbar.
 */
#include "mainwindow/core/toolbars.h"

#include <algorithm>
#include <cmath>

#include "common/toolbar.h"

namespace fl {

// Ranges are inclusive and never overlap, but they are not in button order. Buttons 42 to 44, 93
// to 111 and 116 fall in no range.
const std::array<ToolbarInfo, kSettingsToolbarCount> kToolbarTable = {{
    {"File Toolbar", "str_WT_File", 0, 5},
    {"Input Toolbar Toolbar", "str_WT_Input", 6, 7},
    {"Note Editing Toolbar", "str_WT_Misc", 8, 9},
    {"Sound Toolbar", "str_WT_Sound", 20, 22},
    {"Note Misc Toolbar", "str_WT_Misc", 45, 51},
    {"Beat Duration Toolbar", "str_WT_Beat", 52, 58},
    {"Cut Copy Paste Toolbar", "str_WT_Edit", 70, 73},
    {"Track Toolbar", "str_WT_Track", 82, 88},
    {"Note Effects 1 Toolbar", "str_WT_FX1", 23, 31},
    {"Note Effects 2 Toolbar", "str_WT_FX2", 10, 19},
    {"Note Effects 3 Toolbar", "str_WT_FX3", 32, 41},
    {"Note Effects 4 Toolbar", "str_WT_FX4", 112, 115},
    {"Chord 1 Toolbar", "str_WT_FX5", 59, 61},
    {"Chord 2 Toolbar", "str_WT_FX6", 62, 63},
    {"Chord 3 Toolbar", "str_WT_FX7", 64, 69},
    {"Bar 1 Toolbar", "str_WT_Bar", 74, 77},
    {"Bar 2 Toolbar", "str_WT_Misc", 78, 81},
    {"File Navigation Toolbar", "str_WT_Navigation", 89, 92},
}};

namespace {

constexpr std::array<std::string_view, kToolbarButtonCount> kDesignToolTips = {
    // 0 to 9
    "New", "Open", "Save", "File Properties", "Print", "Print Preview", "Fretboard", "Piano", "Insert a Beat",
    "Delete the Beat",
    // 10 to 19: the eight volumes have no tip
    "", "", "", "", "", "", "", "", "Apply Dynamic to Whole Chord", "Ghost Note",
    // 20 to 31
    "Play", "Stop", "Speed Training", "Let Ring", "Accentuate", "Natural Harmonic", "Artificial Harmonic (+5)",
    "Artificial Harmonic (+7)", "Artificial Harmonic (+12)", "Tapped Harmonic", "Pitch Harmonic", "Semi Harmonic",
    // 32 to 41
    "Staccato", "Tremolo Picking (8ths)", "Tremolo Picking (16ths)", "Tremolo Picking (32nds)", "Slide Up",
    "Slide Down", "Legato Slide", "Slide Into Up", "Slide Into Down", "Hammer On / Pull Off",
    // 42 to 44: the play selector
    "Play from the Current Location", "Play from the Start", "Play only the Current Bar",
    // 45 to 58
    "Tie", "Left Hand Fingering", "Right Hand Fingering", "Shift Note Up", "Shift Note Down", "Note Up", "Note Down",
    "Whole Note", "Half Note", "Quarter Note", "Eighth Note", "Sixteenth Note", "Thirty Second Note",
    "Sixty Fourth Note",
    // 59 to 69
    "Xtuplet", "Dotted Beat", "Text", "Upstroke", "Downstroke", "Vibrato", "Wide Vibrato", "Palm Muting", "Tap",
    "Slap", "Pop",
    // 70 to 81
    "Cut", "Copy", "Paste", "Clear", "First Bar", "Previous Bar", "Next Bar", "Last Bar", "Time Signature",
    "Key Signature", "Repeat Open", "Repeat Close",
    // 82 to 92
    "Track Properties", "First Track", "Previous Track", "Next Track", "Last Track", "New Track",
    "Delete This Track", "Move Up", "Move Down", "Move Back", "Move Forward",
    // 93 to 101: the tuplet selector
    "3let", "5let", "6let", "7let", "9let", "10let", "11let", "12let", "13let",
    // 102 to 111: the finger selectors. The left-hand panel stacks 106 (the thumb) on top down to
    // 102 (finger 4); the right-hand one runs from 107 (the thumb) down.
    "4", "3", "2", "1", "T", "T", "I", "M", "A", "O",
    // 112 to 116
    "Trill", "Grace Note", "Bend", "Bend", ""};

bool ValidToolbar(int i) { return i >= 0 && i < kSettingsToolbarCount; }

std::size_t At(int i) { return static_cast<std::size_t>(i); }

}  // namespace

std::int16_t FirstButtonOfToolbar(int Toolbar) { return ValidToolbar(Toolbar) ? kToolbarTable[At(Toolbar)].FirstButton : 0; }

std::int16_t LastButtonOfToolbar(int Toolbar) { return ValidToolbar(Toolbar) ? kToolbarTable[At(Toolbar)].LastButton : 0; }

int ToolbarWidth(int Toolbar) {
  if (!ValidToolbar(Toolbar)) return 0;
  // Example: toolbar 0 holds buttons 0 to 5, so its width is 9 + 24 × 6 = 153.
  return 9 + 24 * (LastButtonOfToolbar(Toolbar) - FirstButtonOfToolbar(Toolbar) + 1);
}

int ToolbarOfButton(int Button) {
  for (int i = 0; i < kSettingsToolbarCount; ++i) {
    // Because no two ranges overlap, the first match is the only match, whatever the table's
    // order.
    if (Button >= FirstButtonOfToolbar(i) && Button <= LastButtonOfToolbar(i)) return i;
  }
  return -1;
}

int ToolbarButtonLeft(int Button) {
  const int bar = ToolbarOfButton(Button);
  // Example: button 3 on toolbar 0 gives 8 + 24 × (3 − 0) = 80.
  return bar < 0 ? 0 : 8 + 24 * (Button - FirstButtonOfToolbar(bar));
}

std::string_view DesignToolTip(int Button) {
  return Button >= 0 && Button < kToolbarButtonCount ? kDesignToolTips[At(Button)] : std::string_view();
}

void SetToolbarDocked(ToolbarStates& bars, int i, bool docked) {
  if (!ValidToolbar(i)) return;
  bars[At(i)].Docked = docked;
  ToolbarDocked[At(i)] = ToTruth(docked);
}

void PublishToolbarDocked(const ToolbarStates& bars) {
  for (int i = 0; i < kSettingsToolbarCount; ++i) ToolbarDocked[At(i)] = ToTruth(bars[At(i)].Docked);
}

int NextDockedToolbar(const ToolbarStates& bars, int From) {
  // The max lets a negative From begin the scan at toolbar 0.
  for (int i = std::max(From + 1, 0); i < kSettingsToolbarCount; ++i) {
    if (bars[At(i)].Visible && bars[At(i)].Docked) return i;
  }
  return -1;
}

// X and Y track the next free slot. Toolbars that are hidden or floating are skipped and keep
// their Left and Top.
int RearrangeToolbar(ToolbarStates& bars, int ScaleWidth, std::vector<int>* front) {
  int X = 0;
  int Y = 0;
  for (int i = 0; i < kSettingsToolbarCount; ++i) {
    ToolbarState& bar = bars[At(i)];
    if (!bar.Visible || !bar.Docked) continue;
    bar.Left = static_cast<float>(X);
    bar.Top = static_cast<float>(Y);
    if (front != nullptr) front->push_back(i);
    const int n = NextDockedToolbar(bars, i);
    // The last docked toolbar stops the loop, so Y stays at the top of the last row.
    if (n == -1) break;
    // The break looks ahead to the next docked toolbar. Example: with ScaleWidth 300, toolbar 0
    // (153) is followed by toolbar 1 (57); 210 fits, so X becomes 153.
    if (X + ToolbarWidth(i) + ToolbarWidth(n) > ScaleWidth) {
      X = 0;
      Y += kDockedToolbarHeight;
    } else {
      X += ToolbarWidth(i);
    }
  }
  // Any docked toolbar after index 0 means Y holds the last row's top, and one more row height
  // closes the band.
  if (NextDockedToolbar(bars, 0) != -1) return Y + kDockedToolbarHeight;
  // Otherwise toolbar 0 can be the only docked one, which gives one row or none.
  return bars[0].Visible && bars[0].Docked ? kDockedToolbarHeight : 0;
}

namespace {

// The hit tests take the position cut to whole pixels (towards minus infinity).
std::int16_t Whole(double v) { return static_cast<std::int16_t>(std::floor(v)); }
// A press position kept for the drag: the nearest integer, halves to the even one.
std::int16_t NearestInt16(double v) { return static_cast<std::int16_t>(std::nearbyint(v)); }

// Only the flag and the height change here; Relayout leaves it to RearrangeToolbar to give the
// toolbar its place.
void Dock(ToolbarStates& bars, int i, ToolbarReaction& r) {
  SetToolbarDocked(bars, i, true);
  bars[At(i)].Height = kDockedToolbarHeight;
  r.BringToFront = true;
  r.RedrawFrame = true;
  r.Relayout = true;
}

}  // namespace

ToolbarReaction FloatBar_MouseDown(ToolbarStates& bars, ToolbarDrag& drag, int i, double X, double Y) {
  ToolbarReaction r;
  if (!ValidToolbar(i)) return r;
  r.HideSelectors = true;
  ToolbarState& bar = bars[At(i)];
  const int W = ToolbarWidth(i);
  // A press while a drag is already running keeps the first start point.
  if (IsOnDragArea(Whole(X), Whole(Y), W, bar.Docked) && !drag.ToolbarDragging[At(i)]) {
    drag.ToolbarDragging[At(i)] = true;
    // The start point is in the toolbar's own pixels, so on later moves the pointer keeps the same
    // spot on the toolbar.
    drag.ToolbarDragStartX[At(i)] = NearestInt16(X);
    drag.ToolbarDragStartY[At(i)] = NearestInt16(Y);
    if (bar.Docked) {
      SetToolbarDocked(bars, i, false);
      // Floating moves the toolbar 25 right and 10 down from its docked place before the drag
      // begins.
      bar.Top += 10;
      bar.Left += 25;
      bar.Height = kFloatingToolbarHeight;
      r.Moved = true;
      r.BringToFront = true;
      r.RedrawFrame = true;
      r.RedrawHides = true;
      r.Relayout = true;
    }
  }
  // The title buttons are tested on the state the grip test left: a toolbar that just floated has
  // them too, though a press in the grip column can never reach them.
  if (IsOnTitleButtonArea(Whole(X), Whole(Y), W, bar.Docked)) {
    if (IsOnCloseBox(Whole(X), Whole(Y), W, bar.Docked)) {
      bar.Visible = false;
      r.Hide = true;
    } else {
      Dock(bars, i, r);
      r.RedrawHides = true;
    }
  }
  return r;
}

ToolbarReaction FloatBar_MouseMove(ToolbarStates& bars, ToolbarDrag& drag, int i, double X, double Y,
                                   int DocumentTop, bool AllSelectorsHidden) {
  ToolbarReaction r;
  if (!ValidToolbar(i)) return r;
  ToolbarState& bar = bars[At(i)];
  // The bar is brought forward only while it sits above the document view's top and no selector is
  // open.
  if (!bar.Docked && bar.Top < static_cast<float>(DocumentTop) && AllSelectorsHidden) r.BringToFront = true;
  if (drag.ToolbarDragging[At(i)]) {
    // Example: start X 12 and a move at X 20 moves Left 8 to the right. The next event, measured
    // on the moved toolbar, then finds the pointer near 12 again.
    bar.Left = static_cast<float>(bar.Left + X - drag.ToolbarDragStartX[At(i)]);
    bar.Top = static_cast<float>(bar.Top + Y - drag.ToolbarDragStartY[At(i)]);
    r.Moved = true;
  }
  r.InGrip = IsOnDragArea(Whole(X), Whole(Y), ToolbarWidth(i), bar.Docked);
  r.Repaint = true;
  return r;
}

ToolbarReaction FloatBar_MouseUp(ToolbarStates& bars, ToolbarDrag& drag, int i, int DocumentTop) {
  ToolbarReaction r;
  if (!ValidToolbar(i)) return r;
  // The drag always ends, even when the toolbar does not dock.
  drag.ToolbarDragging[At(i)] = false;
  // The drop point is not kept: the docked toolbar gets its place from its index on the next
  // layout.
  if (bars[At(i)].Top < static_cast<float>(DocumentTop)) Dock(bars, i, r);
  return r;
}

void ShowAllToolbars(ToolbarStates& bars) {
  // Docked flags and positions are left alone, so ToolbarDocked stays in step without a republish.
  for (ToolbarState& bar : bars) bar.Visible = true;
}

void HideAllToolbars(ToolbarStates& bars) {
  for (ToolbarState& bar : bars) bar.Visible = false;
}

void DockAllToolbars(ToolbarStates& bars) {
  for (int i = 0; i < kSettingsToolbarCount; ++i) {
    SetToolbarDocked(bars, i, true);
    // Each toolbar is docked through SetToolbarDocked and given the one-row height, whether it is
    // shown or not.
    bars[At(i)].Height = kDockedToolbarHeight;
  }
}

}  // namespace fl
