#include "mainwindow/core/layout.h"

#include <gtest/gtest.h>

namespace fl {
namespace {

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
  for (const LayoutRect& r : {l.picDocument, l.VScroll1, l.HScroll1, l.picBottomBar, l.picMixTable, l.picBarFinder,
                              l.VScroll2, l.VScroll3, l.picVSplit, l.picHSplit}) {
    EXPECT_GE(r.Width, 0);
    EXPECT_GE(r.Height, 0);
  }
  EXPECT_EQ(l.VScroll1.Height, 1) << "never below one pixel";
}

}  // namespace
}  // namespace fl
