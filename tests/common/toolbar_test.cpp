/*
 * Tests the toolbar's hit tests and its drawing. The hit tests are checked as pure functions of a
 * point, the toolbar width and the docked flag. DrawToolbarLook draws into a PixelCanvas, whose
 * rows and columns are turned into strings through a legend from colour to letter, so a whole row
 * is compared at once. DrawToolbarTitle is checked on a RecordingCanvas by the calls it makes.
 * Colours are resolved through the fixed scheme, so the expected pixels do not depend on the
 * system's colours.
 */
#include "common/toolbar.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "render/pixelcanvas.h"
#include "render/recordingcanvas.h"

namespace fl {
namespace {

const ColourScheme& Fixed() { return ColourScheme::Fixed(); }
Colour Rgb(Colour c) { return Fixed().Resolve(c); }

TEST(ToolbarHitTest, PressesOnFloatingAndDockedToolbars) {
  struct Case {
    int x, y;
    bool docked;
    bool titleButtons, closeBox, drag;
  };
  // A toolbar 100 wide.
  const Case cases[] = {
      {80, 5, false, true, false, false},   // the dock arrow
      {90, 5, false, true, true, false},    // the close box
      {75, 5, false, false, false, true},   // title strip: drag
      {5, 30, false, false, false, true},   // gripper column
      {50, 15, false, false, false, false}, // the row below the strip
      {76, 14, false, true, false, false},  // x 76 > 75, y 14 < 15
      {88, 5, false, true, false, false},   // x 88 is not > 88
      {9, 15, false, false, false, true},
      {10, 30, false, false, false, false},
      // Docked: only the gripper column drags.
      {80, 5, true, false, false, false},
      {90, 5, true, false, false, false},
      {75, 5, true, false, false, false},
      {9, 20, true, false, false, true},
      {-3, 5, true, false, false, true},
  };
  // In the floating cases, the title button area is x > 75 with y < 15, the close box is x > 88
  // inside it, and dragging covers the rest of the strip and x < 10 below it. Docked, only x < 10
  // drags, including negative x.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ") docked " << c.docked);
    // The hit tests take 16-bit coordinates.
    const auto x = static_cast<std::int16_t>(c.x), y = static_cast<std::int16_t>(c.y);
    EXPECT_EQ(IsOnTitleButtonArea(x, y, 100, c.docked), c.titleButtons);
    EXPECT_EQ(IsOnCloseBox(x, y, 100, c.docked), c.closeBox);
    EXPECT_EQ(IsOnDragArea(x, y, 100, c.docked), c.drag);
  }
}

TEST(ToolbarHitTest, DockedStateByIndex) {
  // ToolbarDocked is global, so it is saved and restored around the test.
  const auto saved = ToolbarDocked;
  ToolbarDocked.fill(kFalse);
  // Only 17 is set, yet the test also expects 18 and -1 to report docked.
  ToolbarDocked[17] = 1;  // any non-zero value is true
  EXPECT_FALSE(IsToolbarDocked(0));
  EXPECT_TRUE(IsToolbarDocked(17));
  EXPECT_TRUE(IsToolbarDocked(18));
  EXPECT_TRUE(IsToolbarDocked(-1));
  ToolbarDocked = saved;
}

class ToolbarLookTest : public testing::Test {
 protected:
  // Resolved colours not in the legend, including the button-face background, print as '.'.
  std::map<Colour, char> legend{{Rgb(kSysActiveTitle), 'T'},
                                {Rgb(kSysButtonHighlight), 'w'},
                                {Rgb(kSysButtonShadow), 's'}};
  std::string Row(const PixelCanvas& canvas, int y) const {
    std::string row = canvas.Picture(0, y, canvas.ScaleWidth(), 1, legend);
    // Picture ends each row with a newline, so only the first line is kept.
    return row.substr(0, row.find('\n'));
  }
  std::string Column(const PixelCanvas& canvas, int x) const {
    std::string column;
    for (int y = 0; y < canvas.ScaleHeight(); ++y) column += canvas.Picture(x, y, 1, 1, legend)[0];
    return column;
  }
};

TEST_F(ToolbarLookTest, FloatingLook) {
  PixelCanvas canvas(100, 40, kSysButtonFace);
  DrawToolbarLook(canvas, false, "Edit");

  // Title strip: rows 3..15 from x 3 to 97, inside the edge.
  for (int y = 3; y <= 15; ++y) {
    if (y >= 7 && y <= 10) continue;  // the arrow rows, checked below
    // Row layout: x 0 background, x 1 highlight edge, x 2 gap, x 3 to 97 title, x 98 gap, x 99
    // shadow edge.
    EXPECT_EQ(Row(canvas, y), ".w." + std::string(95, 'T') + ".s") << "row " << y;
  }
  // Dock arrow, white on the strip, tip at W - 17 = 83.
  const std::string strip(95, 'T');
  auto arrowRow = [&](int from, int to) {
    std::string r = ".w." + strip + ".s";
    for (int x = from; x <= to; ++x) r[static_cast<std::size_t>(x)] = 'w';
    return r;
  };
  EXPECT_EQ(Row(canvas, 7), arrowRow(83, 83));
  EXPECT_EQ(Row(canvas, 8), arrowRow(82, 84));
  EXPECT_EQ(Row(canvas, 9), arrowRow(81, 85));
  EXPECT_EQ(Row(canvas, 10), arrowRow(80, 86));

  // Edge: highlight top row (from x 1) and left column (from y 1), shadow right and bottom.
  EXPECT_EQ(Row(canvas, 0), std::string(100, '.'));
  EXPECT_EQ(Row(canvas, 1), "." + std::string(98, 'w') + "s");
  // The left highlight runs down to y 38; at y 39 the bottom shadow wins.
  EXPECT_EQ(Column(canvas, 1), "." + std::string(38, 'w') + "s");
  EXPECT_EQ(Column(canvas, 99), "." + std::string(39, 's'));
  EXPECT_EQ(Row(canvas, 39), "." + std::string(99, 's'));

  // Gripper: rows 21, 23, ... 35 from x 3 to 5, nothing between them.
  for (int y = 16; y < 39; ++y) {
    // Gripper lines fall on odd rows 21 to 35, eight in all.
    const bool line = y >= 21 && y <= 35 && y % 2 == 1;
    EXPECT_EQ(Row(canvas, y).substr(0, 7), line ? ".w.sss." : ".w.....") << "row " << y;
    // From x 7 to 98 these rows hold only background.
    EXPECT_EQ(Row(canvas, y).substr(7, 92), std::string(92, '.')) << "row " << y;
  }

  // Caption and "x": the only texts.
  ASSERT_EQ(canvas.Texts().size(), 2u);
  EXPECT_EQ(canvas.Texts()[0].Text, "Edit");
  EXPECT_EQ(canvas.Texts()[0].X, 4);
  EXPECT_EQ(canvas.Texts()[0].Y, 2);
  EXPECT_EQ(canvas.Texts()[0].Rgb, Rgb(kSysTitleText));
  EXPECT_EQ(canvas.Texts()[1].Text, "x");
  EXPECT_EQ(canvas.Texts()[1].X, 90);
  EXPECT_EQ(canvas.Texts()[1].Y, 1);
}

TEST_F(ToolbarLookTest, DockedLook) {
  PixelCanvas canvas(100, 24, kSysButtonFace);
  DrawToolbarLook(canvas, true, "Edit");
  EXPECT_EQ(Row(canvas, 0), std::string(100, '.'));
  EXPECT_EQ(Row(canvas, 1), "." + std::string(98, 'w') + "s");
  for (int y = 2; y < 23; ++y) {
    const bool line = y >= 5 && y <= 19 && y % 2 == 1;
    // Docked, there is no strip; the gripper lines fall on odd rows 5 to 19, and the right column
    // is shadow.
    EXPECT_EQ(Row(canvas, y), std::string(line ? ".w.sss" : ".w....") + std::string(93, '.') + "s") << "row " << y;
  }
  EXPECT_EQ(Row(canvas, 23), "." + std::string(99, 's'));
  // Docked, neither the caption nor the "x" is drawn.
  EXPECT_TRUE(canvas.Texts().empty());
}

TEST(ToolbarTitle, CaptionAndCloseTextInTheirFontsAndColours) {
  RecordingCanvas canvas(100, 40);
  DrawToolbarTitle(canvas, "Edit", 0x0000FF, 0x00FF00);
  std::vector<const CanvasCall*> prints;
  for (const CanvasCall& call : canvas.Calls()) {
    if (call.Op == CanvasCall::Kind::Print) prints.push_back(&call);
  }
  ASSERT_EQ(prints.size(), 2u);
  // Both texts use the same bold 8 point font.
  CanvasFont font;
  font.Name = "Trebuchet MS";
  font.Size = 8;
  font.Bold = true;
  EXPECT_EQ(prints[0]->Text, "Edit");
  EXPECT_EQ(prints[0]->Args, (std::vector<double>{4, 2}));
  EXPECT_EQ(prints[0]->Font, font);
  // The caption uses the title-text colour, the fourth argument colours the "x", and the third
  // colours the arrow.
  EXPECT_EQ(prints[0]->ForeColor, kSysTitleText);
  EXPECT_EQ(prints[1]->Text, "x");
  EXPECT_EQ(prints[1]->Args, (std::vector<double>{90, 1}));
  EXPECT_EQ(prints[1]->Font, font);
  EXPECT_EQ(prints[1]->ForeColor, 0x00FF00u);

  // The arrow in its own colour, tip last.
  const CanvasCall& tip = canvas.Calls().back();
  EXPECT_EQ(tip.Op, CanvasCall::Kind::Line);
  EXPECT_EQ(tip.Form, LineForm::FilledBox);
  // The last call is a one-pixel filled box at (83, 7), which is the arrow tip.
  EXPECT_EQ(tip.Args, (std::vector<double>{83, 7, 83, 7}));
  EXPECT_EQ(tip.Color, 0x0000FFu);
}

}  // namespace
}  // namespace fl
