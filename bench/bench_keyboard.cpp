// links: fl_editing fl_mainwindow_core fl_playback
// Typing a fret digit into a large song: one key through the key dispatcher, with its copy of the
// song before the key, the digit's handlers and the undo step kept in the ring at Levels of Undo 8
// (the most the options allow), on 8 tracks × 1000 bars of eighths; the view is not drawn. The
// counters give the bytes one key allocates, and the memory that a stored step keeps: what the
// full ring holds beyond the song, shared bars not counted twice, divided by its steps.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

#include "editing/editcommands.h"
#include "editing/keyboardentry.h"
#include "editing/keycodes.h"
#include "fixtures.h"
#include "mainwindow/core/settings.h"
#include "mainwindow/core/undoring.h"
#include "platform/clock.h"
#include "platform/midiout.h"
#include "platform/prompter.h"
#include "playback/engine.h"
#include "playback/playbackview.h"
#include "playback/timerhost.h"

namespace {

std::atomic<std::size_t> g_allocated{0};
std::atomic<std::int64_t> g_live{0};  // bytes held by blocks not yet freed

}  // namespace

// The replacements pair malloc with free themselves; GCC, seeing them inlined into the library's
// new/delete pairs, mistakes that for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_allocated.fetch_add(size, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    g_live.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  if (p != nullptr) g_live.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// The window's side as far as the key path goes: steps go into the ring, nothing is drawn.
class RingWindow : public fl::EditingWindow {
 public:
  explicit RingWindow(fl::UndoRing& ring) : ring_(ring) {}
  void DrawDocument() override {}
  void StoreUndoStep(fl::UndoRecord step) override { ring_.Store(std::move(step)); }

 private:
  fl::UndoRing& ring_;
};

void BM_TypeFretDigit(benchmark::State& state) {
  fl::Document song = fl::bench::MakeSong(8, 1000, 8);
  fl::EditState edit;
  edit.CursorTrack = 3;
  edit.CursorBar = 500;
  edit.CursorBeat = 4;
  edit.CursorString = 2;
  bool passwordGiven = true;
  fl::Settings settings;
  settings.UndoLevels = fl::kUndoLevelsHigh;
  settings.PlayNotesWhileTyping = false;
  fl::UndoRing ring;
  ring.Reset(settings.UndoLevels);
  fl::ManualClock clock;
  fl::VirtualTimerHost host{clock};
  fl::MidiOut out;
  fl::PlaybackView view;
  fl::PlaybackEngine engine{out, host, view};
  fl::ScriptedPrompter ask;
  fl::frmMainMessages texts;
  RingWindow window{ring};
  fl::EditCommands commands{fl::EditingContext{
      song, edit, passwordGiven,
      fl::EditingSettings{settings.PlayNotesWhileTyping, settings.UndoLevels, settings.AlwaysShowPercussionAssistant,
                          settings.RecommendStaffAddition},
      engine, ask, texts, window}};
  fl::KeyboardEntry keys{commands};

  const auto type = [&](int n) {
    // 3 and 4 in turn: every key writes a new fret and leaves a step.
    std::int16_t code = static_cast<std::int16_t>(fl::kKey0 + 3 + (n & 1)), shift = 0;
    keys.picDocument_KeyDown(code, shift);
  };
  // The ring full first, so that every timed key also lets the oldest step go.
  const std::int64_t songAlone = g_live.load(std::memory_order_relaxed);
  int n = 0;
  for (; n <= settings.UndoLevels; ++n) type(n);
  const std::int64_t heldPerStep =
      (g_live.load(std::memory_order_relaxed) - songAlone) / (settings.UndoLevels + 1);

  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::size_t before = g_allocated.load(std::memory_order_relaxed);
    type(n++);
    bytes = g_allocated.load(std::memory_order_relaxed) - before;
  }
  if (!ring.CanUndo()) state.SkipWithError("no undo step was stored");
  state.counters["bytes_per_key"] = static_cast<double>(bytes);
  state.counters["held_per_step"] = static_cast<double>(heldPerStep);
}
BENCHMARK(BM_TypeFretDigit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
