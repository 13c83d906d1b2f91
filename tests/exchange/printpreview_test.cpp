// Where the print preview puts its pages, how far it scrolls, and its wheel.
#include <gtest/gtest.h>

#include "exchange/printing/printpreview.h"

namespace fl::printpreview_tests {

TEST(PrintPreview, TheFirstSheetIsCentredOnAWideSurfaceAndFortyInOnANarrowOne) {
  struct Row {
    const char* what;
    double z;
    int v, h, surface, inner;
    PreviewOrigin expected;
  };
  const Row rows[] = {
      {"wide, at rest", 1.0, 0, 0, 1000, 996, {100, 35}},  // 498 − 397.5, a half to the even neighbour
      {"exactly page + 80 is narrow", 1.0, 0, 0, 875, 871, {40, 35}},
      {"narrow", 1.0, 0, 0, 600, 596, {40, 35}},
      {"scrolled down 10 steps", 1.0, 10, 0, 600, 596, {40, 35 - 80}},
      {"scrolled right 3 steps", 1.0, 0, 3, 600, 596, {40 - 30, 35}},
      // Zoomed: the scroll moves the unzoomed drawing by its steps over the zoom.
      {"2.5, scrolled", 2.5, 10, 4, 600, 596, {40 - 16, 14 - 32}},
      // Zoomed on a surface wider than the zoomed sheet: (2196 / 2.5 − 795) / 2 = 41.7 unzoomed, so
      // the sheet spans 105–2092 of the 2196 screen pixels, as far from either edge.
      {"2.5, wide", 2.5, 0, 0, 2200, 2196, {42, 14}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ComputePreviewOrigin(795, r.z, r.v, r.h, r.surface, r.inner), r.expected) << r.what;
  }
}

TEST(PrintPreview, PagesStandTheirHeightAndThirtyFiveApart) {
  EXPECT_EQ(PreviewPageTop(0, 1124, 35), 35);
  EXPECT_EQ(PreviewPageTop(1, 1124, 35), 35 + 1124 + 35);
  EXPECT_EQ(PreviewPageTop(2, 795, -20), 2 * 830 - 20);
}

TEST(PrintPreview, ScrollRangesFollowThePagesTheZoomAndTheSurface) {
  // One A4 page at 100 % on a 900 × 700 surface: C = 90, v = (1124 − 700 + 90) / 8 = 64.25 → 64;
  // h = (835 − 900 + 90) / 10 = 2.5 → 2 (a half goes to the even neighbour).
  EXPECT_EQ(ComputePreviewScrollRanges(0, 795, 1124, 1.0, 900, 700), (PreviewScrollRanges{64, 2, 50, 30}));
  // Three pages at 250 %: C = round((2810 + 35) × 2 + 225) = 5915, v = (2810 − 700 + 5915) / 8;
  // h = round(835 × 2.5 − 900 + 90) / 10 = 1278 / 10 → 128; steps 125 and 75.
  EXPECT_EQ(ComputePreviewScrollRanges(2, 795, 1124, 2.5, 900, 700), (PreviewScrollRanges{1003, 128, 125, 75}));
  // A surface larger than everything scrolls nowhere.
  EXPECT_EQ(ComputePreviewScrollRanges(0, 795, 1124, 1.0, 3000, 3000), (PreviewScrollRanges{0, 0, 50, 30}));
}

TEST(PrintPreview, AWheelNotchMovesALargeStepWithinTheRange) {
  EXPECT_EQ(PreviewWheelValue(0, 50, 0, 64, -120), 50);   // towards the user: down
  EXPECT_EQ(PreviewWheelValue(50, 50, 0, 64, -120), 64);  // stops at the end
  EXPECT_EQ(PreviewWheelValue(60, 50, 0, 64, 120), 10);   // away: up
  EXPECT_EQ(PreviewWheelValue(10, 50, 0, 64, 120), 0);    // stops at the start
  EXPECT_EQ(PreviewWheelValue(0, 50, 0, 64, 0), 50);      // a delta below 1 counts as towards
}

}  // namespace fl::printpreview_tests
