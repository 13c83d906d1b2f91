#pragma once
// The built-in synthesizer: FluidSynth playing the system's General MIDI sound font. It is entry 0
// of the device list (midioutsystem.h) and the sound of the offline renderer (waverecorder.h).
//
// FluidSynth's own log messages are kept from the terminal: the last error is kept for the caller's
// error text, and the warning for every instrument a bank does not hold (the program selects bank
// 127 before each program change, which the GM sound fonts do not have) is dropped.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/midiout.h"

namespace fl {

// The sound font: /usr/share/sounds/sf2/default-GM.sf2, else TimGM6mb.sf2 beside it; "" when
// neither exists.
std::string FindSoundFont();

class BuiltInSynth {
 public:
  static constexpr double kSampleRate = 44100.0;

  // A synthesizer at 44.1 kHz with the sound font loaded and no audio driver; nullptr and an error
  // text when the sound font is missing or does not load.
  static std::unique_ptr<BuiltInSynth> Create(std::string& error);
  ~BuiltInSynth();
  BuiltInSynth(const BuiltInSynth&) = delete;
  BuiltInSynth& operator=(const BuiltInSynth&) = delete;

  // Starts sound on the machine's audio: PulseAudio, then ALSA (only where the machine has sound
  // devices). False and an error text when no driver opens.
  bool StartAudio(std::string& error);

  // Plays one message (sanitised bytes).
  void Play(const MidiBytes& message);
  // Renders frames of interleaved 16-bit stereo into out (2 × frames values).
  void Render(std::int16_t* out, int frames);

 private:
  struct Impl;
  explicit BuiltInSynth(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace fl
