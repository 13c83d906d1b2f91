// links: fl_mainwindow_core fl_editing fl_playback fl_render_qt fl_render fl_document fl_platform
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
//
// BM_RedrawLongTrack/N: a song of two tracks × N bars of eight eighths (six fretted strings), the view
// 900 × 1159 without automatic scrolling. Three places, each redrawn laid out anew and then from the
// kept positions: the view on the last page with the cursor in bar 0; the view and the cursor on the
// last page; the view in the middle with the cursor on the last bar. slowest_ms is the slowest of
// those six redraws. Target: at 10,000 bars at most 16 ms and at most twice the 100-bar figure.
// BM_KeyAndRedraw/N: on that song, a fret digit typed on the last bar with the undo ring full (Levels
// of Undo 8) and the redraw the key asks for, the view following the cursor. Target at 10,000 bars:
// at most 16 ms.
#include <benchmark/benchmark.h>

#include <QImage>

#include "editing/editcommands.h"
#include "editing/keyboardentry.h"
#include "editing/keycodes.h"
#include "fixtures.h"
#include "mainwindow/core/documentview.h"
#include "mainwindow/core/undoring.h"
#include "mainwindow/core/viewglobals.h"
#include "pagebench.h"
#include "render/pagelayout.h"
#include "platform/clock.h"
#include "platform/midiout.h"
#include "platform/prompter.h"
#include "playback/engine.h"
#include "playback/playbackview.h"
#include "playback/timerhost.h"
#include "render/qt/qtcanvas.h"
#include "render/tracklayout.h"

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
  TrackLayout layout;
  layout.Show(0, doc.Tracks[0].Bars.size());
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

Document LongSong(int bars) {
  Document doc = bench::MakeSong(2, bars, 8, false);
  for (Track& t : doc.Tracks) {
    t.ShowTreble = t.ShowTab = kTrue;
    t.ShowBass = t.IsPercussion = kFalse;
    t.Header.StringCount = 6;
  }
  return doc;
}

// The song, the view and a window that draws into an image: what a long song's redraws need.
struct LongView {
  explicit LongView(int bars, bool autoScroll) : doc(LongSong(bars)), host(900, 1124 + 35) {
    SetPageDefaults();
    DrawingEnabled = true;
    settings.MinTabX = 28;
    settings.MaxTabX = 80;
    settings.AutoScroll = autoScroll;
    view = std::make_unique<DocumentView>(doc, edit, settings, messages, host);
    view->DrawDocument();
    lastPage = view->NumberOfPages();
  }
  // The scroll value that puts page Page at the view's top.
  static int PageValue(int Page) { return RoundHalfEven(Page * (1124 + 35) / 8.0); }
  // The view at page Page with the cursor on bar Bar, laid out there once.
  void Place(int Page, int Bar) {
    edit.CursorBar = static_cast<std::int16_t>(Bar);
    edit.CursorBeat = 0;
    view->SetVScrollValue(PageValue(Page));
    edit.RelayoutNeeded = 1;
    view->DrawDocument();
  }
  int LastBar() const { return static_cast<int>(doc.Tracks[0].Bars.size()) - 1; }

  Document doc;
  EditState edit;
  Settings settings;
  frmMainMessages messages;
  ImageHost host;
  std::unique_ptr<DocumentView> view;
  int lastPage = 0;
};

void BM_RedrawLongTrack(benchmark::State& state) {
  LongView v(static_cast<int>(state.range(0)), false);
  const int last = v.LastBar();
  const struct {
    int Page, Bar;
  } places[] = {{v.lastPage, 0}, {v.lastPage, last}, {v.lastPage / 2, last}};
  bench::PageTimes times;
  for (auto _ : state) {
    for (const auto& place : places) {
      for (int relayout = 1; relayout >= 0; --relayout) {
        state.PauseTiming();
        v.Place(place.Page, place.Bar);
        v.edit.RelayoutNeeded = static_cast<std::int16_t>(relayout);
        state.ResumeTiming();
        times.Start();
        v.view->DrawDocument();
        times.Stop();
      }
    }
  }
  times.Report(state);
  state.counters["pages"] = v.lastPage + 1;
}
BENCHMARK(BM_RedrawLongTrack)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The window of the key path: steps go into the ring, a redraw request draws the view.
class ViewWindow : public EditingWindow {
 public:
  ViewWindow(UndoRing& ring, DocumentView& view) : ring_(ring), view_(view) {}
  void DrawDocument() override { view_.DrawDocument(); }
  void ScrollToBar(std::int16_t Bar) override { view_.ScrollToBar(Bar); }
  void StoreUndoStep(UndoRecord step) override { ring_.Store(std::move(step)); }

 private:
  UndoRing& ring_;
  DocumentView& view_;
};

void BM_KeyAndRedraw(benchmark::State& state) {
  LongView v(static_cast<int>(state.range(0)), true);
  v.edit.CursorTrack = 1;
  v.edit.CursorString = 2;
  v.Place(v.lastPage, v.LastBar());
  v.edit.CursorBeat = 7;
  bool passwordGiven = true;
  v.settings.UndoLevels = kUndoLevelsHigh;
  v.settings.PlayNotesWhileTyping = false;
  UndoRing ring;
  ring.Reset(v.settings.UndoLevels);
  ManualClock clock;
  VirtualTimerHost timers{clock};
  MidiOut out;
  PlaybackView playView;
  PlaybackEngine engine{out, timers, playView};
  ScriptedPrompter ask;
  ViewWindow window{ring, *v.view};
  EditCommands commands{EditingContext{
      v.doc, v.edit, passwordGiven,
      EditingSettings{v.settings.PlayNotesWhileTyping, v.settings.UndoLevels, v.settings.AlwaysShowPercussionAssistant,
                      v.settings.RecommendStaffAddition},
      engine, ask, v.messages, window}};
  KeyboardEntry keys{commands};
  const auto type = [&](int n) {
    // 3 and 4 in turn: every key writes a new fret and leaves a step.
    std::int16_t code = static_cast<std::int16_t>(kKey0 + 3 + (n & 1)), shift = 0;
    keys.picDocument_KeyDown(code, shift);
  };
  int n = 0;
  for (; n <= v.settings.UndoLevels; ++n) type(n);
  bench::PageTimes times;
  for (auto _ : state) {
    times.Start();
    type(n++);
    times.Stop();
  }
  if (!ring.CanUndo()) state.SkipWithError("no undo step was stored");
  if (v.edit.CursorBar != v.LastBar()) state.SkipWithError("the cursor left the last bar");
  times.Report(state);
}
BENCHMARK(BM_KeyAndRedraw)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return fl::bench::RunQtBenchmarks(argc, argv); }
