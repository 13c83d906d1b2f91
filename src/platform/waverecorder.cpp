/*
 * WaveRecorder turns MIDI messages into 16-bit stereo frames by owning a built-in synthesizer and
 * rendering up to each message's clock time before applying it. Create builds the recorder and,
 * given a path, opens a temporary part file. RenderUntilNs converts elapsed time to a target
 * frame, and RenderFrames fills either that file in blocks or the in-memory sample vector. Finish
 * renders the tail, closes the file and renames it into place. Backend wraps the recorder as a
 * one-device MIDI backend whose port forwards each Send to Play.
 */
#include "platform/waverecorder.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/midioutsynth.h"

namespace fl {

namespace {

// Caps each synth render and file write at 4096 frames, so streaming never needs more than 8192
// shorts in block_.
constexpr std::int64_t kBlockFrames = 4096;

class RecorderPort : public MidiPort {
 public:
  explicit RecorderPort(WaveRecorder& recorder) : recorder_(recorder) {}
  // Always reports success with an empty string; the timing comes from the recorder's clock inside
  // Play, not from the port.
  std::string Send(const MidiBytes& message) override {
    recorder_.Play(message);
    return {};
  }

 private:
  WaveRecorder& recorder_;
};

class RecorderBackend : public MidiBackend {
 public:
  explicit RecorderBackend(WaveRecorder& recorder) : recorder_(recorder) {}
  std::vector<MidiDeviceEntry> Devices() override { return {{"Wave recorder", -1}}; }
  // Only id -1, the single entry Devices lists, opens a port.
  std::unique_ptr<MidiPort> Open(std::int32_t id, std::string& error) override {
    if (id != -1) {
      error = "the wave recorder is device -1";
      return nullptr;
    }
    return std::make_unique<RecorderPort>(recorder_);
  }

 private:
  WaveRecorder& recorder_;
};

}  // namespace

WaveRecorder::WaveRecorder(const Clock& clock, std::unique_ptr<BuiltInSynth> synth)
    : clock_(clock), startNs_(clock.NowNs()), synth_(std::move(synth)) {}

// A recorder dropped while still streaming, without Finish, deletes its part file, so the file at
// the target path is left as it was.
WaveRecorder::~WaveRecorder() {
  if (file_ != nullptr) {
    sf_close(static_cast<SNDFILE*>(file_));
    std::remove(partPath_.c_str());
  }
}

std::unique_ptr<WaveRecorder> WaveRecorder::Create(const Clock& clock, const std::string& wavPath, std::string& error) {
  std::unique_ptr<BuiltInSynth> synth = BuiltInSynth::Create(error);
  if (!synth) return nullptr;
  std::unique_ptr<WaveRecorder> recorder(new WaveRecorder(clock, std::move(synth)));
  if (!wavPath.empty()) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // The process id keeps two processes writing the same path off one temporary file: "out.wav"
    // in process 1234 becomes "out.wav.1234.part".
    const std::string part = wavPath + "." + std::to_string(::getpid()) + ".part";
    SNDFILE* file = sf_open(part.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
      error = "the wave file " + wavPath + " cannot be written: " + sf_strerror(nullptr);
      return nullptr;
    }
    recorder->file_ = file;
    recorder->path_ = wavPath;
    recorder->partPath_ = part;
  }
  return recorder;
}

void WaveRecorder::RenderFrames(std::int64_t frames) {
  while (frames > 0) {
    const std::int64_t n = std::min(frames, kBlockFrames);
    if (file_ != nullptr) {
      // Two shorts per frame (left, right); block_ is reused from call to call.
      block_.resize(static_cast<std::size_t>(n) * 2);
      synth_->Render(block_.data(), static_cast<int>(n));
      // A short write only sets writeFailed_; rendering goes on so frames_ still follows time, and
      // Finish reports the failure.
      if (sf_writef_short(static_cast<SNDFILE*>(file_), block_.data(), n) != n) writeFailed_ = true;
    } else {
      // In memory mode the synth renders straight into the newly grown tail of samples_.
      const std::size_t at = samples_.size();
      samples_.resize(at + static_cast<std::size_t>(n) * 2);
      synth_->Render(samples_.data() + at, static_cast<int>(n));
    }
    frames_ += n;
    frames -= n;
  }
}

void WaveRecorder::RenderUntilNs(std::int64_t ns) {
  if (finished_) return;
  // The frame of a moment: rounded to the nearest, so that messages land within half a sample.
  const std::int64_t elapsed = std::max<std::int64_t>(ns - startNs_, 0);
  // Worked example: 1 ms elapsed gives (1,000,000 × 44100 + 500,000,000) / 1,000,000,000 = 44
  // frames, since 44.1 rounds down.
  const std::int64_t target = (elapsed * kSampleRate + 500'000'000) / 1'000'000'000;
  // A time earlier than what is already rendered renders nothing, so a late message plays at the
  // current frame.
  if (target > frames_) RenderFrames(target - frames_);
}

void WaveRecorder::Play(const MidiBytes& message) {
  if (finished_) return;
  RenderUntilNs(clock_.NowNs());
  synth_->Play(message);
}

bool WaveRecorder::Finish(std::int64_t endNs, std::string& error) {
  // A repeated call renders nothing and returns the first result without setting error again.
  if (finished_) return !writeFailed_;
  RenderUntilNs(endNs);
  finished_ = true;
  if (file_ != nullptr) {
    if (sf_close(static_cast<SNDFILE*>(file_)) != 0) writeFailed_ = true;
    file_ = nullptr;
    // Only a whole file replaces what stands at the path.
    if (!writeFailed_ && std::rename(partPath_.c_str(), path_.c_str()) != 0) writeFailed_ = true;
    // After any failure the part file is removed.
    if (writeFailed_) std::remove(partPath_.c_str());
  }
  if (writeFailed_) error = "the wave file could not be written completely";
  return !writeFailed_;
}

// The backend and every port it opens hold a reference to this recorder.
std::unique_ptr<MidiBackend> WaveRecorder::Backend() { return std::make_unique<RecorderBackend>(*this); }

}  // namespace fl
