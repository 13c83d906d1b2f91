// The golden sheet: every glyph kind alone in its cell, drawn by PixelCanvas, compared pixel for
// pixel with tests/render/golden/glyphs.png, and its index with glyphs.txt. Both are also written to
// the build tree's test-output/render/ for a look by eye and for outside tools.
//
// FL_UPDATE_GOLDEN=1 in the environment writes the golden files instead of comparing them; review
// the picture before committing it.
#include <gtest/gtest.h>

#include <sstream>

#include "glyphsheet.h"
#include "golden.h"

namespace fl::test {
namespace {

const GoldenFolders kFolders{FL_GOLDEN_DIR, FL_TEST_OUTPUT_DIR};

class GlyphSheetTest : public testing::Test {
 protected:
  GlyphSheet sheet = LayOutSheet();
  std::unique_ptr<PixelCanvas> canvas = DrawSheet(sheet);
};

TEST_F(GlyphSheetTest, CellsKeepTheirGlyphsApart) {
  // Each glyph drawn alone stays inside its own cell, and no two cells overlap.
  const RenderContext context = SheetContext();
  for (const SheetCell& cell : sheet.Cells) {
    PixelCanvas alone(sheet.Width, sheet.Height, 0xFFFFFF);
    cell.Entry->Draw(alone, context, cell.AnchorX, cell.AnchorY);
    int inside = 0;
    for (int y = cell.Y; y < cell.Y + cell.H; ++y) {
      for (int x = cell.X; x < cell.X + cell.W; ++x) inside += alone.PixelAt(x, y) != 0xFFFFFF;
    }
    EXPECT_GT(inside, 0) << cell.Entry->Name;
    EXPECT_EQ(alone.CountInk(), inside) << cell.Entry->Name << " spills out of its cell";
    EXPECT_LE(cell.X + cell.W, sheet.Width) << cell.Entry->Name;
  }
  for (std::size_t i = 0; i < sheet.Cells.size(); ++i) {
    for (std::size_t j = i + 1; j < sheet.Cells.size(); ++j) {
      const SheetCell &a = sheet.Cells[i], &b = sheet.Cells[j];
      const bool apart = a.X + a.W <= b.X || b.X + b.W <= a.X || a.Y + a.H <= b.Y || b.Y + b.H <= a.Y;
      EXPECT_TRUE(apart) << a.Entry->Name << " overlaps " << b.Entry->Name;
    }
  }
}

TEST_F(GlyphSheetTest, IndexedCellsHoldTheirStatedPixels) {
  // The reading an outside tool makes of the index: dark pixels per cell.
  std::istringstream index(SheetIndex(sheet));
  std::string name;
  int x, y, w, h, dark, lines = 0;
  while (index >> name >> x >> y >> w >> h >> dark) {
    EXPECT_EQ(DarkPixels(*canvas, x, y, w, h), dark) << name;
    ++lines;
  }
  EXPECT_GT(lines, 50);
}

TEST_F(GlyphSheetTest, MatchesTheGoldenPictureAndIndex) {
  const RgbImage drawn = ImageOf(*canvas);
  const std::string index = SheetIndex(sheet);
  ASSERT_TRUE(WritePictureFiles(kFolders.Output, "glyphs", drawn, index));

  if (UpdatingGolden()) {
    ASSERT_TRUE(WritePictureFiles(kFolders.Golden, "glyphs", drawn, index));
    GTEST_SKIP() << "golden glyph sheet written to " << kFolders.Golden;
  }

  // What was written reads back as drawn.
  std::string error;
  const auto written = ReadPng(kFolders.Output + "/glyphs.png", error);
  ASSERT_TRUE(written) << error;
  EXPECT_TRUE(*written == drawn);

  // A differing pixel is named by the cell it lies in.
  ExpectMatchesGolden(kFolders, "glyphs", drawn, index, [&](int px, int py) {
    std::string cells;
    for (const SheetCell& cell : sheet.Cells) {
      if (px >= cell.X && px < cell.X + cell.W && py >= cell.Y && py < cell.Y + cell.H) cells += " in " + cell.Entry->Name;
    }
    return cells;
  });
}

}  // namespace
}  // namespace fl::test
