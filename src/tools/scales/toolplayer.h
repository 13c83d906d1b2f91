#pragma once
// What the players of the scale tools and the tuner run on: their timers and the MIDI output.
//
// The windows give their players the program's ctlHiPreTimer controls, whose ticks arrive on the
// window thread one at a time, and send through the playback engine, so that a tool's messages
// never fall between the messages of one playback tick. Tests give timers on a virtual clock and a
// MidiOut with a recording sink.
#include <cstdint>
#include <functional>

#include "platform/midiout.h"

namespace fl {

// A timer with the ctlHiPreTimer contract: Enabled true starts a run from now (the first tick one
// interval later), false stops it; writing Interval stores it (below 1 becomes 1) and restarts a
// running timer from now; a stopped one stays stopped. Ticks go to the handler the owner set up.
class ToolTimer {
 public:
  virtual ~ToolTimer() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual std::int32_t Interval() const = 0;
  virtual void SetInterval(std::int32_t ms) = 0;
};

// Runs a piece of sending with the MIDI output.
using ToolMidiSend = std::function<void(const std::function<void(MidiOut&)>&)>;

// Sends straight to out.
ToolMidiSend SendTo(MidiOut& out);

// The interval between two notes of a rate in notes per minute: 60000 / rate ms, rounded to a whole
// number, halves to the even one.
std::int32_t NoteIntervalOfRate(double rate);

}  // namespace fl
