// links: fl_document
// Undo snapshots of a large song: the time of one copy into an UndoRecord and the bytes it
// allocates (a counting operator new), alone and followed by one note edit in the song.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "document/model.h"
#include "fixtures.h"

namespace {

std::atomic<std::size_t> g_allocated{0};

}  // namespace

// The replacements pair malloc with free themselves; GCC, seeing them inlined into the library's
// new/delete pairs, mistakes that for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_allocated.fetch_add(size, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

const fl::Document& BigSong() {
  static const fl::Document song = fl::bench::MakeSong(8, 400, 8);
  return song;
}

void BM_UndoSnapshot(benchmark::State& state) {
  const fl::Document& song = BigSong();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::size_t before = g_allocated.load(std::memory_order_relaxed);
    fl::UndoRecord step{song, 1, 2, 3, 4, 5};
    bytes = g_allocated.load(std::memory_order_relaxed) - before;
    benchmark::DoNotOptimize(step);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMicrosecond);

// The key handler's pattern: snapshot the song, then the command edits one note, which unshares
// the one bar that holds it.
void BM_UndoSnapshotThenNoteEdit(benchmark::State& state) {
  fl::Document song = BigSong();
  std::size_t bytes = 0;
  int n = 0;
  for (auto _ : state) {
    const std::size_t before = g_allocated.load(std::memory_order_relaxed);
    fl::UndoRecord step{song, 1, 2, 3, 4, 5};
    song.Tracks[3].Bars[200].Beats()[4].Notes[2].Fret = (++n & 1) ? "7" : "8";
    bytes = g_allocated.load(std::memory_order_relaxed) - before;
    benchmark::DoNotOptimize(step);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_UndoSnapshotThenNoteEdit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
