#pragma once
// Fixtures of the scale-tool tests: a program folder of their own, so that Data/My Scales and
// Data/My Tunings are the test's, and small file helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/midiout.h"
#include "playback/timerhost.h"
#include "tools/scales/scalefile.h"
#include "tools/scales/toolplayer.h"

namespace fl::test {

// Makes a fresh temporary folder the program folder for the test's life; the one before comes back
// afterwards.
class ProgramFolderTest : public ::testing::Test {
 protected:
  ProgramFolderTest();
  ~ProgramFolderTest() override;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path saved_;
  std::filesystem::path root_;
};

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// The folder data/ of the source tree (the Data folder as it ships).
std::filesystem::path SourceDataFolder();

// A scale with the given cells set (position, string) and the standard six-string tuning.
ScaleDiagram ScaleWith(std::initializer_list<std::pair<int, int>> cells, std::int16_t strings = 6);

// A tool timer on a virtual clock: an engine timer of a VirtualTimerHost, periodic, whose ticks run
// the handler given. Calls from outside a tick take the host's mutex, as the engine's entry points do.
class VirtualToolTimer : public ToolTimer {
 public:
  VirtualToolTimer(VirtualTimerHost& host, std::function<void()> onTick);
  ~VirtualToolTimer() override;
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  std::int32_t Interval() const override;
  void SetInterval(std::int32_t ms) override;

 private:
  template <class F>
  void Locked(F f) const;
  VirtualTimerHost& host_;
  std::optional<EngineTimer> timer_;
};

// The MIDI messages sent, each with the virtual time it was sent at, in whole milliseconds.
struct TimedMessage {
  std::int64_t Ms = 0;
  MidiShortMessage Message;
  bool operator==(const TimedMessage&) const = default;
};

// A virtual clock with its timer host and a MIDI output that notes the time of every message.
class VirtualTools : public MidiSink {
 public:
  VirtualTools();
  ~VirtualTools() override;
  void Received(const MidiShortMessage& message) override;
  // Runs every tick due in the next ms milliseconds.
  void AdvanceMs(double ms) { host.AdvanceMs(ms); }
  std::int64_t NowMs() const { return clock.NowNs() / 1000000; }
  // The times of the note-ons with a velocity, and their notes.
  std::vector<std::pair<std::int64_t, int>> NoteOns() const;
  // The times of the note-offs (note-ons with velocity 0), and their notes.
  std::vector<std::pair<std::int64_t, int>> NoteOffs() const;
  // How many messages of that status were sent.
  int CountOf(int status) const;
  // How many messages of that controller were sent, on any channel (120 and 123 silence a channel).
  int CountOfController(int controller) const;

  ManualClock clock;
  VirtualTimerHost host{clock};
  MidiOut out;
  std::vector<TimedMessage> sent;
};

}  // namespace fl::test
