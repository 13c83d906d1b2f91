#pragma once
// The tuner's reference tones: the strings of the tuning in the editor panel sounded one at a time
// in a stroke (down: from the lowest string in use to the 1st; up: the other way), a pause, and the
// next stroke, until the user stops. Strings that are not ticked are skipped without taking time.
//
// Three timers take turns: the stroke timer of the direction ticks once per string, then hands over
// to the wait timer, which starts the next stroke. Each handler starts the next timer before it
// stops itself, so exactly one runs at a time.
#include <cstdint>
#include <string>

#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "playback/midicommands.h"
#include "tools/scales/toolplayer.h"

namespace fl {

// What the player reads of the tuner window, at every tick (the window locks these controls while
// the tones play). Strings are numbered 0 (the 1st) to 6 (the 7th).
class StrokeWindow {
 public:
  virtual ~StrokeWindow() = default;
  virtual bool StringTicked(int string) const = 0;         // chk(string)
  virtual std::string TuningText(int string) const = 0;    // the text of cmbTuning(string)
  virtual int StringCount() const = 0;                     // the number shown in cmbStrings
  virtual int StrokeIndex() const = 0;                     // cmbPattern: 0 "Down", 1 "Up", −1 none
  virtual void SelectStroke(int index) = 0;
  virtual bool ReverbTicked() const = 0;                   // chkReverb
  virtual void HighlightPlayingString(int string) = 0;
  virtual void ClearStringHighlight() = 0;
};

class TunerStrokePlayer {
 public:
  // OutputProgram: the program setting sent as the bank before the guitar program; read at every
  // tone, so that a change in the options reaches the next one.
  TunerStrokePlayer(ToolTimer& tmrPlayDown, ToolTimer& tmrPlayUp, ToolTimer& tmrWait, ToolMidiSend send,
                    StrokeWindow& window, const std::int16_t& OutputProgram);

  // TogglePlayback's start: the rate (notes per minute) and the wait (ms) must be numbers above 29
  // and one of the strings ticked (str_PleaseValidPlayRate, str_PleaseValidPlayWait,
  // str_PleaseAtLeastOneString, titled str_Error, and nothing starts); then the stroke starts, its
  // first tone one interval later. True when it started.
  bool Start(Prompter& ask, const frmGuitarTunerMessages& texts, const std::string& rate, const std::string& wait);
  // TogglePlayback's stop (the window's close too): every timer off, the highlight cleared, and
  // the tones still sounding ended, reverb or not.
  void Stop();
  bool Playing() const;

  void tmrPlayDown_Timer();
  void tmrPlayUp_Timer();
  void tmrWait_Timer();

  int CurrentString = 0;

 private:
  void StrokeTick(bool down);
  void StartStroke();

  ToolTimer& down_;
  ToolTimer& up_;
  ToolTimer& wait_;
  ToolMidiSend send_;
  StrokeWindow& window_;
  const std::int16_t& outputProgram_;
  // The tones sounding: a tone without reverb silences these, not every channel, so a song that
  // plays meanwhile keeps its sound.
  HeldNotes held_;
};

}  // namespace fl
