/*
 * Maps toolbar button indices to commands and describes the drop-down panels. ToolbarCommandOf
 * checks the table of plain menu buttons first, then ranges that pass an array index or open,
 * close or fill a panel. PanelOf indexes kPanels by the DropDown value. PanelPlace, ShadowPlace
 * and PanelFrame give the rectangles and lines a panel is drawn with.
 */
#include "mainwindow/core/toolbarcommands.h"

#include "document/access.h"

namespace fl {
namespace toolbar_commands {

// item -1 marks a plain menu item; Closes stays None for buttons on the toolbar itself.
ToolbarCommand Menu(std::string_view control, int item = -1, DropDown closes = DropDown::None) {
  ToolbarCommand c;
  c.Action = ToolbarAction::Menu;
  c.Control = control;
  c.Item = item;
  c.Closes = closes;
  return c;
}

ToolbarCommand Opens(DropDown panel) {
  ToolbarCommand c;
  c.Action = ToolbarAction::OpenDropDown;
  c.Opens = panel;
  return c;
}

// Control stays empty and Closes stays None: NoteValue and Key commands name no menu item.
ToolbarCommand WithItem(ToolbarAction action, int item) {
  ToolbarCommand c;
  c.Action = action;
  c.Item = item;
  return c;
}

// The buttons whose command is one menu item, by index.
struct PlainRow {
  int Button;
  std::string_view Control;
};
// Each button appears here at most once. Because this table is searched first, an index listed
// both here and in a range below would take this entry.
constexpr PlainRow kPlainRows[] = {
    {0, "mnuFileNew"},
    {1, "mnuFileOpen"},
    {2, "mnuFileSave"},
    {3, "mnuFileProperties"},
    {4, "mnuFilePrint"},
    {5, "mnuFilePrintPreview"},
    {6, "mnuViewVirtualFretboard"},
    {7, "mnuViewPiano"},
    {8, "mnuNoteInsertBeat"},
    {9, "mnuNoteDeleteBeat"},
    {18, "mnuNoteVolumesWholeChord"},
    {19, "mnuNoteEffectsGhostNote"},
    {21, "mnuSoundStop"},
    {22, "mnuSoundSpeedTraining"},
    {23, "mnuNoteEffectsLetRing"},
    {24, "mnuNoteEffectsAccentuate"},
    {45, "mnuNoteLinkNote"},
    {48, "mnuNoteShiftUp"},
    {49, "mnuNoteShiftDown"},
    {50, "mnuNoteUp"},
    {51, "mnuNoteDown"},
    {60, "mnuChordDotted"},
    {61, "mnuChordText"},
    {62, "mnuChordUpStroke"},
    {63, "mnuChordDownStroke"},
    {70, "mnuBarCut"},
    {71, "mnuBarCopy"},
    {72, "mnuBarPaste"},
    {73, "mnuBarClear"},
    {74, "mnuBarFirst"},
    {75, "mnuBarPrev"},
    {76, "mnuBarNext"},
    {77, "mnuBarLast"},
    {78, "mnuBarTimeSignature"},
    {79, "mnuBarKeySignature"},
    {80, "mnuBarRepeatOpen"},
    {81, "mnuBarRepeatClose"},
    {82, "mnuTrackProperties"},
    {83, "mnuTrackFirst"},
    {84, "mnuTrackPrevious"},
    {85, "mnuTrackNext"},
    {86, "mnuTrackLast"},
    {87, "mnuTrackAdd"},
    {88, "mnuTrackDelete"},
    {112, "mnuNoteEffectsTrill"},
    {113, "mnuNoteEffectsGrace"},
    {114, "mnuNoteEffectsBend"},
    {115, "mnuChordTechniqueTremBar"},
};

// Each item is {button, x, y}; the Play panel stacks its three buttons down one column.
constexpr PanelItem kPlayItems[] = {{42, 1, 2}, {43, 1, 26}, {44, 1, 48}};
constexpr PanelItem kLeftHandItems[] = {{106, 1, 1}, {105, 1, 24}, {104, 1, 48}, {103, 1, 72}, {102, 1, 96}};
constexpr PanelItem kRightHandItems[] = {{107, 1, 1}, {108, 1, 24}, {109, 1, 48}, {110, 1, 72}, {111, 1, 96}};
// The items form three columns at x 4, 38 and 70, split by the separators at x 32 and 64.
constexpr PanelItem kTupletItems[] = {{93, 4, 8},  {94, 4, 32},  {95, 4, 56},  {96, 4, 80}, {97, 38, 8},
                                      {98, 38, 32}, {99, 38, 56}, {100, 38, 80}, {101, 70, 8}};
constexpr PanelLine kTupletSeparators[] = {{32, 8, 32, 98}, {64, 8, 64, 98}};

// In the order of the DropDown values.
const DropDownPanel kPanels[] = {
    {"picTupletSelector", 59, 97, 105, kTupletItems, kTupletSeparators},
    {"picLeftHandFingerSelector", 46, 25, 121, kLeftHandItems, {}},
    {"picRightHandFingerSelector", 47, 25, 121, kRightHandItems, {}},
    {"picPlaySelector", 20, 25, 73, kPlayItems, {}},
};

}  // namespace toolbar_commands

ToolbarCommand ToolbarCommandOf(int i) {
  using namespace toolbar_commands;
  for (const PlainRow& row : kPlainRows) {
    if (row.Button == i) return Menu(row.Control);
  }
  // The volume buttons run from ppp up to fff; the menu lists FFF first.
  if (i >= 10 && i <= 17) return Menu("mnuNoteVolumes", 17 - i);
  if (i >= 25 && i <= 31) return Menu("mnuNoteEffectsHarmonics", i - 25);
  if (i >= 32 && i <= 41) return Menu("mnuNoteEffectsTechniques", i - 32);
  if (i >= 64 && i <= 69) return Menu("mnuChordTechniques", i - 64);
  if (i == 20) return Opens(DropDown::Play);
  if (i == 46) return Opens(DropDown::LeftHand);
  if (i == 47) return Opens(DropDown::RightHand);
  if (i == 59) return Opens(DropDown::Tuplet);
  if (i == 42) return Menu("mnuSoundPlayFromHere", -1, DropDown::Play);
  // Playback of the whole song from bar 0 to the last bar of track 0, wherever the cursor is: the
  // Sound menu's "Play from the Start".
  if (i == 43) return Menu("mnuSoundPlayFromStart", -1, DropDown::Play);
  if (i == 44) return Menu("mnuSoundPlayBar", -1, DropDown::Play);
  // Buttons 52 to 58 give note values 0 (whole) to 6 (sixty-fourth).
  if (i >= 52 && i <= 58) return WithItem(ToolbarAction::NoteValue, i - 52);
  if (i >= 89 && i <= 92) {
    constexpr int kKeys[] = {38, 40, 37, 39};  // up, down, left, right
    // Button 89 sends key code 38 (up), and 92 sends 39 (right).
    return WithItem(ToolbarAction::Key, kKeys[i - 89]);
  }
  if (i >= 93 && i <= 101) return Menu("mnuChordXTuplets", i - 93, DropDown::Tuplet);
  // The left-hand panel lists the thumb first, at the highest index.
  if (i >= 102 && i <= 106) return Menu("mnuNoteLHFS", 106 - i, DropDown::LeftHand);
  if (i >= 107 && i <= 111) return Menu("mnuNoteRHFS", i - 107, DropDown::RightHand);
  // An index matched nowhere, such as 116 or -1, gives the default command, Action None.
  return {};
}

// Covers the same indices for which DropDownOfButton returns a panel.
bool IsSelectorButton(int Index) { return (Index >= 42 && Index <= 44) || (Index >= 93 && Index <= 111); }

DropDown DropDownOfButton(int Index) {
  if (Index >= 42 && Index <= 44) return DropDown::Play;
  if (Index >= 93 && Index <= 101) return DropDown::Tuplet;
  if (Index >= 102 && Index <= 106) return DropDown::LeftHand;
  if (Index >= 107 && Index <= 111) return DropDown::RightHand;
  return DropDown::None;
}

void SetCursorNoteValue(Document& doc, const EditState& edit, std::int32_t Duration) {
  MutableBeatAt(doc, edit.CursorTrack, edit.CursorBar, edit.CursorBeat).Duration = Duration;
}

const DropDownPanel& PanelOf(DropDown panel) {
  // None falls back to index 0, the tuplet panel.
  const int k = panel == DropDown::None ? 0 : static_cast<int>(panel);
  return toolbar_commands::kPanels[k];
}

PanelRect PanelPlace(DropDown panel, int ContainerLeft, int ContainerTop, int ButtonLeft, int ButtonTop,
                     int ButtonHeight) {
  const DropDownPanel& p = PanelOf(panel);
  // Top is one less than the button's bottom edge, so the panel's first row covers the button's
  // last. Container top 30, button top 2 and height 22 give Top 53.
  return {ContainerLeft + ButtonLeft, ContainerTop + ButtonTop + ButtonHeight - 1, p.Width, p.Height};
}

PanelRect ShadowPlace(const PanelRect& panel) { return {panel.Left + 1, panel.Top + 1, panel.Width, panel.Height}; }

std::array<PanelLine, 4> PanelFrame(const DropDownPanel& panel) {
  const auto w = panel.Width, h = panel.Height;
  // For the play panel, 25 by 73: the top line runs from x -1 to 26 at y 0, the right edge is at x
  // 24 and the bottom at y 72, each running one past the corners.
  return {{{-1, 0, static_cast<std::int16_t>(w + 1), 0},
           {0, -1, 0, static_cast<std::int16_t>(h + 1)},
           {static_cast<std::int16_t>(w - 1), -1, static_cast<std::int16_t>(w - 1), static_cast<std::int16_t>(h + 1)},
           {-1, static_cast<std::int16_t>(h - 1), static_cast<std::int16_t>(w + 1), static_cast<std::int16_t>(h - 1)}}};
}

}  // namespace fl
