#pragma once
// Playback on a virtual clock: the real engine, PlayTab at time 0, its timers run from deadline to
// deadline as fast as the machine goes, until the engine stops itself (the end of the range or of
// the song, the speed trainer's last loop). What it sends is timed exactly as it would be live.
//
// From that: the message list, a standard MIDI file of it, and wave audio rendered by the built-in
// synthesizer in step with the clock (the wave export is this with the user's file name).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "platform/clock.h"
#include "platform/midiout.h"
#include "playback/engine.h"
#include "playback/playbacksettings.h"
#include "playback/timerhost.h"

namespace fl {

struct TimedMidiMessage {
  std::int64_t TimeNs = 0;
  MidiShortMessage Message;
  bool operator==(const TimedMidiMessage&) const = default;
};

// Keeps every message it hears with the clock's time.
class TimestampingMidiSink : public MidiSink {
 public:
  explicit TimestampingMidiSink(const Clock& clock) : clock_(clock) {}
  void Received(const MidiShortMessage& message) override;
  std::vector<TimedMidiMessage> Messages() const;
  void Clear();

 private:
  const Clock& clock_;
  mutable std::mutex mutex_;
  std::vector<TimedMidiMessage> messages_;
};

struct OfflineOptions {
  PlaybackSettings Settings;
  std::int16_t FirstBar = 0;
  std::int16_t LastBar = -1;  // -1: the song's last bar
  // Playback that never stops by itself (an endless speed trainer) is cut off here.
  std::int64_t LimitNs = 3600LL * 1'000'000'000;
};

// The engine on a virtual clock, with an output of its own (device -1 of device, when given, is
// opened).
class OfflinePlayer {
 public:
  explicit OfflinePlayer(ManualClock& clock, std::unique_ptr<MidiBackend> device = nullptr);
  ~OfflinePlayer();

  // Plays bars FirstBar..LastBar from the clock's present time; the time StopTab came, or nothing
  // when the limit came first (playback is stopped then).
  std::optional<std::int64_t> Play(const Document& doc, const OfflineOptions& options);

  MidiOut& Out() { return out_; }
  PlaybackEngine& Engine() { return engine_; }
  VirtualTimerHost& Host() { return host_; }
  const std::vector<TimedMidiMessage> Messages() const { return sink_.Messages(); }

 private:
  ManualClock& clock_;
  VirtualTimerHost host_;
  MidiOut out_;
  TimestampingMidiSink sink_;
  PlaybackView view_;
  PlaybackEngine engine_;
};

// A type-0 standard MIDI file of the messages: 500 ticks per quarter note at 500000 µs per quarter,
// so one tick is one millisecond; each message at its time rounded to the millisecond. Messages a
// device would not take (see SanitiseMidiMessage) are left out.
std::vector<std::uint8_t> StandardMidiFileOf(const std::vector<TimedMidiMessage>& messages);
bool WriteBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

// Renders bars FirstBar..LastBar to a 44.1 kHz 16-bit stereo WAV file, up to StopTab + tailNs.
bool RenderSongToWave(const Document& doc, const OfflineOptions& options, const std::string& wavPath,
                      std::int64_t tailNs, std::string& error);

}  // namespace fl
