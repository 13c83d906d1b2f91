// Segno, coda, "To Coda", "D.S. Al Coda" and the GoTo flag: their pixels and where a bar puts them.
#include <gtest/gtest.h>

#include <initializer_list>

#include "bartest.h"
#include "render/barmarks.h"
#include "render/pixelcanvas.h"

namespace fl::test {
namespace {

// The line and note colours are distinct, so pixel counts in the note colour pick out the signs
// alone.
constexpr Colour kLine = 0x000080;
constexpr Colour kNote = 0x008000;

// Joins the rows, each ended by a newline, into the form PixelCanvas::Picture returns.
std::string Rows(std::initializer_list<const char*> rows) {
  std::string s;
  for (const char* r : rows) s += std::string(r) + "\n";
  return s;
}

// A 14 by 16 picture of the segno sign: 'X' marks a pixel in the note colour and '.' marks any
// other pixel.
const std::string kSegnoPicture = Rows({
    ".....X........", "...XXXXX...XX.", "..XX.XXX..XX..", "..XX..XX..X...", "..XX.....XX...", "..XXXX..XX.XX.",
    "...XXXXXXX.XXX", "....XXXXX...X.", ".....XXXXXX...", "..XX..XXXXXX..", "..XXXXX..XXXX.", "....XX....XXX.",
    "....XX.XX..XX.", "...XX..XXX.XX.", "...X...XXXXX..", "..XX....XXX...",
});
const std::string kCodaPicture = Rows({
    "..............", "..............", ".......X......", "......XXX.....", ".....X.X.X....", "....X..X..X...",
    "....X..X..X...", "...XX..X..XX..", "..XXXXXXXXXXX.", "...XX..X..XX..", "....X..X..X...", "....X..X..X...",
    ".....X.X.X....", "......XXX.....", ".......X......", "..............",
});

// An inclusive rectangle of pixels, in offsets from the flag's origin, filled with one colour.
struct FlagRun {
  int X1, X2, Y1, Y2;
  Colour Rgb;
};
// 55 runs covering 130 pixels in all. Each run is drawn as one line call when the flag is drawn on
// a recording canvas.
const FlagRun kFlag[] = {
    {0, 0, 0, 0, RGBColour(228, 227, 226)}, {0, 0, 1, 1, RGBColour(156, 149, 147)}, {0, 0, 2, 21, RGBColour(164, 158, 156)},
    {0, 0, 22, 22, RGBColour(157, 150, 148)}, {0, 0, 23, 23, RGBColour(192, 188, 187)}, {1, 1, 0, 0, RGBColour(206, 203, 202)},
    {1, 1, 1, 1, RGBColour(87, 71, 64)}, {1, 1, 2, 2, RGBColour(104, 87, 77)}, {1, 1, 3, 5, RGBColour(103, 86, 76)},
    {1, 1, 6, 6, RGBColour(104, 87, 77)}, {1, 1, 7, 7, RGBColour(100, 86, 79)}, {1, 1, 8, 8, RGBColour(92, 80, 75)},
    {1, 1, 9, 21, RGBColour(93, 81, 76)}, {1, 1, 22, 22, RGBColour(80, 67, 62)}, {1, 1, 23, 23, RGBColour(143, 135, 131)},
    {2, 2, 1, 1, RGBColour(71, 105, 146)}, {2, 2, 2, 2, RGBColour(38, 128, 220)}, {2, 2, 3, 3, RGBColour(60, 143, 226)},
    {2, 2, 4, 4, RGBColour(59, 142, 225)}, {2, 2, 5, 5, RGBColour(60, 144, 228)}, {2, 2, 6, 6, RGBColour(34, 119, 204)},
    {2, 2, 7, 7, RGBColour(109, 132, 156)}, {2, 2, 8, 8, RGBColour(255, 249, 241)}, {2, 2, 9, 23, RGBColour(226, 225, 225)},
    {3, 3, 1, 1, RGBColour(187, 202, 217)}, {3, 3, 2, 2, RGBColour(25, 116, 207)}, {3, 3, 3, 6, RGBColour(17, 141, 255)},
    {3, 3, 7, 7, RGBColour(25, 110, 194)}, {3, 3, 8, 8, RGBColour(217, 225, 232)}, {4, 4, 2, 2, RGBColour(147, 163, 184)},
    {4, 4, 3, 3, RGBColour(0, 81, 191)}, {4, 4, 4, 7, RGBColour(0, 115, 232)}, {4, 4, 8, 8, RGBColour(41, 98, 160)},
    {5, 6, 3, 3, RGBColour(44, 104, 163)}, {5, 6, 4, 7, RGBColour(0, 92, 197)}, {5, 6, 8, 8, RGBColour(0, 76, 172)},
    {5, 6, 9, 9, RGBColour(147, 171, 194)}, {7, 7, 2, 2, RGBColour(149, 168, 190)}, {7, 7, 3, 3, RGBColour(0, 82, 190)},
    {8, 8, 2, 2, RGBColour(0, 82, 190)}, {9, 9, 3, 3, RGBColour(0, 82, 190)}, {7, 7, 4, 7, RGBColour(0, 117, 232)},
    {7, 7, 8, 8, RGBColour(41, 103, 164)}, {8, 8, 3, 6, RGBColour(5, 136, 255)}, {8, 8, 1, 1, RGBColour(235, 234, 233)},
    {9, 9, 9, 9, RGBColour(235, 234, 233)}, {8, 8, 7, 7, RGBColour(0, 92, 194)}, {8, 8, 8, 8, RGBColour(198, 206, 214)},
    {9, 9, 4, 6, RGBColour(0, 87, 199)}, {9, 9, 2, 2, RGBColour(132, 167, 201)}, {10, 10, 4, 8, RGBColour(132, 167, 201)},
    {10, 10, 3, 3, RGBColour(169, 186, 203)}, {10, 10, 9, 9, RGBColour(198, 211, 224)}, {9, 9, 7, 7, RGBColour(0, 74, 182)},
    {9, 9, 8, 8, RGBColour(50, 98, 152)},
};

struct BarMarks : testing::Test {
  // One tablature staff of 6 strings, 3 bars of 4 beats, in the two test colours.
  Document doc = MakeSong({false, false, true, false, 6}, 3, 4, kLine, kNote);
  Scene scene{doc};
  RecordingCanvas canvas;
};

TEST_F(BarMarks, SegnoAndCodaSignsOnPixels) {
  const std::pair<bool, const std::string*> signs[] = {{true, &kSegnoPicture}, {false, &kCodaPicture}};
  for (const auto& [segno, picture] : signs) {
    PixelCanvas pixels(60, 60, kPaper);
    // The first flag draws the coda sign and the third draws the segno. The second and fourth
    // flags are the texts, so both are false here.
    DrawCodaMarks(pixels, scene.Context, 20, 20, !segno, false, segno, false);
    EXPECT_EQ(pixels.Picture(20, 20, 14, 16, {{kNote, 'X'}}), *picture) << (segno ? "segno" : "coda");
    // Count and CountInk match, so nothing but the sign was inked.
    EXPECT_EQ(pixels.Count(kNote), segno ? 100 : 47);
    EXPECT_EQ(pixels.CountInk(), segno ? 100 : 47);
  }
}

TEST_F(BarMarks, GotoFlagRunsEachInItsColour) {
  PixelCanvas pixels(60, 60, kPaper);
  DrawGotoPointMarker(pixels, scene.Context, 20, 10, "Chorus");
  int covered = 0;
  for (const FlagRun& r : kFlag) {
    for (int x = r.X1; x <= r.X2; ++x) {
      for (int y = r.Y1; y <= r.Y2; ++y) {
        // The flag's origin is at 20, 10, so each run is checked at origin plus offset.
        EXPECT_EQ(pixels.PixelAt(20 + x, 10 + y), r.Rgb) << x << "," << y;
        ++covered;
      }
    }
  }
  EXPECT_EQ(covered, 130);
  // Because CountInk equals the 130 covered pixels, the runs neither overlap nor leave any stray
  // pixel.
  EXPECT_EQ(pixels.CountInk(), 130) << "no run overlaps another, none strays";
  ASSERT_EQ(pixels.Texts().size(), 1u);
  EXPECT_EQ(pixels.Texts()[0].Text, "Chorus");
  // The label stands 4 right of and 15 below the flag's origin.
  EXPECT_EQ(pixels.Texts()[0].X, 24);
  EXPECT_EQ(pixels.Texts()[0].Y, 25);
  EXPECT_EQ(pixels.Texts()[0].Font, (CanvasFont{"Arial", 7, false, true, false, false}));
  EXPECT_EQ(pixels.Texts()[0].Rgb, kLine);

  RecordingCanvas empty;
  DrawGotoPointMarker(empty, scene.Context, 0, 0, "");
  // An empty label still draws the whole flag, one line per kFlag entry, and still prints its
  // empty text.
  EXPECT_EQ(CallsOf(empty, CanvasCall::Kind::Line).size(), 55u);
  EXPECT_NE(FindPrint(empty, ""), nullptr);
}

TEST_F(BarMarks, TextsOfTheCodaMarks) {
  DrawCodaMarks(canvas, scene.Context, 100, 50, false, true, false, true);
  // At x 100, "D.S. Al Coda" stands at x − 50 and "To Coda" at x − 30, both at the given y.
  EXPECT_EQ(Prints(canvas), (std::vector<std::string>{"D.S. Al Coda@50,50", "To Coda@70,50"}));
  for (const CanvasCall& c : CallsOf(canvas, CanvasCall::Kind::Print)) {
    EXPECT_EQ(c.Font, (CanvasFont{"Arial", 8, false, true, false, false}));
    EXPECT_EQ(c.ForeColor, kNote);
  }
}

TEST_F(BarMarks, PlacesOverTheBar) {
  // Bar 1 of 3, at X 100, row top 200, width 150.
  struct Case {
    bool Segno, Coda, ToCoda, DSAlCoda, NextHasCoda, Head;
    std::vector<std::string> Prints;
    int SignX;  // left column of a sign's anchor, or -1
  };
  // A sign's left column is the bar's x minus 8 (92). The texts are consistent with an anchor at
  // 100 + 150 − 8 = 242, giving 192 and 212, and a y of 164, which is 36 above the row top. A coda
  // on the next bar lifts "D.S. Al Coda" by 16, to 148.
  const Case cases[] = {
      {true, false, false, false, false, false, {}, 92},
      // At a row's start the signs move right by the head's room (the tablature letters': 20).
      {true, false, false, false, false, true, {}, 112},
      {false, true, false, false, false, true, {}, 112},
      {false, false, true, true, false, false, {"D.S. Al Coda@192,164", "To Coda@212,164"}, -1},
      {false, false, true, true, true, false, {"D.S. Al Coda@192,148", "To Coda@212,164"}, -1},
  };
  for (const Case& c : cases) {
    // Each case works on a copy, so the flags of one case never reach the next.
    Document d = doc;
    d.BarInfos[1].Segno = ToTruth(c.Segno);
    d.BarInfos[1].Coda = ToTruth(c.Coda);
    d.BarInfos[1].ToCoda = ToTruth(c.ToCoda);
    d.BarInfos[1].DSAlCoda = ToTruth(c.DSAlCoda);
    d.BarInfos[2].Coda = ToTruth(c.NextHasCoda);
    Scene s(d);
    // Marks bar 1 as the first of its row, which moves the signs right by the head's room.
    s.Layout.SetRowStart(0, 1, c.Head);
    PixelCanvas pixels(400, 300, kPaper);
    DrawBarMarks(pixels, s.Context, 100, 200, 0, 1, 150);
    std::vector<std::string> texts;
    for (const auto& t : pixels.Texts()) texts.push_back(t.Text + "@" + std::to_string(t.X) + "," + std::to_string(t.Y));
    EXPECT_EQ(texts, c.Prints);
    if (c.SignX >= 0) {
      const std::string& picture = c.Segno ? kSegnoPicture : kCodaPicture;
      EXPECT_EQ(pixels.Picture(c.SignX, 164, 14, 16, {{kNote, 'X'}}), picture);
    } else {
      // Printed texts are only recorded by the pixel canvas, so a case without a sign must leave
      // no ink at all.
      EXPECT_EQ(pixels.CountInk(), 0);
    }
  }
}

TEST_F(BarMarks, SegnoAndCodaTogetherAndTheLastBar) {
  doc.BarInfos[1].Segno = kTrue;
  doc.BarInfos[1].Coda = kTrue;
  PixelCanvas pixels(400, 300, kPaper);
  DrawBarMarks(pixels, scene.Context, 100, 200, 0, 1, 150);
  int both = 0;
  // Both signs share one anchor, so the inked pixels are the union of the two pictures' 'X' cells.
  for (std::size_t i = 0; i < kSegnoPicture.size(); ++i) both += kSegnoPicture[i] == 'X' || kCodaPicture[i] == 'X';
  EXPECT_EQ(pixels.Count(kNote), both) << "the coda sign over the segno sign";

  // "D.S. Al Coda" on the song's last bar stays low: there is no next bar.
  doc.BarInfos[2].DSAlCoda = kTrue;
  // A coda on bar 0 does not count as a next bar. At x 0, width 100 and row top 100, the text
  // lands at 92 − 50 = 42 and 100 − 36 = 64.
  doc.BarInfos[0].Coda = kTrue;
  DrawBarMarks(canvas, scene.Context, 0, 100, 0, 2, 100);
  EXPECT_EQ(Prints(canvas), std::vector<std::string>{"D.S. Al Coda@42,64"});
}

TEST(NextBarHasCoda, AsksTheFollowingBarOfTheSong) {
  Document doc = MakeSong({}, 3, 1);
  doc.BarInfos[2].Coda = kTrue;
  // Only the bar right after the one asked about is looked at.
  EXPECT_TRUE(NextBarHasCoda(doc, 1));
  EXPECT_FALSE(NextBarHasCoda(doc, 0));
  EXPECT_FALSE(NextBarHasCoda(doc, 2));
  // A bar index far past the song yields false.
  EXPECT_FALSE(NextBarHasCoda(doc, 32767));
  doc.BarInfos.pop_back();  // a damaged song with fewer bar records than bars
  EXPECT_FALSE(NextBarHasCoda(doc, 1));
  // A document with no bars at all yields false too.
  EXPECT_FALSE(NextBarHasCoda(Document{}, 0));
}

}  // namespace
}  // namespace fl::test
