// The tuplet bracket and the tuplet number texts.
#include <gtest/gtest.h>

#include "render/pixelcanvas.h"
#include "render/rhythm/tupletmarks.h"
#include "rhythmtest.h"

namespace fl::test {
namespace {

// One bracket call and what it should leave: the expected boxes come as the two line halves, then
// the two hooks, and text is the single print as Prints formats it, "x,y text".
struct BracketCase {
  int width, x;
  bool below;
  int number;
  std::vector<Box> boxes;  // line halves, then the hooks
  const char* text;        // where the number is printed, and what
};

// Every case draws at y 40. Hooks run down to 43 above the notes and up to 37 below them. At width
// 40 and x 100 the halves are 100..117 and 127..140, and the number sits at 117,37 for both one
// and two digits.
TEST(TupletBracketTest, LineHooksAndNumber) {
  const Document doc = MakeSong();
  const RenderContext context{doc};
  const BracketCase cases[] = {
      {40, 100, false, 3,
       {{100, 40, 117, 40, kNote}, {127, 40, 140, 40, kNote}, {100, 40, 100, 43, kNote}, {140, 40, 140, 43, kNote}},
       "117,37  3 "},
      {40, 100, true, 3,
       {{100, 40, 117, 40, kNote}, {127, 40, 140, 40, kNote}, {100, 37, 100, 40, kNote}, {140, 37, 140, 40, kNote}},
       "117,37  3 "},
      // A two-digit number starts where a one-digit one does.
      {40, 100, true, 13,
       {{100, 40, 117, 40, kNote}, {127, 40, 140, 40, kNote}, {100, 37, 100, 40, kNote}, {140, 37, 140, 40, kNote}},
       "117,37  13 "},
  };
  for (const BracketCase& c : cases) {
    RecordingCanvas canvas;
    DrawTupletBracket(canvas, context, c.width, c.below, c.x, 40, c.number);
    EXPECT_EQ(Boxes(canvas), c.boxes) << c.width << " " << c.below;
    // ASSERT stops the case before Prints(canvas)[0] is read if nothing was printed.
    ASSERT_EQ(Prints(canvas).size(), 1u);
    EXPECT_EQ(Prints(canvas)[0], c.text);
    // The number must be the last call, drawn after every box, so back() is its print.
    const CanvasCall& print = canvas.Calls().back();
    EXPECT_EQ(print.Font.Name, "Small Fonts");
    EXPECT_EQ(print.Font.Size, 6);
    EXPECT_FALSE(print.Font.Bold || print.Font.Italic || print.Font.Underline);
    EXPECT_EQ(print.ForeColor, kNote);
  }
}

TEST(TupletBracketTest, OddWidthsRoundHalvesToEven) {
  const Document doc = MakeSong();
  const RenderContext context{doc};
  struct Case {
    int width, x;
    int textX;
    int leftEnd, rightEnd;  // last inked column of the left half, first of the right half
  };
  // The comments give each half's unrounded end. Round-half-to-even maps 119.5 to 120, 120.5 to
  // 120 and 118.5 to 118.
  const Case cases[] = {
      {45, 100, 120, 120, 130},  // 119.5 and 129.5
      {45, 101, 120, 120, 130},  // 120.5 and 130.5
      {43, 100, 118, 118, 128},  // 118.5 and 128.5
      {40, 100, 117, 117, 127},  // nine empty columns between the halves
  };
  for (const Case& c : cases) {
    RecordingCanvas record;
    DrawTupletBracket(record, context, c.width, false, c.x, 40, 3);
    EXPECT_EQ(record.Calls().back().Args[0], c.textX) << c.width << " " << c.x;

    // The same bracket on real pixels, so the inked columns of row 40 can be read directly.
    PixelCanvas pixels(200, 60, kWhite);
    DrawTupletBracket(pixels, context, c.width, false, c.x, 40, 3);
    std::string row;
    for (int x = c.x; x <= c.x + c.width; ++x) row += pixels.PixelAt(x, 40) == kNote ? 'X' : '.';
    // Width 45 at x 100: 21 inked, 9 blank, 16 inked, 46 columns in all, which is width plus one.
    const std::string expected = std::string(static_cast<std::size_t>(c.leftEnd - c.x + 1), 'X') +
                                 std::string(static_cast<std::size_t>(c.rightEnd - c.leftEnd - 1), '.') +
                                 std::string(static_cast<std::size_t>(c.x + c.width - c.rightEnd + 1), 'X');
    EXPECT_EQ(row, expected) << c.width << " " << c.x;
  }
}

// The context is made before the colour changes. The bracket and its number must still use the new
// colour, read when the bracket is drawn.
TEST(TupletBracketTest, ColourIsReadAtTheCall) {
  Document doc = MakeSong();
  const RenderContext context{doc};
  doc.Info.BodyFont.Color = 0x0000FF;
  RecordingCanvas canvas;
  DrawTupletBracket(canvas, context, 20, false, 0, 10, 3);
  for (const Box& b : Boxes(canvas)) EXPECT_EQ(b.Color, 0x0000FFu);
  EXPECT_EQ(canvas.Calls().back().ForeColor, 0x0000FFu);
}

// Kinds 0 to 8 map to their numbers. Any kind outside that range gives the empty text.
TEST(TupletNumberTextTest, DigitsOfTheKind) {
  const char* expected[] = {"3", "5", "6", "7", "9", "10", "11", "12", "13"};
  for (int kind = 0; kind <= 8; ++kind) EXPECT_EQ(TupletNumberText(kind), expected[kind]);
  EXPECT_EQ(TupletNumberText(9), "");
  EXPECT_EQ(TupletNumberText(-1), "");
}

}  // namespace
}  // namespace fl::test
