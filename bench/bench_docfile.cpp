// links: fl_docfile
// Saving and opening a large song: 8 tracks × 500 bars × 16 beats × 6 fretted strings, no two bars
// alike. Save is the whole way to the disk (encode, encipher, atomic write with fsync); open is file
// to song; decipher is the cipher alone over the same bytes, in memory, the floor that open is
// measured against. The ...WithBends variants give every note a bend curve as well, which makes the
// file about five times as large.
//
// Open and decipher count the CPU time of the whole process: an open makes a large song's beat lists on
// a few threads and deciphers on one of its own, which the time of the calling thread alone leaves out.
//
// The open benchmarks also give bytes_per_beat: the heap that one opened song holds (mallinfo2 before
// the open and after it, the song kept), divided by the song's beats. Target: at most 1 KB.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "docfile/cryptapi.h"
#include "docfile/docfile.h"
#include "document/model.h"
#include "fixtures.h"

namespace {

const fl::Document& LargeSong(bool bends) {
  static const fl::Document plain = fl::bench::MakeSong(8, 500, 16, false);
  static const fl::Document bent = fl::bench::MakeSong(8, 500, 16, true);
  return bends ? bent : plain;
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

std::string SavedPath(bool bends) {
  const std::string path = Folder() + (bends ? "/large-bends.flm" : "/large.flm");
  if (!std::filesystem::exists(path)) fl::SaveDocumentFile(LargeSong(bends), path, fl::DocFileOptions{});
  return path;
}

void Save(benchmark::State& state, bool bends) {
  const fl::Document& song = LargeSong(bends);
  const std::string path = Folder() + "/save.flm";
  for (auto _ : state) {
    const fl::SaveResult r = fl::SaveDocumentFile(song, path, fl::DocFileOptions{});
    if (!r.Ok) state.SkipWithError(r.Reason.c_str());
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

// The song that an open makes is dropped outside the timing: dropping a song is no part of opening
// one.
std::unique_ptr<fl::Document> OpenSong(benchmark::State& state, const std::string& path) {
  fl::MemorySettingsStore settings;
  auto doc = std::make_unique<fl::Document>();
  fl::EditState edit;
  fl::NewDocument(*doc, edit, settings, "Times New Roman", 22);
  fl::DocFileOptions options;
  options.State = &edit;
  const fl::ReadResult r = fl::OpenDocumentFile(path, *doc, options);
  if (!r.Ok()) state.SkipWithError(fl::ReadErrorDetails(r).c_str());
  return doc;
}

std::size_t HeapInUse() {
  const struct mallinfo2 m = ::mallinfo2();
  return m.uordblks + m.hblkhd;
}

// The heap one opened song holds per beat, measured outside the timing.
double BytesPerBeat(benchmark::State& state, const std::string& path) {
  const std::size_t before = HeapInUse();
  const std::unique_ptr<fl::Document> doc = OpenSong(state, path);
  const std::size_t after = HeapInUse();
  std::size_t beats = 0;
  for (const fl::Track& t : doc->Tracks) {
    for (const fl::Bar& b : t.Bars) beats += b.Beats().size();
  }
  return after > before ? static_cast<double>(after - before) / static_cast<double>(std::max<std::size_t>(beats, 1))
                        : 0.0;
}

void Open(benchmark::State& state, bool bends) {
  const std::string path = SavedPath(bends);
  const double perBeat = BytesPerBeat(state, path);
  std::unique_ptr<fl::Document> previous;
  for (auto _ : state) {
    auto doc = OpenSong(state, path);
    benchmark::DoNotOptimize(*doc);
    state.PauseTiming();
    previous = std::move(doc);
    previous.reset();
    state.ResumeTiming();
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  state.counters["bytes_per_beat"] = perBeat;
}

void Decipher(benchmark::State& state, bool bends) {
  const fl::WriteResult written = fl::WriteDocumentFile(LargeSong(bends), fl::DocFileOptions{});
  for (auto _ : state) {
    fl::clsCryptAPI cipher;
    std::string plain = cipher.DecryptString(written.Bytes, "pindol");
    benchmark::DoNotOptimize(plain);
  }
  state.counters["file_bytes"] = static_cast<double>(written.Bytes.size());
}

void BM_SaveLargeSong(benchmark::State& state) { Save(state, false); }
void BM_OpenLargeSong(benchmark::State& state) { Open(state, false); }
void BM_DecipherLargeSong(benchmark::State& state) { Decipher(state, false); }
void BM_SaveLargeSongWithBends(benchmark::State& state) { Save(state, true); }
void BM_OpenLargeSongWithBends(benchmark::State& state) { Open(state, true); }
void BM_DecipherLargeSongWithBends(benchmark::State& state) { Decipher(state, true); }

BENCHMARK(BM_SaveLargeSong)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenLargeSong)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_DecipherLargeSong)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_SaveLargeSongWithBends)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenLargeSongWithBends)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_DecipherLargeSongWithBends)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
