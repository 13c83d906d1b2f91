// links: fl_docfile
// Saving and opening a large song: 8 tracks × 500 bars × 16 beats × 6 fretted strings (with bends),
// no two bars alike. Save is the whole way to the disk (encode, encipher, atomic write with fsync);
// open is file to song; decipher is the cipher alone over the same bytes, in memory, the floor that
// open is measured against.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "docfile/cryptapi.h"
#include "docfile/docfile.h"
#include "document/model.h"
#include "fixtures.h"

namespace {

const fl::Document& LargeSong() {
  static const fl::Document song = fl::bench::MakeSong(8, 500, 16);
  return song;
}

// A folder of the benchmark's own, removed at exit.
const std::string& Folder() {
  static const struct Temp {
    std::string path;
    Temp() {
      std::string tmpl = (std::filesystem::temp_directory_path() / "fl-bench-docfile-XXXXXX").string();
      path = ::mkdtemp(tmpl.data()) ? tmpl : std::string(".");
    }
    ~Temp() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } temp;
  return temp.path;
}

const std::string& SavedPath() {
  static const std::string path = [] {
    const std::string p = Folder() + "/large.flm";
    fl::SaveDocumentFile(LargeSong(), p, fl::DocFileOptions{});
    return p;
  }();
  return path;
}

void BM_SaveLargeSong(benchmark::State& state) {
  const fl::Document& song = LargeSong();
  const std::string path = Folder() + "/save.flm";
  for (auto _ : state) {
    const fl::SaveResult r = fl::SaveDocumentFile(song, path, fl::DocFileOptions{});
    if (!r.Ok) state.SkipWithError(r.Reason.c_str());
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_SaveLargeSong)->Unit(benchmark::kMillisecond);

void BM_OpenLargeSong(benchmark::State& state) {
  const std::string& path = SavedPath();
  fl::MemorySettingsStore settings;
  for (auto _ : state) {
    fl::Document doc;
    fl::EditState edit;
    fl::NewDocument(doc, edit, settings, "Times New Roman", 22);
    fl::DocFileOptions options;
    options.State = &edit;
    const fl::ReadResult r = fl::OpenDocumentFile(path, doc, options);
    if (!r.Ok()) state.SkipWithError(fl::ReadErrorDetails(r).c_str());
    benchmark::DoNotOptimize(doc);
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_OpenLargeSong)->Unit(benchmark::kMillisecond);

void BM_DecipherLargeSong(benchmark::State& state) {
  const fl::WriteResult written = fl::WriteDocumentFile(LargeSong(), fl::DocFileOptions{});
  for (auto _ : state) {
    fl::clsCryptAPI cipher;
    std::string plain = cipher.DecryptString(written.Bytes, "pindol");
    benchmark::DoNotOptimize(plain);
  }
  state.counters["file_bytes"] = static_cast<double>(written.Bytes.size());
}
BENCHMARK(BM_DecipherLargeSong)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
