#pragma once
// What the practice tools' windows ask of the program: its boxes, its settings store, the desktop,
// the MIDI output, the settings that concern them, today's date and the main window's web-site
// menu.
#include <chrono>
#include <functional>

#include "platform/midiout.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"
#include "platform/shell.h"

namespace fl {

class PracticeWindowHost {
 public:
  virtual ~PracticeWindowHost() = default;
  virtual Prompter& Ask() = 0;
  virtual SettingsStore& Store() = 0;
  virtual Shell& Desktop() = 0;
  // Runs fn on the program's MIDI output, one send at a time with playback.
  virtual void SendMidi(const std::function<void(MidiOut&)>& fn) = 0;
  // The program setting "Load First Lesson Automatically:(lessons)".
  virtual bool LoadFirstLesson() const = 0;
  // The local date.
  virtual std::chrono::year_month_day Today() const = 0;
  // frmMain.UpdateWebsiteList: the Websites menu rebuilt from the bookmarks.
  virtual void UpdateWebsiteList() = 0;
};

// The local date of the system clock.
std::chrono::year_month_day LocalToday();

}  // namespace fl
