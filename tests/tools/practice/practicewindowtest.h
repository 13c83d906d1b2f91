#pragma once
// Fixtures of the practice window tests: a host that records what the windows ask of the program,
// and a manual scheduler whose ticks the test delivers.
#include <QCoreApplication>

#include <chrono>
#include <string>
#include <vector>

#include "common/tickscheduler.h"
#include "platform/midiout.h"
#include "platform/settingsstore.h"
#include "practicetest.h"
#include "testprompter.h"
#include "tools/practice/qt/practicewindowhost.h"

namespace fl::practicetest {

class RecordingShell : public Shell {
 public:
  bool Open(std::string_view target) override {
    opened.emplace_back(target);
    return true;
  }
  std::vector<std::string> opened;
};

class TestPracticeHost : public PracticeWindowHost {
 public:
  TestPracticeHost() { out.SetRecordingSink(&sink); }
  ~TestPracticeHost() override { out.SetRecordingSink(nullptr); }
  Prompter& Ask() override { return ask; }
  SettingsStore& Store() override { return store; }
  Shell& Desktop() override { return shell; }
  void SendMidi(const std::function<void(MidiOut&)>& fn) override { fn(out); }
  bool LoadFirstLesson() const override { return loadFirstLesson; }
  std::chrono::year_month_day Today() const override { return today; }
  void UpdateWebsiteList() override { ++websiteListUpdates; }

  test::TestPrompter ask;
  MemorySettingsStore store;
  RecordingShell shell;
  MidiOut out;
  RecordingMidiSink sink;
  bool loadFirstLesson = false;
  std::chrono::year_month_day today{std::chrono::year{2024}, std::chrono::month{3}, std::chrono::day{9}};
  int websiteListUpdates = 0;
};

// Makes a manual scheduler the default one for the timers made while it lives.
class ManualTicks {
 public:
  ManualTicks() : before_(SetDefaultTickScheduler(&scheduler)) {}
  ~ManualTicks() { SetDefaultTickScheduler(before_); }
  // Moves time on millisecond by millisecond and delivers the ticks posted, as the window thread's
  // loop would.
  void Run(double ms) {
    for (double done = 0; done < ms; done += 1) {
      scheduler.Advance(1);
      QCoreApplication::sendPostedEvents();
    }
  }
  ManualClock clock;
  ManualTickScheduler scheduler{clock};

 private:
  TickScheduler* before_;
};

}  // namespace fl::practicetest
