// The drawing of the drum grid: cells in their colours, the timing rows, the glyphs and the labels,
// scrolled and not.
#include <gtest/gtest.h>

#include "render/pixelcanvas.h"
#include "tools/drums/drumgrid.h"

namespace fl {
namespace drumgrid_test {

const DrumGridTexts kTexts{"Beat Length", "Dotted", "Triplet"};

DrumBeat Beat() {
  DrumBeat beat;
  NewFile(beat);
  beat.GridHits.Set(1, 0, true);
  beat.BeatDotted[2] = true;
  beat.BeatIsTuplet[3] = true;
  beat.BeatTupletKind[3] = 5;
  beat.BeatDuration[0] = 0;
  return beat;
}

// The middle of a cell: column c (view column), view row v.
Colour Centre(const PixelCanvas& canvas, int viewColumn, int viewRow) {
  return canvas.PixelAt(190 + viewColumn * 15 + 11, viewRow * 25 + 3);
}

TEST(DrumGrid, CellsAndRowsInTheirColours) {
  PixelCanvas canvas(800, 600);
  DrawFile(canvas, 0, 0, Beat(), 0, 0, 4, 800, 600, kTexts);
  EXPECT_EQ(Centre(canvas, 0, 1), kOddGroupInner);
  EXPECT_EQ(Centre(canvas, 1, 1), kHitInner);
  EXPECT_EQ(Centre(canvas, 4, 1), kEvenGroupInner);
  EXPECT_EQ(Centre(canvas, 8, 16), kOddGroupInner);
  EXPECT_EQ(canvas.PixelAt(190 + 4 * 15, 25), kEvenGroupOuter) << "the cell's frame";
  EXPECT_EQ(Centre(canvas, 0, 0), kOddGroupInner) << "the header of column numbers";
  EXPECT_EQ(Centre(canvas, 0, 17), kTimingInner) << "beat length";
  EXPECT_EQ(Centre(canvas, 2, 18), kSetMark) << "dotted";
  EXPECT_EQ(Centre(canvas, 1, 18), kTimingInner);
  EXPECT_EQ(Centre(canvas, 3, 19), kSetMark) << "tuplet";
  EXPECT_EQ(canvas.PixelAt(100, 25 + 12), kNameInner);
  EXPECT_EQ(canvas.PixelAt(180, 25 + 12), kVolumeInner);
  EXPECT_EQ(canvas.PixelAt(12, 25 + 12), kTimingInner);
  EXPECT_EQ(canvas.PixelAt(100, 17 * 25 + 12), kTimingInner) << "the timing labels";
  EXPECT_EQ(canvas.PixelAt(190 + 32 * 15 + 5, 25 + 5), 0xFFFFFFu) << "nothing right of the last column";

  std::vector<std::string> texts;
  for (const auto& t : canvas.Texts()) texts.push_back(t.Text);
  EXPECT_EQ(texts.front(), " 1 ");
  EXPECT_NE(std::find(texts.begin(), texts.end(), " Beat Length"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Crash Cymbal 1"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), " 127 "), texts.end());
  const auto label = std::find_if(canvas.Texts().begin(), canvas.Texts().end(), [](const auto& t) { return t.Text == "10"; });
  ASSERT_NE(label, canvas.Texts().end());
  EXPECT_EQ(label->Rgb, 0xFFFFFFu);
  EXPECT_EQ(label->Font.Size, 7);
  EXPECT_EQ(label->X, 190 + 3 * 15 + 3);
}

TEST(DrumGrid, DurationGlyphs) {
  struct Case {
    std::int32_t code;
    int black;
  };
  // Whole: 12 head pixels; half: 11 and a stem of 11 that meets the head in one; quarter: a filled
  // head of 21 and the stem, meeting in two; each flag two more.
  const Case cases[] = {{0, 12}, {1, 21}, {2, 30}, {3, 32}, {4, 34}, {5, 36}, {6, 38}, {7, 0}, {-1, 0}};
  for (const Case& c : cases) {
    PixelCanvas canvas(20, 20);
    DrawDurationSymbol(canvas, 4, 6, c.code);
    EXPECT_EQ(canvas.Count(0), c.black) << "code " << c.code;
  }
}

TEST(DrumGrid, ScrolledViewsStartAtTheirFirstColumnAndRow) {
  PixelCanvas canvas(400, 300);
  DrumBeat beat = Beat();
  beat.GridHits.Set(10, 5, true);
  DrawFile(canvas, 0, 0, beat, 9, 4, 4, 400, 300, kTexts);
  EXPECT_EQ(Centre(canvas, 1, 2), kHitInner);
  EXPECT_EQ(Centre(canvas, 0, 1), kOddGroupInner) << "column 9 is in the third group";
  const auto number = std::find_if(canvas.Texts().begin(), canvas.Texts().end(), [](const auto& t) { return t.X == 3 && t.Y == 30; });
  ASSERT_NE(number, canvas.Texts().end());
  EXPECT_EQ(number->Text, " 5 ") << "the first row shown is row 5";
}

}  // namespace
}  // namespace fl
