/*
 * Carries out the MIDI output. SanitiseMidiMessage turns a caller's status and data into the bytes
 * a device may receive. MidiOut hands each sent message, exactly as given, to the recording sink,
 * the capture sink and the log file, and then, if a port is open, passes the sanitised form to
 * that port. One mutex guards the port, both sinks, the log and the last error, so sends, opens
 * and closes from different threads take turns.
 */
#include "platform/midiout.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace fl {
namespace {

// Pulls a value to the nearest end of 0..127: 130 gives 127 and -5 gives 0.
std::uint8_t Clamped(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 127)); }
bool InRange(int value) { return value >= 0 && value <= 127; }

// Only the first Count bytes matter; unused bytes stay 0.
MidiBytes Three(int status, int data1, int data2) {
  MidiBytes m;
  m.Bytes[0] = static_cast<std::uint8_t>(status);
  m.Bytes[1] = static_cast<std::uint8_t>(data1);
  m.Bytes[2] = static_cast<std::uint8_t>(data2);
  m.Count = 3;
  return m;
}

MidiBytes Two(int status, int data1) {
  MidiBytes m;
  m.Bytes[0] = static_cast<std::uint8_t>(status);
  m.Bytes[1] = static_cast<std::uint8_t>(data1);
  m.Count = 2;
  return m;
}

}  // namespace

MidiBytes SanitiseMidiMessage(int status, int data1, int data2) {
  // System messages (0xF0 and up) and data bytes below 0x80 give Count 0, so nothing is sent.
  // Example: (0x90, 60, 200) gives {0x90, 60, 127}, and (0x90, 128, 64) gives nothing.
  if (status < 0x80 || status > 0xEF) return {};
  switch (status & 0xF0) {
    case 0x80:
    case 0x90:
    case 0xA0:
      if (!InRange(data1)) return {};
      return Three(status, data1, Clamped(data2));
    case 0xB0:
      if (!InRange(data1)) return {};
      // For bank select, 128 drops the message rather than being clamped to 127, so "no bank"
      // never selects bank 127; other controllers clamp their value.
      if (data1 == 0 && !InRange(data2)) return {};
      return Three(status, data1, Clamped(data2));
    case 0xC0:
      if (!InRange(data1)) return {};
      return Two(status, data1);
    case 0xD0:
      // Channel pressure uses data1 only, clamped; data2 is ignored.
      return Two(status, Clamped(data1));
    default:  // 0xE0, pitch bend
      // Each pitch-bend byte is clamped on its own.
      return Three(status, Clamped(data1), Clamped(data2));
  }
}

std::unique_ptr<MidiPort> NoMidiDevices::Open(std::int32_t id, std::string& error) {
  error = "there is no MIDI output device " + std::to_string(id);
  return nullptr;
}

void RecordingMidiSink::Received(const MidiShortMessage& message) {
  const std::lock_guard lock(mutex_);
  messages_.push_back(message);
}

std::vector<MidiShortMessage> RecordingMidiSink::Messages() const {
  const std::lock_guard lock(mutex_);
  return messages_;
}

void RecordingMidiSink::Clear() {
  const std::lock_guard lock(mutex_);
  messages_.clear();
}

MidiOut::MidiOut(std::unique_ptr<MidiBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NoMidiDevices>()) {}

MidiOut::~MidiOut() {
  CloseMidiOut();
  // The empty path closes the log file; the default clock is not kept.
  SetLogFile("");
}

std::int32_t MidiOut::PackMidiMessage(int status, int data1, int data2) {
  // Computed in 64 bits so large inputs cannot overflow int, then wrapped to 32 bits. Example:
  // (0x90, 60, 100) gives 144 + 15360 + 6553600 = 6569104.
  const std::int64_t packed = static_cast<std::int64_t>(status) + static_cast<std::int64_t>(data1) * 256 +
                              static_cast<std::int64_t>(data2) * 65536;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(packed));
}

void MidiOut::SendMidiMessage(int status, int data1, int data2) {
  const std::lock_guard lock(mutex_);
  // The listeners hear the raw message before the port is checked, so they hear it with no device
  // open. They run under mutex_, so a sink that calls back into this MidiOut deadlocks.
  if (sink_ != nullptr) sink_->Received(MidiShortMessage{status, data1, data2});
  if (capture_ != nullptr) capture_->Received(MidiShortMessage{status, data1, data2});
  if (log_ != nullptr) {
    // Whole milliseconds since SetLogFile, truncated.
    const long long ms = (logClock_->NowNs() - logStartNs_) / 1'000'000;
    std::fprintf(log_, "%lld 0x%02x %d %d\n", ms, static_cast<unsigned>(status), data1, data2);
  }
  if (!port_) return;
  const MidiBytes bytes = SanitiseMidiMessage(status, data1, data2);
  if (bytes.Count == 0) return;
  std::string error = port_->Send(bytes);
  // A successful send does not clear an earlier error.
  if (!error.empty()) lastError_ = std::move(error);
}

bool MidiOut::OpenMidiOut(std::int32_t deviceId) {
  const std::lock_guard lock(mutex_);
  // The old port closes first, so a failed open leaves none open.
  port_.reset();
  std::string error;
  port_ = backend_->Open(deviceId, error);
  // Fallback text when the back end gave no reason.
  if (!port_) lastError_ = error.empty() ? "the MIDI output device did not open" : std::move(error);
  return port_ != nullptr;
}

void MidiOut::CloseMidiOut() {
  const std::lock_guard lock(mutex_);
  port_.reset();
}

void MidiOut::FillMidiDeviceList(std::vector<MidiDeviceEntry>& list) {
  const std::lock_guard lock(mutex_);
  list = backend_->Devices();
}

void MidiOut::HandleMidiOutError(const std::string& error) {
  const std::lock_guard lock(mutex_);
  lastError_ = error;
}

std::string MidiOut::LastError() const {
  const std::lock_guard lock(mutex_);
  return lastError_;
}

bool MidiOut::IsOpen() const {
  const std::lock_guard lock(mutex_);
  return port_ != nullptr;
}

void MidiOut::SetRecordingSink(MidiSink* sink) {
  const std::lock_guard lock(mutex_);
  sink_ = sink;
}

void MidiOut::SetCaptureSink(MidiSink* sink) {
  const std::lock_guard lock(mutex_);
  capture_ = sink;
}

bool MidiOut::SetLogFile(const std::string& path, const Clock& clock) {
  const std::lock_guard lock(mutex_);
  if (log_ != nullptr) {
    // Any current log closes first; an empty path stops after that.
    std::fclose(log_);
    log_ = nullptr;
  }
  if (path.empty()) return true;
  log_ = std::fopen(path.c_str(), "a");
  if (log_ == nullptr) return false;
  // Line-buffered, so each message's line reaches the file when it is written.
  std::setvbuf(log_, nullptr, _IOLBF, 0);
  logClock_ = &clock;
  logStartNs_ = clock.NowNs();
  return true;
}

void AttachMidiLogFromEnvironment(MidiOut& out, const Clock& clock) {
  const char* path = std::getenv("FL404_MIDI_LOG");
  // An unset or empty variable leaves the log untouched; a failed open is ignored.
  if (path != nullptr && *path != '\0') out.SetLogFile(path, clock);
}

}  // namespace fl
