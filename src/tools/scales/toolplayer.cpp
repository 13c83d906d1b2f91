/*
 * Wraps a MIDI output as a sender and turns note rates into intervals.
 */
#include "tools/scales/toolplayer.h"

#include <cmath>

namespace fl {

ToolMidiSend SendTo(MidiOut& out) {
  return [&out](const std::function<void(MidiOut&)>& send) { send(out); };
}

std::int32_t NoteIntervalOfRate(double rate) { return static_cast<std::int32_t>(std::nearbyint(60000.0 / rate)); }

}  // namespace fl
