// Page setup: the paper list's sizes, the paper, unit and orientation choices.
#include <gtest/gtest.h>

#include <cmath>

#include "exchange/printing/pagesetup.h"

namespace fl::pagesetup_tests {

TEST(PaperSizes, AreThePapersMillimetresAtTheViewsPixelsToTheMillimetre) {
  // The papers' sizes in millimetres (inches × 25.4), in list order.
  const double mm[14][2] = {{210, 297},        {182, 257},         {148, 210},        {8.5 * 25.4, 11 * 25.4},
                            {8.5 * 25.4, 14 * 25.4}, {7.25 * 25.4, 10.5 * 25.4}, {5.5 * 25.4, 8.5 * 25.4},
                            {5 * 25.4, 8 * 25.4},    {8 * 25.4, 10 * 25.4},      {257, 364},
                            {11 * 25.4, 17 * 25.4},  {297, 420},                 {329, 483},
                            {364, 514}};
  for (std::size_t k = 0; k < kPaperSizes.size(); ++k) {
    EXPECT_EQ(kPaperSizes[k].Width, std::lround(mm[k][0] * 3.786)) << kPaperSizes[k].Text;
    EXPECT_EQ(kPaperSizes[k].Height, std::lround(mm[k][1] * 3.786)) << kPaperSizes[k].Text;
  }
  EXPECT_EQ(kPaperSizes[3].Text, "Letter 8 1/2 x 11 in");
  EXPECT_EQ(kPaperSizes[13].Text, "B3 364 x 514 mm");
}

TEST(PageSetup, ThePaperTakesTheOrientationOfTheValues) {
  struct Row {
    bool landscape;
    int position;
    int width, height, index;
  };
  const Row rows[] = {
      {true, 3, 1058, 817, 3},    // Letter, landscape
      {false, 3, 817, 1058, 3},
      {false, 11, 1124, 1590, 11},  // A3
      {false, -1, 795, 1124, 0},   // no entry chosen: the first one
      {true, -1, 1124, 795, 0},
      {false, 14, 795, 1124, 0},   // beyond the list: the first one too
  };
  for (const Row& r : rows) {
    PageValues v;
    v.PageLandscape = r.landscape;
    ApplyPaperSize(v, r.position);
    EXPECT_EQ(v.PageWidth, r.width) << r.position;
    EXPECT_EQ(v.PageHeight, r.height) << r.position;
    EXPECT_EQ(v.PaperSizeIndex, r.index) << r.position;
    EXPECT_EQ(v.PageLandscape, r.landscape);
  }
}

TEST(PageSetup, TurningThePageSwapsItsSidesAndBack) {
  PageValues v;
  ApplyPaperSize(v, 12);  // Super A3
  // Changed elsewhere in between: the choice, not the stored size, decides.
  v.PageWidth = 10;
  ChooseOrientation(v, true);
  EXPECT_EQ(v.PageWidth, 1829);
  EXPECT_EQ(v.PageHeight, 1246);
  ChooseOrientation(v, false);
  EXPECT_EQ(v.PageWidth, 1246);
  EXPECT_EQ(v.PageHeight, 1829);
  EXPECT_EQ(v.PaperSizeIndex, 12);
}

TEST(PageSetup, TheUnitListGivesCentimetresButForItsSecondEntry) {
  const std::pair<int, std::pair<int, int>> rows[] = {{0, {7, 0}}, {1, {5, 1}}, {-1, {7, 0}}, {2, {7, 0}}};
  for (const auto& [position, expected] : rows) {
    PageValues v;
    v.PageScaleMode = 0;
    ApplyPageScale(v, position);
    EXPECT_EQ(v.PageScaleMode, expected.first) << position;
    EXPECT_EQ(v.PageScaleIndex, expected.second) << position;
  }
}

}  // namespace fl::pagesetup_tests
