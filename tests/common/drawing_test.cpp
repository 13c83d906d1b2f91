// Staff lines, grids, bordered boxes, colour blending and the toolbar button looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/drawing.h"
#include "render/pixelcanvas.h"
#include "render/recordingcanvas.h"

namespace fl {
namespace drawing_test {

// kWhite is also what an untouched PixelCanvas pixel reads, as the tall-box check at the end of
// BorderedBox shows.
constexpr Colour kBlack = 0x000000, kWhite = 0xFFFFFF;

// Each line runs from X to X + Width at Y + k × Spacing; with Y 10.5 and spacing 7 the three lines
// sit at 10.5, 17.5 and 24.5, and a count of zero or below draws nothing.
TEST(StaffLines, CountLinesSpacingApart) {
  const struct {
    int count;
    std::vector<std::string> lines;
  } cases[] = {
      {0, {}},
      {-2, {}},
      {1, {"Line (5, 10.5)-(105, 10.5) 0x000000FF BF"}},
      {3,
       {"Line (5, 10.5)-(105, 10.5) 0x000000FF BF", "Line (5, 17.5)-(105, 17.5) 0x000000FF BF",
        "Line (5, 24.5)-(105, 24.5) 0x000000FF BF"}},
  };
  for (const auto& c : cases) {
    RecordingCanvas canvas;
    DrawStaffLines(canvas, 5, 10.5, c.count, 7, 100, 0xFF);
    std::vector<std::string> got;
    // Only the call head before " |" is compared, so the canvas state the recorder appends does
    // not matter here.
    for (const std::string& l : canvas.Lines()) got.push_back(l.substr(0, l.find(" |")));
    EXPECT_EQ(got, c.lines) << c.count;
  }
  // Filled boxes: a line from X to X + Width covers Width + 1 pixels.
  PixelCanvas pixels(40, 20);
  // Two lines, at Y 3 and 13, each from X 2 to 32: 31 pixels apiece, 62 in all.
  DrawStaffLines(pixels, 2, 3, 2, 10, 30, 0xFF);
  EXPECT_EQ(pixels.Count(0xFF), 2 * 31);
}

// Six columns four apart and six rows F apart: each vertical line spans five row gaps (5F, about
// 29.17) and each horizontal one five column gaps (100 to 120), giving twelve calls.
TEST(Grid, VerticalLinesFirstThenHorizontalUnrounded) {
  RecordingCanvas canvas;
  const double F = 35.0 / 6.0;
  DrawGrid(canvas, 100, 50, 6, 6, 4, F, kBlack);
  ASSERT_EQ(canvas.Calls().size(), 12u);
  for (int i = 0; i < 6; ++i) {
    const CanvasCall& v = canvas.Calls()[static_cast<std::size_t>(i)];
    EXPECT_EQ(v.Args, (std::vector<double>{100.0 + 4 * i, 50, 100.0 + 4 * i, 50 + 5 * F})) << i;
    EXPECT_EQ(v.Form, LineForm::FilledBox);
    const CanvasCall& h = canvas.Calls()[static_cast<std::size_t>(6 + i)];
    EXPECT_EQ(h.Args, (std::vector<double>{100, 50 + i * F, 120, 50 + i * F})) << i;
  }
  // About 29.17 long: the canvas gets the fraction, not a rounded value.
  EXPECT_NEAR(canvas.Calls()[0].Args[3] - 50, 175.0 / 6.0, 1e-12);
  // The eighth call is the second horizontal line, at 50 + 35/6; the recording prints the double
  // in full.
  EXPECT_EQ(canvas.Lines()[7].substr(0, canvas.Lines()[7].find(" |")),
            "Line (100, 55.833333333333336)-(120, 55.833333333333336) 0x00000000 BF");
}

// Size 2 covers X to X + 2 inclusive, so the box is 3 × 3 pixels: a border ring around the single
// fill pixel.
TEST(BorderedBox, TwoByTwoLeavesOneFillPoint) {
  PixelCanvas canvas(10, 10);
  DrawBorderedBox(canvas, 3, 4, 2, 2, 0xFF, 0xFF00);
  EXPECT_EQ(canvas.Picture(2, 3, 5, 5, {{0xFF, 'b'}, {0xFF00, 'f'}}),
            ".....\n"
            ".bbb.\n"
            ".bfb.\n"
            ".bbb.\n"
            ".....\n");
  // Height before width.
  PixelCanvas tall(10, 10);
  // The fourth argument is the height: the box spans X 0 to 2 and Y 0 to 5, so (1, 4) is inside,
  // (1, 5) is the bottom border and (3, 0) is left untouched.
  DrawBorderedBox(tall, 0, 0, 5, 2, 0xFF, 0xFF00);
  EXPECT_EQ(tall.PixelAt(1, 4), 0xFF00u);
  EXPECT_EQ(tall.PixelAt(1, 5), 0xFFu);
  EXPECT_EQ(tall.PixelAt(3, 0), kWhite);
}

// Weight is a's share out of 255, per channel: 50 gives 255 × 50 / 255 = 0x32 in each channel; 128
// splits 0xFF into 0x80 for a and 0x7F for b.
TEST(Blend, Colours) {
  const struct {
    Colour a, b;
    int weight;
    Colour mixed;
  } cases[] = {
      {kWhite, kBlack, 50, 0x323232},
      {kWhite, kBlack, 255, kWhite},
      {kWhite, kBlack, 0, kBlack},
      {0x0000FF, 0xFF0000, 128, 0x7F0080},          // channels mix separately
      {kSysHighlight, kSysWindow, 70, 0x00F4DAB9},  // the hover fill of the fixed scheme
      {kWhite, kBlack, 300, kWhite},                // out of range: each channel held at 255 ...
      {kWhite, kBlack, -10, kBlack},                // ... or 0, never spilling into the next
      {0x01FFFFFF, kWhite, 255, kBlack},            // no colour at all counts as black
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BlendColors(c.a, c.b, c.weight), c.mixed) << std::hex << c.a << " " << c.b << " " << c.weight;
  }
  // System colours follow the scheme they are resolved in.
  ColourScheme dark;
  // In this scheme entry 0x0D is pure green and 0x05 black, so weight 51 leaves 51 = 0x33 in the
  // green channel only.
  dark.Set(0x0D, 0x00FF00);
  dark.Set(0x05, 0x000000);
  EXPECT_EQ(BlendColors(kSysHighlight, kSysWindow, 51, dark), 0x003300u);
}

// Call heads without the state suffix, as in the staff-line test.
std::vector<std::string> Heads(const RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const std::string& l : canvas.Lines()) out.push_back(l.substr(0, l.find(" |")));
  return out;
}

// Each look fills the background first, then outlines the whole 23 × 22 button from (0, 0) to (22,
// 21) as an unfilled box.
TEST(ButtonLooks, BackgroundThenOutlineOverTheWholeButton) {
  const Colour checked = BlendColors(kSysButtonFace, kSysWindow, 50);
  const Colour pressed = BlendColors(kSysHighlight, kSysWindow, 150);
  const struct {
    void (*draw)(Canvas&);
    std::vector<std::string> calls;
  } cases[] = {
      {DrawButtonHover, {"BackColor " + ColourText(0x00F4DAB9), "Line (0, 0)-(22, 21) 0x8000000D B"}},
      {DrawButtonChecked, {"BackColor " + ColourText(checked), "Line (0, 0)-(22, 21) 0x80000010 B"}},
      {DrawButtonPressed, {"BackColor " + ColourText(pressed), "Line (0, 0)-(22, 21) 0x8000000D B"}},
  };
  for (const auto& c : cases) {
    RecordingCanvas button(23, 22);
    c.draw(button);
    EXPECT_EQ(Heads(button), c.calls);
  }
  // The blended values themselves, so a change in BlendColors shows up here too.
  EXPECT_EQ(checked, 0x00FCFCFCu);
  EXPECT_EQ(pressed, 0x00E7B069u);

  PixelCanvas pixels(23, 22);
  DrawButtonHover(pixels);
  // On pixels the system border colour is resolved: both corners carry it, while the centre keeps
  // the hover fill.
  EXPECT_EQ(pixels.PixelAt(0, 0), RGBColour(0x00, 0x78, 0xD7));
  EXPECT_EQ(pixels.PixelAt(22, 21), RGBColour(0x00, 0x78, 0xD7));
  EXPECT_EQ(pixels.PixelAt(11, 10), 0x00F4DAB9u);
}

// ButtonHoverFill and ButtonHoverBorder are process-wide, so they are saved first and restored at
// the end for the tests that follow.
TEST(ButtonLooks, HoverColoursComeFromTheSchemeTheShellSets) {
  const Colour savedFill = ButtonHoverFill, savedBorder = ButtonHoverBorder;
  ColourScheme screen = ColourScheme::Fixed();
  screen.Set(0x0D, 0x000000);
  SetButtonHoverColours(screen);
  EXPECT_EQ(ButtonHoverFill, 0x00B9B9B9u);
  // The border stays the system colour reference, resolved only when drawn; only the fill is
  // blended from the scheme.
  EXPECT_EQ(ButtonHoverBorder, kSysHighlight);
  SetButtonHoverColours(ColourScheme::Fixed());
  EXPECT_EQ(ButtonHoverFill, 0x00F4DAB9u);
  ButtonHoverFill = savedFill;
  ButtonHoverBorder = savedBorder;
}

}  // namespace drawing_test
}  // namespace fl
