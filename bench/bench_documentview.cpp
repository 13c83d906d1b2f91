// links: fl_mainwindow_core fl_render_qt fl_render fl_document fl_platform
// program: documentview
// The document view: the page layout of a long track, and the redraw of a ten-page song.
//
// Songs: one 6-string track on treble staff and tablature, four quarter notes a bar, a fret on every
// string of every beat (fixtures.h), the default page (795 × 1124, three rows of five bars a page).
//
// BM_PageLayout300: for 300 bars, NumberOfPages, then FirstBarOfPage of the last page and the
// cursor-page search of the redraw for a cursor on the last bar. Target: under 1 ms.
// BM_Redraw/0: a relayout redraw in a view one page high (900 × 1159) scrolled to each of the ten
// pages in turn, drawn through QtCanvas into the view's image; time per page. Target: under 50 ms.
// BM_Redraw/1: the cached redraw at each page (positions reused), the cursor left on the first bar,
// so that the rulers are drawn again for every page from the first down to the view. BM_Redraw/2:
// the playing redraw, which lays out every page of the song. BM_Redraw/3: the cached redraw of a
// cursor move on the page in view, the common one.
#include <benchmark/benchmark.h>

#include <QImage>

#include "fixtures.h"
#include "mainwindow/core/documentview.h"
#include "mainwindow/core/viewglobals.h"
#include "render/barlayout.h"
#include "pagebench.h"
#include "render/pagelayout.h"
#include "render/qt/qtcanvas.h"

namespace {

using namespace fl;

Document ViewSong(int bars) {
  Document doc = bench::MakeSong(1, bars, 4);
  Track& t = doc.Tracks[0];
  t.ShowTreble = t.ShowTab = kTrue;
  t.ShowBass = t.IsPercussion = kFalse;
  t.Header.StringCount = 6;
  for (Bar& bar : t.Bars) {
    for (Beat& beat : bar.Beats()) beat.Duration = 2;
  }
  return doc;
}

void BM_PageLayout300(benchmark::State& state) {
  Document doc = ViewSong(300);
  ViewBarLayout layout(doc);
  const PageGeometry page;
  const int cursorBar = 299;
  for (auto _ : state) {
    const int last = NumberOfPages(doc, layout, 0, page);
    benchmark::DoNotOptimize(FirstBarOfPage(doc, layout, 0, page, last));
    int p = 0;
    while (p <= last && FirstBarOfPage(doc, layout, 0, page, p) <= cursorBar) ++p;
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_PageLayout300)->Unit(benchmark::kMicrosecond);

class ImageHost : public DocumentViewHost {
 public:
  ImageHost(int w, int h) : image(w, h, QImage::Format_RGB32), canvas(image) {}
  Canvas& DocumentCanvas() override { return canvas; }
  ViewPlayback Playback() override { return playback; }
  QImage image;
  QtCanvas canvas;
  ViewPlayback playback;
};

void BM_Redraw(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));  // 0 relayout, 1 cached, 2 playing, 3 cached on the page
  SetPageDefaults();
  DrawingEnabled = true;
  Document doc = ViewSong(150);
  EditState edit;
  Settings settings;
  settings.MinTabX = 28;
  settings.MaxTabX = 80;
  frmMainMessages messages;
  ImageHost host(900, 1124 + 35);
  DocumentView view(doc, edit, settings, messages, host);
  view.DrawDocument();
  const int pages = view.NumberOfPages() + 1;
  host.playback.Playing = mode == 2;
  bench::PageTimes times;
  for (auto _ : state) {
    for (int p = 0; p < pages; ++p) {
      state.PauseTiming();
      host.playback.Playing = false;
      view.SetVScrollValue(RoundHalfEven(p * (1124 + 35) / 8.0));
      host.playback.Playing = mode == 2;
      const bool cached = mode == 1 || mode == 3;
      if (mode == 3) edit.CursorBar = static_cast<std::int16_t>(view.FirstBarOfPage(p));
      edit.RelayoutNeeded = cached ? 0 : 1;
      state.ResumeTiming();
      times.Start();
      view.DrawDocument();
      times.Stop();
    }
  }
  times.Report(state);
  state.counters["pages"] = pages;
}
BENCHMARK(BM_Redraw)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return fl::bench::RunQtBenchmarks(argc, argv); }
