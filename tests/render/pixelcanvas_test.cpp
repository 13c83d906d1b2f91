// The rasterising rules of the Canvas, seen through the in-memory raster.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "render/pixelcanvas.h"
#include "render/recordingcanvas.h"

namespace fl {
namespace {

// Three distinct colours for the shape tests. kLegend below gives each one a letter, so that a
// Picture of the canvas shows which colour covers each pixel, with '.' for the untouched
// background.
constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x00FF00;
constexpr Colour kBlue = 0xFF0000;
const std::map<Colour, char> kLegend = {{kRed, 'r'}, {kGreen, 'g'}, {kBlue, 'b'}};

// One rasterising rule as a case. draw paints on a fresh canvas, and picture is the expected w by
// h corner of it, one text line per pixel row.
struct ShapeCase {
  const char* name;
  std::function<void(Canvas&)> draw;
  int w, h;  // the region shown, from (0, 0)
  const char* picture;
};

// Parameterised over ShapeCase, so that each case below runs as its own test.
class ShapeRules : public testing::TestWithParam<ShapeCase> {};

// Checks two things: the picture of the region, and that the whole canvas holds no more ink than
// that region. A pixel that strays right of or below the region therefore fails the test even when
// the picture matches.
TEST_P(ShapeRules, DrawsExactlyThesePixels) {
  const ShapeCase& c = GetParam();
  // At 12 by 8 the canvas is larger than every case's region (the widest is 8, the tallest 6), so
  // stray pixels have somewhere to land and be counted.
  PixelCanvas canvas(12, 8);
  c.draw(canvas);
  EXPECT_EQ(canvas.Picture(0, 0, c.w, c.h, kLegend), c.picture) << c.name;
  // Nothing outside the region shown.
  int inRegion = 0;
  for (int y = 0; y < c.h; ++y) {
    // 0xFFFFFF is the blank background, so each other value in the region counts as drawn.
    for (int x = 0; x < c.w; ++x) inRegion += canvas.PixelAt(x, y) != 0xFFFFFF;
  }
  // CountInk covers the whole canvas. For the 4 by 3 filled box, both counts must be 12.
  EXPECT_EQ(canvas.CountInk(), inRegion) << c.name;
}

// A solid green fill lets a picture tell a shape's inside ('g') apart from its red outline ('r').
void Solid(Canvas& c) {
  c.FillStyle = kFillSolid;
  c.FillColor = kGreen;
}

// gtest names must be letters, digits and underscores, so each case is named by its index; the
// readable name goes into the failure message instead.
INSTANTIATE_TEST_SUITE_P(
    Canvas, ShapeRules,
    testing::Values(
        ShapeCase{"filled box, corners in any order", [](Canvas& c) { c.Line(5, 3, 2, 1, kRed, LineForm::FilledBox); },
                  8, 5,
                  "........\n"
                  "..rrrr..\n"
                  "..rrrr..\n"
                  "..rrrr..\n"
                  "........\n"},
        ShapeCase{"filled box of zero size is one pixel",
                  [](Canvas& c) { c.Line(3, 2, 3, 2, kRed, LineForm::FilledBox); }, 5, 4,
                  ".....\n"
                  ".....\n"
                  "...r.\n"
                  ".....\n"},
        ShapeCase{"filled box rounds each corner half to even",
                  [](Canvas& c) { c.Line(1.5, 0.5, 4.5, 2.5, kRed, LineForm::FilledBox); }, 6, 4,
                  "..rrr.\n"
                  "..rrr.\n"
                  "..rrr.\n"
                  "......\n"},
        ShapeCase{"line leaves its end pixel out", [](Canvas& c) { c.Line(1, 1, 5, 1, kRed); }, 7, 2,
                  ".......\n"
                  ".rrrr..\n"},
        ShapeCase{"line drawn backwards starts at its first point", [](Canvas& c) { c.Line(5, 1, 1, 1, kRed); }, 7,
                  2,
                  ".......\n"
                  "..rrrr.\n"},
        ShapeCase{"vertical line", [](Canvas& c) { c.Line(2, 0, 2, 3, kRed); }, 4, 4,
                  "..r.\n"
                  "..r.\n"
                  "..r.\n"
                  "....\n"},
        ShapeCase{"45 degree line", [](Canvas& c) { c.Line(0, 0, 4, 4, kRed); }, 5, 5,
                  "r....\n"
                  ".r...\n"
                  "..r..\n"
                  "...r.\n"
                  ".....\n"},
        ShapeCase{"45 degree line backwards", [](Canvas& c) { c.Line(4, 4, 0, 0, kRed); }, 5, 5,
                  ".....\n"
                  ".r...\n"
                  "..r..\n"
                  "...r.\n"
                  "....r\n"},
        ShapeCase{"shallow line: half steps go away from the start", [](Canvas& c) { c.Line(0, 0, 4, 2, kRed); }, 5,
                  3,
                  "r....\n"
                  ".rr..\n"
                  "...r.\n"},
        ShapeCase{"line of zero length draws nothing", [](Canvas& c) { c.Line(3, 3, 3.4, 2.6, kRed); }, 1, 1, ".\n"},
        ShapeCase{"box outline with transparent fill leaves the inside",
                  [](Canvas& c) {
                    // Only the fill colour is set. The fill style stays as the canvas starts, and
                    // the picture shows that the colour is never used.
                    c.FillColor = kGreen;
                    c.Line(1, 1, 5, 4, kRed, LineForm::Box);
                  },
                  7, 6,
                  ".......\n"
                  ".rrrrr.\n"
                  ".r...r.\n"
                  ".r...r.\n"
                  ".rrrrr.\n"
                  ".......\n"},
        ShapeCase{"box outline with solid fill fills the inside first",
                  [](Canvas& c) {
                    Solid(c);
                    // The corners are given bottom-right first, and the outline still comes out
                    // the same as from (1, 1) to (5, 4).
                    c.Line(5, 4, 1, 1, kRed, LineForm::Box);
                  },
                  7, 6,
                  ".......\n"
                  ".rrrrr.\n"
                  ".rgggr.\n"
                  ".rgggr.\n"
                  ".rrrrr.\n"
                  ".......\n"},
        ShapeCase{"box outline two rows high has no inside",
                  [](Canvas& c) {
                    Solid(c);
                    // The outline takes both rows 1 and 2, which leaves no row for the solid fill.
                    c.Line(1, 1, 4, 2, kRed, LineForm::Box);
                  },
                  6, 4,
                  "......\n"
                  ".rrrr.\n"
                  ".rrrr.\n"
                  "......\n"},
        ShapeCase{"PSet rounds halves to even", [](Canvas& c) {
                    // Each coordinate rounds half to even: (2.5, 1.5) lands on (2, 2), and (3.5,
                    // 0.5) lands on (4, 0).
                    c.PSet(2.5, 1.5, kRed);
                    c.PSet(3.5, 0.5, kBlue);
                  },
                  6, 3,
                  "....b.\n"
                  "......\n"
                  "..r...\n"},
        ShapeCase{"circle of radius 0.8 is a 5-pixel plus",
                  [](Canvas& c) {
                    Solid(c);
                    // The centre (2.5, 1.5) rounds to (2, 2). At radius 0.8 only the four direct
                    // neighbours get outline and the centre gets fill.
                    c.Circle(2.5, 1.5, 0.8, kRed);
                  },
                  5, 5,
                  ".....\n"
                  "..r..\n"
                  ".rgr.\n"
                  "..r..\n"
                  ".....\n"},
        ShapeCase{"circle of radius 1.8 is 21 pixels, 5 tall",
                  [](Canvas& c) {
                    Solid(c);
                    // The picture counts 12 outline pixels and 9 fill pixels, 21 in all, over rows
                    // 0 to 4.
                    c.Circle(2, 2, 1.8, kRed);
                  },
                  5, 5,
                  ".rrr.\n"
                  "rgggr\n"
                  "rgggr\n"
                  "rgggr\n"
                  ".rrr.\n"},
        ShapeCase{"circle of radius 2, transparent", [](Canvas& c) { c.Circle(2, 2, 2, kRed); }, 5, 5,
                  ".rrr.\n"
                  "r...r\n"
                  "r...r\n"
                  "r...r\n"
                  ".rrr.\n"},
        ShapeCase{"circle of radius 0 is its centre", [](Canvas& c) { c.Circle(1, 1, 0, kRed); }, 3, 3,
                  "...\n"
                  ".r.\n"
                  "...\n"},
        ShapeCase{"negative radius and NaN draw nothing",
                  [](Canvas& c) {
                    // Each of the three calls must draw nothing. The 1 by 1 region together with
                    // the CountInk check proves that the whole canvas stays blank.
                    c.Circle(3, 3, -1, kRed);
                    c.Line(std::nan(""), 1, 4, 1, kRed, LineForm::FilledBox);
                    c.PSet(1, std::nan(""), kRed);
                  },
                  1, 1, ".\n"}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return "case" + std::to_string(info.index); });

TEST(CanvasRules, StaffLinesAsFilledBoxesCoverBothEnds) {
  PixelCanvas canvas(64, 64);
  // A filled box includes both of its ends, unlike Line. So 10 to 30 gives 21 pixels and 30 to 58
  // gives 29.
  canvas.Line(10, 20, 30, 20, kBlue, LineForm::FilledBox);
  canvas.Line(10, 30, 10, 58, kRed, LineForm::FilledBox);
  EXPECT_EQ(canvas.Count(kBlue), 21);
  EXPECT_EQ(canvas.Count(kRed), 29);
  for (int x = 10; x <= 30; ++x) EXPECT_EQ(canvas.PixelAt(x, 20), kBlue) << x;
  for (int y = 30; y <= 58; ++y) EXPECT_EQ(canvas.PixelAt(10, y), kRed) << y;

  // A fractional position goes to its even neighbour: 17.5 → 18, 16.5 → 16.
  PixelCanvas halves(32, 32);
  // One call on a pixel that needs rounding, and CountInk shows that it paints exactly one pixel.
  halves.PSet(17.5, 16.5, kRed);
  EXPECT_EQ(halves.PixelAt(18, 16), kRed);
  EXPECT_EQ(halves.CountInk(), 1);
}

TEST(CanvasRules, Radius7IsAClosedRingOnePixelThick) {
  PixelCanvas canvas(21, 21);
  // FillStyle is never set to solid, and Count(kGreen) == 0 below shows that the colour goes
  // unused.
  canvas.FillColor = kGreen;  // transparent fill: never used
  canvas.Circle(10, 10, 7, kRed);
  EXPECT_EQ(canvas.Count(kGreen), 0);
  EXPECT_EQ(canvas.PixelAt(10, 10), 0xFFFFFFu);
  // The ring's top is at y = 3, exactly 7 above the centre at y = 10, and y = 2 stays blank. So
  // the radius is reached and never passed.
  EXPECT_EQ(canvas.PixelAt(10, 3), kRed);  // top, 7 above the centre
  EXPECT_EQ(canvas.PixelAt(10, 2), 0xFFFFFFu);
  EXPECT_EQ(canvas.PixelAt(17, 10), kRed);  // right
  EXPECT_EQ(canvas.PixelAt(18, 10), 0xFFFFFFu);

  // Flood the background from the canvas border through 4-neighbours.
  std::vector<bool> outside(21 * 21, false);
  std::vector<std::pair<int, int>> todo;
  for (int i = 0; i < 21; ++i) todo.insert(todo.end(), {{i, 0}, {i, 20}, {0, i}, {20, i}});
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    // The bounds are checked before indexing. Red pixels act as walls, so the flood reaches only
    // what the ring does not enclose.
    if (x < 0 || y < 0 || x > 20 || y > 20 || outside[y * 21 + x] || canvas.PixelAt(x, y) == kRed) continue;
    outside[y * 21 + x] = true;
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  // If the flood reaches the centre, there is a 4-connected path through the ring.
  EXPECT_FALSE(outside[10 * 21 + 10]) << "the ring has a gap";
  // One pixel thick: every ring pixel touches the outside through a 4-neighbour or the inside does.
  for (int y = 1; y < 20; ++y) {
    // x and y run from 1 to 19, so the ±1 neighbours looked up below stay inside the 21 by 21
    // array.
    for (int x = 1; x < 20; ++x) {
      if (canvas.PixelAt(x, y) != kRed) continue;
      const bool touchesOutside = outside[y * 21 + x + 1] || outside[y * 21 + x - 1] ||
                                  outside[(y + 1) * 21 + x] || outside[(y - 1) * 21 + x];
      EXPECT_TRUE(touchesOutside) << x << "," << y;
    }
  }
  // Symmetric about the centre.
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 21; ++x) {
      // The first check is the left-right mirror, and the second is the transpose about the
      // diagonal. Together with the centre at (10, 10), they pin down the ring's eightfold
      // symmetry.
      EXPECT_EQ(canvas.PixelAt(x, y), canvas.PixelAt(20 - x, y)) << x << "," << y;
      EXPECT_EQ(canvas.PixelAt(x, y), canvas.PixelAt(y, x)) << x << "," << y;
    }
  }
}

TEST(CanvasRules, HugeCoordinatesAreClippedNotRejected) {
  PixelCanvas canvas(50, 20);
  // Clipped to the canvas, the box covers rows 0 to 5 across all 50 columns, which gives 50 × 6 =
  // 300 pixels.
  canvas.Line(-1e6, -1e6, 1e6, 5, kRed, LineForm::FilledBox);
  EXPECT_EQ(canvas.Count(kRed), 50 * 6);
  EXPECT_EQ(canvas.PixelAt(49, 5), kRed);
  EXPECT_EQ(canvas.PixelAt(0, 6), 0xFFFFFFu);

  PixelCanvas lines(50, 20);
  lines.Line(-1e9, 10, 1e9, 10, kRed);
  lines.Line(-1e6, -1e6, 1e6, 1e6, kBlue);
  lines.Line(-1e300, -1e300, -1e300, 1e300, kGreen);  // far out to the left: nothing visible, no overflow
  EXPECT_EQ(lines.PixelAt(0, 10), kRed);
  EXPECT_EQ(lines.PixelAt(49, 10), kRed);
  // The red line alone would cover 50 pixels. The blue diagonal drawn after it takes (10, 10),
  // which leaves 49.
  EXPECT_EQ(lines.Count(kRed), 49);
  EXPECT_EQ(lines.Count(kBlue), 20);  // drawn last, over the red line at (10, 10)
  // The diagonal from (-1e6, -1e6) passes through every (k, k), and the 20-row canvas limits it to
  // k = 0 to 19.
  for (int k = 0; k < 20; ++k) EXPECT_EQ(lines.PixelAt(k, k), kBlue) << k;
  EXPECT_EQ(lines.Count(kGreen), 0);

  // A circle with its centre a million pixels below: only its top row reaches the canvas.
  PixelCanvas circle(50, 20);
  // The top of the ring lies at 1e6 - (1e6 - 5) = 5. One row lower the ring is already about 1400
  // pixels either side of x = 25, and the fill is transparent, so only row 5 shows.
  circle.Circle(25, 1e6, 1e6 - 5, kRed);
  EXPECT_EQ(circle.Count(kRed), 50);
  EXPECT_EQ(circle.PixelAt(0, 5), kRed);

  // Boxes whose outline lies outside but whose inside covers the canvas.
  PixelCanvas box(10, 10);
  box.FillStyle = kFillSolid;
  box.FillColor = kGreen;
  // The box is solid-filled, and its outline lies at ±1e7, so all 10 × 10 pixels take the fill
  // colour and none take the outline colour.
  box.Line(-1e7, -1e7, 1e7, 1e7, kRed, LineForm::Box);
  EXPECT_EQ(box.Count(kGreen), 100);
}

TEST(CanvasRules, BackColorRepaintsAndClsClearsToIt) {
  PixelCanvas canvas(4, 3);
  canvas.PSet(1, 1, kRed);
  // Setting the back colour repaints the whole canvas, the red pixel included, so all 4 × 3 = 12
  // pixels come out as the resolved button face colour.
  canvas.SetBackColor(kSysButtonFace);
  EXPECT_EQ(canvas.BackColor(), kSysButtonFace);
  EXPECT_EQ(canvas.Count(RGBColour(0xF0, 0xF0, 0xF0)), 12);

  canvas.PSet(1, 1, kRed);
  canvas.CurrentX = 3;
  canvas.CurrentY = 2;
  // Cls paints every pixel in the back colour again and also resets the drawing position to (0,
  // 0).
  canvas.Cls();
  EXPECT_EQ(canvas.Count(RGBColour(0xF0, 0xF0, 0xF0)), 12);
  EXPECT_EQ(canvas.CurrentX, 0);
  EXPECT_EQ(canvas.CurrentY, 0);
}

TEST(CanvasRules, SystemColoursResolveThroughTheScheme) {
  PixelCanvas canvas(3, 1);
  canvas.PSet(0, 0, kSysHighlight);
  canvas.PSet(1, 0, 0x01000000);  // not a colour: black
  canvas.PSet(2, 0, 0x80000013);  // no such entry: black
  // On this canvas the highlight entry resolves to this RGB value.
  EXPECT_EQ(canvas.PixelAt(0, 0), RGBColour(0x00, 0x78, 0xD7));
  EXPECT_EQ(canvas.PixelAt(1, 0), 0u);
  EXPECT_EQ(canvas.PixelAt(2, 0), 0u);
}

TEST(CanvasText, PrintPlacesTheCellAndKeepsThePosition) {
  PixelCanvas canvas(100, 100);
  canvas.CurrentX = 10.5;
  canvas.CurrentY = 3.5;
  canvas.Font.Name = "Small Fonts";
  canvas.Font.Size = 6;
  canvas.ForeColor = kSysHighlight;
  // The expected texts below show the number format: a leading blank unless the number is
  // negative, then a trailing blank.
  canvas.PrintNumber(12);
  canvas.PrintNumber(0);
  canvas.PrintNumber(-5);
  canvas.Print("Am");
  // Printing leaves the position unmoved, so all four texts share one place.
  EXPECT_EQ(canvas.CurrentX, 10.5);
  EXPECT_EQ(canvas.CurrentY, 3.5);
  ASSERT_EQ(canvas.Texts().size(), 4u);
  const std::vector<std::string> texts = {" 12 ", " 0 ", "-5 ", "Am"};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto& t = canvas.Texts()[i];
    EXPECT_EQ(t.Text, texts[i]);
    // 10.5 and 3.5 round half to even, to 10 and 4.
    EXPECT_EQ(t.X, 10);
    EXPECT_EQ(t.Y, 4);
    EXPECT_EQ(t.Rgb, RGBColour(0x00, 0x78, 0xD7));
    EXPECT_EQ(t.Font.Name, "Small Fonts");
  }
  // Text is only recorded in Texts(), and CountInk stays 0 because no pixel is painted.
  EXPECT_EQ(canvas.CountInk(), 0);
  EXPECT_EQ(Canvas::NumberText(1.5), " 1.5 ");
  // Negative zero prints like zero, with no minus sign.
  EXPECT_EQ(Canvas::NumberText(-0.0), " 0 ");
}

TEST(CanvasText, PrintRotatedMovesThePositionAndKeepsTheFont) {
  PixelCanvas canvas(100, 300);
  canvas.Font.Name = "Arial";
  canvas.Font.Size = 8;
  // The recorded text must carry this font value unchanged, as the comparison with RotatedAs
  // checks.
  RotatedFont f{"Tahoma", 11, 400, 900, false, false, false};
  canvas.PrintRotated(5, 200, " 3", f);
  // The position moves from its start at (0, 0) to the point passed in, while the canvas font
  // stays as it was.
  EXPECT_EQ(canvas.CurrentX, 5);
  EXPECT_EQ(canvas.CurrentY, 200);
  EXPECT_EQ(canvas.Font.Name, "Arial");
  ASSERT_EQ(canvas.Texts().size(), 1u);
  EXPECT_TRUE(canvas.Texts()[0].Rotated);
  EXPECT_EQ(canvas.Texts()[0].RotatedAs, f);
}

TEST(FixedMetrics, WidthIsCharactersTimesTheAdvance) {
  PixelCanvas canvas(10, 10);
  TextMeasurer& m = canvas.Measurer();
  m.Font.Name = "Small Fonts";
  m.Font.Size = 8;
  // In this canvas's fixed measurer, Small Fonts at size 8 advances 5.5 per character and is 13
  // tall, so "Tempo" is 27.5 wide.
  EXPECT_EQ(m.Measure("Tempo"), (TextSize{5 * 5.5, 13}));
  // Each é takes two bytes of UTF-8, so the width counts characters and not bytes.
  EXPECT_EQ(m.Measure("\xC3\xA9t\xC3\xA9"), (TextSize{3 * 5.5, 13}));  // été: three characters
  // The metrics are registered under a lower-case name, yet the measurer set to "Small Fonts" uses
  // them. The Caption "12" therefore measures 2 × 4 = 8 wide and 9 tall.
  canvas.FixedMeasurer().SetMetrics("small fonts", 8, 4, 9);
  m.Caption = "12";
  EXPECT_EQ(m.Width(), 8);
  EXPECT_EQ(m.Height(), 9);
}

TEST(FontSizes, PointsToPixelsAt96Dpi) {
  const std::vector<std::pair<int, int>> cases = {{5, 7}, {6, 8}, {7, 9}, {8, 11}, {9, 12}, {13, 17}, {1, 1},
                                                  {0, 1}, {-3, 1}};
  // Pixels are points × 96 / 72 rounded to nearest, with 1 as the least. For example 5 gives 6.67
  // and so 7, 7 gives 9.33 and so 9, and 13 gives 17.33 and so 17. 1, 0 and -3 all give 1.
  for (auto [pt, px] : cases) EXPECT_EQ(FontPixelSize(pt), px) << pt;
}

}  // namespace
}  // namespace fl
