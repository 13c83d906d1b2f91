#pragma once
// The MIDI output: the list of output devices, the one open device, and short messages sent to it.
//
// A short message is status, data 1, data 2, packed for the wire as status + 256 × data 1 +
// 65536 × data 2. Every call sends at once and returns; nothing is ever shown to the user, and with
// no device open sending has no effect. One MidiOut serves the whole program; its calls may come from
// any thread (the playback engine and the windows both send), one at a time.
//
// Four listeners see what is sent: the recording sink (tests), the capture sink (the wave export's
// recording) and the log tap (a file) get every message as the caller gave it, open device or not;
// the device gets the sanitised form (SanitiseMidiMessage), never a byte a synthesizer could misread.
//
// The devices come from a back end. The default one has none; the program's back end puts its
// built-in synthesizer first (item data −1) and the system's output ports after it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace fl {

// One entry of the device list: the name shown and the identifier OpenMidiOut takes.
struct MidiDeviceEntry {
  std::string Name;
  std::int32_t ItemData = 0;
  bool operator==(const MidiDeviceEntry&) const = default;
};

struct MidiShortMessage {
  int Status = 0;
  int Data1 = 0;
  int Data2 = 0;
  bool operator==(const MidiShortMessage&) const = default;
};

// The bytes a device receives for a message, or none when it must not be sent: the status must be
// a channel message (0x80 to 0xEF); a note number or controller number outside 0..127 drops the
// message (a note-on without its note-off is worse than neither), and so does a program outside
// 0..127 and a bank select (controller 0) with a value outside 0..127 (128 stands for "no bank");
// velocities, controller values, pressures and pitch-bend bytes are kept within 0..127. Program
// change and channel pressure go out as two bytes.
struct MidiBytes {
  std::uint8_t Bytes[3] = {0, 0, 0};
  std::size_t Count = 0;
  bool operator==(const MidiBytes&) const = default;
};
MidiBytes SanitiseMidiMessage(int status, int data1, int data2);

// An open device of a back end.
class MidiPort {
 public:
  virtual ~MidiPort() = default;
  // Sends the bytes of one message; an error text when the device refused them ("" when sent).
  virtual std::string Send(const MidiBytes& message) = 0;
};

class MidiBackend {
 public:
  virtual ~MidiBackend() = default;
  // The output devices in list order.
  virtual std::vector<MidiDeviceEntry> Devices() = 0;
  // Opens the device of that identifier; nullptr and an error text when it does not open.
  virtual std::unique_ptr<MidiPort> Open(std::int32_t id, std::string& error) = 0;
};

// A back end without devices: the list is empty and nothing opens.
class NoMidiDevices : public MidiBackend {
 public:
  std::vector<MidiDeviceEntry> Devices() override { return {}; }
  std::unique_ptr<MidiPort> Open(std::int32_t id, std::string& error) override;
};

class MidiSink {
 public:
  virtual ~MidiSink() = default;
  virtual void Received(const MidiShortMessage& message) = 0;
};

// Keeps every message it hears, in order.
class RecordingMidiSink : public MidiSink {
 public:
  void Received(const MidiShortMessage& message) override;
  std::vector<MidiShortMessage> Messages() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<MidiShortMessage> messages_;
};

class MidiOut {
 public:
  explicit MidiOut(std::unique_ptr<MidiBackend> backend = std::make_unique<NoMidiDevices>());
  ~MidiOut();
  MidiOut(const MidiOut&) = delete;
  MidiOut& operator=(const MidiOut&) = delete;

  // Sends one message: the recording sink hears it as given, the open device in sanitised form.
  void SendMidiMessage(int status, int data1, int data2);
  // status + data1 × 256 + data2 × 65536.
  static std::int32_t PackMidiMessage(int status, int data1, int data2);
  // Closes the open device, then opens the device of that identifier; true when one is open after.
  // A device that does not open leaves none open.
  bool OpenMidiOut(std::int32_t deviceId);
  // Closes the open device, if any.
  void CloseMidiOut();
  // The devices in list order: a list position is not an identifier, ItemData is.
  void FillMidiDeviceList(std::vector<MidiDeviceEntry>& list);
  // Keeps a device's error text for callers that report it; nothing is shown.
  void HandleMidiOutError(const std::string& error);
  std::string LastError() const;

  bool IsOpen() const;
  // Hears every message sent from now on; nullptr stops it. The sink must outlive its use.
  void SetRecordingSink(MidiSink* sink);
  // The same for the recording of the program's own playback, beside the recording sink. When it
  // returns, the sink it replaced hears nothing more.
  void SetCaptureSink(MidiSink* sink);
  // The log tap: appends every message sent from now on to the file at path, one line each, as
  // "<ms> 0x<status> <data 1> <data 2>": whole milliseconds on clock since this call, the status in
  // two lower-case hex digits, the data bytes in decimal, all as the caller gave them. Lines are
  // written as they come (line-buffered). An empty path closes the log. False when the file does
  // not open. The clock must outlive the log.
  bool SetLogFile(const std::string& path, const Clock& clock = SystemClock::Instance());

 private:
  mutable std::mutex mutex_;
  std::unique_ptr<MidiBackend> backend_;
  std::unique_ptr<MidiPort> port_;
  MidiSink* sink_ = nullptr;
  MidiSink* capture_ = nullptr;
  std::string lastError_;
  std::FILE* log_ = nullptr;
  const Clock* logClock_ = nullptr;
  std::int64_t logStartNs_ = 0;
};

// Opens the log tap on the file that the environment variable FL404_MIDI_LOG names, if it names one.
void AttachMidiLogFromEnvironment(MidiOut& out, const Clock& clock = SystemClock::Instance());

}  // namespace fl
