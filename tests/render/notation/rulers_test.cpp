// The page view's rulers: bands, quarter marks, numbers counted from the page's edges, the turned
// numbers of the left ruler, and rotated text.
#include <gtest/gtest.h>

#include "notationtest.h"
#include "render/rulers.h"

namespace fl::test {
namespace {

constexpr int kPageX = 100;

struct Number {
  std::string Text;
  double X, Y;
  bool operator==(const Number&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Number& n) { return o << '"' << n.Text << "\"@" << n.X << "," << n.Y; }

// The numbers of the top ruler (printed) or of the left ruler (turned), in drawing order.
std::vector<Number> TopNumbers(const RecordingCanvas& canvas) {
  std::vector<Number> out;
  for (const CanvasCall& c : CallsOf(canvas, CanvasCall::Kind::Print)) out.push_back({c.Text, c.Args[0], c.Args[1]});
  return out;
}
std::vector<Number> LeftNumbers(const RecordingCanvas& canvas) {
  std::vector<Number> out;
  for (const CanvasCall& c : CallsOf(canvas, CanvasCall::Kind::PrintRotated)) out.push_back({c.Text, c.Args[0], c.Args[1]});
  return out;
}

// Tahoma 7 advances 4.5 under the fixed metrics: a number's half width + 2 is 4 for one digit, 6 for two
// (6.5, halves to even); a number stands that far left of (above) its interval's end.

TEST(Rulers, CentimetresCountFromThePagesEdges) {
  RecordingCanvas canvas(1200, 700);
  DrawPageFrame(canvas, kScaleCentimetres, kPageX, 795, 0, 1124);
  const auto numbers = TopNumbers(canvas);
  // Leftwards: the interval ending at the page's left edge carries 0, the next ones out 1 and 2.
  ASSERT_GE(numbers.size(), 3u + 21u);
  EXPECT_EQ(numbers[0], (Number{" 0 ", 100 - 4.0, 7}));
  EXPECT_EQ(numbers[1], (Number{" 1 ", 62 - 4.0, 7}));
  EXPECT_EQ(numbers[2], (Number{" 2 ", 24 - 4.0, 7}));
  // Over the page: 1 ending at X + 38 up to 21 ending at X + 798, 3 beyond the page's right edge.
  EXPECT_EQ(numbers[3], (Number{" 1 ", 100 + 38 - 4.0, 7}));
  EXPECT_EQ(numbers[23], (Number{" 21 ", 100 + 798 - 6.0, 7}));
  // Rightwards from the right edge again from 1, one position beyond the canvas's width.
  EXPECT_EQ(numbers[24], (Number{" 1 ", 895 + 38 - 4.0, 7}));
  EXPECT_EQ(numbers.back(), (Number{" 10 ", 895 + 9 * 38 + 38 - 6.0, 7}));
  EXPECT_EQ(numbers.size(), 3u + 21u + 10u);
  for (const CanvasCall& c : CallsOf(canvas, CanvasCall::Kind::Print)) {
    EXPECT_EQ(c.Font.Name, "Tahoma");
    EXPECT_EQ(c.Font.Size, 7);
    EXPECT_EQ(c.ForeColor, 0u);
  }
}

TEST(Rulers, InchesOverThePageRunFromOneToNine) {
  RecordingCanvas canvas(1000, 700);
  DrawPageFrame(canvas, kScaleInches, kPageX, 795, 0, 1124);
  const auto numbers = TopNumbers(canvas);
  // Leftwards 0 and 1 (100 - 96 = 4, then -92 is still drawn), then the page's run.
  EXPECT_EQ(numbers[0].Text, " 0 ");
  EXPECT_EQ(numbers[1].Text, " 1 ");
  EXPECT_EQ(numbers[2], (Number{" 1 ", 100 + 96 - 4.0, 7}));
  EXPECT_EQ(numbers[10], (Number{" 9 ", 100 + 864 - 4.0, 7}));
  EXPECT_EQ(numbers[11], (Number{" 1 ", 895 + 96 - 4.0, 7}));
}

TEST(Rulers, QuarterMarksAreUnroundedAndTheHalfMarkIsLonger) {
  RecordingCanvas canvas;
  DrawRulerMarks(canvas, 100, 0, false, 38, 1, 13, 5, 6, 2, 7, false, true, 1);
  EXPECT_EQ(FilledBoxes(canvas, kSysWindowText),
            (std::vector<std::string>{"109.5,11-109.5,12", "119,10-119,14", "128.5,11-128.5,12"}));
  canvas.Clear();
  DrawRulerMarks(canvas, 0, 200, true, 38, 3, 13, 5, 6, 2, 7, true, true, 1);
  EXPECT_EQ(FilledBoxes(canvas, kSysWindowText),
            (std::vector<std::string>{"11,209.5-12,209.5", "10,219-14,219", "11,228.5-12,228.5"}));
  // The turned number reads upwards, its start W below the interval's end.
  const auto turned = CallsOf(canvas, CanvasCall::Kind::PrintRotated);
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_EQ(turned[0].Text, " 3");
  EXPECT_EQ(turned[0].Args, (std::vector<double>{5, 200 + 38 + 4}));
  EXPECT_EQ(turned[0].Rotated, (RotatedFont{"Tahoma", 11, 400, 900, false, false, false}));
}

TEST(Rulers, LeftRulerPageByPage) {
  // A canvas 2400 high reaches into the third page: the bands and marks of the pages below come from
  // this one call.
  RecordingCanvas canvas(900, 2400);
  DrawPageFrame(canvas, kScaleCentimetres, kPageX, 795, 0, 1124);
  const auto numbers = LeftNumbers(canvas);
  ASSERT_FALSE(numbers.empty());
  // Upwards from the first page: 0 ending at its top (35), nothing more (the next would start above
  // the canvas's top); then beside the page from 1.
  EXPECT_EQ(numbers[0], (Number{" 0", 5, 35 + 4.0}));
  EXPECT_EQ(numbers[1], (Number{" 1", 5, 35 + 38 + 4.0}));
  EXPECT_EQ(numbers[2], (Number{" 2", 5, 73 + 38 + 4.0}));
  const auto whiteBands = FilledBoxes(canvas, kSysWindow);
  // The top band above the page, then beside each page.
  EXPECT_EQ(whiteBands, (std::vector<std::string>{"100,5-895,18", "5,35-18,1159", "5,1194-18,2318", "5,2353-18,3477"}));
  // The corner is drawn last.
  const CanvasCall& last = canvas.Calls().back();
  EXPECT_EQ(last.Args, (std::vector<double>{0, 0, 24, 24}));
  EXPECT_EQ(last.Color, kSysButtonFace);
}

TEST(Rulers, ScrolledPagesAndShortCanvases) {
  // A page below the canvas: the top band and its marks, no left ruler.
  RecordingCanvas below(900, 500);
  DrawPageFrame(below, kScaleCentimetres, kPageX, 795, 600, 1124);
  EXPECT_FALSE(TopNumbers(below).empty());
  EXPECT_TRUE(LeftNumbers(below).empty());
  EXPECT_EQ(FilledBoxes(below, kSysWindow), (std::vector<std::string>{"100,5-895,18"}));
  // A page taller than the canvas gets no marks in the gap below it from its own call.
  RecordingCanvas tall(900, 800);
  DrawPageFrame(tall, kScaleCentimetres, kPageX, 795, 0, 1124);
  for (const Number& n : LeftNumbers(tall)) EXPECT_LT(n.Y, 1159 + 4) << n;
  // A unit the rulers do not know: the bands without marks.
  RecordingCanvas unknown(900, 800);
  DrawPageFrame(unknown, 1, kPageX, 795, 0, 1124);
  EXPECT_TRUE(TopNumbers(unknown).empty());
  EXPECT_TRUE(LeftNumbers(unknown).empty());
  EXPECT_TRUE(FilledBoxes(unknown, kSysWindowText).empty());
  EXPECT_EQ(FilledBoxes(unknown, kSysWindow).size(), 2u);
  // Damaged page settings still end.
  RecordingCanvas damaged(900, 800);
  DrawPageFrame(damaged, kScaleCentimetres, kPageX, 795, 0, -40);
  EXPECT_EQ(damaged.Calls().back().Args, (std::vector<double>{0, 0, 24, 24}));
}

TEST(Rulers, MillimetresAndPixelsNumberEveryTenthAndFifthPosition) {
  RecordingCanvas mm(400, 100);
  DrawPageFrame(mm, kScaleMillimetres, 0, 795, 2000, 1124);
  auto numbers = TopNumbers(mm);
  // Over the page from its left edge at 0: position i at 4 (i - 1), numbered i every tenth position.
  ASSERT_GE(numbers.size(), 2u);
  EXPECT_EQ(numbers[0], (Number{" 10 ", 36 + 40 - 6.0, 7}));
  EXPECT_EQ(numbers[1], (Number{" 20 ", 76 + 40 - 6.0, 7}));
  RecordingCanvas px(400, 100);
  DrawPageFrame(px, kScalePixels, 0, 795, 2000, 1124);
  numbers = TopNumbers(px);
  EXPECT_EQ(numbers[0], (Number{" 5 ", 40 + 50 - 4.0, 7}));
}

TEST(RotatedText, PrintsThroughTheCanvasAndKeepsItsFont) {
  RecordingCanvas canvas;
  canvas.Font.Name = "Arial";
  canvas.Font.Size = 12;
  DrawRotatedText("12", 5, 200, "Tahoma", 11, 400, 900, false, true, false, canvas);
  const auto turned = CallsOf(canvas, CanvasCall::Kind::PrintRotated);
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_EQ(turned[0].Args, (std::vector<double>{5, 200}));
  EXPECT_EQ(turned[0].Rotated, (RotatedFont{"Tahoma", 11, 400, 900, false, true, false}));
  EXPECT_EQ(canvas.Font.Name, "Arial");
  EXPECT_EQ(canvas.Font.Size, 12);
}

}  // namespace
}  // namespace fl::test
