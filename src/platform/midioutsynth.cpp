/*
 * Wraps FluidSynth as the built-in synthesizer. Create finds a readable sound font, builds the
 * settings and synth and loads the font. StartAudio may then attach a live audio driver, Play
 * turns sanitised MIDI bytes into synth calls, and Render pulls samples for offline output. Log
 * routing is installed once per process. Errors land in a thread-local string, which is cleared
 * before each call whose failure text is wanted. Impl owns the three FluidSynth handles and frees
 * them in reverse order.
 */
#include "platform/midioutsynth.h"

#include <fluidsynth.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <string>

namespace fl {

namespace {

// FluidSynth logs through one set of process-wide functions: the last error goes to the thread that
// caused it (driver and sound-font errors come from the calling thread), everything else is dropped.
thread_local std::string lastFluidError;

void KeepError(int level, const char* message, void*) {
  // Only panic and error messages are kept, each overwriting the one before, so the string holds
  // the latest.
  if ((level == FLUID_PANIC || level == FLUID_ERR) && message != nullptr) lastFluidError = message;
}

void DropMessage(int, const char*, void*) {}

void InstallLogFunctions() {
  // call_once makes concurrent Create calls install the functions only once.
  static std::once_flag once;
  std::call_once(once, [] {
    fluid_set_log_function(FLUID_PANIC, KeepError, nullptr);
    fluid_set_log_function(FLUID_ERR, KeepError, nullptr);
    // Among the warnings is one per program change to an instrument that bank 127 lacks.
    fluid_set_log_function(FLUID_WARN, DropMessage, nullptr);
    fluid_set_log_function(FLUID_INFO, DropMessage, nullptr);
    fluid_set_log_function(FLUID_DBG, DropMessage, nullptr);
  });
}

// True only when the file exists and this process may read it; an unreadable font is skipped.
bool Readable(const char* path) { return access(path, R_OK) == 0; }

}  // namespace

std::string FindSoundFont() {
  static const char* const kCandidates[] = {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"};
  // Tried in order, so default-GM wins when both are readable.
  for (const char* path : kCandidates) {
    if (Readable(path)) return path;
  }
  return {};
}

struct BuiltInSynth::Impl {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_audio_driver_t* driver = nullptr;

  // Also runs for an Impl that Create abandons part-way; null handles are skipped.
  ~Impl() {
    // The driver calls into the synthesizer from its own thread: it goes first.
    if (driver != nullptr) delete_fluid_audio_driver(driver);
    if (synth != nullptr) delete_fluid_synth(synth);
    if (settings != nullptr) delete_fluid_settings(settings);
  }
};

BuiltInSynth::BuiltInSynth(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

BuiltInSynth::~BuiltInSynth() = default;

std::unique_ptr<BuiltInSynth> BuiltInSynth::Create(std::string& error) {
  InstallLogFunctions();
  const std::string font = FindSoundFont();
  if (font.empty()) {
    error = "no General MIDI sound font in /usr/share/sounds/sf2";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->settings = new_fluid_settings();
  if (impl->settings == nullptr) {
    error = "the synthesizer's settings could not be made";
    return nullptr;
  }
  // Set before new_fluid_synth, which reads the settings when it is made.
  fluid_settings_setnum(impl->settings, "synth.sample-rate", kSampleRate);
  impl->synth = new_fluid_synth(impl->settings);
  if (impl->synth == nullptr) {
    error = "the synthesizer could not be made";
    return nullptr;
  }
  // Cleared so an error from an earlier call on this thread is not appended to this failure.
  lastFluidError.clear();
  if (fluid_synth_sfload(impl->synth, font.c_str(), 1) == FLUID_FAILED) {
    error = "the sound font " + font + " did not load" + (lastFluidError.empty() ? "" : ": " + lastFluidError);
    return nullptr;
  }
  return std::unique_ptr<BuiltInSynth>(new BuiltInSynth(std::move(impl)));
}

bool BuiltInSynth::StartAudio(std::string& error) {
  // A driver already running means success; a second one is never opened.
  if (impl_->driver != nullptr) return true;
  std::string reasons;
  // The first driver that opens wins. Each failure is added to reasons, joined by "; ", e.g.
  // "pulseaudio: did not open; alsa: the machine has no sound devices".
  for (const char* driver : {"pulseaudio", "alsa"}) {
    // Without sound devices ALSA prints its own complaints on the terminal; there is nothing to open.
    if (std::strcmp(driver, "alsa") == 0 && access("/dev/snd", F_OK) != 0) {
      reasons += reasons.empty() ? "" : "; ";
      reasons += "alsa: the machine has no sound devices";
      continue;
    }
    // The shared settings are rewritten with each candidate's name before the driver is made.
    fluid_settings_setstr(impl_->settings, "audio.driver", driver);
    lastFluidError.clear();
    impl_->driver = new_fluid_audio_driver(impl_->settings, impl_->synth);
    if (impl_->driver != nullptr) return true;
    reasons += reasons.empty() ? "" : "; ";
    reasons += std::string(driver) + ": " + (lastFluidError.empty() ? "did not open" : lastFluidError);
  }
  error = "no audio output opened for the built-in synthesizer (" + reasons + ")";
  return false;
}

void BuiltInSynth::Play(const MidiBytes& message) {
  // A message that sanitising dropped plays nothing.
  if (message.Count == 0) return;
  fluid_synth_t* s = impl_->synth;
  const int status = message.Bytes[0];
  const int channel = status & 0x0F;
  // Bytes past Count read as 0, so two-byte messages get d2 = 0.
  const int d1 = message.Count > 1 ? message.Bytes[1] : 0;
  const int d2 = message.Count > 2 ? message.Bytes[2] : 0;
  switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(s, channel, d1); break;
    case 0x90:
      // A note-on with velocity 0 is treated as a note-off.
      if (d2 == 0) {
        fluid_synth_noteoff(s, channel, d1);
      } else {
        fluid_synth_noteon(s, channel, d1, d2);
      }
      break;
    case 0xA0: fluid_synth_key_pressure(s, channel, d1, d2); break;
    case 0xB0: fluid_synth_cc(s, channel, d1, d2); break;
    case 0xC0: fluid_synth_program_change(s, channel, d1); break;
    case 0xD0: fluid_synth_channel_pressure(s, channel, d1); break;
    // The two 7-bit bytes form the 14-bit bend, data 1 low: (0, 64) gives 8192, the centre.
    case 0xE0: fluid_synth_pitch_bend(s, channel, d1 | (d2 << 7)); break;
    default: break;
  }
}

void BuiltInSynth::Render(std::int16_t* out, int frames) {
  // Left goes to even positions of out and right to odd ones (offsets 0 and 1, stride 2), giving
  // interleaved stereo; frames of 0 or less write nothing.
  if (frames > 0) fluid_synth_write_s16(impl_->synth, frames, out, 0, 2, out, 1, 2);
}

}  // namespace fl
