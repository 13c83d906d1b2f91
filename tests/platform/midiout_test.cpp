/*
 * Tests MidiOut against a fake back end that logs what each open port is sent, so the expectations
 * can compare the bytes reaching a device with what the recording and capture sinks hear. The
 * sanitiser and the packer are checked as tables of inputs and outputs. The device tests show that
 * opening a device closes the one already open, that a refused open leaves none open, and that the
 * recording sink hears every message whether or not a device takes it. The log tests set the time
 * with a ManualClock and read the file back, both while MidiOut lives and after it is destroyed.
 */
#include "platform/midiout.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fl {
namespace {

// A back end of named fake devices; device 7 refuses to open.
struct FakeDevices : MidiBackend {
  // Each live Port adds itself to open and its destructor takes itself off, so openPorts counts
  // the ports MidiOut still holds. Every Send is appended to the shared log under the port's
  // device id, and the empty string returned means no error.
  struct Port : MidiPort {
    Port(std::int32_t id, std::vector<std::pair<std::int32_t, MidiBytes>>& log, int& open)
        : id(id), log(log), open(open) {
      ++open;
    }
    ~Port() override { --open; }
    std::string Send(const MidiBytes& m) override {
      log.emplace_back(id, m);
      return {};
    }
    std::int32_t id;
    std::vector<std::pair<std::int32_t, MidiBytes>>& log;
    int& open;
  };
  // The list includes id -1, which the device test opens like any other device.
  std::vector<MidiDeviceEntry> Devices() override { return {{"Synth", -1}, {"Port A", 0}, {"Broken", 7}}; }
  // The error string is set only when the open is refused; the device test expects LastError to
  // give back this exact text.
  std::unique_ptr<MidiPort> Open(std::int32_t id, std::string& error) override {
    if (id == 7) {
      error = "device 7 is busy";
      return nullptr;
    }
    return std::make_unique<Port>(id, sent, openPorts);
  }
  std::vector<std::pair<std::int32_t, MidiBytes>> sent;
  int openPorts = 0;
};

// Appends each int as a byte and counts it, building the expected sanitiser output; the table
// writes {} for a message that is dropped.
MidiBytes B(std::initializer_list<int> bytes) {
  MidiBytes m;
  for (int b : bytes) m.Bytes[m.Count++] = static_cast<std::uint8_t>(b);
  return m;
}

// Out-of-range data is clamped to 0..127 or drops the whole message, depending on the byte's role.
// Velocities, controller values, channel pressure and pitch bend clamp: velocity 200 becomes 127,
// pressure 140 becomes 127. Notes, controller numbers, programs and bank 128 drop the message.
// Program change and channel pressure keep two bytes, and a status below 0x80, from 0xF0, or above
// 0xFF gives nothing.
TEST(MidiOut, TheSanitiserKeepsBadBytesFromTheDevice) {
  struct Row {
    const char* what;
    int status, data1, data2;
    MidiBytes out;
  };
  const Row rows[] = {
      {"note on", 0x90, 60, 100, B({0x90, 60, 100})},
      {"note-off as velocity 0", 0x93, 60, 0, B({0x93, 60, 0})},
      {"loud velocity clamped", 0x90, 60, 200, B({0x90, 60, 127})},
      {"negative velocity clamped", 0x90, 60, -4, B({0x90, 60, 0})},
      {"note above 127 dropped", 0x90, 130, 90, {}},
      {"negative note dropped", 0x80, -1, 0, {}},
      {"bank 127 sent", 0xB0, 0, 127, B({0xB0, 0, 127})},
      {"bank 128 means no bank", 0xB0, 0, 128, {}},
      {"controller value clamped", 0xB2, 7, 300, B({0xB2, 7, 127})},
      {"controller number out of range", 0xB0, 128, 1, {}},
      {"program change is two bytes", 0xC0, 24, 0, B({0xC0, 24})},
      {"program out of range", 0xC0, 128, 0, {}},
      {"channel pressure", 0xD1, 140, 0, B({0xD1, 127})},
      {"pitch bend bytes clamped", 0xE0, -3, 150, B({0xE0, 0, 127})},
      {"data byte as status", 0x40, 1, 1, {}},
      {"system message", 0xF0, 1, 1, {}},
      {"status beyond a byte", 0x190, 60, 100, {}},
  };
  for (const Row& r : rows) EXPECT_EQ(SanitiseMidiMessage(r.status, r.data1, r.data2), r.out) << r.what;
}

// The status fills bits 0 to 7, data1 bits 8 to 15 and data2 bits 16 to 23: 0x90, 60 (0x3C) and
// 100 (0x64) pack to 0x643C90.
TEST(MidiOut, PackingPutsTheStatusInTheLowByte) {
  EXPECT_EQ(MidiOut::PackMidiMessage(0xB3, 0, 0), 0xB3);
  EXPECT_EQ(MidiOut::PackMidiMessage(0xC3, 25, 0), 0x19C3);
  EXPECT_EQ(MidiOut::PackMidiMessage(0x90, 60, 100), 0x643C90);
}

TEST(MidiOut, OneDeviceIsOpenAtATimeAndARefusedOpenLeavesNone) {
  auto backend = std::make_unique<FakeDevices>();
  FakeDevices& devices = *backend;
  MidiOut out(std::move(backend));
  RecordingMidiSink sink;
  out.SetRecordingSink(&sink);

  // The stale entry shows that FillMidiDeviceList replaces the list instead of appending to it.
  std::vector<MidiDeviceEntry> list{{"stale", 3}};
  out.FillMidiDeviceList(list);
  EXPECT_EQ(list, (std::vector<MidiDeviceEntry>{{"Synth", -1}, {"Port A", 0}, {"Broken", 7}}));

  out.SendMidiMessage(0x90, 60, 100);  // nothing open: silent, but the sink hears it
  EXPECT_TRUE(devices.sent.empty());
  ASSERT_TRUE(out.OpenMidiOut(-1));
  // Device -1 gets velocity 200 clamped to 127, while the sink records the raw 200.
  out.SendMidiMessage(0x90, 61, 200);
  ASSERT_TRUE(out.OpenMidiOut(0));  // reopening closes the first device
  EXPECT_EQ(devices.openPorts, 1);
  out.SendMidiMessage(0xB0, 0, 128);  // sanitised away, still recorded
  out.SendMidiMessage(0xC0, 24, 0);
  // The refused open also closes the port that was open, which is why openPorts falls to 0 and
  // IsOpen is false afterwards.
  EXPECT_FALSE(out.OpenMidiOut(7));
  EXPECT_EQ(devices.openPorts, 0);
  EXPECT_FALSE(out.IsOpen());
  EXPECT_EQ(out.LastError(), "device 7 is busy");
  out.SendMidiMessage(0x90, 62, 1);

  // Only the messages sent while a device was open, and still whole after sanitising, reach a
  // device, each tagged with the id open at the time.
  EXPECT_EQ(devices.sent, (std::vector<std::pair<std::int32_t, MidiBytes>>{{-1, B({0x90, 61, 127})},
                                                                           {0, B({0xC0, 24})}}));
  EXPECT_EQ(sink.Messages(), (std::vector<MidiShortMessage>{
                                 {0x90, 60, 100}, {0x90, 61, 200}, {0xB0, 0, 128}, {0xC0, 24, 0}, {0x90, 62, 1}}));
  out.CloseMidiOut();
  // A second close, with nothing open, leaves the count at zero.
  out.CloseMidiOut();
  EXPECT_EQ(devices.openPorts, 0);
}

TEST(MidiOut, TheCaptureSinkHearsWhatIsSentBesideTheRecordingSink) {
  MidiOut out;
  RecordingMidiSink sink, capture;
  out.SetRecordingSink(&sink);
  out.SendMidiMessage(0x90, 60, 100);
  out.SetCaptureSink(&capture);
  out.SendMidiMessage(0x80, 60, 0);
  out.SetCaptureSink(nullptr);
  out.SendMidiMessage(0x90, 62, 90);
  // The capture sink hears only while it is set, here just the note-off, while the recording sink
  // hears all three messages.
  EXPECT_EQ(capture.Messages(), (std::vector<MidiShortMessage>{{0x80, 60, 0}}));
  EXPECT_EQ(sink.Messages().size(), 3u) << "the recording sink keeps hearing everything";
}

// A default MidiOut has no back end: listing empties the list, opening fails with an error text,
// and sending must still return normally.
TEST(MidiOut, WithoutABackEndThereAreNoDevices) {
  MidiOut out;
  std::vector<MidiDeviceEntry> list{{"stale", 1}};
  out.FillMidiDeviceList(list);
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(out.OpenMidiOut(-1));
  EXPECT_FALSE(out.LastError().empty());
  out.SendMidiMessage(0x90, 60, 100);
}

// Uses TMPDIR when it is set and non-empty, else /tmp, and adds the process id so that different
// processes get different files.
std::string LogPath(const char* stem) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/fl-midilog-" + stem + "-" +
         std::to_string(getpid()) + ".txt";
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Times are logged in whole milliseconds from when the log was attached: 31,250,000 clock units
// later logs 31, and 1,968,750,000 more makes 2,000,000,000, logged as 2000. The status is written
// in lowercase hex and the data bytes as raw signed decimals.
TEST(MidiOut, TheLogTapWritesEveryMessageRawWithItsTime) {
  const std::string path = LogPath("tap");
  std::remove(path.c_str());
  {
    auto backend = std::make_unique<FakeDevices>();
    MidiOut out(std::move(backend));
    ManualClock clock(5'000'000'000);
    ASSERT_TRUE(out.SetLogFile(path, clock));
    out.SendMidiMessage(0xB3, 0, 128);  // no device open: logged all the same
    clock.Advance(31'250'000);
    ASSERT_TRUE(out.OpenMidiOut(0));
    out.SendMidiMessage(0x90, 200, -3);  // raw, although the device gets none of it
    clock.Advance(1'968'750'000);
    out.SendMidiMessage(0xC0, 24, 0);
    // Line-buffered: each line is in the file as soon as it is sent.
    EXPECT_EQ(ReadAll(path), "0 0xb3 0 128\n31 0x90 200 -3\n2000 0xc0 24 0\n");
    // An empty path detaches the log; the read after the block shows the note-off sent next is not
    // written.
    ASSERT_TRUE(out.SetLogFile(""));
    out.SendMidiMessage(0x80, 1, 1);
  }
  // The text is unchanged after MidiOut is destroyed, so destruction writes nothing more.
  EXPECT_EQ(ReadAll(path), "0 0xb3 0 128\n31 0x90 200 -3\n2000 0xc0 24 0\n");
  std::remove(path.c_str());
}

TEST(MidiOut, TheEnvironmentNamesTheLogFileAndLinesAreAppended) {
  const std::string path = LogPath("env");
  {
    std::ofstream earlier(path);
    earlier << "earlier line\n";
  }
  ManualClock clock;
  // The final 1 makes setenv overwrite any value already set.
  ASSERT_EQ(setenv("FL404_MIDI_LOG", path.c_str(), 1), 0);
  {
    MidiOut out;
    AttachMidiLogFromEnvironment(out, clock);
    out.SendMidiMessage(0xE5, 0, 64);
  }
  unsetenv("FL404_MIDI_LOG");
  {
    MidiOut out;
    AttachMidiLogFromEnvironment(out, clock);  // unset: no log
    out.SendMidiMessage(0x90, 1, 1);
  }
  // The earlier line survives, so the log appends, and the second MidiOut, with the variable
  // unset, adds nothing.
  EXPECT_EQ(ReadAll(path), "earlier line\n0 0xe5 0 64\n");
  std::remove(path.c_str());
  MidiOut out;
  // A path inside a missing folder fails, and sending afterwards must still work with no log.
  EXPECT_FALSE(out.SetLogFile("/nonexistent/dir/log.txt"));
  out.SendMidiMessage(0x90, 1, 1);
}

}  // namespace
}  // namespace fl
