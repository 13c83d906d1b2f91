// Every glyph kind covers the pixels and the extent its figures give, drawn alone in black on white.
#include <gtest/gtest.h>

#include "glyphsheet.h"
#include "glyphtest.h"

namespace fl::test {
namespace {

class GlyphFigures : public testing::TestWithParam<GlyphEntry> {};

TEST_P(GlyphFigures, CoverTheirPixelsAndExtent) {
  const GlyphEntry& e = GetParam();
  const RenderContext context = SheetContext();
  const auto canvas = DrawAlone([&](Canvas& c, int x, int y) { e.Draw(c, context, x, y); });
  const Coverage got = CoverageOf(*canvas);
  EXPECT_EQ(got.Left, e.Left);
  EXPECT_EQ(got.Top, e.Top);
  EXPECT_EQ(got.Right, e.Right);
  EXPECT_EQ(got.Bottom, e.Bottom);
  if (e.Dark >= 0) {
    EXPECT_EQ(DarkPixels(*canvas, 0, 0, kScratch, kScratch), e.Dark);
  }
}

std::string NameOf(const testing::TestParamInfo<GlyphEntry>& info) {
  std::string n = info.param.Name;
  for (char& ch : n) {
    if (ch == '-') ch = '_';
  }
  return n;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, GlyphFigures, testing::ValuesIn(Catalogue()), NameOf);

}  // namespace
}  // namespace fl::test
