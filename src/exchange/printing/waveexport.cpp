/*
 * Reads the wave export's options from the settings store as text keys, checks each number and
 * keeps its default when the check fails, and writes them back as text. It also formats the
 * numbers and lines of the capture's report.
 */
#include "exchange/printing/waveexport.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "document/songlists.h"

namespace fl {

namespace {

// The whole text must be the number: "", "12 ", " 12" or "+12" all give no value.
std::optional<long long> WholeNumber(const std::string& text) {
  long long v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

// Every key lives under the program's application name in section WavExport; fallback is the value
// asked for when the key is missing.
std::string Key(const SettingsStore& store, const char* key, const char* fallback) {
  return store.get(kSettingsApplication, kWavExportSection, key, fallback);
}

}  // namespace

WaveOptions ReadWaveOptions(const SettingsStore& store) {
  WaveOptions o;
  // Any rate within 1000..48000 is taken, not only one of kWaveRates; "96000" leaves 11025.
  if (const auto rate = WholeNumber(Key(store, "Rte", "11025")); rate && *rate >= 1000 && *rate <= 48000) {
    o.SampleRate = static_cast<std::int32_t>(*rate);
  }
  if (const auto c = WholeNumber(Key(store, "Chl", "1")); c && (*c == 1 || *c == 2)) {
    o.ChannelCount = static_cast<std::int16_t>(*c);
  }
  if (const auto b = WholeNumber(Key(store, "Res", "16")); b && (*b == 8 || *b == 16)) {
    o.BitsPerSample = static_cast<std::int16_t>(*b);
  }
  o.KeptName = Key(store, "WFN", "");
  const std::string flag = Key(store, "WAS", "True");
  // Only the exact text "False" turns the flag off; "false" or any other text leaves it true.
  o.KeptFlag = flag != "False";
  return o;
}

void WriteWaveOptions(SettingsStore& store, const WaveOptions& options) {
  store.set(kSettingsApplication, kWavExportSection, "Rte", std::to_string(options.SampleRate));
  store.set(kSettingsApplication, kWavExportSection, "Chl", std::to_string(options.ChannelCount));
  store.set(kSettingsApplication, kWavExportSection, "Res", std::to_string(options.BitsPerSample));
  store.set(kSettingsApplication, kWavExportSection, "WFN", options.KeptName);
  store.set(kSettingsApplication, kWavExportSection, "WAS", options.KeptFlag ? "True" : "False");
}

std::string ReportNumber(double value) {
  char buffer[64];
  // %.15g on the magnitude keeps up to 15 significant digits and drops trailing zeros; the sign is
  // added separately, so -0.0 reads " 0".
  std::snprintf(buffer, sizeof buffer, "%.15g", std::fabs(value));
  return std::string(value < 0 ? "-" : " ") + buffer;
}

std::string WaveStatisticsText(double LengthMs, double LengthBytes, double Channels, double Bits, double Rate) {
  // Milliseconds become seconds: 2500 gives "Length recording  2.5 s".
  std::string text = "Length recording " + ReportNumber(LengthMs / 1000) + " s" + " (" + ReportNumber(LengthBytes) +
                     " bytes)" + "\r\n";
  // A channel count other than 1 or 2 adds no channel word.
  if (Channels == 1) text += "Mono - ";
  if (Channels == 2) text += "Stereo - ";
  // For 16 bits at 11025 this reads " 16 bits -  11025 samples per second ", with a blank before
  // the CR LF.
  text += ReportNumber(Bits) + " bits - " + ReportNumber(Rate) + " samples per second " + "\r\n\r\n";
  return text;
}

}  // namespace fl
