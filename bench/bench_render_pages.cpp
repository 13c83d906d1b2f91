// links: fl_render_qt fl_render fl_document fl_platform
// program: render_pages
// Drawing whole pages of large songs, every staff kind among them. Each track in turn is laid out on
// 795 × 1124 pages the way the page views do it (margin 50, each row's beat spacing the common
// spacing of its bars, as many bars to a row as keep it at MinTabX 28 or more) and every page is
// drawn into a 795 × 1124 image through QtCanvas.
//
// BM_RenderPages: 300 bars of four tracks (a guitar on treble staff and tablature, a four-string bass
// on bass staff and tablature, a drum track, a seven-string guitar on all three staves), with eighths
// and sixteenths, chords (as charts, the song's default), effects and a lyric line. Every page draws
// the song header, the empty staves and the bars; the rows from below the header block down, the
// song's row spacing apart.
// BM_RenderNotationPages: standard notation and drum staves with their song headers: 300 bars of four
// tracks (a six-string guitar on treble, bass and tablature staves, changing key every eight bars; a
// seven-string guitar on treble and bass staves only, so that the beat marks go under the staves; a
// drum track on its drum staff; a drum track on drum staff and tablature), chords of six notes with
// seconds, accidentals and ledger lines, dotted and tied notes, dead notes, drum hits of every head
// kind. Every page draws the song header, the empty staves and the bars, with the editing cursor in
// the first bar of the page; the rows from below the header block down, 100 pixels between rows for
// the marks.
//
// Figures per track of each: the mean time per page and the slowest page (counters ms_per_page and
// slowest_ms), and the number of pages. Run with QT_QPA_PLATFORM=offscreen (set by default). With
// FL_RENDER_PAGES_PNG set to a folder, the first page of each track is also saved there, as
// track<N>.png and notation<N>.png, for a look.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QString>
#include <QtGlobal>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/drawing.h"
#include "fixtures.h"
#include "pagebench.h"
#include "render/bar.h"
#include "render/barlayout.h"
#include "render/barmetrics.h"
#include "render/lyrics.h"
#include "render/qt/qtcanvas.h"
#include "render/songheader.h"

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
          if (t == 3 && s == 6) note.Fret.assign(1, '2');
          if (t == 2 && !note.Fret.empty()) note.Fret.assign(1, (i + s) % 3 ? 'x' : 'X');
          note.HasBend = fl::ToTruth((i + s) % 11 == 0);
          note.Technique = static_cast<std::int32_t>((i + s) % 13);
          note.Tie = fl::ToTruth((i + s) % 17 == 0);
        }
        if (i % 4 == 0) {
          beat.HasChord = fl::kTrue;
          beat.Chord.mut().Name = "Am7";
          beat.Chord.mut().StringCount = 6;
          beat.Chord.mut().Frets = {"0", "1", "0", "2", "0", "x", ""};
        }
        if (i % 3 == 0) beat.Stroke = static_cast<fl::StrokeDirection>(1 + static_cast<std::int32_t>(i % 2));
        if (i % 7 == 0) beat.Text = "let ring";
        if (i % 9 == 0) {
          beat.HasTremoloBar = fl::kTrue;
          beat.TremoloBar.mut().Shape = static_cast<std::int32_t>(i % 6);
          beat.TremoloBar.mut().Depth = "1";
        }
      }
    }
  }
  return doc;
}

// Drum codes by hit letter on every line: the nineteen placed drums and some without a place.
constexpr std::int16_t kDrums[7][12] = {
    {19, 15, 17, 18, 12, 8, 16, 20, 5, 6, 21, 30}, {13, 14, 4, 3, 11, 9, 7, 22, 10, 1, 2, 40},
    {2, 1, 10, 22, 7, 9, 11, 3, 4, 14, 13, 20},    {16, 8, 12, 18, 17, 15, 19, 4, 2, 1, 3, 0},
    {4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1},          {8, 8, 12, 12, 15, 15, 17, 17, 19, 19, 0, 0},
    {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14},
};

Document MakeNotationSong() {
  Document doc = fl::bench::MakeSong(4, kBars, 8);
  doc.Info.Title = "A benchmark song with a title long enough to be shortened on the page";
  doc.Info.Subtitle = "every staff";
  doc.Info.Album = "Pages";
  doc.Info.Artist = "The Renderers";
  doc.Info.Author = "Fretloom";
  doc.Info.Tempo = 132;
  doc.Info.AlwaysDrawHeaders = fl::kTrue;
  doc.LinkAddress = "http://example.com/tabs/benchmark";
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
    fl::Track& track = doc.Tracks[t];
    track.ShowTreble = track.ShowBass = track.ShowTab = track.IsPercussion = fl::kFalse;
    const bool drums = t >= 2;
    switch (t) {
      case 0:
        track.ShowTreble = track.ShowBass = track.ShowTab = fl::kTrue;
        track.Header.StringCount = 6;
        track.Header.Capo = 2;
        break;
      case 1:
        track.ShowTreble = track.ShowBass = fl::kTrue;
        track.Header.StringCount = 7;
        track.Header.TuningOffset[6] = -2;
        break;
      case 2:
        track.IsPercussion = track.ShowTreble = fl::kTrue;
        track.Header.StringCount = 7;
        break;
      default:
        track.IsPercussion = track.ShowTreble = track.ShowTab = fl::kTrue;
        track.Header.StringCount = 6;
        break;
    }
    if (drums) {
      for (int line = 0; line < 7; ++line) {
        for (int k = 0; k < 12; ++k) {
          track.Header.PercussionLines[static_cast<std::size_t>(line)].DrumNote[static_cast<std::size_t>(k)] =
              kDrums[line][k];
        }
      }
    }
    for (int b = 0; b < kBars; ++b) {
      fl::Bar& bar = track.Bars[static_cast<std::size_t>(b)];
      bar.Key() = (b / 8) % 23 - 7;  // every key in turn, -7 .. 15
      auto& beats = bar.Beats();
      if (b % 3 == 1) {
        const std::vector<fl::Beat> eighths = beats;
        beats.insert(beats.end(), eighths.begin(), eighths.end());
      }
      for (std::size_t i = 0; i < beats.size(); ++i) {
        fl::Beat& beat = beats[i];
        beat.Duration = b % 3 == 1 ? 4 : (b % 3 == 2 && i % 4 == 0 ? 1 : 3);
        beat.Dotted = fl::ToTruth(i % 5 == 0);
        for (std::size_t s = 0; s < fl::kMaxStrings; ++s) {
          fl::Note& note = beat.Notes[s];
          note.HasBend = fl::kFalse;
          if (static_cast<int>(s) >= track.Header.StringCount) {
            note = fl::Note{};
            continue;
          }
          if (drums) {
            note.Fret = (i + s) % 3 ? std::string(fl::kHitSymbols[(i * 7 + s * 5 + static_cast<std::size_t>(b)) % 12]) : "";
          } else {
            // Seconds in the chord (neighbouring frets on neighbouring strings) and a dead note now and then.
            const int fret = static_cast<int>((i + s * 2 + static_cast<std::size_t>(b)) % 17);
            note.Fret = (i + s) % 11 == 0 ? "x" : std::to_string(fret);
          }
          note.Tie = fl::ToTruth((i + s) % 13 == 0);
        }
        if (t == 1) {
          if (i % 4 == 0) {
            beat.HasChord = fl::kTrue;
            beat.Chord.mut().StringCount = 6;
            beat.Chord.mut().Name = "Am7";
          }
          if (i % 3 == 0) beat.Stroke = static_cast<fl::StrokeDirection>(1 + static_cast<std::int32_t>(i % 2));
          if (i % 7 == 0) beat.Text = "rit.";
          if (i % 6 == 0) beat.ChordTechnique = static_cast<fl::ChordTechniqueCode>(1 + static_cast<std::int32_t>(i % 3));
          if (i % 9 == 0) beat.GotoPoint = "A";
        }
      }
    }
  }
  return doc;
}

// Where the rows of a page go, and what a page draws besides its rows.
struct PageForm {
  int Top;        // the first row's top
  int RowGap;     // between one row's foot and the next row's top
  int Bottom;     // no row reaches below this, unless it is the page's only row
  bool Header;    // the song header on every page, the cursor on the first bar of the page
};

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
std::vector<std::vector<Row>> LayOutPages(const Document& doc, fl::BarLayout& layout, std::int16_t track,
                                          const PageForm& form) {
  const int rowHeight = fl::GetTrackRowHeight(doc, track);
  const int rowStep = rowHeight + form.RowGap;
  std::vector<std::vector<Row>> pages(1);
  int y = form.Top;
  int bar = 0;
  while (bar < kBars) {
    layout.SetRowStart(track, static_cast<std::int16_t>(bar), true);
    int last = bar;
    while (last + 1 < kBars && CommonSpacing(doc, layout, track, bar, last + 1) >= kMinTabX) ++last;
    if (y + rowHeight > form.Bottom && !pages.back().empty()) {
      pages.emplace_back();
      y = form.Top;
    }
    pages.back().push_back(Row{static_cast<std::int16_t>(bar), static_cast<std::int16_t>(last),
                               CommonSpacing(doc, layout, track, bar, last), y});
    y += rowStep;
    bar = last + 1;
  }
  return pages;
}

void DrawPage(fl::Canvas& canvas, const Document& doc, fl::BarLayout& layout, std::int16_t track,
              const std::vector<Row>& rows, int pageIndex, const PageForm& form) {
  fl::LyricIndex lyrics;
  fl::RenderContext context{doc};
  context.Layout = &layout;
  context.Lyrics = &lyrics;
  context.ButtonHoverFill = fl::BlendColors(fl::kSysHighlight, fl::kSysWindow, 70);
  if (form.Header) {
    context.Edit.CursorTrack = track;
    context.Edit.CursorBar = rows.front().FirstBar;
    context.Edit.CursorBeat = 1;
    context.Edit.CursorInTab = 0;
    context.Edit.CursorDrumRow = track >= 2 ? 4 : 61;
  }
  canvas.SetBackColor(0xFFFFFF);
  if (form.Header) {
    fl::DrawSongHeader(canvas, context, 0, 0, false, true, "Page " + std::to_string(pageIndex + 1), pageIndex);
  }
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

// Lays out the track given by the benchmark's argument and draws each of its pages in turn, once per
// iteration. The first page of the track is saved as <pngName><track>.png when FL_RENDER_PAGES_PNG
// names a folder.
void RenderPages(benchmark::State& state, const Document& doc, const PageForm& form, const char* pngName) {
  const auto track = static_cast<std::int16_t>(state.range(0));
  fl::OwnBarLayout layout;
  const auto pages = LayOutPages(doc, layout, track, form);
  QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
  {
    fl::QtCanvas warm(image);  // fonts resolved and glyphs cached, as after the first page
    DrawPage(warm, doc, layout, track, pages.front(), 0, form);
  }
  if (!qEnvironmentVariableIsEmpty("FL_RENDER_PAGES_PNG")) {
    image.save(qEnvironmentVariable("FL_RENDER_PAGES_PNG") + "/" + pngName + QString::number(track) + ".png");
  }
  fl::bench::PageTimes times;
  for (auto _ : state) {
    for (std::size_t p = 0; p < pages.size(); ++p) {
      times.Start();
      fl::QtCanvas canvas(image);
      DrawPage(canvas, doc, layout, track, pages[p], static_cast<int>(p), form);
      canvas.End();
      benchmark::DoNotOptimize(image.constBits());
      times.Stop();
    }
  }
  state.counters["pages"] = static_cast<double>(pages.size());
  times.Report(state);
}

const Document& PagesSong() {
  static const Document doc = MakePagesSong();
  return doc;
}

const Document& NotationSong() {
  static const Document doc = MakeNotationSong();
  return doc;
}

void BM_RenderPages(benchmark::State& state) {
  const Document& doc = PagesSong();
  RenderPages(state, doc, PageForm{54 + 140, doc.Info.RowSpacing, kPageHeight - kMargin, true}, "track");
}
BENCHMARK(BM_RenderPages)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_RenderNotationPages(benchmark::State& state) {
  // Below the header block; 100 between rows, room for the marks above and below a row.
  RenderPages(state, NotationSong(), PageForm{54 + 140, 100, kPageHeight - kMargin - 40, true}, "notation");
}
BENCHMARK(BM_RenderNotationPages)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return fl::bench::RunQtBenchmarks(argc, argv); }
