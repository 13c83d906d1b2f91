/*
 * Tests DrawToolbarFrame and the widget hit tests on a real PictureBox named "FloatBar_3", whose
 * trailing number selects entry 3 of the global ToolbarDocked and ToolbarCaptions. SetUp saves
 * both globals, sets the caption, fixes the colour scheme, and adds three child button widgets at
 * y 50; TearDown restores the globals. Draw sets the docked flag, resizes the box and draws the
 * frame over button indices 0 to 2. The tests then read pixels of the backing image and the
 * buttons' tops. Each drawn image is also saved under test-output/widgets.
 */
#include "common/widgets/toolbarframe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <memory>
#include <vector>

namespace fl {
namespace toolbarframe_qt_test {

// QImage's 0xRRGGBB of a pixel.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

class ToolbarFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    savedDocked = ToolbarDocked;
    savedCaptions = ToolbarCaptions;
    // Index 3 matches the object name's suffix.
    ToolbarCaptions[3] = "Edit";
    toolbar.setObjectName("FloatBar_3");
    // With the fixed scheme, the pixel values checked below do not change.
    toolbar.canvas().SetScheme(ColourScheme::Fixed());
    toolbar.canvas().SetBackColor(kSysButtonFace);
    for (int k = 0; k < 3; ++k) {
      auto* button = new QWidget(&toolbar);
      // The buttons sit at x 12, 36 and 60, all at y 50, so any move of their tops is visible.
      button->setGeometry(12 + 24 * k, 50, 23, 22);
      buttons.push_back(button);
    }
  }
  void TearDown() override {
    ToolbarDocked = savedDocked;
    ToolbarCaptions = savedCaptions;
  }
  void Draw(bool docked, QSize size, bool hide = false) {
    ToolbarDocked[3] = ToTruth(docked);
    toolbar.resize(size);
    // Button indices 0 to 2, with the hide flag passed through.
    DrawToolbarFrame(toolbar, hide, 0, 2, buttons);
  }
  std::vector<int> Tops() const {
    std::vector<int> tops;
    for (QWidget* b : buttons) tops.push_back(b->y());
    return tops;
  }
  static void Save(const QImage& image, const char* name) {
    QDir().mkpath("test-output/widgets");
    EXPECT_TRUE(image.save(QString("test-output/widgets/") + name));
  }

  decltype(ToolbarDocked) savedDocked;
  decltype(ToolbarCaptions) savedCaptions;
  PictureBox toolbar;
  std::vector<QWidget*> buttons;
};

TEST_F(ToolbarFrameTest, FloatingLookAndButtonRow) {
  Draw(false, {100, 40});
  const QImage& image = toolbar.image();
  Save(image, "toolbar-floating.png");
  // Title strip corners, dock arrow tip, gripper, background, edges.
  EXPECT_EQ(At(image, 3, 3), 0x000080u);
  EXPECT_EQ(At(image, 97, 15), 0x000080u);
  EXPECT_EQ(At(image, 83, 7), 0xFFFFFFu);
  EXPECT_EQ(At(image, 3, 21), 0xA0A0A0u);
  EXPECT_EQ(At(image, 4, 22), 0xF0F0F0u);
  EXPECT_EQ(At(image, 1, 20), 0xFFFFFFu);
  EXPECT_EQ(At(image, 99, 20), 0xA0A0A0u);
  // A floating frame puts the button row at y 18; a docked frame puts it at 2.
  EXPECT_EQ(Tops(), (std::vector<int>{18, 18, 18}));
  EXPECT_EQ(buttons[1]->x(), 36) << "only the top moves";
}

TEST_F(ToolbarFrameTest, DockedLookAndButtonRow) {
  Draw(false, {100, 24});  // floating first: the docked look must clear it
  Draw(true, {100, 24});
  const QImage& image = toolbar.image();
  Save(image, "toolbar-docked.png");
  EXPECT_EQ(At(image, 3, 5), 0xA0A0A0u);
  EXPECT_EQ(At(image, 5, 19), 0xA0A0A0u);
  EXPECT_EQ(At(image, 50, 8), 0xF0F0F0u);
  EXPECT_EQ(At(image, 50, 23), 0xA0A0A0u);
  EXPECT_EQ(At(image, 97, 15), 0xF0F0F0u) << "no title strip left";
  EXPECT_EQ(Tops(), (std::vector<int>{2, 2, 2}));
}

TEST_F(ToolbarFrameTest, HidingWhileDrawingEndsVisibleOtherwiseVisibilityIsKept) {
  QWidget window;
  // With a shown parent, isVisible follows the toolbar's own flag.
  toolbar.setParent(&window);
  window.show();
  for (const bool docked : {false, true}) {
    SCOPED_TRACE(docked ? "docked" : "floating");
    toolbar.setVisible(false);
    Draw(docked, {100, 40});
    EXPECT_FALSE(toolbar.isVisible()) << "hide False leaves a hidden toolbar hidden";
    toolbar.setVisible(true);
    Draw(docked, {100, 40});
    EXPECT_TRUE(toolbar.isVisible());
    toolbar.setVisible(false);
    Draw(docked, {100, 40}, true);
    EXPECT_TRUE(toolbar.isVisible()) << "hide True shows it again at the end";
  }
  toolbar.setParent(nullptr);
}

TEST_F(ToolbarFrameTest, ButtonIndicesOutsideTheArrayAreSkipped) {
  ToolbarDocked[3] = kFalse;
  toolbar.resize(100, 40);
  std::vector<QWidget*> withHole = buttons;
  withHole[1] = nullptr;
  // The range -2 to 9 runs past both ends of the three buttons, and index 1 is null; the test
  // expects only the buttons at 0 and 2 to move.
  DrawToolbarFrame(toolbar, false, -2, 9, withHole);
  EXPECT_EQ(Tops(), (std::vector<int>{18, 50, 18}));
}

TEST_F(ToolbarFrameTest, HitTestsReadTheToolbarsIndexAndWidth) {
  toolbar.resize(100, 40);
  ToolbarDocked[3] = kFalse;
  // These overloads take the widget and read its index from the name and its width from its size.
  EXPECT_TRUE(IsOnTitleButtonArea(80, 5, toolbar));
  EXPECT_TRUE(IsOnCloseBox(90, 5, toolbar));
  EXPECT_TRUE(IsOnDragArea(75, 5, toolbar));
  ToolbarDocked[3] = kTrue;
  EXPECT_FALSE(IsOnTitleButtonArea(80, 5, toolbar));
  EXPECT_FALSE(IsOnCloseBox(90, 5, toolbar));
  EXPECT_FALSE(IsOnDragArea(75, 5, toolbar));
  EXPECT_TRUE(IsOnDragArea(9, 5, toolbar));
}

TEST(ControlArrayIndex, NumberAtTheEndOfTheName) {
  const struct {
    const char* name;
    int index;
  } cases[] = {{"FloatBar_3", 3}, {"FloatBar_17", 17}, {"mnu_Go_12", 12}, {"FloatBar", -1},
               {"FloatBar_", -1}, {"FloatBar_x", -1}, {"FloatBar_-1", -1}, {"", -1}};
  for (const auto& c : cases) {
    QObject control;
    control.setObjectName(c.name);
    EXPECT_EQ(ControlArrayIndex(control), c.index) << c.name;
  }
}

}  // namespace toolbarframe_qt_test
}  // namespace fl
