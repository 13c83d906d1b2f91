// Tremolo-bar, bend and technique marks on pixels, against their tables, and their texts.
#include <gtest/gtest.h>

#include <initializer_list>

#include "bartest.h"
#include "render/effectmarks.h"
#include "render/pixelcanvas.h"

namespace fl::test {
namespace effectmarks_test {

// Passed to MakeSong as the song's line and note colours. The marks draw in kLine, which Picture
// shows as 'X'. The hammer-on letter prints in kNote.
constexpr Colour kLine = 0x000080;
constexpr Colour kNote = 0x008000;
constexpr int kA = 40;  // the anchor, with room on every side

// Each row gets a trailing newline, so Rows({"X.", ".X"}) gives "X.\n.X\n". This is the form the
// Picture comparisons expect.
std::string Rows(std::initializer_list<const char*> rows) {
  std::string s;
  for (const char* r : rows) s += std::string(r) + "\n";
  return s;
}

// Each test gets a fresh document, a 100 by 100 raster for pixel pictures, and a recording canvas
// for call arguments. kA at 40 keeps every mark inside the raster.
struct Marks : testing::Test {
  Document doc = MakeSong({}, 1, 1, kLine, kNote);
  Scene scene{doc};
  PixelCanvas pixels{100, 100, kPaper};
  RecordingCanvas calls;
  // The region from (dx, dy) relative to the anchor, 'X' for the line colour.
  std::string Picture(int dx, int dy, int w, int h) { return pixels.Picture(kA + dx, kA + dy, w, h, {{kLine, 'X'}}); }
};

TEST_F(Marks, TremoloBarShapes) {
  const std::string expected[] = {
      Rows({"X.........X.", ".X.......X..", "..X.....X...", "...X...X....", "....X.X.....", ".....X......",
            "............"}),
      Rows({"XX..........", "..XX........", "....XX......", "......XX...X", "........XX.X", "..........XX",
            "........XXXX"}),
      Rows({"..........X.", "..........X.", "..........X.", "..........X.", "..........X.", "..........X.",
            "XXXXXXXXXXX."}),
      Rows({".....X......", "....X.X.....", "...X...X....", "..X.....X...", ".X.......X..", "X.........X.",
            "............"}),
      Rows({"........XXXX", "..........XX", "........XX.X", "......XX...X", "....XX......", "..XX........",
            "XX.........."}),
      Rows({"XXXXXXXXXXX.", "..........X.", "..........X.", "..........X.", "..........X.", "..........X.",
            "..........X."}),
  };
  // Shapes 0 to 5 each fill a 12 by 7 box at the anchor. Matching CountInk to the box's 'X' count
  // shows that no pixel lands outside the box.
  for (int shape = 0; shape <= 5; ++shape) {
    pixels.Cls();
    DrawTremoloBarMark(pixels, scene.Context, kA, kA, shape, "");
    EXPECT_EQ(Picture(0, 0, 12, 7), expected[shape]) << "shape " << shape;
    EXPECT_EQ(pixels.CountInk(), static_cast<int>(std::count(expected[shape].begin(), expected[shape].end(), 'X')))
        << "shape " << shape << " stays in its box";
  }
  // Shapes 6 and -1 ink no pixel even with depth "2". The next test shows that shape 6 still
  // prints its depth, so only the picture is skipped.
  for (const int other : {6, -1}) {
    pixels.Cls();
    DrawTremoloBarMark(pixels, scene.Context, kA, kA, other, "2");
    EXPECT_EQ(pixels.CountInk(), 0);
  }
}

TEST_F(Marks, TremoloBarDepthTextForEveryShape) {
  // Shape 0 (in range) and shape 6 (out of range) print the depth at the same place. That place is
  // (kA + 3, kA - 11) = (43, 29), in 7-point Arial in the line colour.
  for (const int shape : {0, 6}) {
    calls.Clear();
    DrawTremoloBarMark(calls, scene.Context, kA, kA, shape, "1½");
    const CanvasCall* depth = FindPrint(calls, "1½");
    ASSERT_NE(depth, nullptr) << shape;
    EXPECT_EQ(depth->Args, (std::vector<double>{kA + 3, kA - 11}));
    EXPECT_EQ(depth->Font, (CanvasFont{"Arial", 7, false, false, false, false}));
    EXPECT_EQ(depth->ForeColor, kLine);
  }
  calls.Clear();
  DrawTremoloBarMark(calls, scene.Context, kA, kA, 2, "");
  // An empty depth string still produces a print call, so FindPrint with "" finds it.
  EXPECT_NE(FindPrint(calls, ""), nullptr) << "an empty depth is printed all the same";
}

TEST_F(Marks, BendPictures) {
  const std::string expected[] = {
      Rows({"......X......", ".....XXX.....", "....X.X.X....", "......X......", "......X......", ".....X.......",
            ".....X.......", "....X........", "..XX.........", "XX...........", "............."}),
      Rows({"...XXX.......", "...X..X......", "...X..X......", "...X...X.....", "...X...X.....", "...X...X.....",
            "...X...X.....", "..X....X.....", "..X..X.X.X...", "XX....XXX....", ".......X....."}),
      Rows({"..........X..", "...XXX...XXX.", "...X.X..X.X.X", "...X..X...X..", "...X..X...X..", "...X..X...X..",
            "...X..X...X..", "...X..X..X...", "..X...X.XX...", "XX....XX.....", "............."}),
      Rows({"..........X..", "...........X.", "XXXXXXXXXXXXX", "...........X.", "..........X..", ".............",
            ".............", ".............", ".............", ".............", "............."}),
      Rows({"XXXXXXX......", ".......XX....", ".........X...", ".........X...", "..........X..", "..........X..",
            "..........X..", "........X.X.X", ".........XXX.", "..........X..", "............."}),
  };
  // Each count equals the number of 'X' in that shape's picture, so nothing is drawn outside the
  // 13 by 11 box. For example, shape 0 has 1+3+3+1+1+1+1+1+2+2+0 = 16.
  const int counts[] = {16, 27, 35, 17, 21};
  for (int shape = 0; shape <= 4; ++shape) {
    pixels.Cls();
    DrawBendMark(pixels, scene.Context, kA, kA, shape, 99);
    EXPECT_EQ(Picture(0, 0, 13, 11), expected[shape]) << "shape " << shape;
    EXPECT_EQ(pixels.CountInk(), counts[shape]) << "shape " << shape;
  }
  pixels.Cls();
  // Shape 5 draws no picture. BendLabels relies on this to record the label on its own.
  DrawBendMark(pixels, scene.Context, kA, kA, 5, 0);
  EXPECT_EQ(pixels.CountInk(), 0);
}

TEST_F(Marks, BendLabels) {
  // Amount n is labelled (n + 1) quarters. Amount 0 is "¼", amount 3 is "1" and amount 11 is "3".
  const char* labels[] = {"¼", "½", "¾", "1", "1¼", "1½", "1¾", "2", "2¼", "2½", "2¾", "3"};
  for (int amount = 0; amount < 12; ++amount) {
    calls.Clear();
    DrawBendMark(calls, scene.Context, kA, kA, 5, amount);
    // The label prints 12 right of the anchor on the anchor's row, at (52, 40). It is the only
    // print call.
    ASSERT_EQ(Prints(calls), std::vector<std::string>{std::string(labels[amount]) + "@52,40"}) << amount;
    EXPECT_EQ(calls.Calls().back().Font, (CanvasFont{"Arial", 7, false, false, false, false}));
    EXPECT_EQ(calls.Calls().back().ForeColor, kLine);
  }
  // Amounts 12 and -1 have no label, but shape 0 is still drawn with its 12 line calls.
  for (const int amount : {12, -1}) {
    calls.Clear();
    DrawBendMark(calls, scene.Context, kA, kA, 0, amount);
    EXPECT_TRUE(Prints(calls).empty());
    EXPECT_EQ(CallsOf(calls, CanvasCall::Kind::Line).size(), 12u) << "the picture is still drawn";
  }
}

TEST_F(Marks, TremoloPickingSlashes) {
  const std::string three = Rows({
      ".......", "...XXX.", "..XXX..", ".XXX...", "XXX....",  // slash 0: rows -4..0, its top row empty
      "...XXX.", "..XXX..", ".XXX...", "XXX....",               // slash 1
      "...XXX.", "..XXX..", ".XXX...", "XXX....",               // slash 2
  });
  // Techniques 2, 3 and 4 draw 1, 2 and 3 slashes. Each slash is 4 rows of 3 pixels, giving 12 ink
  // pixels per slash. The picture starts 4 rows above the anchor.
  for (int technique = 2; technique <= 4; ++technique) {
    pixels.Cls();
    DrawTechniqueMark(pixels, scene.Context, kA, kA, technique, 99, 1, 5);
    const int slashes = technique - 1;
    // Each row of three is 7 characters plus a newline, so 8 characters. With 3 slashes the window
    // is 13 rows tall and the expected text is the first 104 characters.
    EXPECT_EQ(Picture(0, -4, 7, 1 + 4 * slashes), three.substr(0, static_cast<std::size_t>(8 * (1 + 4 * slashes))))
        << "technique " << technique;
    EXPECT_EQ(pixels.CountInk(), 12 * slashes);
  }
}

TEST_F(Marks, SlideLines) {
  struct Case {
    int Technique;
    std::vector<double> Args;
  };
  // Anchor 40, Length 10, W 5.5: the slides into the note end W left of the anchor, unrounded.
  const Case cases[] = {
      {6, {40, 47, 50, 40}}, {7, {40, 40, 50, 47}}, {9, {24.5, 47, 34.5, 40}}, {10, {24.5, 40, 34.5, 47}}};
  // Techniques 6 and 7 are mirror lines rising and falling over Length 10 and a height of 7 from
  // the anchor. Techniques 9 and 10 do the same, ending 5.5 left of the anchor at 34.5 and
  // starting at 24.5.
  for (const Case& c : cases) {
    calls.Clear();
    DrawTechniqueMark(calls, scene.Context, kA, kA, c.Technique, 10, 0, 5.5);
    ASSERT_EQ(calls.Calls().size(), 1u) << c.Technique;
    EXPECT_EQ(calls.Calls()[0].Args, c.Args);
    EXPECT_EQ(calls.Calls()[0].Form, LineForm::Plain);
    EXPECT_EQ(calls.Calls()[0].Color, kLine);
  }
  // Every technique outside 6, 7, 9 and 10 makes no canvas call at all. This includes the picking
  // kinds 1 and 5, which are listed here.
  for (const int nothing : {0, 1, 5, 8, 12, -3}) {
    calls.Clear();
    DrawTechniqueMark(calls, scene.Context, kA, kA, nothing, 10, 1, 5.5);
    EXPECT_TRUE(calls.Calls().empty()) << nothing;
  }
}

TEST_F(Marks, HammerOnArcAndLetter) {
  DrawTechniqueMark(pixels, scene.Context, kA, kA, 11, 8, 0, 5);
  EXPECT_EQ(Picture(0, 0, 16, 4), Rows({"................", "....XXXXXXX.....", ".XXX.......XXX..", "X.............X."}));
  // The smallest Length: run 4 runs backwards over the columns of run 3.
  pixels.Cls();
  DrawTechniqueMark(pixels, scene.Context, kA, kA, 11, 3, 0, 5);
  EXPECT_EQ(Picture(0, 0, 11, 4), Rows({"...........", "...XXXXX...", ".XXX..XXX..", "X........X."}));

  struct Case {
    int X, Length, Letter;
    const char* Text;
    double TextX;
  };
  // Letter 1 prints "H" and 2 prints "P"; 0 and 3 print nothing. The letter's x is X + Length - 3
  // (Length 7 gives 104), and its y is kA - 8 = 32.
  const Case cases[] = {{100, 5, 1, "H", 102}, {100, 7, 2, "P", 104}, {100, 6, 1, "H", 103}, {100, 5, 0, nullptr, 0},
                        {100, 5, 3, nullptr, 0}};
  for (const Case& c : cases) {
    RecordingCanvas rec;
    DrawTechniqueMark(rec, scene.Context, c.X, kA, 11, c.Length, c.Letter, 0);
    // The arc is always seven line calls, whatever the Length or letter.
    EXPECT_EQ(CallsOf(rec, CanvasCall::Kind::Line).size(), 7u);
    if (!c.Text) {
      EXPECT_TRUE(Prints(rec).empty());
      // The letter font is set on the canvas even when no letter is printed.
      EXPECT_EQ(rec.Font.Name, "Small Fonts") << "the font is set all the same";
      continue;
    }
    const CanvasCall* letter = FindPrint(rec, c.Text);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->Args, (std::vector<double>{c.TextX, kA - 8})) << c.Length;
    EXPECT_EQ(letter->Font, (CanvasFont{"Small Fonts", 6, false, false, false, false}));
    EXPECT_EQ(letter->ForeColor, kNote);
  }
}

}  // namespace effectmarks_test
}  // namespace fl::test
