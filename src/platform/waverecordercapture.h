#pragma once
// The capture device of the wave export on this system: it records the program's own playback. While
// it records, it keeps every MIDI message the program sends with its time; saving plays those
// messages into the built-in synthesizer in step with their times, offline, and writes the sound in
// the set format. No sound card is needed, and the file holds exactly what was played, as it was
// timed, however busy the machine was.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/midiout.h"
#include "platform/wavecapture.h"

namespace fl {

class PlaybackWaveCapture : public WaveCaptureDevice, private MidiSink {
 public:
  // attach(sink) makes sink hear every message the program sends from now on; attach(nullptr) stops
  // that. When it returns, no message reaches the sink any more.
  using SinkAttacher = std::function<void(MidiSink* sink)>;

  explicit PlaybackWaveCapture(SinkAttacher attach, const Clock& clock = SystemClock::Instance());
  ~PlaybackWaveCapture() override;

  void CloseAll() override { Close(); }
  void OpenNew() override;
  void SeekToStart() override;
  void SetFormat(const WaveFormat& format) override;
  void Record() override;
  void Stop() override;
  std::string Save(const std::string& path) override;
  void Close() override;
  std::string Mode() const override;
  std::int64_t PositionMs() const override;
  WaveFormat Format() const override { return format_; }

  struct TimedMessage {
    std::int64_t AtNs = 0;  // from the start of the recording
    MidiShortMessage Message;
  };
  std::vector<TimedMessage> Messages() const;

 private:
  enum class State { Closed, Stopped, Recording };
  void Received(const MidiShortMessage& message) override;
  void Detach();

  SinkAttacher attach_;
  const Clock& clock_;
  State state_ = State::Closed;
  WaveFormat format_;
  std::int64_t startNs_ = 0;
  std::int64_t lengthNs_ = 0;
  mutable std::mutex mutex_;
  std::vector<TimedMessage> messages_;
};

// Renders timed messages through the built-in synthesizer, from time 0 to lengthNs, into a wave file
// of format at path; the reason of a failure or "".
std::string RenderMessagesToWave(const std::vector<PlaybackWaveCapture::TimedMessage>& messages,
                                 std::int64_t lengthNs, const WaveFormat& format, const std::string& path);

}  // namespace fl
