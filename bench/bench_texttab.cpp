// links: fl_exchange
// The text-tab import's clean-up of a tab web page of 600 KB with some 14500 different tags (links),
// its conversion of a tab of 400 systems of six lines, and the PDF export of one track of a song of
// 500 bars of 16 beats, all in memory but the PDF, which is written to a temporary folder.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "document/model.h"
#include "exchange/pdfexport.h"
#include "exchange/texttab.h"
#include "exchange/texttabconvert.h"
#include "fixtures.h"

namespace {

fl::TabText TabPage() {
  std::string page = "<html><body><pre>\r\n";
  for (int k = 0; page.size() < 600000; ++k) {
    page += "<a href=\"/tab/" + std::to_string(k) + "\">e|--3h5--7p5--|</a><br>\r\n";
  }
  return fl::TabTextFromUtf8(page + "</pre></body></html>");
}

fl::TabText TabSystems() {
  std::string text;
  for (int system = 0; system < 400; ++system) {
    for (int line = 0; line < 6; ++line) {
      for (int bar = 0; bar < 4; ++bar) text += "--" + std::to_string((system + line + bar) % 24) + "---5---7---9--";
      text += "\r\n";
    }
    text += "\r\n\r\n";
  }
  return fl::TabTextFromUtf8(text);
}

void BM_CleanTabPage(benchmark::State& state) {
  const fl::TabText page = TabPage();
  for (auto _ : state) benchmark::DoNotOptimize(fl::CleanTabText(page, U"1234567890-"));
}
BENCHMARK(BM_CleanTabPage)->Unit(benchmark::kMillisecond);

void BM_ConvertTabSystems(benchmark::State& state) {
  const fl::TabText text = TabSystems();
  for (auto _ : state) {
    state.PauseTiming();
    fl::Document doc;
    fl::EditState edit;
    fl::MemorySettingsStore store;
    fl::NewDocument(doc, edit, store, "Times New Roman", 22);
    fl::PrepareImportTrack(doc, edit, 0, fl::TextImportSettings{}, fl::TabText());
    state.ResumeTiming();
    fl::ConvertTabText(doc, edit, 0, text, fl::TabConversionSettings{});
    benchmark::DoNotOptimize(doc.Tracks[0].Bars.size());
  }
}
BENCHMARK(BM_ConvertTabSystems)->Unit(benchmark::kMillisecond);

void BM_ExportPdf(benchmark::State& state) {
  static const fl::Document song = fl::bench::MakeSong(1, 500, 16, false);
  std::string folder = (std::filesystem::temp_directory_path() / "fl-bench-pdf-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) folder = ".";
  for (auto _ : state) fl::ExportPDF(song, 0, fl::TextExportOptions{}, folder + "/song.pdf", "D:20240101000000");
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder + "/song.pdf"));
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
