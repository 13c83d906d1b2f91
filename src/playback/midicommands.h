#pragma once
// The channel messages every player, tool and dialog sends. Each builds its messages and sends them
// through MidiOut::SendMidiMessage in the order given; a channel outside 0..15 sends nothing (the
// status would otherwise become another kind of message). Data values pass unchanged: the output's
// sanitiser decides what a device may receive.
#include <utility>
#include <vector>

#include "platform/midiout.h"

namespace fl {

// 0x90 + channel, note, velocity.
void NoteOn(MidiOut& out, int channel, int note, int velocity);
// A note-on with velocity 0, never the note-off status 0x80.
void NoteOff(MidiOut& out, int channel, int note);
// 0xB0 + channel, controller, value.
void ControlChange(MidiOut& out, int channel, int controller, int value);
// Bank select (controller 0) with bank, then the program change 0xC0 + channel, program, 0. Every
// caller passes the setting OutputProgram as the bank: 128 there means no bank, and the sanitiser
// keeps that bank select from a device.
void SetInstrument(MidiOut& out, int channel, int bank, int program);
// 0xE0 + channel, data1, data2; the players pass 0 and the coarse bend, 64 the centre.
void PitchBend(MidiOut& out, int channel, int data1, int data2);
// Controller 120 (all sound off), then controller 123 (all notes off), both value 0.
void ChannelNotesOff(MidiOut& out, int channel);
// ChannelNotesOff for channels 0 to 15 in turn: 32 messages.
void AllNotesOff(MidiOut& out);

// The notes one tool has started and not ended. A tool silences its own notes with it, never every
// channel, so a song that plays meanwhile keeps its sound, and a tool that stops or closes leaves
// none of its notes sounding.
class HeldNotes {
 public:
  // NoteOn, and the note is held until it is ended (velocity 0 ends it instead).
  void On(MidiOut& out, int channel, int note, int velocity);
  // NoteOff for one note, which is no longer held.
  void Off(MidiOut& out, int channel, int note);
  // NoteOff for every held note, in the order they began; none is held afterwards.
  void ReleaseAll(MidiOut& out);
  bool Any() const { return !held_.empty(); }

 private:
  std::vector<std::pair<int, int>> held_;  // channel, note
};

}  // namespace fl
