#pragma once
// The drum machine window's rules, without the window: the beat, the edit modes and the selection,
// the clip buffer, playback, the file, song, export and print commands, and the state of every
// control the window shows (DrumMachineControls). The Qt window (qt/frmdrummachine.h) hands its
// events to the handlers here and shows Controls() after each one.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "document/editstate.h"
#include "document/undo.h"
#include "language/generated/messages.h"
#include "platform/clock.h"
#include "platform/midiout.h"
#include "platform/prompter.h"
#include "platform/shell.h"
#include "render/canvas.h"
#include "tools/drums/drumbeat.h"
#include "tools/drums/drumclip.h"

namespace fl {

// The clock of playback: the window's ctlHiPreTimer "Sequencer" (periodic; setting Interval restarts
// a running period from that moment and raises a value below 1 to 1).
class SequencerTimer {
 public:
  virtual ~SequencerTimer() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual std::int32_t Interval() const = 0;
  virtual void SetInterval(std::int32_t ms) = 0;
  // While a tick is handled: the next tick comes ms after this tick's deadline rather than after
  // now, unless this tick came more than lateLimitMs late, when it comes ms from now. A timer
  // that cannot tell its ticks' deadlines starts from now.
  virtual void SetIntervalFromTick(std::int32_t ms, std::int32_t lateLimitMs) {
    (void)lateLimitMs;
    SetInterval(ms);
  }
};

// How late a column's tick may come before playback stops catching up and counts the following
// columns from then.
inline constexpr std::int32_t kDrumLateLimitMs = 100;

// A column's length in milliseconds for playback: one sixty-fourth (3750 / Tempo ms) times the
// column's length in sixty-fourths, rounded half to even; 0 for a duration code outside 0 .. 6.
std::int32_t ColumnIntervalMs(const DrumBeat& beat, int column);

// Toolbar1's buttons by position; 4, 6, 11, 14, 22 and 26 are separators.
inline constexpr int kDrumToolbarButtons = 27;
inline constexpr int kButtonNew = 1, kButtonOpen = 2, kButtonSave = 3, kButtonPlay = 5, kButtonAddBeats = 7,
                     kButtonRemoveBeats = 8, kButtonAddTrack = 9, kButtonRemoveTrack = 10, kButtonPencil = 12,
                     kButtonEraser = 13, kButtonIntervalOne = 15, kButtonIntervalSeven = 21, kButtonCut = 23,
                     kButtonCopy = 24, kButtonPaste = 25, kButtonOptions = 27;
// The key of each button (separators ""); the image list has one image per key and one "stop".
extern const std::array<const char*, kDrumToolbarButtons> kDrumToolbarKeys;

// The panels' sizes: the pattern panel is centred on the view.
inline constexpr int kPatternPanelWidth = 280;
inline constexpr int kPatternPanelHeight = 112;
// The toolbar's height above the view.
inline constexpr int kDrumToolbarHeight = 24;

struct ControlBox {
  bool Visible = false;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const ControlBox&) const = default;
};

struct ControlLine {
  bool Visible = false;
  int X1 = 0;
  int Y1 = 0;
  int X2 = 0;
  int Y2 = 0;
  bool operator==(const ControlLine&) const = default;
};

// A scroll bar of the drum machine: its place, value, range and page step.
struct DrumScrollBarState {
  ControlBox Box{true};
  int Value = 0;
  int Min = 0;
  int Max = 0;
  int LargeChange = 1;
};

// A drop-down list over the grid and its selected item (-1 none).
struct PickerState {
  ControlBox Box;
  int ListIndex = -1;
};

struct DrumMachineControls {
  std::string Caption = "Drum Machine - [untitled]";
  ControlBox picDocument{true};
  DrumScrollBarState HScroller{ControlBox{true}, 0, 0, 0, 8};
  DrumScrollBarState VScroller;
  ControlBox picScrollCorner{true};
  PickerState lstInstruments;  // items: DrumListNames()
  PickerState lstVolumes;      // items "1" .. "127"
  PickerState cmbTriplet;      // items "-", "3", "5", "6", "7", "9", "10", "11", "12", "13"
  ControlLine Marker{false, -10, 0, -10, 0};
  ControlLine Paster;
  ControlBox selector;
  ControlBox eraser;
  ControlBox Highlighter;
  ControlBox picAlt{false, 0, 0, kPatternPanelWidth, kPatternPanelHeight};
  bool picOptions = false;
  bool picDocumentEnabled = true;
  bool mnuFile = true;
  bool mnuEdit = true;
  bool mnuHelp = true;
  bool Toolbar1 = true;
  std::array<bool, kDrumToolbarButtons + 1> ButtonEnabled{};  // by position, [0] unused
  std::array<bool, kDrumToolbarButtons + 1> ButtonPressed{};
  bool PlayShowsStop = false;  // button 5 shows the image "stop"
  // The options panel.
  std::int16_t valBox1 = 4;    // eraser width
  std::int16_t valBox2 = 4;    // eraser height
  std::int16_t valBox3 = 120;  // tempo
  bool Check1 = false;         // Loop Playback
  bool Check2 = false;         // Follow Playback

  DrumMachineControls() { ButtonEnabled.fill(true); }
};

// What only the window can do.
class DrumMachineHost {
 public:
  virtual ~DrumMachineHost() = default;
  // The grid view's canvas (picDocument).
  virtual Canvas& DocumentCanvas() = 0;
  virtual void FocusDocument() {}
  // A tool window of the drum machine shown modally, owned by it; false when there is none.
  virtual bool FormAvailable(std::string_view name) const { return false; }
  virtual void ShowModalForm(std::string_view name) {}
  // Prints one page on the default printer: draw gets a canvas of 96-dpi pixels on the page. False
  // when nothing was printed (no printer, or one that did not take the page).
  virtual bool PrintPage(const std::function<void(Canvas&)>& draw) { return false; }
  // The window takes no input while busy.
  virtual void SetBusy(bool busy) {}
};

// The song the drum machine exchanges beats with, and the main window's services for it.
struct DrumSongLink {
  Document& Doc;
  EditState& Edit;
  std::function<bool()> PasswordCorrect;
  std::function<void(UndoRecord)> StoreUndoStep;
  std::function<void()> DrawDocument;
};

// Runs a function on the MIDI output, one sender at a time (the main window's playback engine keeps
// the output for everyone who plays).
using MidiSender = std::function<void(const std::function<void(MidiOut&)>&)>;

struct DrumMachineServices {
  DrumMachineHost& Host;
  Prompter& Ask;
  MidiSender Midi;
  SequencerTimer& Sequencer;
  Clock& Time;
  Shell* Desktop = nullptr;
  const frmDrumMachineMessages& Texts;
};

class DrumMachine {
 public:
  DrumMachine(DrumMachineServices services, DrumSongLink song);

  // The beat and the window's variables.
  DrumBeat Beat;
  DrumClip Clip;
  int PatternRow = 0;
  bool EraserMode = false;
  int PlayColumn = 0;
  bool SelectingMode = false;
  bool PastingMode = false;
  int SelectionStart = -1;
  int SelectionEnd = -1;
  int EraserHeight = 4;
  int EraserWidth = 4;
  bool IgnoreListClick = false;
  int TupletColumn = 0;
  double GridRedrawMs = 0;
  // The file of the beat (the file dialog's file name); "" for none.
  std::string FileName;

  const DrumMachineControls& Controls() const { return controls_; }
  DrumMachineControls& MutableControls() { return controls_; }

  // Opening, with the window's inner size; resizing; closing (false: the window stays open).
  void Form_Load(int innerWidth, int innerHeight);
  void Form_Resize(int innerWidth, int innerHeight);
  void Form_Resize();
  bool Form_Unload();

  void RefreshDocument();
  void ResetWindow();
  void SetScrollBars();

  // The view's mouse: Button 1 left, 2 right; Shift 1 Shift, 2 Ctrl, 4 Alt.
  void picDocument_MouseDown(int Button, int Shift, double X, double Y);
  void picDocument_MouseMove(int Button, int Shift, double X, double Y);
  void ProcessMouseClickData(double X, double Y, int Button, int Shift);
  void ProcessMouseMoveData(double X, double Y);

  // Scrolling: the value the user set (clamped to the range); the change handler runs when it changes.
  void HScroller_Change(int value);
  void VScroller_Change(int value);
  void MouseWheel(std::int32_t MouseKeys, std::int32_t Rotation, std::int32_t Xpos, std::int32_t Ypos);

  // The pickers, with the picked text.
  void cmbTriplet_Change(int listIndex);
  void cmbTriplet_Click(const std::string& text);
  void lstInstruments_Click(const std::string& text);
  void lstVolumes_Click(const std::string& text);
  void ChangeDrumTrackName(const std::string& NewName);
  void ChangeDrumTrackvolume(const std::string& newVol);

  // The pattern panel (OK with the texts of its two boxes, Cancel, Clear Track) and the options.
  void Command1_Click(const std::string& txtnum, const std::string& txtNum2);
  void Command2_Click();
  void Command3_Click();
  void Command7_Click();
  void ShowOptions();
  void ApplyOptions();

  void Toolbar1_ButtonClick(int position);
  void UpdateToolbarState();
  void SetBeatInterval(int ButtonIndex);
  void SelectMode(bool ton);
  void LockForPlayback(bool Playing);

  // Playback.
  void StartPlayback();
  void StopPlayback();
  void Sequencer_Timer();
  bool Playing() const;

  // Edit menu.
  void mnuEditSelect_Click();
  void mnuCopy_Click();
  void mnuEditCut_Click();
  void mnuPaste_Click();
  void MnuRemove_Click();
  void mnuOver_Click();
  void mnuAdd_Click();
  void mnuLoad_Click();

  // File and Help menus.
  void mnuFileNew_Click();
  void mnuFileOpen_Click();
  void mnuFileSave_Click();
  void mnuFileSaveAs_Click();
  void mnuFileExport2_Click();
  void mnuImport_Click();
  void mnuBatchImport_Click();
  void mnuFilePrint_Click();
  void mnuFileGenerate_Click();
  void mnuHelp_Click();
  bool QuerySaveFile();
  // Tells that the file at path could not be read (or, when writing, written), and why.
  void FileError(const std::string& path, const std::string& error, bool writing = false);
  bool SaveFile(std::uint8_t AskForName);

  // The public procedures other windows call (the beat generator, the batch conversion, the main
  // window's start-up). The setters do not redraw; FullRefresh lays the window out and redraws.
  void ClearFile();
  void ResetAllTiming();
  void ResizeFileTo(int X, int Y);
  void SetTrackNameTo(int Y, const std::string& Nm);
  void SetFileStatusTo(int X, int Y, bool s);
  void SetTimingStatusTo(int X, int T);
  void FullRefresh();
  void ForceNewFile();
  // Reads a K4D file without asking: the reason of a failure (the beat is then unchanged), or "".
  std::string ForceOpenFile(const std::string& s);
  // Reads an fqd file, drops the rows without hits and writes the beat as a K4D file beside it; the
  // reason of a failure, or "".
  std::string ConvertFile(const std::string& absFlname);

 private:
  void ScrollChanged();
  void SetHScrollValue(int value);
  void SetVScrollValue(int value);
  void PencilMode();
  void CloseOptions();
  void NewFile();
  void ShowError(const std::string& text);
  void ShowInformation(const std::string& text, const std::string& title);
  bool ValidSelection() const;
  bool WriteIntoSong(const std::function<void()>& write);
  // Sends a note-on on the percussion channel for each row, in their order.
  void PlayRows(const std::vector<int>& rows);

  DrumMachineServices s_;
  DrumSongLink song_;
  DrumMachineControls controls_;
  int innerWidth_ = 0;
  int innerHeight_ = 0;
};

}  // namespace fl
