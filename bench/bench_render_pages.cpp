// links: fl_render_qt fl_render fl_document fl_platform
// program: render_pages
// Drawing whole pages of a large song: 300 bars of four tracks (a guitar on treble staff and
// tablature, a four-string bass on bass staff and tablature, a drum track, a seven-string guitar on
// all three staves), with eighths and sixteenths, chords, effects and a lyric line. Each track in
// turn is laid out on 795 × 1124 pages the way the page views do it (margin 50, each row's beat
// spacing the common spacing of its bars, as many bars to a row as keep it at MinTabX 28 or more)
// and every page is drawn into a 795 × 1124 image through QtCanvas.
//
// Figures per track: the mean time per page and the slowest page (counters ms_per_page and
// slowest_ms). Run with QT_QPA_PLATFORM=offscreen (set by default). With FL_RENDER_PAGES_PNG set to a
// folder, the first page of each track is also saved there as track<N>.png for a look.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/drawing.h"
#include "fixtures.h"
#include "render/bar.h"
#include "render/barlayout.h"
#include "render/barmetrics.h"
#include "render/lyrics.h"
#include "render/qt/qtcanvas.h"

namespace {

using fl::Document;

constexpr int kPageWidth = 795, kPageHeight = 1124, kMargin = 50, kMinTabX = 28;
constexpr int kBars = 300;

// Strings 0..5 of every beat already hold frets (fixtures.h); this makes four different tracks of it.
Document MakePagesSong() {
  Document doc = fl::bench::MakeSong(4, kBars, 8);
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
    fl::Track& track = doc.Tracks[t];
    track.ShowTreble = track.ShowBass = track.ShowTab = track.IsPercussion = fl::kFalse;
    switch (t) {
      case 0:
        track.ShowTreble = track.ShowTab = fl::kTrue;
        track.Header.StringCount = 6;
        track.Header.Lyrics.Line1 = "la";
        for (int i = 1; i < kBars * 12; ++i) track.Header.Lyrics.Line1 += i % 5 ? " la" : " lo+li";
        break;
      case 1:
        track.ShowBass = track.ShowTab = fl::kTrue;
        track.Header.StringCount = 4;
        break;
      case 2:
        track.IsPercussion = track.ShowTreble = fl::kTrue;
        track.Header.StringCount = 6;
        break;
      default:
        track.ShowTreble = track.ShowBass = track.ShowTab = fl::kTrue;
        track.Header.StringCount = 7;
        break;
    }
    for (int b = 0; b < kBars; ++b) {
      auto& beats = track.Bars[static_cast<std::size_t>(b)].Beats();
      if (b % 2) {
        // Sixteenths: the bar's eight beats twice over.
        const std::vector<fl::Beat> eighths = beats;
        beats.insert(beats.end(), eighths.begin(), eighths.end());
      }
      for (std::size_t i = 0; i < beats.size(); ++i) {
        fl::Beat& beat = beats[i];
        beat.Duration = b % 2 ? 4 : 3;
        for (std::size_t s = 0; s < fl::kMaxStrings; ++s) {
          fl::Note& note = beat.Notes[s];
          if (static_cast<int>(s) >= track.Header.StringCount) note = fl::Note{};
          if (t == 3 && s == 6) note.Fret = "2";
          if (t == 2 && !note.Fret.empty()) note.Fret = (i + s) % 3 ? "x" : "X";
          note.HasBend = fl::ToTruth((i + s) % 11 == 0);
          note.Technique = static_cast<std::int32_t>((i + s) % 13);
          note.Tie = fl::ToTruth((i + s) % 17 == 0);
        }
        if (i % 4 == 0) {
          beat.HasChord = fl::kTrue;
          beat.Chord.Name = "Am7";
        }
        if (i % 3 == 0) beat.Stroke = 1 + static_cast<std::int32_t>(i % 2);
        if (i % 7 == 0) beat.Text = "let ring";
        if (i % 9 == 0) {
          beat.HasTremoloBar = fl::kTrue;
          beat.TremoloBar.Shape = static_cast<std::int32_t>(i % 6);
          beat.TremoloBar.Depth = "1";
        }
      }
    }
  }
  return doc;
}

struct Row {
  std::int16_t FirstBar, LastBar;
  int Spacing;
  int Y;
};

// The common spacing of a row of bars: the room left after their heads over their beat count,
// rounded half to even.
int CommonSpacing(const Document& doc, const fl::BarLayout& layout, std::int16_t track, int first, int last) {
  int heads = 0;
  long beats = 0;
  for (int b = first; b <= last; ++b) {
    heads += layout.RowStart(track, static_cast<std::int16_t>(b)) ? 69 : 9;
    beats += static_cast<long>(doc.Tracks[static_cast<std::size_t>(track)].Bars[static_cast<std::size_t>(b)].Beats().size());
  }
  return static_cast<int>(std::nearbyint(static_cast<double>(kPageWidth - 2 * kMargin - heads) / static_cast<double>(beats)));
}

// Rows fitted at MinTabX, stacked on pages.
std::vector<std::vector<Row>> LayOutPages(const Document& doc, fl::BarLayout& layout, std::int16_t track) {
  const int rowStep = fl::GetTrackRowHeight(doc, track) + doc.Info.RowSpacing;
  const int rowHeight = fl::GetTrackRowHeight(doc, track);
  std::vector<std::vector<Row>> pages(1);
  int y = kMargin + 80;
  int bar = 0;
  while (bar < kBars) {
    layout.SetRowStart(track, static_cast<std::int16_t>(bar), true);
    int last = bar;
    while (last + 1 < kBars && CommonSpacing(doc, layout, track, bar, last + 1) >= kMinTabX) ++last;
    if (y + rowHeight > kPageHeight - kMargin && !pages.back().empty()) {
      pages.emplace_back();
      y = kMargin + 80;
    }
    pages.back().push_back(Row{static_cast<std::int16_t>(bar), static_cast<std::int16_t>(last),
                               CommonSpacing(doc, layout, track, bar, last), y});
    y += rowStep;
    bar = last + 1;
  }
  return pages;
}

void DrawPage(fl::Canvas& canvas, const Document& doc, fl::BarLayout& layout, std::int16_t track,
              const std::vector<Row>& rows) {
  fl::LyricIndex lyrics;
  fl::RenderContext context{doc};
  context.Layout = &layout;
  context.Lyrics = &lyrics;
  context.ButtonHoverFill = fl::BlendColors(fl::kSysHighlight, fl::kSysWindow, 70);
  canvas.SetBackColor(0xFFFFFF);
  for (const Row& row : rows) {
    std::vector<int> widths;
    int total = 0;
    for (int b = row.FirstBar; b <= row.LastBar; ++b) {
      widths.push_back(fl::GetBarWidth(doc, layout, track, static_cast<std::int16_t>(b), row.Spacing));
      total += widths.back();
    }
    fl::DrawStaves(canvas, context, kMargin, row.Y, track, total, 0);
    int x = kMargin;
    for (int b = row.FirstBar; b <= row.LastBar; ++b) {
      const int width = widths[static_cast<std::size_t>(b - row.FirstBar)];
      fl::DrawBar(canvas, context, x, row.Y, track, static_cast<std::int16_t>(b), width);
      x += width;
    }
  }
}

const Document& Song() {
  static const Document doc = MakePagesSong();
  return doc;
}

void BM_RenderPages(benchmark::State& state) {
  const Document& doc = Song();
  const auto track = static_cast<std::int16_t>(state.range(0));
  fl::OwnBarLayout layout;
  const auto pages = LayOutPages(doc, layout, track);
  QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
  {
    fl::QtCanvas warm(image);  // fonts resolved and glyphs cached, as after the first page
    DrawPage(warm, doc, layout, track, pages.front());
  }
  if (!qEnvironmentVariableIsEmpty("FL_RENDER_PAGES_PNG")) {
    image.save(qEnvironmentVariable("FL_RENDER_PAGES_PNG") + "/track" + QString::number(track) + ".png");
  }
  double slowest = 0, total = 0;
  long drawn = 0;
  for (auto _ : state) {
    for (const auto& rows : pages) {
      const auto start = std::chrono::steady_clock::now();
      fl::QtCanvas canvas(image);
      DrawPage(canvas, doc, layout, track, rows);
      canvas.End();
      benchmark::DoNotOptimize(image.constBits());
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      slowest = std::max(slowest, ms);
      total += ms;
      ++drawn;
    }
  }
  state.counters["pages"] = static_cast<double>(pages.size());
  state.counters["ms_per_page"] = total / static_cast<double>(std::max(1L, drawn));
  state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_RenderPages)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
