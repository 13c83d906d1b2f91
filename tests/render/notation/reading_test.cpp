// How a score reads: ties from head to head across bar lines and rows, stem directions by the middle
// line, the head of every row, beams by the beat of the metre, chords with seconds, key signatures of
// seven sharps and seven flats. Each scene is a small song drawn in rows as a page draws them, and is
// compared with its golden picture (tests/render/golden/<name>.png, texts in <name>.txt). The rules
// behind each picture have their own tests (tiednotes, notationbeat, keys, rhythm/notation, scans).
#include <gtest/gtest.h>

#include "golden.h"
#include "render/barhead.h"
#include "render/glyphs/noteheads.h"
#include "render/notegeometry.h"
#include "render/pixelcanvas.h"
#include "scoretest.h"

namespace fl::test {
namespace {

const GoldenFolders kFolders{FL_GOLDEN_DIR, FL_TEST_OUTPUT_DIR};

struct Picture {
  Document Doc;
  Scene Drawn;
  PixelCanvas Canvas;
  Picture(Document doc, int width, int height) : Doc(std::move(doc)), Drawn(Doc), Canvas(width, height, kPaper) {}
  void Draw(int rowWidth, int rowPitch, int x = 20, int y = 50) {
    DrawScoreRows(Canvas, Drawn.Context, Drawn.Layout, Doc, x, y, rowWidth, rowPitch);
  }
};

TEST(ScoreReading, TiesAcrossABarLineAndARowEnd) {
  // Treble staff and tablature: a tie inside the bar, one over the bar line, one over the row's end
  // into the next row, and a chord of two notes tied on.
  Picture p(Score({{true, false, true, false, 6}},
                  {"4:67 4:69 2:72~", "4:= 4:64~,67~ 4:=,60 4:65~", "2:= 4:71 4:69~", "4:= 4:67 2:64,72"}),
            400, 440);
  p.Draw(360, 200);
  CompareWithGolden(kFolders, "ties", p.Canvas);
}

TEST(ScoreReading, StemsByTheMiddleLineOnBothStaves) {
  Picture p(Score({{true, true, false, false, 7}},
                  {"4:59 4:60 4:57 4:74", "8:55 8:67 8:71 8:72 8:52 8:60 8:62 8:57",
                   "8:36 8:40 8:43 8:45 4:38 4:35"}),
            640, 330);
  p.Draw(620, 300, 10);
  CompareWithGolden(kFolders, "stems", p.Canvas);
}

TEST(ScoreReading, EveryRowBeginsWithClefAndKey) {
  Picture p(Score({{true, false, true, false, 6}, 4, 4, 3},
                  {"4:61 4:66 4:68 4:69", "4:73 4:71 4:69 4:68", "4:66 4:64 4:62 4:61", "1:57"}),
            460, 560);
  p.Doc.BarInfos[3].TimeSigNumerator = 3;
  p.Doc.Tracks[0].Bars[3].Beats()[0].Duration = 1;
  p.Doc.Tracks[0].Bars[3].Beats()[0].Dotted = kTrue;
  p.Draw(420, 260);
  CompareWithGolden(kFolders, "row-heads", p.Canvas);
  // Every row begins with the clef and the three sharps; the bar in 3/4 shows its new time, and
  // no bar inside a row repeats the key.
  Scene scene(p.Doc);
  RecordingCanvas calls(460, 560);
  DrawScoreRows(calls, scene.Context, scene.Layout, p.Doc, 20, 50, 420, 260);
  int rows = 0;
  for (int b = 0; b < 4; ++b) rows += scene.Layout.RowStart(0, static_cast<std::int16_t>(b)) ? 1 : 0;
  EXPECT_GE(rows, 2);
  const auto sharps =
      FindGlyphs(calls, [](Canvas& c, int x, int y) { DrawAccidental(c, x, y, kAccidentalSharp, kInk); });
  EXPECT_EQ(sharps.size(), static_cast<std::size_t>(3 * rows));
  EXPECT_TRUE(BarHeadOf(p.Doc, 0, 3, scene.Layout.RowStart(0, 3)).Time);
}

TEST(ScoreReading, BeamsKeepToTheBeat) {
  Picture sixEight(Score({{true, false, false, false, 6}, 6, 8},
                         {"8:64 8:67 8:71 8:72 8:71 8:67", "4.:64 8:67 8:69 8:71", "8:64 4:67 8:69 8:71 8:72"}),
                   560, 120);
  sixEight.Draw(540, 100, 10, 40);
  CompareWithGolden(kFolders, "beams-6-8", sixEight.Canvas);

  Picture fourFour(Score({{true, false, false, false, 6}},
                         {"4.:64 8:67 8:69 8:71 8:72 8:74", "8:64 8:67 8:69 8:71 8:72 8:71 8:69 8:67",
                          "8:64 16:65 16:67 8.:69 16:71 8:72 4:71 8:69"}),
                   640, 220);
  fourFour.Draw(620, 100, 10, 40);
  CompareWithGolden(kFolders, "beams-4-4", fourFour.Canvas);
}

TEST(ScoreReading, ChordsWithSeconds) {
  // Stem up: C D, E F G, a cluster of four; stem down: the same high up; a second with a sharp beside
  // a note of its own, and accidentals a third apart.
  Picture p(Score({{true, false, false, false, 7}},
                  {"4:48,50 4:52,53,55 4:55,57,59,60 4:53,55,60", "4:74,76 4:76,77,79 4:72,74,76,77 4:72,74,79",
                   "4:61,62 4:62,63,66 4:58,61,65 4:60,63,66,70"}),
            640, 160);
  p.Draw(620, 120, 10, 60);
  CompareWithGolden(kFolders, "chord-seconds", p.Canvas);
}

TEST(ScoreReading, KeySignaturesOfSevenSharpsAndSevenFlats) {
  // Seven sharps after the clef, seven flats at a change inside the row, and seven flats again after
  // the clef of the next row; on both staves.
  Document doc = Score({{true, true, false, false, 6}}, {"4:r 4:r 4:r 4:r", "4:r 4:r 4:r 4:r", "4:r 4:r 4:r 4:r"});
  doc.Tracks[0].Bars[0].Key() = 7;
  doc.Tracks[0].Bars[1].Key() = -7;
  doc.Tracks[0].Bars[2].Key() = -7;
  Picture p(std::move(doc), 450, 460);
  p.Draw(420, 220);
  ASSERT_TRUE(p.Drawn.Layout.RowStart(0, 2)) << "the scene needs bar 2 at the start of the second row";
  CompareWithGolden(kFolders, "keys-7", p.Canvas);
}

}  // namespace
}  // namespace fl::test
