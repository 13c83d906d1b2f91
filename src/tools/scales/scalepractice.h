#pragma once
// The scale editor's "Play Along" exercise: the pattern's notes one at a time, string by string, in
// the chosen direction and key, pass after pass. The rate starts at a start rate and, every few
// passes, the note interval shrinks by a number of milliseconds until it reaches the final rate; an
// optional rest after each pass pads it to whole 4/4 bars.
//
// Two timers take turns: tmrPlay ticks once per note slot; at the end of a pass it stops and
// tmrWait runs the rest, then starts the next pass about a millisecond later.
#include <array>
#include <cstdint>
#include <string>

#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "playback/midicommands.h"
#include "tools/scales/scalefile.h"
#include "tools/scales/toolplayer.h"

namespace fl {

// The rates of cmbPresets' items 1 to 4 (item 0, "(custom)", changes nothing).
struct PlayPreset {
  int StartRate = 0;
  int FinalRate = 0;
  int Increase = 0;
  int IncreaseFrequency = 0;
};
// The preset of a list index, or nothing for "(custom)" and indices outside the list.
std::optional<PlayPreset> PresetOf(int index);

// The four text boxes of the panel, and the two lists whose selection the check may set.
struct PracticeSettings {
  std::string StartRate = "100";
  std::string FinalRate = "300";
  std::string Increase = "5";
  std::string IncreaseFreq = "4";
  int PatternIndex = 0;  // cmbPattern: 0 "Down", 1 "Up", −1 none
  int KeyIndex = 0;      // cmbKey, −1 none
};

// ValidatePlaySettings: each value that cannot play is put back to its default, after a Yes/No
// question titled str_Error (No: false, nothing starts); a final rate below the start rate puts
// both back. A list without a selection gets "Up" and the key of E.
bool ValidatePlaySettings(Prompter& ask, const frmScaleEditorMessages& texts, PracticeSettings& settings);

// CountScaleNotes: the set cells of the strings in use (n strings), at least 1.
int CountScaleNotes(const ScaleValues& cells, int n);
// CountRestNotes: the slots of rest after a pass of c notes for cmbTiming's index: 0 none; 1
// ("4:4 (Short)") up to the first of 4, 8, 16, 32, 64 that c does not pass; 2 ("4:4 (Long)") up to the
// first that is above c; 0 beyond 64.
int CountRestNotes(int c, int TimingIndex);

// What the player reads of the editor and tells it.
class PracticeWindow {
 public:
  virtual ~PracticeWindow() = default;
  // The note about to sound: DrawTheScale(True) and the red dot on the cell.
  virtual void ShowPlayingNote(int string, int position) = 0;
};

// Everything a run plays with, taken when it starts (the editor is locked while it runs).
struct PracticeRun {
  ScaleValues Cells{};
  int Strings = 6;
  std::array<std::string, 7> TuningTexts{"E", "B", "G", "D", "A", "E", "B"};
  int KeyIndex = 0;
  int OctaveShift = 0;
  int TimingIndex = 0;
  double StartRate = 100;
  double FinalRate = 300;
  double Increase = 5;
  double IncreaseFreq = 4;
  bool Ascending = false;
};

class ScalePracticePlayer {
 public:
  // ScaleReverb and OutputProgram are the program settings, read at every note.
  ScalePracticePlayer(ToolTimer& tmrPlay, ToolTimer& tmrWait, ToolMidiSend send, PracticeWindow& window,
                      const bool& ScaleReverb, const std::int16_t& OutputProgram);

  // The start of Command3_Click after the settings were checked: the first note one interval later.
  void Start(const PracticeRun& run);
  // Stop (the window's unload too): both timers off, and the notes still sounding ended, reverb or
  // not.
  void Stop();
  bool Playing() const;

  void tmrPlay_Timer();
  void tmrWait_Timer();

  // The player's state.
  std::int16_t NoteInterval = 0;
  bool PlayAscending = false;
  std::int16_t PlayString = 0;
  std::int16_t PlayPosition = 0;
  std::int16_t PassCounter = 0;

 private:
  bool IsCurrentPositionInScale() const;
  void AdvancePlayPosition();
  int GetCurrentStringPitch() const;

  ToolTimer& play_;
  ToolTimer& wait_;
  ToolMidiSend send_;
  PracticeWindow& window_;
  const bool& reverb_;
  const std::int16_t& outputProgram_;
  PracticeRun run_;
  // The notes sounding: a note without reverb silences these, not every channel, so a song that
  // plays meanwhile keeps its sound.
  HeldNotes held_;
};

}  // namespace fl
