#pragma once
// The wave export's options, kept between uses in the per-user settings (section WavExport of the
// program's settings), and the texts its capture device reports.
#include <array>
#include <cstdint>
#include <string>

#include "platform/settingsstore.h"
#include "platform/wavefile.h"

namespace fl {

inline constexpr const char* kWavExportSection = "WavExport";

// The rates the export offers, in the order of its options.
inline constexpr std::array<std::int32_t, 5> kWaveRates = {44100, 22050, 11025, 8000, 6000};

struct WaveOptions {
  std::int32_t SampleRate = 11025;  // key Rte
  std::int16_t ChannelCount = 1;    // key Chl
  std::int16_t BitsPerSample = 16;  // key Res
  std::string KeptName;             // key WFN: kept as read
  bool KeptFlag = true;             // key WAS: kept as read
  bool operator==(const WaveOptions&) const = default;
  WaveFormat Format() const { return {SampleRate, ChannelCount, BitsPerSample}; }
};

// Reads the five keys; a key that is absent, or holds a value no wave file can take (not a whole
// number, a rate outside 1000..48000, channels other than 1 or 2, bits other than 8 or 16, a flag
// other than "True" or "False"), gives its default.
WaveOptions ReadWaveOptions(const SettingsStore& store);
// Writes all five keys as text: the numbers in decimal, the flag as "True" or "False".
void WriteWaveOptions(SettingsStore& store, const WaveOptions& options);

// A number as the capture's report writes it: a blank before a number of 0 and above, "-" before a
// negative one, no trailing zeros (" 2.5", " 44100", "-3").
std::string ReportNumber(double value);

// The capture's report: its length in seconds and bytes, its channels, bits and rate, each line
// ended by CR LF and the whole by a blank line.
std::string WaveStatisticsText(double LengthMs, double LengthBytes, double Channels, double Bits, double Rate);

}  // namespace fl
