// The wave export's options in the settings and the capture's report text.
#include <gtest/gtest.h>

#include "document/songlists.h"
#include "exchange/printing/waveexport.h"

namespace fl::waveexport_tests {

TEST(WaveOptions, WithNothingStoredTheExportStartsAt11025MonoSixteenBits) {
  const MemorySettingsStore none;
  const WaveOptions o = ReadWaveOptions(none);
  // The fields are rate, channels, bits, path and flag, in that order. Format() takes the first
  // three.
  EXPECT_EQ(o, (WaveOptions{11025, 1, 16, "", true}));
  EXPECT_EQ(o.Format(), (WaveFormat{11025, 1, 16}));
}

TEST(WaveOptions, WhatIsWrittenIsReadBackAndTheKeptValuesPassUnchanged) {
  MemorySettingsStore store;
  const WaveOptions o{22050, 2, 8, "C:\\old name.wav", false};
  WriteWaveOptions(store, o);
  // Values are stored as text, and the flag as "False".
  EXPECT_EQ(store.get(kSettingsApplication, "WavExport", "Rte", ""), "22050");
  EXPECT_EQ(store.get(kSettingsApplication, "WavExport", "Chl", ""), "2");
  EXPECT_EQ(store.get(kSettingsApplication, "WavExport", "Res", ""), "8");
  EXPECT_EQ(store.get(kSettingsApplication, "WavExport", "WAS", ""), "False");
  EXPECT_EQ(ReadWaveOptions(store), o);
}

TEST(WaveOptions, AValueNoWaveFileCanTakeGivesTheDefaultOfItsKey) {
  struct Row {
    const char* key;
    const char* value;
    WaveOptions expected;
  };
  const WaveOptions d;
  // Copies the defaults and applies one change, so each row differs from d in one field only.
  auto with = [&](auto change) {
    WaveOptions o = d;
    change(o);
    return o;
  };
  // Rejected are text, a fraction, a rate below or above the range, 3 channels, 24 bits, an empty
  // value and a flag other than True or False. Each gives the default of that key alone. 16000 is
  // accepted.
  const Row rows[] = {
      {"Rte", "fast", d},
      {"Rte", "44100.5", d},
      {"Rte", "999", d},
      {"Rte", "96000", d},
      {"Rte", "16000", with([](WaveOptions& o) { o.SampleRate = 16000; })},  // a rate no option offers
      {"Chl", "3", d},
      {"Chl", "2", with([](WaveOptions& o) { o.ChannelCount = 2; })},
      {"Res", "24", d},
      {"Res", "", d},
      {"WAS", "maybe", d},
      {"WAS", "False", with([](WaveOptions& o) { o.KeptFlag = false; })},
  };
  for (const Row& r : rows) {
    MemorySettingsStore store;
    store.set(kSettingsApplication, "WavExport", r.key, r.value);
    EXPECT_EQ(ReadWaveOptions(store), r.expected) << r.key << " = " << r.value;
  }
}

TEST(WaveStatistics, TheReportReadsLikeTheCapturesOwnNumbers) {
  EXPECT_EQ(WaveStatisticsText(2500, 55125, 1, 16, 11025),
            "Length recording  2.5 s ( 55125 bytes)\r\nMono -  16 bits -  11025 samples per second \r\n\r\n");
  EXPECT_EQ(WaveStatisticsText(0, 0, 2, 8, 8000),
            "Length recording  0 s ( 0 bytes)\r\nStereo -  8 bits -  8000 samples per second \r\n\r\n");
  // Three channels are not reported as Mono.
  EXPECT_EQ(WaveStatisticsText(1000, 4, 3, 8, 8000).find("Mono"), std::string::npos);
  EXPECT_EQ(ReportNumber(-3), "-3");
}

}  // namespace fl::waveexport_tests
