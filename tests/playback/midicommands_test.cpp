// The channel-message builders: what each sends, in what order.
#include "playback/midicommands.h"

#include <gtest/gtest.h>

#include <functional>

namespace fl {
namespace {

using Msgs = std::vector<MidiShortMessage>;

// Checks the channel-message builders and HeldNotes by pointing a MidiOut at a RecordingMidiSink
// and comparing the captured short messages with expected lists. Sent attaches the sink, runs the
// builder and detaches the sink before it leaves scope, then returns what was captured in send
// order.
Msgs Sent(const std::function<void(MidiOut&)>& build) {
  MidiOut out;
  RecordingMidiSink sink;
  out.SetRecordingSink(&sink);
  build(out);
  out.SetRecordingSink(nullptr);
  return sink.Messages();
}

TEST(MidiCommands, EachBuilderSendsItsMessagesInOrder) {
  struct Row {
    const char* what;
    std::function<void(MidiOut&)> build;
    Msgs sent;
  };
  // The status byte is the command plus the channel, so channel 2 turns 0x90 into 0x92 and channel
  // 15 turns 0xB0 into 0xBF. Data bytes are not clamped to seven bits, as 200 and 300 show.
  const Row rows[] = {
      {"note on", [](MidiOut& o) { NoteOn(o, 2, 64, 100); }, {{0x92, 64, 100}}},
      {"note off is a note-on at velocity 0", [](MidiOut& o) { NoteOff(o, 2, 64); }, {{0x92, 64, 0}}},
      {"controller", [](MidiOut& o) { ControlChange(o, 15, 7, 90); }, {{0xBF, 7, 90}}},
      {"bank, then program", [](MidiOut& o) { SetInstrument(o, 3, 0, 25); }, {{0xB3, 0, 0}, {0xC3, 25, 0}}},
      {"pitch bend", [](MidiOut& o) { PitchBend(o, 1, 0, 64); }, {{0xE1, 0, 64}}},
      {"one channel off", [](MidiOut& o) { ChannelNotesOff(o, 4); }, {{0xB4, 120, 0}, {0xB4, 123, 0}}},
      {"values pass unchanged", [](MidiOut& o) { NoteOn(o, 0, 200, 300); }, {{0x90, 200, 300}}},
      {"a channel outside 0..15 sends nothing", [](MidiOut& o) {
         // Channels 16, -1, 99 and -3 fall outside 0..15, so every builder must send nothing and
         // the expected list is empty.
         NoteOn(o, 16, 60, 1);
         NoteOff(o, -1, 60);
         ControlChange(o, 99, 1, 1);
         SetInstrument(o, 16, 0, 1);
         PitchBend(o, -3, 0, 64);
         ChannelNotesOff(o, 16);
       },
       {}},
  };
  for (const Row& r : rows) EXPECT_EQ(Sent(r.build), r.sent) << r.what;
  // The packed forms of the bank select and program change above.
  EXPECT_EQ(MidiOut::PackMidiMessage(0xB3, 0, 0), 0xB3);
  // Data1 sits in the byte above the status: 25 is 0x19, giving 0x19C3, and a data1 of 0 leaves
  // just 0xB3.
  EXPECT_EQ(MidiOut::PackMidiMessage(0xC3, 25, 0), 0x19C3);
}

TEST(MidiCommands, AllNotesOffGoesChannelByChannelSoundOffThenNotesOff) {
  Msgs expected;
  // Two controller messages per channel, 120 then 123, for all 16 channels, so 32 messages in
  // channel order.
  for (int ch = 0; ch < 16; ++ch) {
    expected.push_back({0xB0 + ch, 120, 0});
    expected.push_back({0xB0 + ch, 123, 0});
  }
  EXPECT_EQ(Sent([](MidiOut& o) { AllNotesOff(o); }), expected);
}

TEST(HeldNotes, ReleasesOnlyTheNotesStillSoundingOnceEach) {
  HeldNotes held;
  const Msgs sent = Sent([&](MidiOut& o) {
    held.On(o, 0, 60, 100);
    held.On(o, 0, 64, 90);
    held.On(o, 0, 60, 80);  // struck again: still one note to end
    held.On(o, 3, 60, 70);
    held.Off(o, 0, 64);     // ended by the tool itself
    held.On(o, 0, 67, 0);   // velocity 0 ends, holds nothing
    held.On(o, 16, 50, 90); // no channel: nothing sent, nothing held
    // Sends a velocity-0 note-on for each pair still held: 0:60, struck twice but released once,
    // and 3:60. Note 64 was already ended by Off.
    held.ReleaseAll(o);
    held.ReleaseAll(o);     // nothing left the second time
  });
  EXPECT_EQ(sent, (Msgs{{0x90, 60, 100}, {0x90, 64, 90}, {0x90, 60, 80}, {0x93, 60, 70}, {0x90, 64, 0},
                        {0x90, 67, 0}, {0x90, 60, 0}, {0x93, 60, 0}}));
  EXPECT_FALSE(held.Any());
}

}  // namespace
}  // namespace fl
