// The capture device of the wave export: it records what the program sends while it records, and
// saves it as the built-in synthesizer plays it, in the format set.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/midiout.h"
#include "platform/waverecorder.h"
#include "platform/waverecordercapture.h"

namespace fl::wavecapture_tests {

// The clock counts in nanoseconds, so kMs is one millisecond.
constexpr std::int64_t kMs = 1'000'000;

// The clock and out are declared before capture because capture's initializer uses both. The time
// moves only by Advance. The file name carries the process id, and the destructor removes the
// file.
struct Program {
  ManualClock clock;
  MidiOut out;
  PlaybackWaveCapture capture{[this](MidiSink* sink) { out.SetRecordingSink(sink); }, clock};
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("fl-wavecapture-" + std::to_string(::getpid()) + ".wav");
  ~Program() { std::filesystem::remove(file); }

  // A flute's A for a second from now, then half a second of its release.
  void PlayAnA() {
    // This is a program change, then a MIDI note-on for key 69. The note-off comes 1000 ms later,
    // followed by 500 ms more: 1.5 s in all, which the frame count below expects.
    out.SendMidiMessage(0xC0, 73, 0);
    out.SendMidiMessage(0x90, 69, 100);
    clock.Advance(1000 * kMs);
    out.SendMidiMessage(0x80, 69, 0);
    clock.Advance(500 * kMs);
  }
};

TEST(PlaybackWaveCapture, RecordsOnlyWhileRecording) {
  Program p;
  EXPECT_EQ(p.capture.Mode(), "not ready");
  // Record before OpenNew does nothing, and a message sent then is not kept.
  p.capture.Record();  // not open: nothing
  p.out.SendMidiMessage(0x90, 60, 100);
  EXPECT_EQ(p.capture.Mode(), "not ready");
  p.capture.OpenNew();
  p.capture.SetFormat({22050, 2, 8});
  EXPECT_EQ(p.capture.Mode(), "stopped");
  // The 300 ms before Record are not counted. The position is 20 + 230 = 250 ms.
  p.clock.Advance(300 * kMs);
  p.capture.Record();
  EXPECT_EQ(p.capture.Mode(), "recording");
  p.clock.Advance(20 * kMs);
  p.out.SendMidiMessage(0x90, 62, 90);
  p.clock.Advance(230 * kMs);
  EXPECT_EQ(p.capture.PositionMs(), 250);
  // Save returns an error text, and an empty text means success. It refuses while recording.
  EXPECT_NE(p.capture.Save(p.file.string()), "") << "not while it records";
  p.capture.Stop();
  // After Stop the message is ignored and the position stays at 250.
  p.out.SendMidiMessage(0x90, 64, 80);
  EXPECT_EQ(p.capture.Mode(), "stopped");
  EXPECT_EQ(p.capture.PositionMs(), 250);
  const auto messages = p.capture.Messages();
  ASSERT_EQ(messages.size(), 1u);
  // Times are measured from Record, so the note sent 20 ms in has AtNs = 20 ms.
  EXPECT_EQ(messages[0].AtNs, 20 * kMs);
  EXPECT_EQ(messages[0].Message, (MidiShortMessage{0x90, 62, 90}));
  EXPECT_EQ(p.capture.Format(), (WaveFormat{22050, 2, 8}));

  // A new capture is empty, and closing forgets what was recorded.
  p.capture.SeekToStart();
  EXPECT_TRUE(p.capture.Messages().empty());
  EXPECT_EQ(p.capture.PositionMs(), 0);
  p.capture.Close();
  EXPECT_EQ(p.capture.Mode(), "not ready");
  EXPECT_NE(p.capture.Save(p.file.string()), "");
}

TEST(PlaybackWaveCapture, SavesThePlayedSoundInTheFormatSet) {
  struct Row {
    WaveFormat format;
    int sfFormat;
  };
  // 16-bit maps to signed PCM_16, and 8-bit maps to unsigned PCM_U8, the WAV format's 8-bit sample
  // type.
  const Row rows[] = {{{11025, 1, 16}, SF_FORMAT_WAV | SF_FORMAT_PCM_16}, {{22050, 2, 8}, SF_FORMAT_WAV | SF_FORMAT_PCM_U8}};
  for (const Row& r : rows) {
    Program p;
    p.capture.OpenNew();
    p.capture.SetFormat(r.format);
    p.capture.Record();
    p.PlayAnA();
    p.capture.Stop();
    ASSERT_EQ(p.capture.Save(p.file.string()), "");

    SF_INFO info{};
    SNDFILE* f = sf_open(p.file.c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(info.samplerate, r.format.SampleRate);
    EXPECT_EQ(info.channels, r.format.Channels);
    EXPECT_EQ(info.format, r.sfFormat);
    // The length is 1.5 s at the rate, give or take one frame. For example, 22050 gives about
    // 33075 frames.
    EXPECT_NEAR(static_cast<double>(info.frames), 1.5 * r.format.SampleRate, 1.0);
    std::vector<double> s(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    sf_readf_double(f, s.data(), info.frames);
    sf_close(f);
    // The flute sounds in the second it is held, and the file is silent before a note.
    const std::size_t c = static_cast<std::size_t>(info.channels);
    // Only the first channel is measured: frame i starts at index i * c in the interleaved buffer.
    auto rms = [&](double from, double to) {
      const auto a = static_cast<std::size_t>(from * r.format.SampleRate), b = static_cast<std::size_t>(to * r.format.SampleRate);
      double energy = 0;
      for (std::size_t i = a; i < b; ++i) energy += s[i * c] * s[i * c];
      return std::sqrt(energy / static_cast<double>(b - a));
    };
    // The window from 0.2 s to 0.7 s lies inside the second in which the note is held.
    EXPECT_GT(rms(0.2, 0.7), 0.01) << r.format.SampleRate;
  }
}

TEST(PlaybackWaveCapture, NothingPlayedIsSilence) {
  Program p;
  p.capture.OpenNew();
  p.capture.SetFormat({11025, 1, 16});
  p.capture.Record();
  p.clock.Advance(400 * kMs);
  p.capture.Stop();
  ASSERT_EQ(p.capture.Save(p.file.string()), "");
  SF_INFO info{};
  SNDFILE* f = sf_open(p.file.c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr);
  // 400 ms at 11025 Hz is about 4410 frames.
  EXPECT_NEAR(static_cast<double>(info.frames), 0.4 * 11025, 1.0);
  std::vector<short> s(static_cast<std::size_t>(info.frames));
  sf_readf_short(f, s.data(), info.frames);
  sf_close(f);
  // Silence allows up to 4 of the 16-bit range, so a little noise passes.
  for (const short v : s) ASSERT_LE(std::abs(v), 4);
}

TEST(PlaybackWaveCapture, AFileThatCannotBeWrittenIsAFailure) {
  Program p;
  p.capture.OpenNew();
  p.capture.Record();
  p.clock.Advance(100 * kMs);
  p.capture.Stop();
  // A path in a folder that does not exist makes Save return an error.
  EXPECT_NE(p.capture.Save("/nonexistent/dir/x.wav"), "");
}

// A file rendered to stands at its path only once it is whole; until then, and after a render that
// never finishes, a file of that name keeps what it held, and nothing is left beside it.
TEST(WaveRecorder, AStreamedFileReplacesItsPathOnlyOnceWhole) {
  namespace fs = std::filesystem;
  // A folder per process id, so the count of entries below sees only this test's files.
  const fs::path folder = fs::temp_directory_path() / ("fl-waverecorder-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / "take.wav";
  const auto content = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // The first round finishes the render. The second destroys the recorder before it has finished.
  for (const bool finished : {true, false}) {
    std::ofstream(file, std::ios::binary) << "an earlier take";
    ManualClock clock;
    std::string error;
    {
      // The recorder lives in the inner scope, so it is destroyed before the checks after the
      // block.
      std::unique_ptr<WaveRecorder> recorder = WaveRecorder::Create(clock, file.string(), error);
      ASSERT_NE(recorder, nullptr) << error;
      recorder->Play(SanitiseMidiMessage(0x90, 69, 100));
      clock.Advance(300 * kMs);
      // Rendering up to now writes audio, yet the path still holds the earlier take.
      recorder->RenderUntilNs(clock.NowNs());
      EXPECT_EQ(content(), "an earlier take") << "while it renders";
      if (finished) {
        ASSERT_TRUE(recorder->Finish(clock.NowNs(), error)) << error;
        SF_INFO info{};
        SNDFILE* f = sf_open(file.string().c_str(), SFM_READ, &info);
        ASSERT_NE(f, nullptr);
        // 300 ms is three tenths of the recorder's sample rate in frames.
        EXPECT_EQ(info.frames, WaveRecorder::kSampleRate * 3 / 10);
        EXPECT_EQ(info.channels, 2);
        sf_close(f);
      }
    }
    if (!finished) EXPECT_EQ(content(), "an earlier take") << "a render that never finished";
    // Exactly one entry means nothing was left beside the file, in either round.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << finished;
  }
  fs::remove_all(folder);
}

}  // namespace fl::wavecapture_tests
