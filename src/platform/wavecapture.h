#pragma once
// The wave-audio capture device of the wave export: opened empty, given a format, recording, stopped,
// saved to a file, closed. Its operations stand for the media-control commands the export sends; the
// file name is an argument of its own, never part of a command text.
#include <cstdint>
#include <string>

#include "platform/wavefile.h"

namespace fl {

class WaveCaptureDevice {
 public:
  virtual ~WaveCaptureDevice() = default;
  // Closes the capture and every other open device of the program's media layer.
  virtual void CloseAll() = 0;
  // A new, empty capture (what was recorded before is gone).
  virtual void OpenNew() = 0;
  // Back to the start: the next recording replaces what was recorded.
  virtual void SeekToStart() = 0;
  virtual void SetFormat(const WaveFormat& format) = 0;
  // Starts recording and returns at once; a capture that is not open records nothing.
  virtual void Record() = 0;
  virtual void Stop() = 0;
  // Writes what was recorded as a wave file of the set format at path; the reason of a failure or "".
  virtual std::string Save(const std::string& path) = 0;
  virtual void Close() = 0;

  // "not ready" (closed), "stopped" or "recording".
  virtual std::string Mode() const = 0;
  // Milliseconds recorded so far.
  virtual std::int64_t PositionMs() const = 0;
  virtual WaveFormat Format() const = 0;
};

}  // namespace fl
