#pragma once
// Fixtures of the scale and tuner window tests: a host that records what the windows ask of the
// program, and timers on a manual scheduler whose ticks the test delivers.
#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

#include "common/tickscheduler.h"
#include "platform/midiout.h"
#include "platform/settingsstore.h"
#include "render/recordingcanvas.h"
#include "scalestest.h"
#include "testprompter.h"
#include "tools/tuner/qt/toolwindowhost.h"

namespace fl::test {

class RecordingShell : public Shell {
 public:
  bool Open(std::string_view target) override {
    opened.emplace_back(target);
    return true;
  }
  std::vector<std::string> opened;
};

class TestToolHost : public ToolWindowHost {
 public:
  TestToolHost();
  ~TestToolHost() override;
  Prompter& Ask() override { return ask; }
  SettingsStore& Store() override { return store; }
  Shell& Desktop() override { return shell; }
  void SendMidi(const std::function<void(MidiOut&)>& fn) override { fn(out); }
  const bool& ScaleReverb() const override { return reverb; }
  const std::int16_t& OutputProgram() const override { return program; }
  void PopulateScaleList() override { ++scaleListFills; }
  // Records the window and runs what the test set for it, then returns 1.
  int RunModal(QWidget& window) override;
  // Draws each page on a recording canvas of 1200 × 1200 units; false when printerMissing.
  bool PrintPages(int count, const std::function<void(Canvas& page, int index)>& draw) override;

  TestPrompter ask;
  MemorySettingsStore store;
  RecordingShell shell;
  MidiOut out;
  RecordingMidiSink sink;
  bool reverb = true;
  std::int16_t program = 128;
  int scaleListFills = 0;
  std::vector<std::string> modal;  // objectNames of the windows run modally
  std::function<void(QWidget&)> onModal;
  bool printerMissing = false;
  std::vector<std::unique_ptr<RecordingCanvas>> pages;
};

// Makes a manual scheduler the default one for the timers made while it lives.
class ManualTicks {
 public:
  ManualTicks();
  ~ManualTicks();
  // Moves time on and delivers the ticks posted, as the window thread's loop would.
  void Run(double ms);
  ManualClock clock;
  ManualTickScheduler scheduler{clock};

 private:
  TickScheduler* before_;
};

// The notes of the note-ons the sink heard, in order.
std::vector<int> NotesPlayed(const RecordingMidiSink& sink);

}  // namespace fl::test
