#pragma once
// What the main window asks of the metronome window beyond showing it: its start-up opens a
// metronome file named on the command line in it.
#include <string>

namespace fl {

class MetronomeWindow {
 public:
  virtual ~MetronomeWindow() = default;
  // Reads the K4M file into the window's program without asking anything and shows it; the reason
  // of a failure (the program then stays as it was), or "".
  virtual std::string ForceOpenFile(const std::string& FileName) = 0;
};

}  // namespace fl
