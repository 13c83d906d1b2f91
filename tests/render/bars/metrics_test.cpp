// Row and bar metrics: where the staves of a row lie, how wide a bar is laid out and with which
// spacing it is then drawn, and the empty staves under a row.
#include <gtest/gtest.h>

#include "bartest.h"
#include "render/bar.h"
#include "render/barmetrics.h"
#include "render/pixelcanvas.h"

namespace fl::test {
namespace {

struct RowCase {
  bool Treble, Bass, Tab;
  int TabTop;  // -1 when not shown
  int FixedHeight;  // row height without the tablature's own lines
  int BassOffset, TabOffset;
};

TEST(RowMetrics, EveryStaffSetAndStringCount) {
  const RowCase cases[] = {
      {true, false, false, -1, 28, 81, 117},   {false, true, false, -1, 28, -42, 102},
      {false, false, true, 0, 0, -42, -6},     {true, true, false, -1, 151, 81, 225},
      {true, false, true, 123, 123, 81, 117},  {false, true, true, 108, 108, -42, 102},
      {true, true, true, 231, 231, 81, 225},   {false, false, false, -1, 0, -42, -6},
  };
  for (const RowCase& c : cases) {
    for (int strings = 4; strings <= 7; ++strings) {
      const Document doc = MakeSong({c.Treble, c.Bass, c.Tab, false, strings});
      const int height = c.FixedHeight + (c.Tab ? 10 * (strings - 1) : 0);
      SCOPED_TRACE(testing::Message() << c.Treble << c.Bass << c.Tab << " strings " << strings);
      EXPECT_EQ(GetTrackRowHeight(doc, 0), height);
      EXPECT_EQ(GetBassStaffOffset(doc, 0), c.BassOffset);
      EXPECT_EQ(GetTabStaffOffset(doc, 0), c.TabOffset);
      if (c.Tab) {
        EXPECT_EQ(GetTabStaffOffset(doc, 0) + 6, c.TabTop) << "the tablature top line";
      }
    }
  }
  EXPECT_EQ(StaffHeight(), 28);
  EXPECT_EQ(GetTrackRowHeight(MakeSong({true, true, true, false, 6}), 0), 281);
  EXPECT_EQ(GetTrackRowHeight(MakeSong({false, false, true, false, 6}), 0), 50);
  EXPECT_EQ(GetTrackRowHeight(MakeSong({false, false, true, false, 4}), 0), 30);
}

TEST(RowMetrics, DamagedStringCountsStayWithinABeatsNotes) {
  // A file may hold any string count; the staff never gets more lines than a beat has notes.
  for (const auto& [stored, height] : std::vector<std::pair<int, int>>{{0, 0}, {-3, 0}, {1, 0}, {9, 60}, {300, 60}}) {
    const Document doc = MakeSong({false, false, true, false, stored});
    EXPECT_EQ(GetTrackRowHeight(doc, 0), height) << stored;
  }
}

struct WidthCase {
  int Beats;
  bool Head;
  int Spacing;     // the layout's
  int Width;       // GetBarWidth
  int Drawn;       // DrawBarContents
};

TEST(BarMetrics, WidthAndDrawnSpacing) {
  const WidthCase cases[] = {
      {4, false, 30, 129, 29}, {4, true, 30, 181, 30},  {1, true, 30, 91, 33},   {2, true, 30, 121, 31},
      {3, true, 30, 151, 30},  {5, true, 30, 211, 29},  {8, true, 30, 301, 29},  {1, false, 30, 39, 29},
      {3, false, 28, 93, 27},  {7, false, 45, 324, 44},
  };
  for (const WidthCase& c : cases) {
    Document doc = MakeSong({}, 1, c.Beats);
    OwnBarLayout layout;
    layout.SetRowStart(0, 0, c.Head);
    SCOPED_TRACE(testing::Message() << c.Beats << " beats, head " << c.Head);
    EXPECT_EQ(GetBarWidth(doc, layout, 0, 0, c.Spacing), c.Width);
    EXPECT_EQ(DrawnSpacingForWidth(c.Width, c.Head, static_cast<std::size_t>(c.Beats), 80), c.Drawn);
    // The head's effect: one less than the layout's spacing without one, and + 3, + 1, 0, -1 for 1, 2,
    // 3..4, 5 and more beats with one.
    const int effect = !c.Head ? -1 : c.Beats == 1 ? 3 : c.Beats == 2 ? 1 : c.Beats <= 4 ? 0 : -1;
    EXPECT_EQ(c.Drawn, c.Spacing + effect);
  }
}

TEST(BarMetrics, MaxTabXCapsTheDrawnSpacing) {
  EXPECT_EQ(DrawnSpacingForWidth(200, false, 1, 1000), 190);
  EXPECT_EQ(DrawnSpacingForWidth(200, false, 1, 80), 80);
  EXPECT_EQ(DrawnSpacingForWidth(200, false, 1, 20), 20);
  // No lower bound, and a bar without beats divides by one.
  EXPECT_EQ(DrawnSpacingForWidth(5, false, 1, 80), -5);
  EXPECT_EQ(DrawnSpacingForWidth(7, false, 2, 80), -2);  // floor(-1) - 1
  EXPECT_EQ(DrawnSpacingForWidth(30, false, 0, 80), 20);

  // Through DrawBar, with the context's MaxTabX.
  Document doc = MakeSong({}, 1, 1);
  Scene scene(doc);
  RecordingCanvas canvas;
  scene.Context.MaxTabX = 80;
  DrawBar(canvas, scene.Context, 0, 100, 0, 0, 200);
  EXPECT_EQ(scene.Layout.BeatSpacing(0, 0), 80);
  scene.Context.MaxTabX = 500;
  DrawBar(canvas, scene.Context, 0, 100, 0, 0, 200);
  EXPECT_EQ(scene.Layout.BeatSpacing(0, 0), 190);
}

TEST(Staves, LinesOfEveryStaffAcrossTheRow) {
  Document doc = MakeSong({true, true, true, false, 5});
  Scene scene(doc);
  RecordingCanvas canvas;
  DrawStaves(canvas, scene.Context, 10, 100, 0, 300, 0x123456);
  std::vector<std::string> expected;
  for (int i = 0; i < 5; ++i) expected.push_back("10," + std::to_string(100 + 7 * i) + "-310," + std::to_string(100 + 7 * i));
  for (int i = 0; i < 5; ++i) expected.push_back("10," + std::to_string(223 + 7 * i) + "-310," + std::to_string(223 + 7 * i));
  for (int i = 0; i < 5; ++i) expected.push_back("10," + std::to_string(331 + 10 * i) + "-310," + std::to_string(331 + 10 * i));
  EXPECT_EQ(FilledBoxes(canvas, 0x123456), expected);
  EXPECT_EQ(canvas.Calls().size(), expected.size()) << "nothing but the staff lines";

  // A lone tablature starts at the row's top; a bass staff under nothing too.
  for (const Staves& s : {Staves{false, false, true, false, 4}, Staves{false, true, false, false, 6}}) {
    Document d = MakeSong(s);
    Scene sc(d);
    RecordingCanvas c;
    DrawStaves(c, sc.Context, 0, 50, 0, 20, 0);
    ASSERT_FALSE(c.Calls().empty());
    EXPECT_EQ(c.Calls().front().Args[1], 50);
  }

  // On pixels: a line from X to X + Width covers Width + 1 pixels.
  Document one = MakeSong({false, false, true, false, 4});
  Scene sc(one);
  PixelCanvas pixels(60, 60, kPaper);
  DrawStaves(pixels, sc.Context, 5, 10, 0, 40, kInk);
  EXPECT_EQ(pixels.Count(kInk), 4 * 41);
  EXPECT_EQ(pixels.PixelAt(45, 40), kInk);
  EXPECT_EQ(pixels.PixelAt(46, 40), kPaper);
}

}  // namespace
}  // namespace fl::test
