#pragma once
// What other windows ask of the drum machine window: the beat generator fills its grid, the batch
// conversion converts old files through it, and the main window's start-up opens a drum-beat file
// named on the command line. The window implements this; the others find it by its form name.
#include <string>

namespace fl {

class DrumMachineWindow {
 public:
  virtual ~DrumMachineWindow() = default;
  // The generator's setters: no redraw until FullRefresh, which lays the window out and redraws.
  virtual void ClearFile() = 0;
  virtual void ResizeFileTo(int LastColumn, int LastRow) = 0;
  virtual void SetTrackNameTo(int Row, const std::string& Name) = 0;
  virtual void SetFileStatusTo(int Column, int Row, bool Value) = 0;
  virtual void SetTimingStatusTo(int Column, int Status) = 0;
  virtual void FullRefresh() = 0;
  // A new default beat without asking.
  virtual void ForceNewFile() = 0;
  // A K4D file without asking; the reason of a failure (the beat then stays), or "".
  virtual std::string ForceOpenFile(const std::string& FileName) = 0;
  // An old fqd file into the window and out again as a K4D file beside it; the reason of a failure,
  // or "".
  virtual std::string ConvertFile(const std::string& FileName) = 0;
};

}  // namespace fl
