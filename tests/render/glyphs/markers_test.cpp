// Stroke marks and highlight boxes.
#include <gtest/gtest.h>

#include "glyphtest.h"
#include "render/glyphs/markers.h"

namespace fl::test {
namespace {

// The three corners are (2, 0), (6, 12) and (10, -1) from the anchor, which matches the extent the
// catalogue gives for the up stroke.
TEST(StrokeArrow, UpStrokeVReachesItsThreeCorners) {
  const Document song = SongWithColours(kInk, 0);
  const RenderContext context{song};
  const auto c = DrawAlone([&](Canvas& cv, int x, int y) { DrawStrokeArrow(cv, context, true, x, y); });
  EXPECT_NE(c->PixelAt(kAnchor + 2, kAnchor), kPaper);
  EXPECT_NE(c->PixelAt(kAnchor + 6, kAnchor + 12), kPaper);
  EXPECT_NE(c->PixelAt(kAnchor + 10, kAnchor - 1), kPaper);
  // Both arms are unbroken: ink in every row from Y - 1 to Y + 12, at most one pixel per arm.
  for (int row = -1; row <= 12; ++row) {
    int inRow = 0;
    // The row is scanned across the whole scratch width, so stray ink anywhere in it would show.
    for (int x = 0; x < kScratch; ++x) inRow += c->PixelAt(x, kAnchor + row) != kPaper;
    EXPECT_GE(inRow, 1) << row;
    EXPECT_LE(inRow, 2) << row;
  }
}

struct BoxCase {
  const char* name;
  void (*draw)(Canvas&, const RenderContext&, int, int, int, int);
  Colour fill;  // 0xFFFFFFFF: the context's ButtonHoverFill
};

class HighlightBoxes : public testing::TestWithParam<BoxCase> {};

// The first pass checks the calls: the frame, then the fill. The second pass sets a colour in the
// pixel canvas's scheme to see the frame resolved to it.
TEST_P(HighlightBoxes, FrameTheirFillInTheHighlightColourOfTheScheme) {
  const BoxCase& b = GetParam();
  const Document song = SongWithColours(0, 0);
  // 0x445566 is the context's hover fill, which only the plain variant uses.
  const RenderContext context{song, 0x445566};
  const Colour fill = b.fill == 0xFFFFFFFF ? context.ButtonHoverFill : b.fill;

  // The frame goes to the canvas as the system colour; the canvas resolves it.
  RecordingCanvas calls;
  b.draw(calls, context, 10, 20, 14, 8);
  ASSERT_EQ(calls.Calls().size(), 2u);
  EXPECT_EQ(calls.Calls()[0].Color, kSysHighlight);
  EXPECT_EQ(calls.Calls()[1].Color, fill);

  ColourScheme scheme = ColourScheme::Fixed();
  scheme.Set(0x0D, 0x00AA00);
  PixelCanvas c(40, 40, kPaper, scheme);
  b.draw(c, context, 10, 20, 14, 8);
  // The 15 x 9 box has 135 pixels and its 13 x 7 inside has 91, leaving a frame ring of 44.
  EXPECT_EQ(c.Count(0x00AA00), 15 * 9 - 13 * 7);
  EXPECT_EQ(c.Count(fill), 13 * 7);
  EXPECT_EQ(c.PixelAt(10, 20), 0x00AA00u);
  EXPECT_EQ(c.PixelAt(24, 28), 0x00AA00u);
  EXPECT_EQ(c.PixelAt(11, 21), fill);
  EXPECT_EQ(c.PixelAt(23, 27), fill);
}

INSTANTIATE_TEST_SUITE_P(Variants, HighlightBoxes,
                         testing::Values(BoxCase{"plain", DrawHighlightBox, 0xFFFFFFFF},
                                         BoxCase{"green", DrawHighlightBoxGreen, 0x00FF00},
                                         BoxCase{"red", DrawHighlightBoxRed, 0x0000FF},
                                         BoxCase{"yellow", DrawHighlightBoxYellow, 0x00FFFF}),
                         [](const testing::TestParamInfo<BoxCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace fl::test
