// The toolbar buttons' pictures as painted on screen: every button shows one, none reaches the
// outline its faces draw, the pictures are drawn finer than a logical pixel on a scaled screen, and
// the desktop's icon theme gives the standard buttons their icons where it has them.
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "mainwindow/core/toolbaricons.h"
#include "mainwindow/core/toolbars.h"
#include "mainwindow/toolbarpictures.h"
#include "render/colourscheme.h"

namespace fl {
namespace {

constexpr QRgb kFace = 0xFFD4D0C8;

QImage Painted(int Button, qreal ratio, bool UseTheme = true) {
  const int side = static_cast<int>(kToolbarButtonSize * ratio);
  QImage image(side, side, QImage::Format_ARGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(kFace);
  QPainter p(&image);
  PaintToolbarButtonPicture(p, Button, ColourScheme::Fixed(), UseTheme);
  p.end();
  return image;
}

int InkedPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != kFace;
  }
  return n;
}

// Square blocks of 2 × 2 device pixels whose pixels differ: a picture drawn at one pixel per logical
// pixel and blown up has none.
int FinerThanALogicalPixel(const QImage& image) {
  int n = 0;
  for (int y = 0; y + 1 < image.height(); y += 2) {
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb a = image.pixel(x, y);
      n += image.pixel(x + 1, y) != a || image.pixel(x, y + 1) != a || image.pixel(x + 1, y + 1) != a;
    }
  }
  return n;
}

class ThemeGuard {
 public:
  ThemeGuard() : name_(QIcon::themeName()), paths_(QIcon::themeSearchPaths()) {}
  ~ThemeGuard() {
    QIcon::setThemeSearchPaths(paths_);
    QIcon::setThemeName(name_);
  }

 private:
  QString name_;
  QStringList paths_;
};

TEST(ToolbarPictures, EveryButtonShowsOneInsideTheOutlineAtOneAndTwoTimesScale) {
  for (qreal ratio : {1.0, 2.0}) {
    for (int k = 0; k < kToolbarButtonCount; ++k) {
      const QImage image = Painted(k, ratio, false);
      EXPECT_EQ(InkedPixels(image) > 0, k != kHiddenToolbarButton) << "button " << k << " at " << ratio;
      const int last = image.width() - 1;
      for (int i = 0; i <= last; ++i) {
        for (auto [x, y] : {std::pair{i, 0}, {i, last}, {0, i}, {last, i}}) {
          ASSERT_EQ(image.pixel(x, y), kFace) << "button " << k << " at " << ratio << ": " << x << "," << y;
        }
      }
    }
  }
}

TEST(ToolbarPictures, TheMusicalPicturesAreDrawnAtTheScreensPixelRatio) {
  // A harmonic diamond, a slide line, a bend arrow, a dynamic, a note value.
  for (int k : {25, 36, 114, 10, 17, 55}) {
    EXPECT_GT(FinerThanALogicalPixel(Painted(k, 2.0, false)), 10) << "button " << k;
  }
}

TEST(ToolbarPictures, TheDynamicsDifferAndFitTheButton) {
  std::vector<QImage> seen;
  for (int k = 10; k <= 17; ++k) {
    const QImage image = Painted(k, 1.0, false);
    for (const QImage& other : seen) EXPECT_NE(image, other) << "button " << k;
    seen.push_back(image);
  }
}

TEST(ToolbarPictures, TheThemesStandardIconsStandInForTheOwnDrawingWhereTheThemeHasThem) {
  ThemeGuard guard;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString theme = folder.path() + "/fltest";
  ASSERT_TRUE(QDir().mkpath(theme + "/16x16/actions"));
  QFile index(theme + "/index.theme");
  ASSERT_TRUE(index.open(QIODevice::WriteOnly));
  index.write("[Icon Theme]\nName=fltest\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
  index.close();
  QImage green(16, 16, QImage::Format_ARGB32);
  green.fill(0xFF00FF00);
  // Only the symbolic form of "Open", as newer themes ship many actions.
  ASSERT_TRUE(green.save(theme + "/16x16/actions/document-new.png"));
  ASSERT_TRUE(green.save(theme + "/16x16/actions/document-open-symbolic.png"));
  QIcon::setThemeSearchPaths({folder.path()});
  QIcon::setThemeName("fltest");

  for (int k : {0, 1}) {
    EXPECT_TRUE(ToolbarButtonHasThemeIcon(k)) << k;
    const QImage image = Painted(k, 1.0);
    EXPECT_EQ(image.pixel(11, 11), 0xFF00FF00u) << k;
    EXPECT_EQ(image.pixel(1, 1), kFace) << k;
  }
  // Save is missing from this theme: its own picture stands in.
  EXPECT_FALSE(ToolbarButtonHasThemeIcon(2));
  EXPECT_EQ(Painted(2, 1.0), Painted(2, 1.0, false));
  // A musical button never takes a theme's icon.
  EXPECT_FALSE(ToolbarButtonHasThemeIcon(25));
}

}  // namespace
}  // namespace fl
