#pragma once
// The metronome window's rules, without the window: the program and its file commands, the
// beat-set table with its edit panel, edit menu and copy buffer, the options panel, the toolbar and
// the sequencer that plays the program. The Qt window (qt/frmmetronome.h) hands its events to the
// handlers here and then shows Controls().
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "language/generated/messages.h"
#include "platform/midiout.h"
#include "platform/prompter.h"
#include "platform/shell.h"
#include "playback/midicommands.h"
#include "render/canvas.h"
#include "tools/metronome/metronomeprogram.h"
#include "tools/metronome/metronometable.h"
#include "tools/scales/toolplayer.h"

namespace fl {

// A click's interval for a beat set: 60000 / tempo rounded to a whole number, then that divided by
// the denominator rounded again (halves to even both times), in 32 bits. Nothing for a set that
// cannot be played (a tempo or denominator below 1).
std::optional<std::int32_t> ClickIntervalMs(int tempo, int denominator);

// The 128 instrument names of the options panel, in General MIDI program order.
const std::vector<std::string>& MetronomeInstrumentNames();

// A drop-down list with typing: its items, the selected item (-1 none) and the text shown.
struct ComboState {
  std::vector<std::string> Items;
  int ListIndex = -1;
  std::string Text;
  // Selects item index (or none for -1) and shows its text.
  void Select(int index);
};

// Toolbar1's buttons by position (4, 6 and 8 are separators).
inline constexpr int kMetronomeButtonNew = 1;
inline constexpr int kMetronomeButtonOpen = 2;
inline constexpr int kMetronomeButtonSave = 3;
inline constexpr int kMetronomeButtonPlay = 5;
inline constexpr int kMetronomeButtonOptions = 7;
inline constexpr int kMetronomeButtonAdd = 9;
inline constexpr int kMetronomeToolbarButtons = 9;

// What the window shows, as the rules leave it.
struct MetronomeControls {
  std::string Caption = "Metronome - [Untitled]";
  // mnuPlay's caption once playback has been started or stopped (before: the loaded caption).
  std::optional<std::string> mnuPlayCaption;
  std::string PlayImage = "play";  // toolbar button 5: "play", or "stop" while playing
  bool OptionsPressed = false;     // toolbar button 7
  // Disabled while playing.
  bool mnuFileEnabled = true;
  bool mnuHelpEnabled = true;
  bool picDocumentEnabled = true;
  bool NewEnabled = true;
  bool OpenEnabled = true;
  bool SaveEnabled = true;
  bool OptionsEnabled = true;
  bool AddEnabled = true;

  int VScrollerValue = 0;
  int VScrollerMax = 0;

  // The edit panel over one row of the table.
  bool picEditVisible = false;
  int picEditTop = 0;
  ComboState cUTS;  // numerator, "1" .. "32"
  ComboState lUTS;  // denominator, "1", "2", "4", "8", "16", "32"
  std::int16_t vBPM = 60;
  std::int16_t vBTP = 1;
  // The edit menu below the panel, and the frame around its image under the mouse.
  bool picEditMenuVisible = false;
  int picEditMenuTop = 0;
  int shpHighlightTop = 0;
  int shpHighlightLeft = 5;

  // The options panel.
  bool picOptionsVisible = false;
  std::int16_t vBeatPitch = 90;
  ComboState lstInstrument;
  std::int16_t vBeatVol = 90;
  std::int16_t v1beatVol = 127;
  bool chkLoop = true;  // the program's loop flag itself
};

// The window's side: the table's surface and the focus.
class MetronomeHost {
 public:
  virtual ~MetronomeHost() = default;
  virtual Canvas& DocumentCanvas() = 0;
  virtual void FocusDocument() {}
};

struct MetronomeServices {
  MetronomeHost& Host;
  Prompter& Ask;
  ToolMidiSend Midi;
  ToolTimer& Sequencer;
  Shell* Desktop = nullptr;
  const frmMetronomeMessages& Texts;
  // The bank sent before the click's program change (the setting OutputProgram).
  std::function<std::int16_t()> OutputProgram;
};

// The edit menu's five images, by their names.
enum class EditMenuImage { Image1, Image2, Image3, Image5, Image6 };

class Metronome {
 public:
  explicit Metronome(MetronomeServices services);

  MetronomeProgram Program;
  BeatSet CopyBuffer{0, 0, 0, 0};  // empty while its bar count is 0
  int EditSetIndex = 0;
  // The file name the open and save dialogs start with.
  std::string CurrentFileName;
  // The sequencer's position: the beat the next tick plays.
  int SeqSet = 0;
  int SeqBar = 0;
  int SeqBeat = 0;

  MetronomeControls& Controls() { return controls_; }
  const MetronomeControls& Controls() const { return controls_; }
  bool Playing() const { return s_.Sequencer.Enabled(); }

  // Form_Load, after LoadLanguage: a new program, drawn.
  void Form_Load();
  // Closing the window: false when it must stay open.
  bool Form_Unload();

  // File commands.
  void mnuFileNew_Click();
  void mnuFileOpen_Click();
  void mnuFileSave_Click();
  void mnuFileSaveAs_Click();
  void mnuPlay_Click();
  void mnuHelp_Click();
  // The button of that position.
  void Toolbar1_ButtonClick(int position);
  // Reads a K4M file into the program without asking anything; sets the file name and the caption
  // but does not redraw. The reason of a failure (the program is then unchanged), or "".
  std::string ForceOpenFile(const std::string& FileName);
  bool SaveFile(bool AskName);
  bool AskToSave();

  // The table.
  void mRefreshDocument();
  void picDocument_MouseMove(double X, double Y);
  void picDocument_MouseDown(double X, double Y);
  void VScroller_Change(int value);
  void MouseWheel(std::int32_t Delta);

  // The edit panel: OK (or Enter), and what typing into its two lists does.
  void Command7_Click();
  void cUTS_Change(const std::string& typed);
  void lUTS_Change(const std::string& typed);
  void Image4_Click();
  void EditMenu_MouseMove(EditMenuImage image, int imageTop);
  void EditMenu_Click(EditMenuImage image);

  // The options panel.
  void ShowOptions();
  void ApplyOptions();
  void lstInstrument_Change(const std::string& typed);
  void HidePanels();

  // Playback.
  void StartStopPlayback();
  void Sequencer_Timer();

 private:
  void UpdateCaption();
  void UpdateScrollBar();
  void SetControlsEnabled(bool enabled);
  void HighlightEditButton(double X, double Y);
  void ClickEditButton(double X, double Y);
  void HideEditPanel();
  bool Insert(int index);
  bool Remove(int index);
  void Inform(const std::string& text);
  // Tells that the file at path could not be opened or saved (what: "opened", "saved"), and why.
  void FileError(const std::string& path, const std::string& what, const std::string& error);
  void Click(bool firstOfBar);
  FileQuestion K4MQuestion() const;

  MetronomeServices s_;
  MetronomeControls controls_;
  // The click still sounding: the next click and the stop end it, not every channel, so a song
  // that plays meanwhile keeps its sound.
  HeldNotes held_;
};

}  // namespace fl
