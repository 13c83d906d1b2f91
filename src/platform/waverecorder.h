#pragma once
// Recording the program's own playback as wave audio: the built-in synthesizer without an audio
// driver, rendered offline in step with a clock. Every message it receives first renders the sound
// up to the clock's present time, then changes the synthesizer; so whatever drives the clock (the
// playback engine on its virtual clock) gets sample-exact timing, as fast as the machine renders.
//
// The result is 44.1 kHz, 16-bit, stereo: kept in memory, or streamed to a WAV file as it renders.
// A file streamed to is written under a name of its own beside the path and takes the path only
// when Finish has written it whole, so that a render that fails leaves a file of that name as it was.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/midiout.h"

namespace fl {

class BuiltInSynth;

class WaveRecorder {
 public:
  static constexpr int kSampleRate = 44100;

  // A recorder whose time 0 is the clock's present time. With a path, the samples go to a WAV file
  // there as they render (nothing is kept in memory); without, they are kept. nullptr and an error
  // text when the synthesizer or the file cannot be made.
  static std::unique_ptr<WaveRecorder> Create(const Clock& clock, const std::string& wavPath, std::string& error);
  ~WaveRecorder();
  WaveRecorder(const WaveRecorder&) = delete;
  WaveRecorder& operator=(const WaveRecorder&) = delete;

  // Renders up to the clock's time, then plays the message.
  void Play(const MidiBytes& message);
  // Renders up to time ns on the clock (no further back than already rendered).
  void RenderUntilNs(std::int64_t ns);
  // Closes the file (when streaming), after rendering up to endNs, and puts it in its place. True
  // when everything was written. Nothing more is rendered afterwards. A recorder that goes without
  // Finish leaves no file.
  bool Finish(std::int64_t endNs, std::string& error);

  // A device list of one entry (item data -1) whose device is this recorder, for a MidiOut of its
  // own; the recorder must outlive it.
  std::unique_ptr<MidiBackend> Backend();

  // Interleaved left, right samples rendered so far (memory mode).
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  // Hands the samples kept so far over and keeps none (a long recording written as it renders).
  std::vector<std::int16_t> TakeSamples() { return std::exchange(samples_, {}); }
  std::int64_t FramesRendered() const { return frames_; }

 private:
  WaveRecorder(const Clock& clock, std::unique_ptr<BuiltInSynth> synth);
  void RenderFrames(std::int64_t frames);

  const Clock& clock_;
  std::int64_t startNs_ = 0;
  std::unique_ptr<BuiltInSynth> synth_;
  void* file_ = nullptr;  // SNDFILE*
  std::string path_;      // where the file goes once whole
  std::string partPath_;  // where it is written meanwhile
  bool writeFailed_ = false;
  bool finished_ = false;
  std::int64_t frames_ = 0;
  std::vector<std::int16_t> samples_;
  std::vector<std::int16_t> block_;
};

}  // namespace fl
