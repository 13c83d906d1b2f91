// The picture box: its backing image keeps the drawing, paintEvent shows it, the canvas state lives
// on between drawing calls.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "common/widgets/isformvisible.h"
#include "common/widgets/picturebox.h"

namespace fl {
namespace {

Colour At(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  return RGBColour(c.red(), c.green(), c.blue());
}

TEST(PictureBoxWidget, DrawingSurvivesResizeAndIsShownByPaint) {
  PictureBox box;
  box.resize(40, 30);
  Canvas& canvas = box.canvas();
  EXPECT_EQ(canvas.ScaleWidth(), 40);
  EXPECT_EQ(canvas.ScaleHeight(), 30);
  const Colour face = canvas.Resolve(kSysButtonFace);
  EXPECT_EQ(At(box.image(), 39, 29), face);

  canvas.Line(5, 5, 10, 10, 0x0000FF, LineForm::FilledBox);
  canvas.Font.Name = "Tahoma";
  canvas.FillStyle = kFillSolid;
  canvas.CurrentX = 12;

  box.resize(60, 50);
  EXPECT_EQ(&box.canvas(), &canvas);
  EXPECT_EQ(canvas.ScaleWidth(), 60);
  EXPECT_EQ(At(box.image(), 7, 7), 0x0000FFu);
  EXPECT_EQ(At(box.image(), 55, 45), face);  // the new area shows the background
  EXPECT_EQ(canvas.Font.Name, "Tahoma");
  EXPECT_EQ(canvas.FillStyle, kFillSolid);
  EXPECT_EQ(canvas.CurrentX, 12);

  // Drawing after the resize reaches the new area; painting shows the image as it is.
  canvas.PSet(58, 48, 0x00FF00);
  box.Refresh();
  const QImage shown = box.grab().toImage();
  EXPECT_EQ(At(shown, 7, 7), 0x0000FFu);
  EXPECT_EQ(At(shown, 58, 48), 0x00FF00u);
  EXPECT_EQ(At(shown, 30, 30), face);

  box.resize(20, 20);
  EXPECT_EQ(box.image().size(), QSize(20, 20));
  box.resize(60, 50);
  EXPECT_EQ(At(box.image(), 7, 7), 0x0000FFu);  // kept through a shrink
  EXPECT_EQ(At(box.image(), 58, 48), face);     // cut off by it
}

TEST(PictureBoxWidget, ClsAndBackColor) {
  PictureBox box;
  box.resize(10, 10);
  box.canvas().PSet(3, 3, 0x0000FF);
  box.canvas().CurrentX = 5;
  box.canvas().SetBackColor(0x123456);
  EXPECT_EQ(At(box.image(), 3, 3), 0x123456u);
  box.canvas().PSet(3, 3, 0x0000FF);
  box.Cls();
  EXPECT_EQ(At(box.image(), 3, 3), 0x123456u);
  EXPECT_EQ(box.canvas().CurrentX, 0);
}

TEST(FormVisibility, IsFormVisible) {
  QWidget form;
  EXPECT_FALSE(IsFormVisible(&form));
  form.show();
  EXPECT_TRUE(IsFormVisible(&form));
  form.hide();
  EXPECT_FALSE(IsFormVisible(&form));
  EXPECT_FALSE(IsFormVisible(nullptr));
}

}  // namespace
}  // namespace fl
