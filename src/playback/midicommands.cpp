/*
 * Turns channel commands into short messages sent through MidiOut::SendMidiMessage, each gated by
 * a 0..15 channel check. HeldNotes keeps one tool's sounding (channel, note) pairs so they can be
 * ended alone, using the same NoteOn and NoteOff as everyone else.
 */
#include "playback/midicommands.h"

#include <algorithm>

namespace fl {
namespace {

bool IsChannel(int channel) { return channel >= 0 && channel <= 15; }

}  // namespace

void NoteOn(MidiOut& out, int channel, int note, int velocity) {
  if (IsChannel(channel)) out.SendMidiMessage(0x90 + channel, note, velocity);
}

void NoteOff(MidiOut& out, int channel, int note) {
  if (IsChannel(channel)) out.SendMidiMessage(0x90 + channel, note, 0);
}

void ControlChange(MidiOut& out, int channel, int controller, int value) {
  if (IsChannel(channel)) out.SendMidiMessage(0xB0 + channel, controller, value);
}

void SetInstrument(MidiOut& out, int channel, int bank, int program) {
  if (!IsChannel(channel)) return;
  out.SendMidiMessage(0xB0 + channel, 0, bank);
  out.SendMidiMessage(0xC0 + channel, program, 0);
}

void PitchBend(MidiOut& out, int channel, int data1, int data2) {
  if (IsChannel(channel)) out.SendMidiMessage(0xE0 + channel, data1, data2);
}

void ChannelNotesOff(MidiOut& out, int channel) {
  if (!IsChannel(channel)) return;
  out.SendMidiMessage(0xB0 + channel, 120, 0);
  out.SendMidiMessage(0xB0 + channel, 123, 0);
}

void AllNotesOff(MidiOut& out) {
  for (int channel = 0; channel < 16; ++channel) ChannelNotesOff(out, channel);
}

void HeldNotes::On(MidiOut& out, int channel, int note, int velocity) {
  // Velocity 0 ends the note, so the pair is released rather than held.
  if (velocity == 0) {
    Off(out, channel, note);
    return;
  }
  NoteOn(out, channel, note, velocity);
  // Checked again because NoteOn drops a bad channel without sending; without this a note never
  // sent would be held and later released.
  if (!IsChannel(channel)) return;
  const std::pair<int, int> key{channel, note};
  // A note struck twice is held once, so a single Off frees it.
  if (std::find(held_.begin(), held_.end(), key) == held_.end()) held_.push_back(key);
}

void HeldNotes::Off(MidiOut& out, int channel, int note) {
  NoteOff(out, channel, note);
  std::erase(held_, std::pair<int, int>{channel, note});
}

void HeldNotes::ReleaseAll(MidiOut& out) {
  const std::vector<std::pair<int, int>> held = std::move(held_);
  // A moved-from vector is valid but not surely empty; clearing it makes the list empty before any
  // NoteOff goes out.
  held_.clear();
  for (const auto& [channel, note] : held) NoteOff(out, channel, note);
}

}  // namespace fl
