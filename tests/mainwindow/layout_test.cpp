/*
 * Checks the main window's layout. ArrangeMainWindow turns the client size, band height and mixer
 * width into rectangles for the view, its scroll bars, the bottom panel with its mixer and bar
 * finder, and the two splitters. A MainWindowLayout starts from StartLayout and is recomputed by
 * FormResizeLayout. The splitters' mouse handlers step it only after a MouseDown has started a
 * drag, and fix the new sizes on MouseUp.
 */
#include "mainwindow/core/layout.h"

#include <gtest/gtest.h>

namespace fl {
namespace {

// For a 1000 × 600 client with a 50-pixel band, the view runs from 50 down to the 96-pixel panel
// at 504, so it is 454 high; its scroll bar sits at 1000 − 17 = 983 and is 454 − 17 = 437 high.
TEST(MainLayout, TheViewStandsOverTheBottomPanel) {
  MainLayoutInput in;
  in.ScaleWidth = 1000;
  in.ScaleHeight = 600;
  in.DockedBandHeight = 50;
  in.MixTableWidth = StartMixTableWidth(17);
  EXPECT_EQ(in.MixTableWidth, 552);
  const MainLayout l = ArrangeMainWindow(in);
  EXPECT_EQ(l.picDocument, (LayoutRect{0, 50, 1000, 454}));
  EXPECT_EQ(l.VScroll1, (LayoutRect{983, 0, 17, 437}));
  EXPECT_EQ(l.HScroll1, (LayoutRect{0, 437, 983, 17}));
  EXPECT_EQ(l.picCornerBit, (LayoutRect{983, 437, 17, 17}));
  EXPECT_EQ(l.picBottomBar, (LayoutRect{0, 504, 1000, 96}));
  // Inside the panel the mixer is 96 − 8 = 88 high, the bar finder is 1000 − 552 − 3 = 445 wide,
  // and each inner scroll bar sits 21 pixels in from its pane's width (531 = 552 − 21, 424 = 445 −
  // 21).
  EXPECT_EQ(l.picMixTable, (LayoutRect{0, 5, 552, 88}));
  EXPECT_EQ(l.VScroll2, (LayoutRect{531, 0, 17, 84}));
  EXPECT_EQ(l.picBarFinder, (LayoutRect{554, 5, 445, 88}));
  EXPECT_EQ(l.VScroll3, (LayoutRect{424, 0, 17, 84}));
  EXPECT_EQ(l.picVSplit, (LayoutRect{0, 504, 1000, 4}));
  EXPECT_EQ(l.picHSplit, (LayoutRect{551, 504, 4, 96}));
}

TEST(MainLayout, AVerySmallWindowGetsNoNegativeSizes) {
  MainLayoutInput in;
  in.ScaleWidth = 30;
  in.ScaleHeight = 40;
  in.MixTableWidth = 552;
  const MainLayout l = ArrangeMainWindow(in);
  // The client is too small for the panels, yet every rectangle must keep non-negative sizes.
  for (const LayoutRect& r : {l.picDocument, l.VScroll1, l.HScroll1, l.picBottomBar, l.picMixTable, l.picBarFinder,
                              l.VScroll2, l.VScroll3, l.picVSplit, l.picHSplit}) {
    EXPECT_GE(r.Width, 0);
    EXPECT_GE(r.Height, 0);
  }
  EXPECT_EQ(l.VScroll1.Height, 1) << "never below one pixel";
}

}  // namespace
}  // namespace fl

namespace fl {
namespace {

// A client area 1000 × 600 with 17-pixel scroll bars and a 490-pixel piano: MaxLeft 552, MinLeft
// 1000 − 490 − 17 − 10 = 483.
LayoutSizes Sizes(int width = 1000, int height = 600, int band = 0) {
  LayoutSizes s;
  s.ScaleWidth = width;
  s.ScaleHeight = height;
  s.DockedBandHeight = band;
  return s;
}

// StartLayout sets the starting splitter places; one FormResizeLayout then fills Rects, which the
// tests read.
MainWindowLayout LaidOut(const LayoutSizes& sizes) {
  MainWindowLayout l = StartLayout(sizes);
  FormResizeLayout(l, sizes);
  return l;
}

TEST(MainLayoutPasses, TheViewStartsBelowTheBandAndRepeatedLayoutsChangeNothing) {
  for (int band : {0, 25, 50}) {
    const LayoutSizes sizes = Sizes(1000, 600, band);
    MainWindowLayout l = LaidOut(sizes);
    EXPECT_EQ(l.Rects.picDocument, (LayoutRect{0, band, 1000, 600 - band - 96})) << band;
    EXPECT_EQ(l.Rects.picMixTable.Width, 552) << "the mixer starts MaxLeft wide";
    const MainLayout once = l.Rects;
    for (int i = 0; i < 5; ++i) FormResizeLayout(l, sizes);
    EXPECT_EQ(l.Rects, once) << "a layout without a change of size or splitter is idempotent";
  }
  // A smaller window: the view shrinks, the bottom panel keeps its height and the mixer its width.
  MainWindowLayout l = LaidOut(Sizes());
  // At 700 × 400 the view's scroll bar moves to 700 − 17 = 683 and the panel to 400 − 96 = 304,
  // while the mixer keeps 552 and the bar finder takes 700 − 552 − 3.
  FormResizeLayout(l, Sizes(700, 400));
  EXPECT_EQ(l.Rects.picDocument, (LayoutRect{0, 0, 700, 304}));
  EXPECT_EQ(l.Rects.VScroll1, (LayoutRect{683, 0, 17, 287})) << "placed for the new size";
  EXPECT_EQ(l.Rects.picBottomBar, (LayoutRect{0, 304, 700, 96}));
  EXPECT_EQ(l.Rects.picMixTable.Width, 552);
  EXPECT_EQ(l.Rects.picBarFinder.Width, 700 - 552 - 3);
}

TEST(HorizontalSplitter, StepsAThirdOfItsWidthTowardsThePointer) {
  const LayoutSizes sizes = Sizes();
  MainWindowLayout l = LaidOut(sizes);
  EXPECT_FALSE(picHSplit_MouseMove(l, sizes, 0)) << "not dragging: nothing moves";
  picHSplit_MouseDown(l);
  const double start = l.HSplitLeft;
  // A pointer left of a third of the splitter's 4-pixel width steps it 4/3 left, one right of that
  // mark steps it right, and exactly on the mark nothing moves.
  EXPECT_TRUE(picHSplit_MouseMove(l, sizes, 0));
  EXPECT_DOUBLE_EQ(l.HSplitLeft, start - 4.0 / 3);
  EXPECT_TRUE(picHSplit_MouseMove(l, sizes, 4.0 / 3));
  EXPECT_DOUBLE_EQ(l.HSplitLeft, start - 4.0 / 3) << "a pointer on the third moves nothing";
  // Three right steps would pass MaxLeft, so the place is capped at 552.
  for (int i = 0; i < 3; ++i) picHSplit_MouseMove(l, sizes, 3);
  EXPECT_DOUBLE_EQ(l.HSplitLeft, 552) << "right up to MaxLeft";
  // Released below MaxLeft the mixer gets Left + 2; at or beyond MaxLeft exactly MaxLeft.
  for (int i = 0; i < 30; ++i) picHSplit_MouseMove(l, sizes, -5);
  EXPECT_NEAR(l.HSplitLeft, 512, 1e-9);
  // MouseUp ends the drag and fixes the sizes: the mixer gets 512 + 2 = 514, the splitter sits at
  // 513, and the bar finder begins at 516 and is 1000 − 514 − 3 wide.
  picHSplit_MouseUp(l, sizes);
  EXPECT_EQ(l.Rects.picMixTable.Width, 514);
  EXPECT_EQ(l.Rects.picBarFinder.Width, 1000 - 514 - 3);
  EXPECT_EQ(l.Rects.picBarFinder.Left, 516);
  EXPECT_EQ(l.Rects.picHSplit.Left, 513);
  EXPECT_FALSE(l.HSplitDragging);
  FormResizeLayout(l, sizes);
  EXPECT_EQ(l.Rects.picMixTable.Width, 514) << "a layout keeps the released width";
  picHSplit_MouseDown(l);
  l.HSplitLeft = 600;
  picHSplit_MouseUp(l, sizes);
  EXPECT_EQ(l.Rects.picMixTable.Width, 552);
  // Fractional places are rounded, halves to even: 500.5 + 2 gives 502.
  picHSplit_MouseDown(l);
  l.HSplitLeft = 500.5;
  picHSplit_MouseUp(l, sizes);
  EXPECT_EQ(l.Rects.picMixTable.Width, 502);
}

TEST(HorizontalSplitter, LimitsNearTheRightEdgeAndInAWideWindow) {
  // Within 35 pixels of the right edge a rightward step does nothing.
  LayoutSizes narrow = Sizes(540);
  MainWindowLayout l = LaidOut(narrow);
  picHSplit_MouseDown(l);
  // In a 540-wide window a Left of 505 lies 35 from the edge and blocks the right step; at 504 it
  // lies 36 away and steps.
  l.HSplitLeft = 505;
  picHSplit_MouseMove(l, narrow, 3);
  EXPECT_DOUBLE_EQ(l.HSplitLeft, 505);
  l.HSplitLeft = 504;
  picHSplit_MouseMove(l, narrow, 3);
  EXPECT_DOUBLE_EQ(l.HSplitLeft, 504 + 4.0 / 3);
  // MinLeft (1400 − 517 = 883) above MaxLeft (552): left goes to MinLeft, right back to MaxLeft,
  // and every release leaves the mixer MaxLeft wide.
  LayoutSizes wide = Sizes(1400);
  MainWindowLayout w = LaidOut(wide);
  picHSplit_MouseDown(w);
  picHSplit_MouseMove(w, wide, 0);
  EXPECT_DOUBLE_EQ(w.HSplitLeft, HSplitMinLeft(wide));
  EXPECT_EQ(HSplitMinLeft(wide), 883);
  picHSplit_MouseMove(w, wide, 3);
  EXPECT_DOUBLE_EQ(w.HSplitLeft, 552);
  picHSplit_MouseMove(w, wide, 0);
  picHSplit_MouseUp(w, wide);
  EXPECT_EQ(w.Rects.picMixTable.Width, 552);
}

TEST(VerticalSplitter, StepsTwoThirdsOfItsHeightWithinItsLimits) {
  const LayoutSizes sizes = Sizes(1000, 600);
  MainWindowLayout l = LaidOut(sizes);
  // The splitter starts at 504, the top of the 96-pixel panel in a 600-high client.
  EXPECT_EQ(l.VSplitTop, 504);
  picVSplit_MouseDown(l);
  // Steps are 8/3, two thirds of the 4-pixel height; a pointer above that mark moves it up, one
  // below moves it down.
  picVSplit_MouseMove(l, sizes, 0);
  EXPECT_DOUBLE_EQ(l.VSplitTop, 504 - 8.0 / 3);
  picVSplit_MouseMove(l, sizes, 8.0 / 3);
  EXPECT_DOUBLE_EQ(l.VSplitTop, 504 - 8.0 / 3) << "a pointer on the mark moves nothing";
  // Up: it stops stepping once its Top is 220 or less.
  for (int i = 0; i < 200; ++i) picVSplit_MouseMove(l, sizes, -10);
  EXPECT_LE(l.VSplitTop, 220);
  EXPECT_GT(l.VSplitTop, 220 - 8.0 / 3);
  // Down: it stops once its Top reaches ScaleHeight − 15.
  for (int i = 0; i < 200; ++i) picVSplit_MouseMove(l, sizes, 10);
  EXPECT_GE(l.VSplitTop, 585);
  EXPECT_LT(l.VSplitTop, 585 + 8.0 / 3);
}

TEST(VerticalSplitter, TheReleaseGivesTheBottomPanelTheRoomBelowIt) {
  const LayoutSizes sizes = Sizes(1000, 600, 25);
  const struct {
    double top;
    LayoutRect bottom;
  } rows[] = {
      {400, {0, 400, 1000, 200}},
      {568, {0, 568, 1000, 32}},
      {569, {0, 568, 1000, 32}},  // less than 32 below it: 32 at the bottom
      {590, {0, 568, 1000, 32}},
  };
  // Each row releases the splitter at a given Top and lays out again. The panel takes the room
  // below that Top but never less than 32 pixels, so releases from 569 on put it at 568.
  for (const auto& r : rows) {
    MainWindowLayout l = LaidOut(sizes);
    picVSplit_MouseDown(l);
    l.VSplitTop = r.top;
    picVSplit_MouseUp(l, sizes);
    FormResizeLayout(l, sizes);
    EXPECT_EQ(l.Rects.picBottomBar, r.bottom) << r.top;
    EXPECT_EQ(l.Rects.picDocument, (LayoutRect{0, 25, 1000, r.bottom.Top - 25})) << r.top;
    EXPECT_EQ(l.Rects.picVSplit.Top, r.bottom.Top) << "the splitter stays where it was let go";
    EXPECT_EQ(l.Rects.picMixTable.Height, r.bottom.Height - 8);
  }
}

}  // namespace
}  // namespace fl
