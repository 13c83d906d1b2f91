/*
 * Converts the synthesizer's interleaved stereo 16-bit frames to a chosen wave format and writes
 * them as a RIFF file. WaveConverter mixes and resamples with whole-number weights and carries a
 * partly filled output sample between calls. WaveFileWriter is used as Open, then Write calls with
 * the converted bytes, then Finish, which rewrites the header with the final size.
 */
#include "platform/wavefile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace fl {

std::int32_t WaveFormat::BlockAlign() const {
  // For every valid format the result is whole: 1, 2 or 4 bytes.
  return static_cast<std::int32_t>(std::nearbyint(Channels * BitsPerSample / 8.0));
}

bool WaveFormat::Valid() const {
  return SampleRate >= 1000 && SampleRate <= 48000 && (Channels == 1 || Channels == 2) &&
         (BitsPerSample == 8 || BitsPerSample == 16);
}

WaveConverter::WaveConverter(std::int32_t SourceRate, const WaveFormat& format)
    : sourceRate_(SourceRate), format_(format) {}

void WaveConverter::Emit(std::vector<std::uint8_t>& out) {
  // Each source frame weighs format_.SampleRate units, a whole output sample sourceRate_ of them;
  // the sums hold twice the value × units.
  const double span = 2.0 * static_cast<double>(sourceRate_);
  for (int c = 0; c < format_.Channels; ++c) {
    // Four 44100 Hz frames of value x, resampled to 11025 Hz, each add 2x × 11025, summing to 2x ×
    // 44100; dividing by 2 × 44100 gives x.
    const double v = sum_[c] / span;
    if (format_.BitsPerSample == 16) {
      const auto s = static_cast<std::int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
      out.push_back(static_cast<std::uint8_t>(s & 0xFF));
      out.push_back(static_cast<std::uint8_t>((static_cast<std::uint16_t>(s) >> 8) & 0xFF));
    } else {
      // Signed to unsigned 8-bit: -32768 gives 0 and 0 gives 128, while 32767 rounds to 256 and is
      // clamped to 255.
      out.push_back(static_cast<std::uint8_t>(std::clamp(std::nearbyint(v / 256.0) + 128.0, 0.0, 255.0)));
    }
    sum_[c] = 0;
  }
  filled_ = 0;
}

void WaveConverter::Convert(std::span<const std::int16_t> stereoFrames, std::vector<std::uint8_t>& out) {
  const std::int64_t weight = format_.SampleRate;
  // Steps one stereo pair at a time; a lone last value has no partner and is not used.
  for (std::size_t i = 0; i + 1 < stereoFrames.size(); i += 2) {
    std::int64_t value[2];
    if (format_.Channels == 1) {
      // Twice the mean of both channels, so that it stays a whole number.
      value[0] = static_cast<std::int64_t>(stereoFrames[i]) + stereoFrames[i + 1];
    } else {
      value[0] = 2 * static_cast<std::int64_t>(stereoFrames[i]);
      value[1] = 2 * static_cast<std::int64_t>(stereoFrames[i + 1]);
    }
    std::int64_t left = weight;
    // Each source frame adds SampleRate units, and an output sample needs sourceRate_ units. From
    // 44100 to 48000 Hz, a frame fills one sample with 44100 units and carries 3900 into the next;
    // from 44100 to 11025 Hz, four frames fill one sample.
    while (left > 0) {
      const std::int64_t take = std::min(left, sourceRate_ - filled_);
      for (int c = 0; c < format_.Channels; ++c) sum_[c] += value[c] * take;
      filled_ += take;
      left -= take;
      if (filled_ == sourceRate_) Emit(out);
    }
  }
}

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<std::uint8_t> WaveFileHeader(const WaveFormat& format, std::uint32_t dataBytes) {
  std::vector<std::uint8_t> h;
  h.reserve(44);  // the header's size; without it GCC 12 warns falsely (-Wstringop-overflow) on PutTag
  PutTag(h, "RIFF");
  // The RIFF size counts the file after its first 8 bytes: 36 header bytes, the data, and a pad
  // byte when the data length is odd.
  Put32(h, 36 + dataBytes + (dataBytes & 1));
  PutTag(h, "WAVE");
  PutTag(h, "fmt ");
  Put32(h, 16);
  Put16(h, 1);  // PCM
  Put16(h, static_cast<std::uint32_t>(format.Channels));
  Put32(h, static_cast<std::uint32_t>(format.SampleRate));
  Put32(h, static_cast<std::uint32_t>(format.BytesPerSecond()));
  Put16(h, static_cast<std::uint32_t>(format.BlockAlign()));
  Put16(h, static_cast<std::uint32_t>(format.BitsPerSample));
  PutTag(h, "data");
  Put32(h, dataBytes);
  return h;
}

WaveFileWriter::~WaveFileWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

std::string WaveFileWriter::Open(const std::string& path, const WaveFormat& format) {
  if (!format.Valid()) return "the wave format is not one a wave file can hold";
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return std::strerror(errno);
  format_ = format;
  dataBytes_ = 0;
  const std::vector<std::uint8_t> header = WaveFileHeader(format, 0);
  std::string failure = Write(header);
  // The header went through Write, which counted its 44 bytes; the count is reset so that only
  // sound bytes are counted.
  dataBytes_ = 0;
  return failure;
}

std::string WaveFileWriter::Write(std::span<const std::uint8_t> bytes) {
  if (file_ == nullptr) return "the wave file is not open";
  if (bytes.empty()) return {};
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    failed_ = true;
    return std::strerror(errno);
  }
  dataBytes_ += bytes.size();
  return {};
}

std::string WaveFileWriter::Finish() {
  if (file_ == nullptr) return "the wave file is not open";
  std::string failure;
  // The data, 36 header bytes and a possible pad byte must fit in the 32-bit RIFF size together,
  // hence the limit of max − 37.
  if (dataBytes_ > std::numeric_limits<std::uint32_t>::max() - 37) failure = "the recording is too long for a wave file";
  // The pad byte goes at the end of the data, before the seek back to the header.
  if (failure.empty() && (dataBytes_ & 1) != 0 && std::fputc(0, file_) == EOF) failure = std::strerror(errno);
  if (failure.empty()) {
    // The header again, now with the sizes (a pad byte is not part of the data).
    const std::vector<std::uint8_t> header = WaveFileHeader(format_, static_cast<std::uint32_t>(dataBytes_));
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(header.data(), 1, header.size(), file_) != header.size()) {
      failure = std::strerror(errno);
    }
  }
  // A failed Write gave its reason when it happened; this keeps Finish from returning ""
  // afterwards.
  if (failed_ && failure.empty()) failure = "the wave file could not be written completely";
  if (std::fclose(file_) != 0 && failure.empty()) failure = std::strerror(errno);
  // Cleared even when fclose fails, so the destructor never closes the file a second time.
  file_ = nullptr;
  return failure;
}

}  // namespace fl
