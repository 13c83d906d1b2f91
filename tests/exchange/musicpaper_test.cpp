// Blank music paper: the height of a staff set and how many sets a page holds.
#include <gtest/gtest.h>

#include "exchange/printing/musicpaper.h"
#include "render/recordingcanvas.h"

namespace fl::musicpaper_tests {

TEST(MusicPaper, StaffSetHeights) {
  struct Row {
    bool treble, bass, tab;
    int strings, height;
  };
  const Row rows[] = {
      {true, false, false, 6, 28},  {false, true, false, 6, 28},  {true, true, false, 6, 151},
      {false, false, true, 6, 50},  {true, false, true, 6, 173},  {false, true, true, 4, 138},
      {true, true, true, 7, 291},   {false, false, false, 6, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(GetStaffSetHeight(r.treble, r.bass, r.tab, r.strings), r.height)
        << r.treble << r.bass << r.tab << " " << r.strings;
  }
}

TEST(MusicPaper, APageHoldsTheSetsThatFitAboveItsLimit) {
  MusicPaperOptions o;  // treble and six-string tablature, 70 apart
  // A4 in the preview (limit 1124 − 50): four sets.
  EXPECT_EQ(MusicPaperStaffTops(o, PreviewPaperLimit(1124)), (std::vector<int>{70, 313, 556, 799}));
  // Printing stops Sep above the foot, the preview 50 above it: treble staves alone, 36 apart,
  // print one set more than the preview shows; 61 apart, one fewer.
  o.ShowTab = false;
  o.Separation = 36;
  EXPECT_EQ(MusicPaperStaffTops(o, PreviewPaperLimit(1124)).size(), 16u);
  EXPECT_EQ(MusicPaperStaffTops(o, PrintPaperLimit(1124, 36)).size(), 17u);
  o.Separation = 61;
  EXPECT_EQ(MusicPaperStaffTops(o, PreviewPaperLimit(1124)).size(), 12u);
  EXPECT_EQ(MusicPaperStaffTops(o, PrintPaperLimit(1124, 61)).size(), 11u);
  // A page too short for one set holds none.
  EXPECT_TRUE(MusicPaperStaffTops(o, 88).empty());  // 28 + 61 = 89
}

TEST(MusicPaper, EachSetSpansThePageBetweenItsMargins) {
  MusicPaperOptions o;
  o.ShowTab = false;
  o.LineColour = 0x0000FF;
  RecordingCanvas canvas(815, 1184);
  DrawMusicPaperPage(canvas, o, 795, 50, PreviewPaperLimit(1124));
  int lines = 0;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op != CanvasCall::Kind::Line) continue;
    EXPECT_GE(c.Args[0], 50);
    EXPECT_LE(c.Args[2], 745);
    EXPECT_EQ(c.Color, 0x0000FFu);
    ++lines;
  }
  EXPECT_GT(lines, 0);
}

}  // namespace fl::musicpaper_tests
