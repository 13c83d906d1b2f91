// links: fl_language_synthetic fl_language_qt fl_language
// The language loader's figures: filling the main window from English.txt, and reading the file.
// Run from the build's bin folder, whose Data folder holds the shipped language files.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QtGlobal>

#include <cstdio>

#include "common/folders.h"
#include "common/languagefile.h"
#include "language/qt/languageloader.h"
#include "syntheticwindow.h"

namespace {

// The main window's 390 lines on a window that also holds 300 widgets without a name, which
// the loader's walk passes over.
void BM_LoadLanguageMainWindow(benchmark::State& state) {
  fl::SyntheticWindowOptions options;
  options.unnamedWidgets = 300;
  std::unique_ptr<QWidget> window = fl::MakeSyntheticWindow("frmMain", options);
  for (auto _ : state) fl::LoadLanguage(*window);
}
BENCHMARK(BM_LoadLanguageMainWindow)->Unit(benchmark::kMillisecond);

void BM_ReadEnglish(benchmark::State& state) {
  const std::filesystem::path english = fl::LanguagesFolder() / "English.txt";
  for (auto _ : state) {
    std::optional<fl::LanguageFile> file = fl::LanguageFile::Read(english);
    benchmark::DoNotOptimize(file);
  }
}
BENCHMARK(BM_ReadEnglish)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!fl::LanguageFile::Read(fl::CurrentLanguageFilePath())) {
    std::fprintf(stderr, "bench_language: no %s; build the fl_data target first\n",
                 fl::CurrentLanguageFilePath().c_str());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
