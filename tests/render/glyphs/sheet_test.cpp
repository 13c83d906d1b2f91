// The golden sheet: every glyph kind alone in its cell, drawn by PixelCanvas, compared pixel for
// pixel with tests/render/golden/glyphs.png, and its index with glyphs.txt. Both are also written to
// the build tree's test-output/render/ for a look by eye and for outside tools.
//
// FL_UPDATE_GOLDEN=1 in the environment writes the golden files instead of comparing them; review
// the picture before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "glyphsheet.h"
#include "pngfile.h"

namespace fl::test {
namespace {

const std::string kGoldenDir = FL_GOLDEN_DIR;
const std::string kOutputDir = FL_TEST_OUTPUT_DIR;

RgbImage ImageOf(const PixelCanvas& canvas) {
  return RgbImage{canvas.ScaleWidth(), canvas.ScaleHeight(), canvas.Pixels()};
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

bool Updating() {
  const char* v = std::getenv("FL_UPDATE_GOLDEN");
  return v != nullptr && std::string(v) == "1";
}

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
  std::string error;
  ASSERT_TRUE(WritePng(kOutputDir + "/glyphs.png", drawn, error)) << error;
  WriteText(kOutputDir + "/glyphs.txt", index);

  if (Updating()) {
    ASSERT_TRUE(WritePng(kGoldenDir + "/glyphs.png", drawn, error)) << error;
    WriteText(kGoldenDir + "/glyphs.txt", index);
    GTEST_SKIP() << "golden glyph sheet written to " << kGoldenDir;
  }

  // What was written reads back as drawn.
  const auto written = ReadPng(kOutputDir + "/glyphs.png", error);
  ASSERT_TRUE(written) << error;
  EXPECT_TRUE(*written == drawn);

  const auto golden = ReadPng(kGoldenDir + "/glyphs.png", error);
  ASSERT_TRUE(golden) << error << " (FL_UPDATE_GOLDEN=1 writes it)";
  ASSERT_EQ(golden->Width, drawn.Width);
  ASSERT_EQ(golden->Height, drawn.Height);
  int differing = 0;
  std::string first;
  for (std::size_t i = 0; i < drawn.Pixels.size(); ++i) {
    if (golden->Pixels[i] == drawn.Pixels[i]) continue;
    if (differing++ == 0) {
      const int px = static_cast<int>(i % static_cast<std::size_t>(drawn.Width));
      const int py = static_cast<int>(i / static_cast<std::size_t>(drawn.Width));
      first = " first at (" + std::to_string(px) + ", " + std::to_string(py) + ")";
      for (const SheetCell& cell : sheet.Cells) {
        if (px >= cell.X && px < cell.X + cell.W && py >= cell.Y && py < cell.Y + cell.H) {
          first += " in " + cell.Entry->Name;
        }
      }
    }
  }
  EXPECT_EQ(differing, 0) << "pixels differ from the golden sheet;" << first << "; drawn: " << kOutputDir
                          << "/glyphs.png";
  EXPECT_EQ(ReadText(kGoldenDir + "/glyphs.txt"), index);
}

}  // namespace
}  // namespace fl::test
