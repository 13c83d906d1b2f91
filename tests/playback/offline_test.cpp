// Playback on the virtual clock into MIDI files and through the built-in synthesizer into wave
// audio; the device list and the built-in synthesizer's refusal without audio output.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/midioutsynth.h"
#include "platform/midioutsystem.h"
#include "platform/waverecorder.h"
#include "playtest.h"

namespace fl {
namespace {

using test::kMs;

// A file name of this test's own in the temporary folder, removed afterwards.
struct TempFile {
  // Plays songs through OfflinePlayer on a ManualClock and checks the recorded notes, the stop
  // time, the cut-off of endless repeats, the standard MIDI file bytes, wave rendering through
  // WaveRecorder and RenderSongToWave, and the device list of a SystemMidiBackend. TempFile yields
  // a per-process path under TMPDIR, or /tmp when that is unset or empty, and deletes the file
  // when it goes out of scope. Rms measures the level of a range of interleaved samples. FakePorts
  // stands in for the MIDI system, recording each message sent to an opened port together with the
  // port's index.
  std::string path;
  explicit TempFile(const char* stem) {
    const char* dir = std::getenv("TMPDIR");
    path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/fl-" + stem + "-" + std::to_string(getpid());
  }
  // std::remove's result is ignored, so a file that was never written is no error.
  ~TempFile() { std::remove(path.c_str()); }
};

// Samples are scaled by 32768 into -1..1. The end is clamped to the vector's size, and an empty or
// inverted range returns 0 instead of dividing by zero.
double Rms(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  double sum = 0;
  to = std::min(to, samples.size());
  for (std::size_t i = from; i < to; ++i) sum += (samples[i] / 32768.0) * (samples[i] / 32768.0);
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

TEST(Offline, TheFixturesPlayAsWritten) {
  OfflineOptions options;
  options.Settings.CountIn = false;
  {
    ManualClock clock;
    OfflinePlayer player(clock);
    const std::optional<std::int64_t> stop = player.Play(*PlaybackFixture("repeats"), options);
    ASSERT_TRUE(stop);
    std::vector<int> notes;
    for (const auto& m : player.Messages()) {
      // Only note-ons with velocity above 0 count as strikes. Velocity-0 note-ons end notes.
      if ((m.Message.Status & 0xF0) == 0x90 && m.Message.Data2 > 0) notes.push_back(m.Message.Data1);
    }
    // The strike order is 64, then 65 to 67 three times, then 68.
    EXPECT_EQ(notes, (std::vector<int>{64, 65, 66, 67, 65, 66, 67, 65, 66, 67, 68}));
  }
  {
    ManualClock clock;
    OfflinePlayer player(clock);
    // The stop time is in nanoseconds: tick 257 × 31.25 ms = 8031.25 ms.
    EXPECT_EQ(player.Play(*PlaybackFixture("scale4"), options), std::optional<std::int64_t>(257 * 31'250'000LL));
  }
  // An unknown fixture name yields an empty optional.
  EXPECT_FALSE(PlaybackFixture("no such song"));
}

TEST(Offline, EndlessPlaybackIsCutOffAtTheLimit) {
  Document doc = test::WholeNoteBars(2);
  // A repeat count of 32767 on bar 1 keeps playback going far past the 10 s limit. Play then
  // returns no stop time, leaves the engine stopped and the clock exactly at the limit.
  doc.BarInfos[1].RepeatCount = 32767;
  OfflineOptions options;
  options.Settings.CountIn = false;
  options.LimitNs = 10'000 * kMs;
  ManualClock clock;
  OfflinePlayer player(clock);
  EXPECT_FALSE(player.Play(doc, options));
  EXPECT_FALSE(player.Engine().IsPlaying());
  EXPECT_EQ(clock.NowNs(), 10'000 * kMs);
}

TEST(Offline, AStandardMidiFileWithOneTickPerMillisecond) {
  const std::vector<TimedMidiMessage> messages = {
      {0, {0xC0, 24, 0}},                // program change: two bytes
      {31'250'000, {0x90, 64, 100}},     // 31.25 ms: tick 31
      {31'250'000, {0xB0, 0, 128}},      // no bank: left out
      {531'250'000, {0x90, 64, 0}},      // 531.25: tick 531, delta 500
      {200'531'250'000, {0x95, 300, 1}},  // a note no device takes: left out
  };
  // The 23 in the track header is the byte count of the events after it: 7 + 3 + 4 + 5 + 4. In
  // 0x83 0x74 the first byte carries a continuation bit, giving 3 × 128 + 116 = 500.
  const std::vector<std::uint8_t> expected = {
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xF4,  // type 0, one track, 500 per quarter
      'M', 'T', 'r', 'k', 0, 0, 0, 23,
      0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 500000 µs per quarter
      0x00, 0xC0, 24,
      31, 0x90, 64, 100,
      0x83, 0x74, 0x90, 64, 0,                   // delta 500 as a variable-length number
      0x00, 0xFF, 0x2F, 0x00};
  EXPECT_EQ(StandardMidiFileOf(messages), expected);
}

TEST(Offline, TheSynthesizerRendersTheSongInTimeAndFallsSilentAfterTheStop) {
  std::string error;
  ManualClock clock;
  std::unique_ptr<WaveRecorder> recorder = WaveRecorder::Create(clock, "", error);
  ASSERT_TRUE(recorder) << error;
  OfflineOptions options;
  options.Settings.CountIn = false;
  std::optional<std::int64_t> stop;
  {
    // The player's scope closes before Finish, so the recorder is finished only after the player
    // is gone.
    OfflinePlayer player(clock, recorder->Backend());
    stop = player.Play(*PlaybackFixture("scale4"), options);
  }
  ASSERT_TRUE(stop);
  // Rendering goes on 500 ms past the stop so the release tail is captured.
  ASSERT_TRUE(recorder->Finish(*stop + 500 * kMs, error)) << error;
  const std::vector<std::int16_t>& s = recorder->Samples();
  // 8031.25 ms stop plus 500 ms is 8531.25 ms, and 8.53125 × 44100 = 376228.1, kept as 376228
  // frames.
  EXPECT_EQ(recorder->FramesRendered(), 376228);  // 8531.25 ms at 44.1 kHz
  EXPECT_EQ(s.size(), 2u * 376228);
  // Converts seconds to an index into the interleaved stereo samples: frames × 2.
  const auto at = [](double seconds) { return static_cast<std::size_t>(seconds * 44100) * 2; };
  EXPECT_LT(Rms(s, 0, at(0.031)), 1e-4) << "silence (but for the dither) before the first tick";
  EXPECT_GE(Rms(s, 0, at(8.0)), 0.005);
  // Measured from 8.3 s, about 270 ms after the 8031.25 ms stop.
  EXPECT_LT(Rms(s, at(8.3), s.size()), 0.001) << "silent after the stop";
}

TEST(Offline, AWaveFileIs44kHz16BitStereo) {
  TempFile file("render.wav");
  std::string error;
  OfflineOptions options;
  options.Settings.CountIn = false;
  ASSERT_TRUE(RenderSongToWave(*PlaybackFixture("a4-flute"), options, file.path, 500 * kMs, error)) << error;
  SF_INFO info{};
  SNDFILE* f = sf_open(file.path.c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(info.samplerate, 44100);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  // A whole note at 60 bpm: StopTab at tick 65 × 62.5 ms, then half a second.
  EXPECT_EQ(info.frames, static_cast<sf_count_t>(std::llround((65 * 62.5 + 500) * 44.1)));
  std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames) * 2);
  EXPECT_EQ(sf_readf_short(f, samples.data(), info.frames), info.frames);
  sf_close(f);
  // The flute's A: about 440 zero crossings upwards a second (the sound font's flute is a little sharp).
  int crossings = 0;
  // Even indices are the left channel. The loop covers frames 44100 to 88199, the song's second
  // second, and counts each step from negative to non-negative.
  for (std::size_t i = 44100 * 2; i + 2 < 44100 * 4; i += 2) crossings += samples[i] < 0 && samples[i + 2] >= 0;
  EXPECT_NEAR(crossings / 2.0, 444, 8);
}

TEST(Offline, AWaveFileThatCannotBeWrittenIsAnError) {
  std::string error;
  EXPECT_FALSE(RenderSongToWave(*PlaybackFixture("a4-flute"), OfflineOptions{}, "/nonexistent/dir/x.wav", 0, error));
  // The error text must name the path that failed.
  EXPECT_NE(error.find("/nonexistent/dir/x.wav"), std::string::npos) << error;
}

// A MIDI system with named ports that records what each opened port receives.
struct FakePorts : MidiPortSystem {
  std::vector<std::string> names;
  std::vector<std::pair<unsigned, MidiBytes>>* sent;
  explicit FakePorts(std::vector<std::string> n, std::vector<std::pair<unsigned, MidiBytes>>* s)
      : names(std::move(n)), sent(s) {}
  std::vector<std::string> PortNames() override { return names; }
  std::unique_ptr<MidiPort> OpenPort(unsigned index, std::string& error) override {
    // An index past the names list fails with a reason and no port.
    if (index >= names.size()) {
      error = "no port";
      return nullptr;
    }
    struct Port : MidiPort {
      unsigned index;
      std::vector<std::pair<unsigned, MidiBytes>>* sent;
      // Every opened port appends into the same test-owned vector. An empty returned string means
      // success.
      std::string Send(const MidiBytes& m) override {
        sent->push_back({index, m});
        return {};
      }
    };
    auto p = std::make_unique<Port>();
    p->index = index;
    p->sent = sent;
    return p;
  }
};

TEST(Devices, TheBuiltInSynthesizerComesFirstThenThePorts) {
  std::vector<std::pair<unsigned, MidiBytes>> sent;
  {
    MidiOut out(std::make_unique<SystemMidiBackend>(std::make_unique<FakePorts>(std::vector<std::string>{}, &sent)));
    std::vector<MidiDeviceEntry> list;
    out.FillMidiDeviceList(list);
    // With no ports, the list holds only the built-in synthesizer, under index -1.
    EXPECT_EQ(list, (std::vector<MidiDeviceEntry>{{kBuiltInSynthName, -1}}));
  }
  MidiOut out(std::make_unique<SystemMidiBackend>(
      std::make_unique<FakePorts>(std::vector<std::string>{"Midi Through:Midi Through Port-0 14:0", "aseqdump:aseqdump 128:0"}, &sent)));
  std::vector<MidiDeviceEntry> list;
  out.FillMidiDeviceList(list);
  // Ports follow the synthesizer, numbered from 0 in the order the system names them.
  EXPECT_EQ(list, (std::vector<MidiDeviceEntry>{{kBuiltInSynthName, -1},
                                                 {"Midi Through:Midi Through Port-0 14:0", 0},
                                                 {"aseqdump:aseqdump 128:0", 1}}));
  ASSERT_TRUE(out.OpenMidiOut(1));
  out.SendMidiMessage(0xC2, 24, 0);
  EXPECT_FALSE(out.OpenMidiOut(5));
  EXPECT_FALSE(out.OpenMidiOut(-7));
  out.SendMidiMessage(0x90, 60, 1);
  // Only the program change arrived: after the failed opens of 5 and -7, the note-on at 273
  // reaches no port.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, 1u);
  // A program change is recorded as two bytes, not three.
  EXPECT_EQ(sent[0].second.Count, 2u);
}

TEST(Devices, TheBuiltInSynthesizerOpensOnlyWithAudioOutput) {
  MidiOut out(std::make_unique<SystemMidiBackend>(std::make_unique<FakePorts>(std::vector<std::string>{}, nullptr)));
  // Index -1 selects the built-in synthesizer, which opens only where audio output exists, so the
  // rest of this test checks the refusal.
  if (out.OpenMidiOut(-1)) {
    GTEST_SKIP() << "this machine has audio output";
  }
  // Like any device that does not open: none is open, the reason is kept, sending is silent.
  EXPECT_FALSE(out.IsOpen());
  EXPECT_NE(out.LastError().find("audio"), std::string::npos) << out.LastError();
  // With nothing open this send must neither fail nor record anything.
  out.SendMidiMessage(0x90, 60, 100);
}

TEST(Devices, TheSoundFontIsTheSystemsGeneralMidiFont) {
  const std::string font = FindSoundFont();
  ASSERT_FALSE(font.empty()) << "install timgm6mb-soundfont";
  // rfind with position 0 tests the path's prefix only.
  EXPECT_EQ(font.rfind("/usr/share/sounds/sf2/", 0), 0u) << font;
}

}  // namespace
}  // namespace fl
