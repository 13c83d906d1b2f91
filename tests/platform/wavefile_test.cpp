// Wave files of the export's formats: the header, the conversion from the synthesizer's 44.1 kHz
// stereo, and the file written block by block.
#include "platform/wavefile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fl::wavefile_tests {

// Interleaved stereo samples, left then right, repeated for the given number of frames.
std::vector<std::int16_t> Constant(std::size_t frames, std::int16_t left, std::int16_t right) {
  std::vector<std::int16_t> s;
  for (std::size_t i = 0; i < frames; ++i) {
    s.push_back(left);
    s.push_back(right);
  }
  return s;
}

TEST(WaveFile, TheHeaderOfAPcmFile) {
  // For 8000 Hz stereo 16-bit with 10 data bytes, the RIFF size is 36 + 10 = 46. The byte rate is
  // 8000 × 4 = 32000, which is 0x7D00. Every field is little-endian.
  const std::vector<std::uint8_t> h = WaveFileHeader({8000, 2, 16}, 10);
  const std::vector<std::uint8_t> expected = {
      'R', 'I', 'F', 'F', 46, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
      1, 0,                // PCM
      2, 0,                // channels
      0x40, 0x1F, 0, 0,    // 8000 samples a second
      0x00, 0x7D, 0, 0,    // 32000 bytes a second
      4, 0, 16, 0,         // 4 bytes a frame, 16 bits
      'd', 'a', 't', 'a', 10, 0, 0, 0};
  EXPECT_EQ(h, expected);
  EXPECT_EQ((WaveFormat{11025, 1, 8}).BlockAlign(), 1);
  EXPECT_EQ((WaveFormat{11025, 1, 8}).BytesPerSecond(), 11025);
  // Three channels, a zero rate and 12 bits each fail Valid.
  EXPECT_FALSE((WaveFormat{11025, 3, 8}).Valid());
  EXPECT_FALSE((WaveFormat{0, 1, 8}).Valid());
  EXPECT_FALSE((WaveFormat{11025, 1, 12}).Valid());
}

TEST(WaveConverter, EachFormatGetsTheSecondsFramesAndTheSoundsLevel) {
  struct Row {
    WaveFormat format;
    std::size_t frames;               // from one second of sound
    std::vector<std::uint8_t> first;  // the first output frame
  };
  // Left 1000, right 3000: the mean 2000 is 0x07D0; in 8 bits 2000 / 256 + 128 = 136.
  const Row rows[] = {
      {{44100, 2, 16}, 44100, {0xE8, 0x03, 0xB8, 0x0B}},
      {{22050, 1, 16}, 22050, {0xD0, 0x07}},
      {{11025, 1, 8}, 11025, {136}},
      {{8000, 2, 8}, 8000, {132, 140}},
      {{6000, 1, 16}, 6000, {0xD0, 0x07}},
  };
  // One second of the synthesizer's stereo, so each row's frame count equals its own sample rate.
  // In 16-bit stereo the sides pass unchanged as 0x03E8 and 0x0BB8. In 8-bit stereo each side
  // keeps its own level around the unsigned midpoint 128: 1000 gives 132 and 3000 gives 140.
  const std::vector<std::int16_t> second = Constant(44100, 1000, 3000);
  for (const Row& r : rows) {
    WaveConverter converter(44100, r.format);
    std::vector<std::uint8_t> out;
    converter.Convert(second, out);
    const std::size_t align = static_cast<std::size_t>(r.format.BlockAlign());
    EXPECT_EQ(out.size(), r.frames * align) << r.format.SampleRate;
    ASSERT_GE(out.size(), align);
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + static_cast<long>(align)), r.first)
        << r.format.SampleRate;
    // The last frame equals the first, so a constant input shows no edge effect at the end of the
    // conversion.
    EXPECT_EQ(std::vector<std::uint8_t>(out.end() - static_cast<long>(align), out.end()), r.first);
  }
}

TEST(WaveConverter, BlocksOfAnySizeGiveWhatOneBlockGives) {
  // A rising ramp, so that every output sample's average shows where its span lay.
  std::vector<std::int16_t> ramp;
  for (int i = 0; i < 9001; ++i) {
    // 9001 frames: the left rises by 3 from -13000 to 14000 and the right falls by 2 to -5000,
    // both within int16.
    ramp.push_back(static_cast<std::int16_t>(i * 3 - 13000));
    ramp.push_back(static_cast<std::int16_t>(13000 - i * 2));
  }
  for (const WaveFormat format : {WaveFormat{8000, 1, 16}, WaveFormat{6000, 2, 16}, WaveFormat{22050, 2, 8}}) {
    WaveConverter whole(44100, format);
    std::vector<std::uint8_t> a;
    whole.Convert(ramp, a);
    WaveConverter pieces(44100, format);
    std::vector<std::uint8_t> b;
    for (std::size_t at = 0; at < ramp.size();) {
      // Block sizes cycle through 2 to 14 samples. at stays even, so every block holds whole
      // frames. Because the cuts fall at varying places, the converter must carry a partial span
      // over from one call to the next.
      const std::size_t n = std::min<std::size_t>(2 * (1 + at % 7), ramp.size() - at);
      pieces.Convert(std::span<const std::int16_t>(ramp).subspan(at, n), b);
      at += n;
    }
    EXPECT_EQ(a, b) << format.SampleRate;
  }
}

TEST(WaveFileWriter, WritesTheDataAndSetsTheSizesAtTheEnd) {
  const auto path = std::filesystem::temp_directory_path() / ("fl-wavefile-" + std::to_string(::getpid()) + ".wav");
  WaveFileWriter writer;
  // Open, Write and Finish report success as an empty string and failure as a message.
  ASSERT_EQ(writer.Open(path.string(), {11025, 1, 8}), "");
  const std::vector<std::uint8_t> a = {1, 2, 3}, b = {4, 5, 6, 7, 8};
  ASSERT_EQ(writer.Write(a), "");
  ASSERT_EQ(writer.Write(b), "");
  ASSERT_EQ(writer.Finish(), "");
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Finish sets the header's data size to the 8 bytes written over both calls.
  std::vector<std::uint8_t> expected = WaveFileHeader({11025, 1, 8}, 8);
  expected.insert(expected.end(), {1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(bytes, expected);

  // An odd length gets its pad byte, which the data size does not count.
  ASSERT_EQ(writer.Open(path.string(), {11025, 1, 8}), "");
  ASSERT_EQ(writer.Write(a), "");
  ASSERT_EQ(writer.Finish(), "");
  // 44 header bytes, 3 data bytes and one pad byte.
  EXPECT_EQ(std::filesystem::file_size(path), 44u + 4u);
  std::filesystem::remove(path);

  EXPECT_NE(writer.Open("/nonexistent/dir/x.wav", {11025, 1, 8}), "");
  // A format that is not valid is refused at Open, before any data is written.
  EXPECT_NE(writer.Open(path.string(), {11025, 1, 24}), "");
}

}  // namespace fl::wavefile_tests
