#pragma once
// Wave files of a chosen format (rate, channels, 8 or 16 bits) made from the built-in synthesizer's
// sound (44.1 kHz, 16-bit, stereo): down-mixed, resampled and written as a RIFF PCM file, block by
// block as the sound comes, so that a long recording is never held in memory.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace fl {

struct WaveFormat {
  std::int32_t SampleRate = 11025;
  std::int16_t Channels = 1;        // 1 mono, 2 stereo
  std::int16_t BitsPerSample = 8;   // 8 (unsigned) or 16 (signed)
  // Bytes of one frame: channels × bits / 8, rounded to the nearest whole number.
  std::int32_t BlockAlign() const;
  std::int32_t BytesPerSecond() const { return BlockAlign() * SampleRate; }
  // A rate from 1000 to 48000, one or two channels, 8 or 16 bits.
  bool Valid() const;
  bool operator==(const WaveFormat&) const = default;
};

// Turns interleaved stereo 16-bit frames of one rate into frames of a format. Mono is the mean of
// both channels. A rate below the source's averages the source over each output sample's span, a
// rate above repeats source samples; exact in whole numbers, so a long run never drifts: n source
// frames give the number of output frames their span holds.
class WaveConverter {
 public:
  WaveConverter(std::int32_t SourceRate, const WaveFormat& format);
  // Appends the bytes of the output frames that the source frames complete.
  void Convert(std::span<const std::int16_t> stereoFrames, std::vector<std::uint8_t>& out);

 private:
  void Emit(std::vector<std::uint8_t>& out);
  std::int64_t sourceRate_;
  WaveFormat format_;
  std::int64_t filled_ = 0;  // of the current output sample's span, in units of 1 / (source × rate)
  std::int64_t sum_[2] = {0, 0};
};

// A RIFF wave file written as its data comes; the sizes in the header are set by Finish.
class WaveFileWriter {
 public:
  WaveFileWriter() = default;
  ~WaveFileWriter();
  WaveFileWriter(const WaveFileWriter&) = delete;
  WaveFileWriter& operator=(const WaveFileWriter&) = delete;

  // Creates the file (replacing one of that name) and writes the header; the reason of a failure or "".
  std::string Open(const std::string& path, const WaveFormat& format);
  std::string Write(std::span<const std::uint8_t> bytes);
  // Pads the data to an even length, sets the sizes and closes the file.
  std::string Finish();

 private:
  std::FILE* file_ = nullptr;
  WaveFormat format_;
  std::uint64_t dataBytes_ = 0;
  bool failed_ = false;
};

// The 44-byte header of a PCM wave file holding dataBytes of sound.
std::vector<std::uint8_t> WaveFileHeader(const WaveFormat& format, std::uint32_t dataBytes);

}  // namespace fl
