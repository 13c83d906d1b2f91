// links: fl_render fl_document fl_common
// program: render_rhythm
// The rhythm layer's figure: the rhythm of 300 dense bars (4/4: three beats of sixteenths in
// four-note chords and one beat of a triplet of eighths; on the drum staff four hits on each beat across
// seven lines) on each staff kind, drawn on a PixelCanvas. One iteration draws all 300 bars.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "document/model.h"
#include "render/pixelcanvas.h"
#include "render/rhythm/notationrhythm.h"
#include "render/rhythm/percussionrhythm.h"
#include "render/rhythm/tabrhythm.h"

namespace {

constexpr int kBars = 300;
constexpr int kSpacing = 18;

fl::Document DenseSong(bool percussion) {
  fl::Document doc;
  fl::Track track;
  track.Header.StringCount = 7;
  track.ShowTreble = fl::kTrue;
  track.ShowBass = percussion ? fl::kFalse : fl::kTrue;
  track.ShowTab = fl::kTrue;
  track.IsPercussion = percussion ? fl::kTrue : fl::kFalse;
  for (int line = 0; line < 7; ++line) {
    for (int slot = 0; slot < 12; ++slot) {
      track.Header.PercussionLines[static_cast<std::size_t>(line)].DrumNote[static_cast<std::size_t>(slot)] =
          static_cast<std::int16_t>(1 + (line * 3 + slot) % 22);
    }
  }
  track.Bars.resize(kBars);
  for (int b = 0; b < kBars; ++b) {
    auto& beats = track.Bars[static_cast<std::size_t>(b)].Beats();
    beats.clear();
    for (int i = 0; i < 15; ++i) {
      fl::Beat beat;
      const bool triplet = i >= 12;
      beat.Duration = triplet ? 3 : 4;
      if (triplet) {
        beat.IsTuplet = fl::kTrue;
        beat.TupletKind = 0;
      }
      if ((b + i) % 11 == 5) {
        beats.push_back(beat);  // now and then a rest
        continue;
      }
      for (int n = 0; n < 4; ++n) {
        const int string = (i + n * 2 + b) % 7;
        std::string& fret = beat.Notes[static_cast<std::size_t>(string)].Fret;
        fret = percussion ? fl::kHitSymbols[static_cast<std::size_t>((i + n + b) % 12)]
                          : std::to_string((b * 7 + i * 3 + n * 5) % 20);
      }
      beats.push_back(beat);
    }
  }
  doc.Tracks.push_back(track);
  doc.BarInfos.assign(kBars, fl::BarInfo{4, 4});
  doc.Info.BodyFont.Color = 0x000000;
  return doc;
}

enum class Staff { Treble, Bass, Drums, Tab };

void DrawAll(fl::Canvas& canvas, const fl::RenderContext& context, Staff staff) {
  for (int b = 0; b < kBars; ++b) {
    // Four bars a row, rows 300 apart, drawn over one page-sized canvas.
    const int x = 10 + (b % 4) * 300, y = 60 + ((b / 4) % 3) * 300;
    const auto bar = static_cast<std::int16_t>(b);
    switch (staff) {
      case Staff::Treble: fl::DrawNotationRhythm(canvas, context, x, y, 0, bar, kSpacing, 48, 200, true); break;
      case Staff::Bass: fl::DrawNotationRhythm(canvas, context, x, y + 81, 0, bar, kSpacing, 0, 47, false); break;
      case Staff::Drums: fl::DrawPercussionRhythm(canvas, context, x, y, 0, bar, kSpacing); break;
      case Staff::Tab: fl::DrawTabRhythm(canvas, context, x, y + 200, 0, bar, kSpacing); break;
    }
  }
}

void BM_Rhythm300Bars(benchmark::State& state, Staff staff) {
  const fl::Document doc = DenseSong(staff == Staff::Drums);
  const fl::RenderContext context{doc};
  fl::PixelCanvas canvas(1220, 1000, 0xFFFFFF);
  for (auto _ : state) {
    DrawAll(canvas, context, staff);
    benchmark::DoNotOptimize(canvas.Pixels().data());
  }
}

BENCHMARK_CAPTURE(BM_Rhythm300Bars, treble, Staff::Treble)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Rhythm300Bars, bass, Staff::Bass)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Rhythm300Bars, drums, Staff::Drums)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Rhythm300Bars, tab, Staff::Tab)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
