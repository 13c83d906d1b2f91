#pragma once
// What the scale and tuner windows need of the program: the boxes, the settings store, the desktop
// shell for their help pages, the MIDI output, the program settings their players read, the main
// window's scale list, the way modal windows run, and the printer. The main window gives one host to the windows
// it registers; tests give their own.
#include <QWidget>

#include <cstdint>
#include <functional>

#include "platform/midiout.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"
#include "platform/shell.h"
#include "render/canvas.h"

namespace fl {

class ToolWindowHost {
 public:
  virtual ~ToolWindowHost() = default;
  virtual Prompter& Ask() = 0;
  virtual SettingsStore& Store() = 0;
  virtual Shell& Desktop() = 0;
  // Runs fn on the program's MIDI output, one send at a time with playback.
  virtual void SendMidi(const std::function<void(MidiOut&)>& fn) = 0;
  // The program settings "Scale Reverb On:" and "Output Program ID:", as they stand now: the players
  // read them at every note.
  virtual const bool& ScaleReverb() const = 0;
  virtual const std::int16_t& OutputProgram() const = 0;
  // frmMain.PopulateScaleList: the main window's scale list refilled from the library.
  virtual void PopulateScaleList() = 0;
  // Shows a window modally and returns when it is closed.
  virtual int RunModal(QWidget& window) = 0;
  // One print job of pages pages: the printer in portrait, its printable area 1200 × 1200 units of
  // the canvas draw is given for each page (index from 0); the job goes out when the last draw
  // returns. False (and nothing printed) when there is no printer, a page did not start, or draw
  // threw.
  virtual bool PrintPages(int pages, const std::function<void(Canvas& page, int index)>& draw) = 0;
};

}  // namespace fl
