/*
 * PlaybackWaveCapture runs a wave capture device as three states: Closed, Stopped and Recording.
 * Record attaches it as a MIDI sink, and each received short message is stored with its time since
 * startNs_. Stop detaches it and freezes the length. mutex_ guards messages_ and the startNs_ and
 * state_ that Received reads. Save passes a copy of the messages to RenderMessagesToWave, which
 * replays them offline through a WaveRecorder on a manual clock and streams the converted bytes to
 * a WaveFileWriter.
 */
#include "platform/waverecordercapture.h"

#include <algorithm>
#include <utility>

#include "platform/waverecorder.h"

namespace fl {

PlaybackWaveCapture::PlaybackWaveCapture(SinkAttacher attach, const Clock& clock)
    : attach_(std::move(attach)), clock_(clock) {}

PlaybackWaveCapture::~PlaybackWaveCapture() { Detach(); }

void PlaybackWaveCapture::Detach() {
  // Only a recording device has a sink attached; the destructor relies on this so no message
  // reaches a destroyed capture.
  if (state_ == State::Recording && attach_) attach_(nullptr);
}

// Close first stops and detaches any recording; the device then comes back Stopped, with a default
// format and no messages.
void PlaybackWaveCapture::OpenNew() {
  Close();
  state_ = State::Stopped;
  format_ = WaveFormat{};
  lengthNs_ = 0;
  std::lock_guard lock(mutex_);
  messages_.clear();
}

void PlaybackWaveCapture::SeekToStart() {
  if (state_ != State::Stopped) return;
  lengthNs_ = 0;
  std::lock_guard lock(mutex_);
  messages_.clear();
}

void PlaybackWaveCapture::SetFormat(const WaveFormat& format) {
  if (state_ != State::Closed) format_ = format;
}

void PlaybackWaveCapture::Record() {
  if (state_ != State::Stopped) return;
  {
    std::lock_guard lock(mutex_);
    // Subtracting lengthNs_ resumes the recording: stopped at 3 s and recorded again at clock time
    // 10 s, startNs_ becomes 7 s, so new messages continue from 3 s.
    startNs_ = clock_.NowNs() - lengthNs_;
    state_ = State::Recording;
  }
  if (attach_) attach_(this);
}

void PlaybackWaveCapture::Stop() {
  if (state_ != State::Recording) return;
  // Detach runs before the state changes, because it acts only while Recording. It also runs
  // without mutex_ held, since a Received call still in flight needs that lock.
  Detach();
  std::lock_guard lock(mutex_);
  lengthNs_ = clock_.NowNs() - startNs_;
  state_ = State::Stopped;
}

void PlaybackWaveCapture::Close() {
  Stop();
  state_ = State::Closed;
  lengthNs_ = 0;
  std::lock_guard lock(mutex_);
  messages_.clear();
}

std::string PlaybackWaveCapture::Mode() const {
  switch (state_) {
    case State::Recording:
      return "recording";
    case State::Stopped:
      return "stopped";
    case State::Closed:
      break;
  }
  return "not ready";
}

std::int64_t PlaybackWaveCapture::PositionMs() const {
  std::lock_guard lock(mutex_);
  // Integer division truncates: 1,999,999 ns reads as 1 ms.
  const std::int64_t ns = state_ == State::Recording ? clock_.NowNs() - startNs_ : lengthNs_;
  return ns / 1'000'000;
}

void PlaybackWaveCapture::Received(const MidiShortMessage& message) {
  std::lock_guard lock(mutex_);
  if (state_ != State::Recording) return;
  messages_.push_back({clock_.NowNs() - startNs_, message});
}

std::vector<PlaybackWaveCapture::TimedMessage> PlaybackWaveCapture::Messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

std::string PlaybackWaveCapture::Save(const std::string& path) {
  if (state_ == State::Closed) return "the capture device is not open";
  if (state_ == State::Recording) return "the capture device is still recording";
  // Messages copies under the lock, so rendering works on its own copy.
  return RenderMessagesToWave(Messages(), lengthNs_, format_, path);
}

std::string RenderMessagesToWave(const std::vector<PlaybackWaveCapture::TimedMessage>& messages,
                                 std::int64_t lengthNs, const WaveFormat& format, const std::string& path) {
  // Checked before the writer opens, so a bad format creates nothing at path.
  if (!format.Valid()) return "the wave format is not one a wave file can hold";
  ManualClock clock;
  std::string error;
  // An empty path puts the recorder in memory mode, so drain can take the samples out and convert
  // them here.
  std::unique_ptr<WaveRecorder> recorder = WaveRecorder::Create(clock, "", error);
  if (!recorder) return error;
  WaveFileWriter writer;
  if (std::string failure = writer.Open(path, format); !failure.empty()) return failure;
  WaveConverter converter(WaveRecorder::kSampleRate, format);
  std::vector<std::uint8_t> bytes;
  std::string failure;
  // The sound goes out a second at a time, so that a long recording is never held whole.
  auto drain = [&] {
    const std::vector<std::int16_t> samples = recorder->TakeSamples();
    bytes.clear();
    converter.Convert(samples, bytes);
    // Only the first failure is kept; after it, no further bytes are written.
    if (failure.empty()) failure = writer.Write(bytes);
  };
  std::int64_t renderedNs = 0;
  auto renderTo = [&](std::int64_t ns) {
    while (renderedNs < ns) {
      // One-second steps: rendering to 2.5 s stops at 1, 2 and 2.5 s and drains at each, so at
      // most about 44100 frames are held.
      renderedNs = std::min(ns, renderedNs + 1'000'000'000);
      recorder->RenderUntilNs(renderedNs);
      drain();
    }
  };
  for (const PlaybackWaveCapture::TimedMessage& m : messages) {
    // Stops at the first message later than the recorded length.
    if (m.AtNs > lengthNs) break;
    const MidiBytes sent = SanitiseMidiMessage(m.Message.Status, m.Message.Data1, m.Message.Data2);
    // A message the sanitiser reduces to no bytes is dropped.
    if (sent.Count == 0) continue;
    const std::int64_t at = std::max<std::int64_t>(m.AtNs, 0);
    renderTo(at);
    // The sound is rendered up to `at` before the clock is set, so Play's own render adds nothing
    // and the message lands on the frame for `at`.
    clock.Set(at);
    recorder->Play(sent);
  }
  renderTo(lengthNs);
  if (!recorder->Finish(lengthNs, error) && failure.empty()) failure = error;
  // Takes whatever samples Finish left, then writes them.
  drain();
  const std::string finished = writer.Finish();
  // An earlier render or write failure takes precedence over the writer's own result.
  return failure.empty() ? finished : failure;
}

}  // namespace fl
