// Ties, chord-technique marks and the trill sign, compared cell by cell with their pictures.
#include <gtest/gtest.h>

#include <functional>

#include "glyphtest.h"
#include "render/glyphs/ties.h"

namespace fl::test {
namespace {

// Each case pairs a draw call that receives the canvas, the context and the anchor point with the
// picture its output must match. The name becomes the test's suffix.
struct PictureCase {
  const char* name;
  std::function<void(Canvas&, const RenderContext&, int, int)> draw;
  std::string picture;  // from the anchor, one row more and one column more than the shape
};

class MarkPictures : public testing::TestWithParam<PictureCase> {};

// Each case is drawn alone with a song whose colours are ink and blue. Its output is compared with
// the picture over the picture's own width and height, both measured from the string.
TEST_P(MarkPictures, MatchTheirPicture) {
  const PictureCase& pc = GetParam();
  const Document song = SongWithColours(kInk, 0x0000FF);
  const RenderContext context{song};
  const auto c = DrawAlone([&](Canvas& cv, int x, int y) { pc.draw(cv, context, x, y); });
  // The width is the length of the first row. h counts the '\n' characters, so it equals the
  // number of rows only when every row, the last one included, ends with one.
  const int w = static_cast<int>(pc.picture.find('\n'));
  const int h = static_cast<int>(std::count(pc.picture.begin(), pc.picture.end(), '\n'));
  // Prefixing both sides with "\n" makes the failure message start each picture on its own line,
  // so the rows of the expected and actual pictures line up.
  EXPECT_EQ("\n" + PictureOf(*c, 0, 0, w, h), "\n" + pc.picture);
  // Nothing outside the picture, in particular nothing left of X or above Y.
  EXPECT_EQ(CoverageOf(*c).Count, static_cast<int>(std::count(pc.picture.begin(), pc.picture.end(), 'X')));
}

// The code is captured by value, so each case keeps its own technique number after this function
// returns. The lambda's parameters match PictureCase::draw.
auto Technique(int code) {
  return [code](Canvas& c, const RenderContext& ctx, int x, int y) { DrawChordTechnique(c, ctx, x, y, code); };
}

// The last argument turns each case's name into the test name, so names must be unique and made
// only of letters, digits and underscores. In the tie picture, width 10 gives ink in columns 0 to
// 16, with the two end points raised above the middle run.
INSTANTIATE_TEST_SUITE_P(
    Marks, MarkPictures,
    testing::Values(
        PictureCase{"tie_width_10",
                    [](Canvas& c, const RenderContext& ctx, int x, int y) { DrawTie(c, ctx, x, y, 10); },
                    Rows({"X...............X.",  //
                          ".XXX.........XXX..",  //
                          "....XXXXXXXXX.....",  //
                          ".................."})},
        PictureCase{"vibrato", Technique(1),
                    Rows({".XXX...XXX...XXX...",  //
                          "X.XXX.X.XXX.X.XXX..",  //
                          "...XXX...XXX...XXX.",  //
                          "..................."})},
        PictureCase{"wide_vibrato", Technique(2),
                    Rows({"..XX.......XX......",  //
                          ".X.XX.....X.XX.....",  //
                          "X...XX...X...XX....",  //
                          ".....XX.X.....XX.X.",  //
                          "......XX.......XX..",  //
                          "..................."})},
        PictureCase{"palm_mute", Technique(3),
                    Rows({"...XXX.XX.....",  //
                          "...X..X..X....",  //
                          "...X..X..X....",  //
                          "...X..X..X....",  //
                          "...X..X..X....",  //
                          "..............",  //
                          "..............",  //
                          "XXXXXXXXXXXXX.",  //
                          "X...........X.",  //
                          ".............."})},
        PictureCase{"tapping", Technique(4),
                    Rows({"XXXXX...",  //
                          "..X.....",  //
                          "..X.....",  //
                          "..X.....",  //
                          "..X.....",  //
                          "..X.....",  //
                          "..X...X.",  //
                          "........"})},
        PictureCase{"slapping", Technique(5),
                    Rows({".XX.....",  //
                          "X..X....",  //
                          "X.......",  //
                          ".XX.....",  //
                          "...X....",  //
                          "X..X....",  //
                          ".XX...X.",  //
                          "........"})},
        PictureCase{"popping", Technique(6),
                    Rows({"XXXX....",  //
                          "X..X....",  //
                          "X..X....",  //
                          "XXXX....",  //
                          "X.......",  //
                          "X.......",  //
                          "X.....X.",  //
                          "........"})},
        PictureCase{"trill", [](Canvas& c, const RenderContext& ctx, int x, int y) { DrawTrillSign(c, ctx, x, y); },
                    Rows({"..X.................",  //
                          ".X..................",  //
                          ".XXX.X.X............",  //
                          ".X...XX.............",  //
                          "X...X.....XX....XX..",  //
                          "X...X....X..X..X..X.",  //
                          "X...X...X....XX.....",  //
                          "XX.X................",  //
                          "...................."})}),
    [](const testing::TestParamInfo<PictureCase>& i) { return std::string(i.param.name); });

// Width 0 still draws both halves, inside columns 0 to 7. Unlike MarkPictures, this test checks
// only the 9×4 region and makes no full ink count, so ink outside that region goes unnoticed.
TEST(Ties, NarrowTieFoldsBothHalvesIntoEightColumns) {
  const Document song = SongWithColours(kInk, 0);
  const RenderContext context{song};
  const auto c = DrawAlone([&](Canvas& cv, int x, int y) { DrawTie(cv, context, x, y, 0); });
  EXPECT_EQ("\n" + PictureOf(*c, 0, 0, 9, 4), "\n" + Rows({"X.....X..",  //
                                                          ".XXXXX...",  //
                                                          "XXXXXXXX.",  //
                                                          "........."}));
}

TEST(ChordTechniques, FadeInHairpinOpensToTheRight) {
  const Document song = SongWithColours(kInk, 0);
  const RenderContext context{song};
  const auto c = DrawAlone([&](Canvas& cv, int x, int y) { DrawChordTechnique(cv, context, x, y, 7); });
  // Code 7 must put its point at (0, 3) and its open ends at (7, 0) and (7, 6), which makes the
  // hairpin widen to the right.
  EXPECT_NE(c->PixelAt(kAnchor, kAnchor + 3), kPaper);
  EXPECT_NE(c->PixelAt(kAnchor + 7, kAnchor), kPaper);
  EXPECT_NE(c->PixelAt(kAnchor + 7, kAnchor + 6), kPaper);
  // Both arms unbroken: ink in every one of the 8 columns, at most one pixel per arm.
  for (int x = 0; x <= 7; ++x) {
    // Rows 0 to 6 are the hairpin's full height, so a count of 0 means a break in the arms. A
    // count above 2 means an arm is thicker than one pixel.
    int inColumn = 0;
    for (int y = 0; y <= 6; ++y) inColumn += c->PixelAt(kAnchor + x, kAnchor + y) != kPaper;
    EXPECT_GE(inColumn, 1) << x;
    EXPECT_LE(inColumn, 2) << x;
  }
}

}  // namespace
}  // namespace fl::test
