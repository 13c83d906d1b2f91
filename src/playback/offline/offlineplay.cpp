/*
 * Runs the playback engine on a manual clock and a virtual timer host, stamping every message the
 * output sends with the clock's time, then exports that record as a standard MIDI file or drives a
 * wave recorder. OfflinePlayer hooks the output's recording sink to a TimestampingMidiSink; Play
 * starts the engine and steps the host until the engine stops or a time limit comes.
 * RenderSongToWave chains a recorder's backend, a player and the recorder's Finish.
 */
#include "playback/offline/offlineplay.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/waverecorder.h"
#include "playback/songaccess.h"

namespace fl {

void TimestampingMidiSink::Received(const MidiShortMessage& message) {
  // The time is read before the lock is taken, so waiting for the lock does not shift the stamp.
  const std::int64_t now = clock_.NowNs();
  std::lock_guard lock(mutex_);
  messages_.push_back({now, message});
}

std::vector<TimedMidiMessage> TimestampingMidiSink::Messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

void TimestampingMidiSink::Clear() {
  std::lock_guard lock(mutex_);
  messages_.clear();
}

OfflinePlayer::OfflinePlayer(ManualClock& clock, std::unique_ptr<MidiBackend> device)
    : clock_(clock),
      host_(clock),
      out_(device ? std::move(device) : std::make_unique<NoMidiDevices>()),
      sink_(clock),
      engine_(out_, host_, view_) {
  // The sink is hooked up before the device opens, so nothing the output sends from here on is
  // missed.
  out_.SetRecordingSink(&sink_);
  out_.OpenMidiOut(-1);
}

// Members die in reverse order, so sink_ goes before out_; unhooking it here leaves out_ no
// pointer to a destroyed sink.
OfflinePlayer::~OfflinePlayer() { out_.SetRecordingSink(nullptr); }

std::optional<std::int64_t> OfflinePlayer::Play(const Document& doc, const OfflineOptions& options) {
  engine_.SetSettings(options.Settings);
  const int bars = playback::BarCountOf(doc, 0);
  // With LastBar -1 and a 90-bar song the range ends at bar 89; a song without bars gives 0.
  const std::int16_t last = options.LastBar >= 0 ? options.LastBar : static_cast<std::int16_t>(bars > 0 ? bars - 1 : 0);
  EditState edit;
  edit.CursorBar = options.FirstBar;
  const std::int64_t start = clock_.NowNs();
  engine_.PlayTab(doc, edit, options.FirstBar, last);
  // Step from deadline to deadline until the engine has stopped. Effect timers may still be armed
  // after a stop only until it destroys them, so "stopped" is the engine's state.
  const std::int64_t limit = start + options.LimitNs;
  while (engine_.IsPlaying()) {
    if (host_.RunUntilIdle(limit) || clock_.NowNs() >= limit) break;
  }
  // Still playing means the limit ended the loop, so the engine is stopped and no stop time is
  // reported.
  if (engine_.IsPlaying()) {
    engine_.StopTab();
    return std::nullopt;
  }
  return clock_.NowNs();
}

namespace {

void PutBE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Writes 7-bit groups, most significant first, with the high bit set on all but the last: 200
// becomes 0x81 0x48.
void PutVarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::uint8_t bytes[5];
  int n = 0;
  bytes[n++] = static_cast<std::uint8_t>(v & 0x7F);
  while ((v >>= 7) != 0) bytes[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7F));
  while (n > 0) out.push_back(bytes[--n]);
}

}  // namespace

std::vector<std::uint8_t> StandardMidiFileOf(const std::vector<TimedMidiMessage>& messages) {
  std::vector<std::uint8_t> track;
  // Tempo 500000 µs per quarter note at time 0.
  track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
  std::int64_t previousMs = 0;
  for (const TimedMidiMessage& m : messages) {
    const MidiBytes bytes = SanitiseMidiMessage(m.Message.Status, m.Message.Data1, m.Message.Data2);
    if (bytes.Count == 0) continue;
    // Times round to the millisecond (one tick) and never fall below the previous one, so deltas
    // are never negative: 2'600'000 ns after a message at 1 ms gives delta 2.
    const std::int64_t ms = std::max<std::int64_t>(std::llround(static_cast<double>(m.TimeNs) / 1e6), previousMs);
    // 0x0FFFFFFF is the largest delta four variable-length bytes can hold.
    PutVarLen(track, static_cast<std::uint32_t>(std::min<std::int64_t>(ms - previousMs, 0x0FFFFFFF)));
    previousMs = ms;
    track.insert(track.end(), bytes.Bytes, bytes.Bytes + bytes.Count);
  }
  track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});

  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xF4};  // type 0, 1 track, 500
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  PutBE32(file, static_cast<std::uint32_t>(track.size()));
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

bool WriteBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    error = "cannot write " + path;
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The fclose result counts too, since buffered data may fail only when it is flushed.
  if (std::fclose(f) != 0 || !ok) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

bool RenderSongToWave(const Document& doc, const OfflineOptions& options, const std::string& wavPath,
                      std::int64_t tailNs, std::string& error) {
  ManualClock clock;
  std::unique_ptr<WaveRecorder> recorder = WaveRecorder::Create(clock, wavPath, error);
  if (!recorder) return false;
  std::optional<std::int64_t> stop;
  {
    OfflinePlayer player(clock, recorder->Backend());
    stop = player.Play(doc, options);
  }
  // The player's own scope ends it before Finish; when the limit stopped playback, the clock's
  // present time is used as the stop.
  return recorder->Finish(stop.value_or(clock.NowNs()) + tailNs, error);
}

}  // namespace fl
