#include "platform/midiout.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fl {
namespace {

// A back end of named fake devices; device 7 refuses to open.
struct FakeDevices : MidiBackend {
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
  std::vector<MidiDeviceEntry> Devices() override { return {{"Synth", -1}, {"Port A", 0}, {"Broken", 7}}; }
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

MidiBytes B(std::initializer_list<int> bytes) {
  MidiBytes m;
  for (int b : bytes) m.Bytes[m.Count++] = static_cast<std::uint8_t>(b);
  return m;
}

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

  std::vector<MidiDeviceEntry> list{{"stale", 3}};
  out.FillMidiDeviceList(list);
  EXPECT_EQ(list, (std::vector<MidiDeviceEntry>{{"Synth", -1}, {"Port A", 0}, {"Broken", 7}}));

  out.SendMidiMessage(0x90, 60, 100);  // nothing open: silent, but the sink hears it
  EXPECT_TRUE(devices.sent.empty());
  ASSERT_TRUE(out.OpenMidiOut(-1));
  out.SendMidiMessage(0x90, 61, 200);
  ASSERT_TRUE(out.OpenMidiOut(0));  // reopening closes the first device
  EXPECT_EQ(devices.openPorts, 1);
  out.SendMidiMessage(0xB0, 0, 128);  // sanitised away, still recorded
  out.SendMidiMessage(0xC0, 24, 0);
  EXPECT_FALSE(out.OpenMidiOut(7));
  EXPECT_EQ(devices.openPorts, 0);
  EXPECT_FALSE(out.IsOpen());
  EXPECT_EQ(out.LastError(), "device 7 is busy");
  out.SendMidiMessage(0x90, 62, 1);

  EXPECT_EQ(devices.sent, (std::vector<std::pair<std::int32_t, MidiBytes>>{{-1, B({0x90, 61, 127})},
                                                                           {0, B({0xC0, 24})}}));
  EXPECT_EQ(sink.Messages(), (std::vector<MidiShortMessage>{
                                 {0x90, 60, 100}, {0x90, 61, 200}, {0xB0, 0, 128}, {0xC0, 24, 0}, {0x90, 62, 1}}));
  out.CloseMidiOut();
  out.CloseMidiOut();
  EXPECT_EQ(devices.openPorts, 0);
}

TEST(MidiOut, WithoutABackEndThereAreNoDevices) {
  MidiOut out;
  std::vector<MidiDeviceEntry> list{{"stale", 1}};
  out.FillMidiDeviceList(list);
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(out.OpenMidiOut(-1));
  EXPECT_FALSE(out.LastError().empty());
  out.SendMidiMessage(0x90, 60, 100);
}

}  // namespace
}  // namespace fl
