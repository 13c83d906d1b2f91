// The staff frame of a bar: staff lines, bar lines, head, repeats; and music paper.
#include <gtest/gtest.h>

#include <algorithm>

#include "bartest.h"
#include "render/glyphs/clefs.h"
#include "render/staffframe.h"

namespace fl::test {
namespace {

constexpr Colour kLine = 0x000080;

std::vector<std::string> Circles(const RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const CanvasCall& c : CallsOf(canvas, CanvasCall::Kind::Circle)) {
    out.push_back(CoordinateText(c.Args[0]) + "," + CoordinateText(c.Args[1]));
  }
  return out;
}

// The vertical lines in the line colour that run through the whole system, as their x.
std::vector<int> SystemLines(const RecordingCanvas& canvas, int top, int bottom) {
  std::vector<int> xs;
  for (const CanvasCall& c : CallsOf(canvas, CanvasCall::Kind::Line)) {
    if (c.Color == kLine && c.Args[0] == c.Args[2] && c.Args[1] == top && c.Args[3] == bottom) {
      xs.push_back(static_cast<int>(c.Args[0]));
    }
  }
  return xs;
}

struct Framed {
  // Bar 1, in 3/8 after a bar of 4/4 unless the time stays.
  Framed(const Staves& staves, bool head, int repeatCount = 0, bool repeatOpen = false, bool newTime = true)
      : doc(MakeSong(staves, 2, 4, kLine)), scene(doc) {
    doc.BarInfos[1].RepeatCount = static_cast<std::int16_t>(repeatCount);
    doc.BarInfos[1].RepeatOpen = ToTruth(repeatOpen);
    if (newTime) {
      doc.BarInfos[1].TimeSigNumerator = 3;
      doc.BarInfos[1].TimeSigDenominator = 8;
    }
    scene.Layout.SetRowStart(0, 1, head);
  }
  void Draw(int X = 100, int Y = 200, int Width = 200) { DrawStaffFrame(canvas, scene.Context, X, Y, 0, 1, Width); }
  Document doc;
  Scene scene;
  RecordingCanvas canvas;
};

TEST(StaffFrame, HeadOnEveryStaff) {
  Framed f({true, true, true, false, 6}, true);
  f.Draw(100, 200);
  // Clefs at their anchors: treble at the staff top - 8, bass at its top + 1.
  EXPECT_TRUE(DrawsAsAlone(f.canvas, [](Canvas& c) { DrawClef(c, 103, 192, kClefTreble, kLine); }));
  EXPECT_TRUE(DrawsAsAlone(f.canvas, [](Canvas& c) { DrawClef(c, 103, 324, kClefBass, kLine); }));
  // Time signatures as numbers 1 after the clef's end (X + 22): five-line staves at top - 1 and
  // top + 13, the six-string tablature (top 431) at top + 10 and top + 24; then the tablature letters.
  const std::vector<std::string> expected = {" 3 @122,199", " 8 @122,213", " 3 @122,322", " 8 @122,336",
                                             "T@108,439",   "A@108,450",   "B@108,461",   " 3 @122,441", " 8 @122,455"};
  EXPECT_EQ(Prints(f.canvas), expected);
  const CanvasCall* digit = FindPrint(f.canvas, " 8 ");
  EXPECT_EQ(digit->Font, (CanvasFont{"Arial", 13, true, false, false, false}));
  EXPECT_EQ(digit->ForeColor, kLine);
  const CanvasCall* letter = FindPrint(f.canvas, "T");
  EXPECT_EQ(letter->Font, (CanvasFont{"Arial", 8, true, false, false, false}));
  // Bar lines through the system (row top to the last tablature line); no line closes the head.
  EXPECT_EQ(SystemLines(f.canvas, 200, 481), (std::vector<int>{100, 300}));

  // Three flats between the clef and the time: the numbers move right past them, on every staff.
  Framed flats({true, true, true, false, 6}, true);
  flats.doc.Tracks[0].Bars[1].Key() = -3;
  flats.Draw(100, 200);
  for (const std::string& p : Prints(flats.canvas)) {
    if (p[0] == ' ') EXPECT_EQ(p.substr(0, 7), p.substr(0, 3) + "@143") << p;
  }
  // A time change inside a row: the numbers just after the bar line, no clef.
  Framed inside({true, false, false, false, 6}, false);
  inside.Draw(100, 200);
  EXPECT_EQ(Prints(inside.canvas), (std::vector<std::string>{" 3 @101,199", " 8 @101,213"}));
  EXPECT_FALSE(DrawsAsAlone(inside.canvas, [](Canvas& c) { DrawClef(c, 103, 192, kClefTreble, kLine); }));
}

TEST(StaffFrame, PercussionHeadHasItsClefAndTimeButNoKey) {
  Framed f({true, false, false, true}, true);
  f.Draw(0, 100);
  EXPECT_TRUE(DrawsAsAlone(f.canvas, [](Canvas& c) { DrawClef(c, 3, 92, kClefPercussion, kLine); }));
  EXPECT_NE(FindPrint(f.canvas, " 3 "), nullptr);
}

TEST(StaffFrame, TabLettersOfASixStringStaffAtTheTop) {
  Framed f({false, false, true, false, 6}, true);
  f.Draw(0, 0);
  const std::vector<std::string> expected = {"T@8,8", "A@8,19", "B@8,30", " 3 @22,10", " 8 @22,24"};
  EXPECT_EQ(Prints(f.canvas), expected);
}

TEST(StaffFrame, RepeatsWithAndWithoutHead) {
  // The opening repeat follows the head: 3 after its end, its dots 7 after that; at the bar line
  // when the bar has no head.
  struct Case {
    const char* name;
    bool Head, NewTime;
    std::vector<int> Lines;  // system lines in drawing order
    double OpenDotsX;
  };
  const Case cases[] = {{"no head", false, false, {100, 300, 101, 103, 299, 297}, 107},
                        {"a new time inside the row", false, true, {100, 300, 119, 120, 122, 299, 297}, 126},
                        {"clef and time", true, true, {100, 300, 140, 141, 143, 299, 297}, 147}};
  for (const Case& c : cases) {
    Framed f({true, true, false}, c.Head, 3, true, c.NewTime);
    f.Draw(100, 200, 200);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SystemLines(f.canvas, 200, 351), c.Lines);
    const std::string open = CoordinateText(c.OpenDotsX);
    EXPECT_EQ(Circles(f.canvas), (std::vector<std::string>{open + ",210", open + ",217", "293,210", "293,217",
                                                           open + ",333", open + ",340", "293,333", "293,340"}));
    const CanvasCall* count = FindPrint(f.canvas, "x3");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->Args, (std::vector<double>{296, 180}));
    EXPECT_EQ(count->ForeColor, kSysHighlight);
  }
  // On a tablature staff the upper dot is 11 above its middle.
  Framed tab({false, false, true, false, 4}, false, 1);
  tab.Draw(0, 100, 100);
  EXPECT_EQ(Circles(tab.canvas), (std::vector<std::string>{"93,109", "93,116"}));
}

TEST(StaffFrame, NoStaffStillGetsBarLines) {
  Framed f({false, false, false}, false);
  f.Draw(10, 50, 60);
  EXPECT_EQ(SystemLines(f.canvas, 50, 78), (std::vector<int>{10, 70}));
  EXPECT_EQ(f.canvas.Calls().size(), 2u);
}

TEST(RepeatDots, SolidInTheLineColourAndTheFillStateRestored) {
  Document doc = MakeSong({}, 1, 1, kLine);
  Scene scene(doc);
  RecordingCanvas canvas;
  canvas.FillStyle = kFillTransparent;
  canvas.FillColor = 0x00FF00;
  DrawRepeatDots(canvas, scene.Context, 40, 50);
  const auto circles = CallsOf(canvas, CanvasCall::Kind::Circle);
  ASSERT_EQ(circles.size(), 2u);
  for (const CanvasCall& c : circles) {
    EXPECT_EQ(c.Args[2], 2);
    EXPECT_EQ(c.Color, kLine);
    EXPECT_EQ(c.FillStyle, kFillSolid);
    EXPECT_EQ(c.FillColor, kLine);
  }
  EXPECT_EQ(circles[1].Args[1], 57);
  EXPECT_EQ(canvas.FillStyle, kFillTransparent);
  EXPECT_EQ(canvas.FillColor, 0x00FF00u);
}

TEST(MusicPaper, StavesClefsAndLettersInTheGivenColour) {
  RecordingCanvas canvas;
  DrawMusicPaperStaves(canvas, 50, 100, 695, true, true, true, 6, 0x445566);
  EXPECT_TRUE(DrawsAsAlone(canvas, [](Canvas& c) { DrawClef(c, 53, 92, kClefTreble, 0x445566); }));
  EXPECT_TRUE(DrawsAsAlone(canvas, [](Canvas& c) { DrawClef(c, 53, 224, kClefBass, 0x445566); }));
  EXPECT_EQ(Prints(canvas), (std::vector<std::string>{"T@58,339", "A@58,350", "B@58,361"}));
  EXPECT_EQ(FindPrint(canvas, "T")->ForeColor, 0x445566u);
  std::vector<int> xs;
  for (const CanvasCall& c : CallsOf(canvas, CanvasCall::Kind::Line)) {
    if (c.Args[0] == c.Args[2] && c.Args[1] == 100 && c.Args[3] == 381) xs.push_back(static_cast<int>(c.Args[0]));
  }
  EXPECT_EQ(xs, (std::vector<int>{50, 745, 117}));
  for (const CanvasCall& c : CallsOf(canvas, CanvasCall::Kind::Line)) EXPECT_EQ(c.Color, 0x445566u);
}

}  // namespace
}  // namespace fl::test
