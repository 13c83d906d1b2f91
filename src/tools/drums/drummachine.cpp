// The drum machine's view, mouse editing, panels, toolbar, selection and clip buffer.
#include "tools/drums/drummachine.h"

#include <algorithm>
#include <cmath>

#include "common/helpers.h"
#include "common/numbertext.h"
#include "playback/midicommands.h"
#include "tools/drums/drumgrid.h"
#include "tools/drums/drumkit.h"

namespace fl {

// Entry p - 1 is the key of toolbar position p, so "one" .. "seven" sit at positions 15 .. 21.
// Toolbar1_ButtonClick picks those seven by position rather than by key. The "" separators match
// no branch there.
const std::array<const char*, kDrumToolbarButtons> kDrumToolbarKeys = {
    "new",  "open", "save",   "",      "play",   "",    "addbeats", "removebeats", "addtrack", "removetrack",
    "",     "pencil", "eraser", "",    "one",    "two", "three",    "four",        "five",     "six",
    "seven", "",     "cut",    "copy", "paste",  "",    "options"};

DrumMachine::DrumMachine(DrumMachineServices services, DrumSongLink song) : s_(std::move(services)), song_(std::move(song)) {}

// The inner size is stored first because ResetWindow reads it. The beat is created before
// ResetWindow because SetScrollBars takes its ranges from the beat's last row and column.
void DrumMachine::Form_Load(int innerWidth, int innerHeight) {
  innerWidth_ = innerWidth;
  innerHeight_ = innerHeight;
  SelectionStart = SelectionEnd = -1;
  // With interval 4, UpdateToolbarState presses position 4 + 14 = 18, the "four" button.
  Beat.BeatInterval = 4;
  EraserHeight = EraserWidth = 4;
  NewFile();
  ResetWindow();
  RefreshDocument();
  UpdateToolbarState();
}

void DrumMachine::Form_Resize(int innerWidth, int innerHeight) {
  innerWidth_ = innerWidth;
  innerHeight_ = innerHeight;
  Form_Resize();
}

void DrumMachine::Form_Resize() {
  // Closing the pattern panel here also gives input back to the view, the menus and the toolbar.
  Command2_Click();
  // The eraser, paster, selector and triplet boxes are placed in pixels from the old layout and
  // scroll values, so they are hidden and their modes and the selection are ended.
  controls_.eraser.Visible = false;
  PastingMode = false;
  controls_.Paster.Visible = false;
  controls_.selector.Visible = false;
  SelectingMode = false;
  // While playing, the toolbar's enabled state is left as playback set it.
  if (!Playing()) SelectMode(false);
  SelectionEnd = SelectionStart = -1;
  controls_.cmbTriplet.Box.Visible = false;
  ResetWindow();
  RefreshDocument();
}

bool DrumMachine::Form_Unload() {
  // When the save question is declined, the window stays open and playback goes on.
  if (!QuerySaveFile()) return false;
  // Playback ends with the window. The window itself stays loaded and opens again as it was left,
  // so the lock and the stop image go with the timer.
  if (Playing()) StopPlayback();
  return true;
}

void DrumMachine::NewFile() {
  fl::NewFile(Beat);
  // The tempo box shows the new beat's tempo. The triplet picker is hidden because the column it
  // was opened for may no longer exist.
  controls_.valBox3 = Beat.Tempo;
  controls_.cmbTriplet.Box.Visible = false;
}

void DrumMachine::RefreshDocument() {
  const DrumGridTexts texts{s_.Texts.str_BeatLength, s_.Texts.str_Dotted, s_.Texts.str_Triplet};
  // The scroll bar values are the first column and first row drawn. BeatInterval decides which
  // columns the grid marks.
  DrawFile(s_.Host.DocumentCanvas(), 0, 0, Beat, controls_.HScroller.Value, controls_.VScroller.Value,
           Beat.BeatInterval, controls_.picDocument.Width, controls_.picDocument.Height, texts);
  s_.Host.FocusDocument();
  // The tempo box is refreshed on every redraw, so it follows tempo changes made by any command.
  controls_.valBox3 = Beat.Tempo;
  controls_.Caption = s_.Texts.str_DrumMachine +
                      (FileName.empty() ? std::string(" - [Untitled]") : " - [" + StripPath(FileName) + "]");
}

void DrumMachine::ResetWindow() {
  ControlBox& view = controls_.picDocument;
  view.Left = 0;
  view.Top = kDrumToolbarHeight;
  // Example: an inner size of 800 × 600 gives a view of 799 × 576, starting just below the
  // 24-pixel toolbar.
  view.Width = std::max(innerWidth_ - 1, 0);
  view.Height = std::max(innerHeight_ - kDrumToolbarHeight, 0);
  // The corner box and both scroll bars are placed inside the view along its right and bottom
  // edges, so their places depend on the view size set just above.
  controls_.picScrollCorner = ControlBox{true, view.Width - kDrumScrollBarSize, view.Height - 22, kDrumScrollBarSize, 22};
  controls_.VScroller.Box = ControlBox{true, view.Width - kDrumScrollBarSize, 0, kDrumScrollBarSize,
                                       std::max(view.Height - kDrumScrollBarSize, 0)};
  controls_.HScroller.Box = ControlBox{true, 0, view.Height - kDrumScrollBarSize,
                                       std::max(view.Width - kDrumScrollBarSize, 0), kDrumScrollBarSize};
  // The ranges depend on the view size, so they are recomputed after every layout.
  SetScrollBars();
}

void DrumMachine::SetScrollBars() {
  const DrumScrollRanges ranges =
      ScrollRangesFor(Beat.LastRow(), Beat.LastColumn(), controls_.picDocument.Width, controls_.picDocument.Height,
                      controls_.HScroller.Box.Height, controls_.VScroller.Box.Width);
  controls_.VScroller.Max = ranges.VMax;
  controls_.HScroller.Max = ranges.HMax;
  // A value beyond the new range comes back to it, as a scroll bar does, with its change handler.
  if (controls_.VScroller.Value > ranges.VMax) SetVScrollValue(ranges.VMax);
  if (controls_.HScroller.Value > ranges.HMax) SetHScrollValue(ranges.HMax);
}

// Overlays and modes are positioned from the scroll values, so any scroll hides them and drops the
// selection. Unlike Form_Resize, it does not close the pattern panel.
void DrumMachine::ScrollChanged() {
  RefreshDocument();
  controls_.eraser.Visible = false;
  controls_.Paster.Visible = false;
  controls_.selector.Visible = false;
  controls_.cmbTriplet.Box.Visible = false;
  PastingMode = SelectingMode = false;
  if (!Playing()) SelectMode(false);
  SelectionStart = SelectionEnd = -1;
}

void DrumMachine::SetHScrollValue(int value) {
  DrumScrollBarState& bar = controls_.HScroller;
  // The upper bound is max(Min, Max) so that std::clamp never gets a high bound below the low one.
  // Example: Min 0 and Max -3 give 0.
  value = std::clamp(value, bar.Min, std::max(bar.Min, bar.Max));
  // An unchanged value returns early, so the redraw and the reset of the modes run only on a real
  // change.
  if (value == bar.Value) return;
  bar.Value = value;
  ScrollChanged();
}

void DrumMachine::SetVScrollValue(int value) {
  DrumScrollBarState& bar = controls_.VScroller;
  value = std::clamp(value, bar.Min, std::max(bar.Min, bar.Max));
  if (value == bar.Value) return;
  bar.Value = value;
  ScrollChanged();
}

void DrumMachine::HScroller_Change(int value) { SetHScrollValue(value); }
void DrumMachine::VScroller_Change(int value) { SetVScrollValue(value); }

void DrumMachine::MouseWheel(std::int32_t, std::int32_t Rotation, std::int32_t, std::int32_t) {
  const DrumScrollBarState& bar = controls_.VScroller;
  // A rotation of zero or less scrolls down by one page step, a positive one scrolls up. Example:
  // Value 2 and LargeChange 1 go to 3, but never past Max.
  if (Rotation <= 0) {
    SetVScrollValue(std::min(bar.Value + bar.LargeChange, bar.Max));
  } else {
    SetVScrollValue(std::max(bar.Value - bar.LargeChange, bar.Min));
  }
}

void DrumMachine::PlayRows(const std::vector<int>& rows) {
  if (rows.empty() || !s_.Midi) return;
  std::vector<std::pair<int, int>> notes;
  for (const int row : rows) {
    // Rows must be valid indexes into TrackNames and TrackVolumes. A name not in the drum list
    // yields key 0, and the note-on is still sent with key 0.
    const auto r = static_cast<std::size_t>(row);
    notes.emplace_back(GetDrumIndex(Beat.TrackNames[r]), Beat.TrackVolumes[r]);
  }
  // The notes are gathered before the call, so the sender's function only writes to the output.
  // Channel 9 counted from 0 is the General MIDI percussion channel. The velocity is the row's
  // volume.
  s_.Midi([&notes](MidiOut& out) {
    for (const auto& [note, velocity] : notes) NoteOn(out, 9, note, velocity);
  });
}

void DrumMachine::picDocument_MouseDown(int Button, int Shift, double X, double Y) {
  // The view is disabled while the pattern panel is open, so clicks on the grid are ignored then.
  if (!controls_.picDocumentEnabled) return;
  ProcessMouseClickData(X, Y, Button, Shift);
}

void DrumMachine::picDocument_MouseMove(int, int, double X, double Y) {
  if (!controls_.picDocumentEnabled) return;
  // Moving over the view closes an open options panel and applies its boxes, as OK does.
  if (controls_.picOptions) CloseOptions();
  ProcessMouseMoveData(X, Y);
}

void DrumMachine::ProcessMouseClickData(double X, double Y, int Button, int Shift) {
  const GridPointer p{X, Y, controls_.HScroller.Value, controls_.VScroller.Value};
  const int r = p.Row();
  const int c = p.Column();
  const int lastRow = Beat.LastRow();
  const int lastColumn = Beat.LastColumn();
  // The checks below are separate ifs, so one click can both open a list and act on the grid,
  // depending on the modes.
  const bool isRow = r >= 0 && r <= lastRow;
  const bool inGrid = p.InGridArea(lastColumn);
  // This is the top of row r in pixels, counting one header row. Example: row 5 with VScroller at
  // 2 gives 4 × kDrumRowHeight + 3. ChangeDrumTrackName and ChangeDrumTrackvolume recover the row
  // from this Top.
  const int listTop = (r - controls_.VScroller.Value + 1) * kDrumRowHeight + 3;
  controls_.lstInstruments.Box.Visible = false;
  controls_.lstVolumes.Box.Visible = false;
  if (X < kDrumVolumeLeft && isRow) {
    // While the list's selection is set here, its change handler must not rename the row, so
    // ChangeDrumTrackName returns early during this.
    IgnoreListClick = true;
    const auto& names = DrumListNames();
    const auto found = std::find(names.begin(), names.end(), Beat.TrackNames[static_cast<std::size_t>(r)]);
    // A name not found in the list selects no item (-1).
    controls_.lstInstruments.ListIndex = found == names.end() ? -1 : static_cast<int>(found - names.begin());
    IgnoreListClick = false;
    controls_.lstInstruments.Box = ControlBox{true, kDrumNameLeft, listTop, kDrumNameWidth, kDrumRowHeight};
    controls_.Highlighter.Visible = false;
  }
  // A click exactly on kDrumVolumeLeft opens neither list.
  if (X > kDrumVolumeLeft && X < kDrumLabelsWidth && isRow) {
    IgnoreListClick = true;
    const int volume = Beat.TrackVolumes[static_cast<std::size_t>(r)];
    // Item i of the list is the text of volume i + 1. Example: volume 100 selects item 99, "100".
    // A volume of 0 selects nothing.
    controls_.lstVolumes.ListIndex = volume >= 1 && volume <= 127 ? volume - 1 : -1;
    IgnoreListClick = false;
    controls_.lstVolumes.Box = ControlBox{true, kDrumVolumeLeft, listTop, 50, kDrumRowHeight};
    controls_.Highlighter.Visible = false;
  }
  // Each click clears a block EraserWidth columns wide and EraserHeight rows high, starting at the
  // clicked cell and going right and down.
  if (EraserMode && inGrid && isRow) {
    for (int i = 0; i < EraserWidth; ++i) {
      for (int j = 0; j < EraserHeight; ++j) Beat.GridHits.Set(c + i, r + j, false);
    }
    RefreshDocument();
  }
  if (SelectingMode && inGrid) {
    // The selector reaches from the first visible row down to the last row.
    const int height = (static_cast<int>(Beat.TrackNames.size()) - controls_.VScroller.Value) * kDrumRowHeight;
    // The first click sets the first column, SelectionStart, with a one-column box. A later click
    // sets the end boundary, which is exclusive. An end at or before the start is ignored.
    if (SelectionStart == -1) {
      controls_.selector = ControlBox{true, (c - controls_.HScroller.Value) * kDrumColumnWidth + kDrumLabelsWidth,
                                      kDrumRowHeight, kDrumColumnWidth, height};
      SelectionStart = c;
    } else {
      const int e = p.Boundary();
      // The grid's last column never belongs to a selection: a cut must leave a column.
      if (e > SelectionStart && e <= lastColumn) {
        // The box's left edge is clipped to the first visible column, so a start that has scrolled
        // out of view is still drawn from the view's edge.
        const int first = std::max(SelectionStart, controls_.HScroller.Value);
        controls_.selector = ControlBox{true, (first - controls_.HScroller.Value) * kDrumColumnWidth + kDrumLabelsWidth,
                                        kDrumRowHeight, (e - first) * kDrumColumnWidth, height};
        SelectionEnd = e;
      }
    }
  }
  if (!EraserMode && !SelectingMode && !PastingMode) {
    // With Shift held, a click on a row opens the pattern panel for that row, centred on the view.
    // The view, menus and toolbar stay disabled until Command2_Click.
    if (Shift == 1 && isRow) {
      controls_.picDocumentEnabled = false;
      controls_.mnuFile = controls_.mnuEdit = controls_.mnuHelp = false;
      controls_.Toolbar1 = false;
      PatternRow = r;
      controls_.picAlt.Left = controls_.picDocument.Width / 2 - controls_.picAlt.Width / 2;
      controls_.picAlt.Top = controls_.picDocument.Height / 2 - controls_.picAlt.Height / 2;
      controls_.picAlt.Visible = true;
    } else if (inGrid && c >= 0 && c <= lastColumn) {
      const auto k = static_cast<std::size_t>(c);
      if (isRow) {
        const bool hit = !Beat.GridHits.Get(c, r);
        Beat.GridHits.Set(c, r, hit);
        // Only a hit that was switched on is heard.
        if (hit) PlayRows({r});
        RefreshDocument();
      } else if (r == lastRow + 1) {
        std::int32_t& code = Beat.BeatDuration[k];
        if (Button == 1) {
          // The duration code cycles through 0 .. 6. The left button goes up, from 6 back to 0.
          // The other button goes down, from 0 to 6.
          code = code >= 6 ? 0 : code + 1;
        } else {
          code = code <= 0 ? 6 : code - 1;
        }
        RefreshDocument();
      } else if (r == lastRow + 2) {
        Beat.BeatDotted[k] = !Beat.BeatDotted[k];
        RefreshDocument();
      } else if (r == lastRow + 3) {
        controls_.cmbTriplet.Box = ControlBox{true, (c - controls_.HScroller.Value) * kDrumColumnWidth + kDrumLabelsWidth,
                                              (r - controls_.VScroller.Value + 1) * kDrumRowHeight + 5, 40, kDrumRowHeight};
        // Item 0 is "-". Tuplet kind k is item k + 1, so kind 0 is "3" and kind 8 is "13".
        controls_.cmbTriplet.ListIndex = Beat.BeatIsTuplet[k] ? static_cast<int>(Beat.BeatTupletKind[k]) + 1 : 0;
        // The column is remembered for cmbTriplet_Click, which comes later.
        TupletColumn = c;
        RefreshDocument();
      }
    }
  }
  // c may be LastColumn + 1, which pastes after the last column.
  if (PastingMode && c >= controls_.HScroller.Value && c <= lastColumn + 1) {
    const bool tooMany = Beat.LastColumn() + Clip.Columns() > kMaxLastColumn;
    // With tooMany, the || skips the insert and only ends paste mode. When InsertClipColumns
    // returns false, paste mode stays on for another click.
    if (tooMany || InsertClipColumns(Beat, Clip, c)) {
      SelectMode(false);
      PastingMode = false;
      controls_.Paster.Visible = false;
      SetScrollBars();
      RefreshDocument();
    }
    // The beat would outgrow its column limit: nothing is pasted, and the user is told.
    if (tooMany) ShowError(s_.Texts.str_NoBeatsCanBeAdded);
  }
}

void DrumMachine::ProcessMouseMoveData(double X, double Y) {
  // While a list is open, the highlighter and the previews stay where they are.
  if (controls_.lstInstruments.Box.Visible || controls_.lstVolumes.Box.Visible) return;
  const GridPointer p{X, Y, controls_.HScroller.Value, controls_.VScroller.Value};
  const int r = p.Row();
  const int c = p.Column();
  const bool isRow = r >= 0 && r <= Beat.LastRow();
  const int top = (r - controls_.VScroller.Value + 1) * kDrumRowHeight;
  if (X < kDrumVolumeLeft && isRow) {
    controls_.Highlighter = ControlBox{true, kDrumNameLeft, top, kDrumNameWidth, kDrumRowHeight};
  } else if (X > kDrumVolumeLeft && X < kDrumLabelsWidth && isRow) {
    // The volume highlighter is 25 pixels wide, half the width of the volume list.
    controls_.Highlighter = ControlBox{true, kDrumVolumeLeft, top, 25, kDrumRowHeight};
  } else if (X >= kDrumLabelsWidth) {
    controls_.Highlighter.Visible = false;
  }
  if (EraserMode && p.InGridArea(Beat.LastColumn()) && isRow) {
    // The eraser preview is clipped to the grid. Example: LastColumn 15, c = 14 and width 4 give
    // 14 + 3 = 17 > 15, so the preview is 15 + 1 - 14 = 2 columns wide.
    const int width = c + EraserWidth - 1 <= Beat.LastColumn() ? EraserWidth : Beat.LastColumn() + 1 - c;
    const int height = r + EraserHeight - 1 <= Beat.LastRow() ? EraserHeight : Beat.LastRow() + 1 - r;
    controls_.eraser = ControlBox{true, (c - controls_.HScroller.Value) * kDrumColumnWidth + kDrumLabelsWidth,
                                  (r - controls_.VScroller.Value) * kDrumRowHeight + kDrumRowHeight,
                                  width * kDrumColumnWidth, height * kDrumRowHeight};
  }
  if (PastingMode && c >= controls_.HScroller.Value && c <= Beat.LastColumn() + 1) {
    const int x = (c - controls_.HScroller.Value) * kDrumColumnWidth + kDrumLabelsWidth;
    // The paste mark is a vertical line at the left edge of the column under the pointer, as tall
    // as the window's inner height.
    controls_.Paster = ControlLine{true, x, 0, x, innerHeight_};
  }
}

void DrumMachine::cmbTriplet_Change(int listIndex) {
  // A text that matches no item (-1) shows "-".
  if (listIndex < 0) controls_.cmbTriplet.ListIndex = 0;
}

void DrumMachine::cmbTriplet_Click(const std::string& text) {
  // The beat may have lost columns since the picker opened, so a column now out of range is left
  // alone.
  if (TupletColumn < 0 || TupletColumn > Beat.LastColumn()) return;
  const auto k = static_cast<std::size_t>(TupletColumn);
  // The tuplet is switched on first and switched off again only for "-". Any other text that
  // matches no label keeps the previous kind.
  Beat.BeatIsTuplet[k] = true;
  if (text == "-") Beat.BeatIsTuplet[k] = false;
  // Kinds 0 .. 8 are the nine numbers after "-" in the picker's items.
  for (std::int32_t kind = 0; kind <= 8; ++kind) {
    if (text == TupletLabel(kind)) {
      Beat.BeatTupletKind[k] = kind;
      controls_.cmbTriplet.ListIndex = kind + 1;
    }
  }
  if (text == "-") controls_.cmbTriplet.ListIndex = 0;
  controls_.cmbTriplet.Box.Visible = false;
  RefreshDocument();
}

// The row beside which the pressed cell opened the list.
void DrumMachine::ChangeDrumTrackName(const std::string& NewName) {
  if (IgnoreListClick) return;
  // The list's Top is (r - V + 1) × H + 3, so Top / H - 1 is r - V + 3 / H, which rounding to a
  // whole row brings back to r - V. Adding V gives r.
  const int row = static_cast<int>(RoundWhole(static_cast<double>(controls_.lstInstruments.Box.Top) / kDrumRowHeight - 1)) +
                  controls_.VScroller.Value;
  if (row < 0 || row > Beat.LastRow()) return;
  Beat.TrackNames[static_cast<std::size_t>(row)] = NewName;
}

void DrumMachine::ChangeDrumTrackvolume(const std::string& newVol) {
  if (IgnoreListClick) return;
  const int row = static_cast<int>(RoundWhole(static_cast<double>(controls_.lstVolumes.Box.Top) / kDrumRowHeight - 1)) +
                  controls_.VScroller.Value;
  const std::optional<double> volume = common::ParseNumber(newVol);
  // Any number from 0 to 127 is taken, even though the list starts at 1. Other text and
  // out-of-range numbers leave the volume unchanged. A fractional value is rounded.
  if (row < 0 || row > Beat.LastRow() || !volume || *volume < 0 || *volume > 127) return;
  Beat.TrackVolumes[static_cast<std::size_t>(row)] = static_cast<std::int16_t>(RoundWhole(*volume));
}

void DrumMachine::lstInstruments_Click(const std::string& text) {
  ChangeDrumTrackName(text);
  // The list is hidden even when the picked text changed nothing.
  controls_.lstInstruments.Box.Visible = false;
  RefreshDocument();
}

void DrumMachine::lstVolumes_Click(const std::string& text) {
  ChangeDrumTrackvolume(text);
  controls_.lstVolumes.Box.Visible = false;
  RefreshDocument();
}

void DrumMachine::Command1_Click(const std::string& txtnum, const std::string& txtNum2) {
  const std::optional<double> every = common::ParseNumber(txtnum);
  const std::optional<double> from = common::ParseNumber(txtNum2);
  // Only the range 1 .. 9 is checked, so a fractional value inside it passes unchanged.
  const auto valid = [](const std::optional<double>& v) { return v && *v >= 1 && *v <= 9; };
  if (!valid(every) || !valid(from)) {
    s_.Ask.message(s_.Texts.str_PleaseEnterValidNumber, s_.Texts.str_Error, PromptButtons::OK, PromptIcon::Critical);
    // After an error, the pattern panel stays open for a correction.
    return;
  }
  ApplyAlternatingPattern(Beat, PatternRow, *every, *from);
  Command2_Click();
}

void DrumMachine::Command2_Click() {
  // This closes the pattern panel and gives back the input that the Shift-click took away.
  controls_.picAlt.Visible = false;
  controls_.picDocumentEnabled = true;
  controls_.mnuFile = controls_.mnuEdit = controls_.mnuHelp = true;
  controls_.Toolbar1 = true;
  RefreshDocument();
}

void DrumMachine::Command3_Click() {
  // Command3 clears the row the panel was opened on, then closes the panel.
  ClearRow(Beat, PatternRow);
  Command2_Click();
}

void DrumMachine::ShowOptions() {
  controls_.picOptions = true;
  // The boxes are loaded with the current eraser size and tempo, so OK with no edits changes
  // nothing.
  controls_.ButtonPressed[kButtonOptions] = true;
  controls_.valBox1 = static_cast<std::int16_t>(EraserWidth);
  controls_.valBox2 = static_cast<std::int16_t>(EraserHeight);
  controls_.valBox3 = Beat.Tempo;
}

void DrumMachine::ApplyOptions() {
  Beat.Tempo = std::clamp<std::int16_t>(controls_.valBox3, 1, 9999);
  // One sixty-fourth lasts 3750 / Tempo ms. Example: tempo 120 gives 31.25, so 31 ms. Tempo 9999
  // gives 0, which the timer raises to 1.
  s_.Sequencer.SetInterval(static_cast<std::int32_t>(RoundWhole(3750.0 / Beat.Tempo)));
  EraserHeight = std::clamp<int>(controls_.valBox2, 1, 8);
  EraserWidth = std::clamp<int>(controls_.valBox1, 1, 8);
}

// OK in the options panel releases its button and applies the boxes.
void DrumMachine::Command7_Click() {
  controls_.ButtonPressed[kButtonOptions] = false;
  controls_.picOptions = false;
  ApplyOptions();
  UpdateToolbarState();
}

// This is reached by moving the pointer onto the view, so leaving the options panel also applies
// its values.
void DrumMachine::CloseOptions() {
  controls_.picOptions = false;
  ApplyOptions();
  controls_.ButtonPressed[kButtonOptions] = false;
  UpdateToolbarState();
}

// This does not press the pencil button; the callers run UpdateToolbarState afterwards.
void DrumMachine::PencilMode() {
  EraserMode = false;
  controls_.eraser.Visible = false;
  controls_.ButtonPressed[kButtonEraser] = false;
}

void DrumMachine::UpdateToolbarState() {
  for (int b = kButtonIntervalOne; b <= kButtonIntervalSeven; ++b) {
    // Exactly one interval button is pressed: BeatInterval 1 .. 7 maps to positions 15 .. 21.
    controls_.ButtonPressed[static_cast<std::size_t>(b)] = b == Beat.BeatInterval + 14;
  }
  controls_.ButtonPressed[kButtonEraser] = EraserMode;
  controls_.ButtonPressed[kButtonPencil] = !EraserMode;
}

void DrumMachine::SetBeatInterval(int ButtonIndex) {
  // This is the inverse of UpdateToolbarState's mapping. Example: position 18 gives interval 4.
  // Positions outside 15 .. 21 are clamped into it.
  Beat.BeatInterval = static_cast<std::int16_t>(std::clamp(ButtonIndex - 14, 1, 7));
  RefreshDocument();
}

void DrumMachine::SelectMode(bool ton) {
  controls_.mnuFile = controls_.mnuHelp = !ton;
  // The loop covers positions 1 .. 26, so the options button, position 27, and the Edit menu stay
  // usable while selecting or pasting.
  for (int b = 1; b < kDrumToolbarButtons; ++b) controls_.ButtonEnabled[static_cast<std::size_t>(b)] = !ton;
}

void DrumMachine::ShowInformation(const std::string& text, const std::string& title) {
  s_.Ask.message(text, title, PromptButtons::OK, PromptIcon::Information);
}

void DrumMachine::ShowError(const std::string& text) { ShowInformation(text, s_.Texts.str_Error); }

void DrumMachine::Toolbar1_ButtonClick(int position) {
  // Clicks out of range, on a disabled toolbar, or on a disabled button are ignored. A separator's
  // "" passes this check but matches no branch.
  if (position < 1 || position > kDrumToolbarButtons || !controls_.Toolbar1 ||
      !controls_.ButtonEnabled[static_cast<std::size_t>(position)]) {
    return;
  }
  const std::string_view key = kDrumToolbarKeys[static_cast<std::size_t>(position - 1)];
  if (key == "new") {
    mnuFileNew_Click();
  } else if (key == "open") {
    mnuFileOpen_Click();
  } else if (key == "save") {
    mnuFileSave_Click();
  } else if (key == "play") {
    // The play button toggles by the image it shows: "stop" means playback is running.
    if (controls_.PlayShowsStop) {
      StopPlayback();
    } else {
      StartPlayback();
    }
  } else if (key == "addbeats" || key == "removebeats" || key == "addtrack" || key == "removetrack") {
    if (key == "addbeats" && !AddColumn(Beat)) ShowError(s_.Texts.str_NoBeatsCanBeAdded);
    if (key == "removebeats" && !RemoveColumn(Beat)) ShowError(s_.Texts.str_GottaHaveOneBeat);
    if (key == "addtrack" && !AddRow(Beat)) ShowError(s_.Texts.str_NoMoreTracks);
    if (key == "removetrack" && !RemoveRow(Beat)) ShowError(s_.Texts.str_GottaHaveOneTrack);
    // The view is redrawn and the scroll ranges reset even when the beat refused the change.
    RefreshDocument();
    SetScrollBars();
  } else if (key == "pencil") {
    EraserMode = false;
    controls_.eraser.Visible = false;
  } else if (key == "eraser") {
    EraserMode = true;
  } else if (position >= kButtonIntervalOne && position <= kButtonIntervalSeven) {
    SetBeatInterval(position);
  } else if (key == "cut") {
    mnuEditCut_Click();
  } else if (key == "copy") {
    mnuCopy_Click();
  } else if (key == "paste") {
    mnuPaste_Click();
  } else if (key == "options") {
    ShowOptions();
  }
  // The pressed buttons are reset after every handled click, including one on a separator.
  UpdateToolbarState();
}

bool DrumMachine::ValidSelection() const {
  // SelectionEnd is exclusive, so it may be one past the last column.
  return SelectionStart >= 0 && SelectionEnd > SelectionStart && SelectionEnd <= Beat.LastColumn() + 1;
}

void DrumMachine::mnuEditSelect_Click() {
  controls_.selector.Visible = false;
  PencilMode();
  SelectionStart = SelectionEnd = -1;
  // Both ends are reset, so the next grid click sets the start.
  SelectingMode = true;
  SelectMode(true);
  UpdateToolbarState();
}

void DrumMachine::mnuCopy_Click() {
  if (SelectionStart == -1 || SelectionEnd == -1 || !ValidSelection()) {
    ShowError(s_.Texts.str_CopySomethingFirst);
    return;
  }
  // The columns from SelectionStart up to but not including SelectionEnd go into the clip, and the
  // selection ends.
  CopyColumns(Beat, SelectionStart, SelectionEnd, Clip);
  controls_.selector.Visible = false;
  SelectMode(false);
  SelectingMode = false;
  SelectionStart = SelectionEnd = -1;
}

void DrumMachine::mnuEditCut_Click() {
  // The column count of the selection. With no selection, -1 minus -1 gives 0.
  const int n = SelectionEnd - SelectionStart;
  if (n >= Beat.LastColumn() || SelectionStart == -1 || SelectionEnd == -1 || !ValidSelection()) {
    // Example: LastColumn 15 and a selection of 0 .. 15 give n = 15, so the message is
    // str_CantCutFile. Other refusals show str_ChooseSomething.
    ShowError(n == Beat.LastColumn() ? s_.Texts.str_CantCutFile : s_.Texts.str_ChooseSomething);
    return;
  }
  // The clip is filled before the columns are removed from the beat. The scroll ranges are reset
  // afterwards because the beat has fewer columns.
  CopyColumns(Beat, SelectionStart, SelectionEnd, Clip);
  controls_.selector.Visible = false;
  SelectMode(false);
  SelectingMode = false;
  RemoveColumns(Beat, SelectionStart, SelectionEnd);
  SelectionStart = SelectionEnd = -1;
  RefreshDocument();
  SetScrollBars();
}

void DrumMachine::mnuPaste_Click() {
  // Paste mode needs a filled clip. The insert itself happens on the next grid click, in
  // ProcessMouseClickData.
  if (!Clip.ClipValid) {
    ShowError(s_.Texts.str_ChooseSomethingToCopy);
    return;
  }
  PencilMode();
  UpdateToolbarState();
  SelectMode(true);
  controls_.selector.Visible = false;
  SelectingMode = false;
  PastingMode = true;
}

void DrumMachine::MnuRemove_Click() {
  // The view is redrawn and the scroll ranges reset even when the tracks could not be removed.
  if (!RemoveRedundantTracks(Beat)) ShowError(s_.Texts.str_MustHaveAtLeastOneTrack);
  RefreshDocument();
  SetScrollBars();
}

void DrumMachine::ClearFile() { fl::ClearFile(Beat); }
void DrumMachine::ResetAllTiming() { fl::ResetAllTiming(Beat); }
void DrumMachine::ResizeFileTo(int X, int Y) { fl::ResizeFileTo(Beat, X, Y); }
void DrumMachine::SetTrackNameTo(int Y, const std::string& Nm) { fl::SetTrackNameTo(Beat, Y, Nm); }
void DrumMachine::SetFileStatusTo(int X, int Y, bool s) { fl::SetFileStatusTo(Beat, X, Y, s); }
void DrumMachine::SetTimingStatusTo(int X, int T) { fl::SetTimingStatusTo(Beat, X, T); }
// Like Form_Resize, this closes the pattern panel, ends the select and paste modes, lays the
// window out and redraws.
void DrumMachine::FullRefresh() { Form_Resize(); }

}  // namespace fl
