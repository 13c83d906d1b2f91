// links: fl_mainwindow
// The main window's start-up: frmMain made and Form_Load run to its last step on the offscreen
// platform, at a first start (no FL4.ini: the defaults are set and the file written) and with the
// settings file in place. The window is destroyed outside the timed part.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QtGlobal>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "common/folders.h"
#include "mainwindow/frmmain.h"
#include "platform/dataprotector.h"
#include "platform/midiout.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"

namespace {

// The Data folder beside the benchmark, before any window points the program folder elsewhere.
std::filesystem::path g_shippedData;

class Folder {
 public:
  Folder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fl-bench-startup-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    std::filesystem::create_directories(path_ / "Data");
    // The language file in force beside the benchmark (the build copies the Data folder there), so
    // that the start-up applies a whole language as the program does.
    std::error_code ec;
    std::filesystem::copy_file(g_shippedData / "CurrentLanguage.txt",
                               path_ / "Data" / "CurrentLanguage.txt", ec);
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void RunStartUp(benchmark::State& state, bool firstStart) {
  Folder folder;
  fl::MemorySettingsStore store;
  fl::ScriptedPrompter ask;
  fl::MidiOut midi;
  fl::KeyFileDataProtector protector(folder.path() / "key" / "datakey");
  std::ostringstream errors;
  const std::filesystem::path ini = folder.path() / "FL4.ini";
  for (auto _ : state) {
    state.PauseTiming();
    if (firstStart) std::filesystem::remove(ini);
    fl::frmMainServices services;
    services.Ask = &ask;
    services.Store = &store;
    services.Midi = &midi;
    services.Protector = &protector;
    services.ProgramFolder = folder.path();
    services.Errors = &errors;
    services.QuitOnUnload = false;
    state.ResumeTiming();

    auto window = std::make_unique<fl::frmMain>(std::move(services));
    window->Form_Load();
    QApplication::processEvents();

    state.PauseTiming();
    window.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  if (!std::filesystem::exists(ini)) state.SkipWithError("no settings file was written");
}

void BM_StartUpFirstStart(benchmark::State& state) { RunStartUp(state, true); }
void BM_StartUpWithSettingsFile(benchmark::State& state) { RunStartUp(state, false); }

BENCHMARK(BM_StartUpFirstStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpWithSettingsFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  g_shippedData = fl::DataFolder();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
