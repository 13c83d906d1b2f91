// links: fl_render_qt
// program: canvas_bench
// The Qt canvas's figures: one page-like scene (2000 filled boxes, 300 lines, 50 circles, 600 texts
// in four alternating fonts) drawn into a 795 × 1124 image, and measuring a 3-character text right
// after a font change (the font and the text already in the cache).
#include <benchmark/benchmark.h>

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

#include "pagebench.h"
#include "render/qt/qtcanvas.h"

namespace {

const fl::CanvasFont kFonts[4] = {
    {"Arial", 8}, {"Small Fonts", 6}, {"Tahoma", 7, true}, {"Times New Roman", 13}};

struct Lcg {
  std::uint32_t s = 12345;
  int Next(int n) {
    s = s * 1664525u + 1013904223u;
    return static_cast<int>((s >> 8) % static_cast<std::uint32_t>(n));
  }
};

void PageScene(fl::Canvas& c) {
  Lcg r;
  c.SetBackColor(0xFFFFFF);
  // Staff, bar and ledger lines, beams, highlight boxes.
  for (int i = 0; i < 2000; ++i) {
    const int x = r.Next(780), y = r.Next(1110);
    const bool horizontal = i % 2 == 0;
    const int len = 2 + r.Next(120);
    const int thick = r.Next(4);
    c.Line(x, y, horizontal ? x + len : x + thick, horizontal ? y + thick : y + len / 3,
           i % 7 == 0 ? fl::kSysHighlight : 0x000000, fl::LineForm::FilledBox);
  }
  // Stems, slurs, slides: short lines of any slope.
  for (int i = 0; i < 300; ++i) {
    const int x = r.Next(780), y = r.Next(1110);
    c.Line(x, y, x + r.Next(41) - 20, y + r.Next(41) - 20, 0x000000);
  }
  // Chord dots and repeat dots.
  c.FillStyle = fl::kFillSolid;
  for (int i = 0; i < 50; ++i) {
    c.FillColor = i % 2 ? 0x000000 : 0xFFFFFF;
    c.Circle(r.Next(780), r.Next(1110), i % 3 == 0 ? 1.8 : 3, 0x000000);
  }
  c.FillStyle = fl::kFillTransparent;
  // Fret numbers, bar numbers, beat texts.
  static const char* const kTexts[] = {"12", "0", "7", "Tempo", " 24 ", "A.H.12", "let ring", "3"};
  for (int i = 0; i < 600; ++i) {
    c.Font = kFonts[i % 4];
    c.ForeColor = i % 5 == 0 ? fl::kSysHighlight : 0x000000;
    c.CurrentX = r.Next(760);
    c.CurrentY = r.Next(1100);
    c.Print(kTexts[i % 8]);
  }
}

void BM_PageSceneIntoImage(benchmark::State& state) {
  QImage image(795, 1124, QImage::Format_RGB32);
  {
    fl::QtCanvas warm(image);  // fonts resolved and glyphs cached, as after the first page
    PageScene(warm);
  }
  for (auto _ : state) {
    fl::QtCanvas canvas(image);
    PageScene(canvas);
    canvas.End();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PageSceneIntoImage)->Unit(benchmark::kMillisecond);

void BM_MeasureAfterFontChange(benchmark::State& state) {
  QImage image(10, 10, QImage::Format_RGB32);
  fl::QtCanvas canvas(image);
  fl::TextMeasurer& m = canvas.Measurer();
  for (const auto& f : kFonts) {
    m.Font = f;
    benchmark::DoNotOptimize(m.Measure("127"));
  }
  int i = 0;
  for (auto _ : state) {
    m.Font = kFonts[i++ & 3];
    benchmark::DoNotOptimize(m.Measure("127"));
  }
}
BENCHMARK(BM_MeasureAfterFontChange)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) { return fl::bench::RunQtBenchmarks(argc, argv); }
