// The document view on the main window: the song drawn into the view's image, presses, the
// right-click menu, the wheel and the no-row message.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "common/widgets/picturebox.h"
#include "document/current.h"
#include "mainwindow/documentview.h"
#include "playback/engine.h"
#include "qtfixture.h"

namespace fl {
namespace {

using test::MainWindowTest;

class ViewWindowTest : public MainWindowTest {
 protected:
  frmMain& LoadSong() {
    const std::string song = folder / "three-pages.flm";
    std::filesystem::copy_file(test::TestData("three-pages.flm"), song);
    frmMain& w = Load({song});
    w.resize(1024, 720);
    QApplication::processEvents();
    return w;
  }
  static int Count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    }
    return n;
  }
};

TEST_F(ViewWindowTest, TheSongIsDrawnIntoTheViewsImageWithItsPanels) {
  frmMain& w = LoadSong();
  EXPECT_EQ(errors.str(), "");
  EXPECT_TRUE(w.StatusPanel(7)->text().endsWith("3")) << w.StatusPanel(7)->text().toStdString();
  EXPECT_TRUE(w.StatusPanel(4)->text().endsWith("1/40"));
  // The first row's tablature: its top line is black from the row's left edge on.
  const BarPlace first = w.View().Core().Layout().PlaceOf(0, 0);
  const QImage& view = w.picDocument->image();
  EXPECT_EQ(view.pixel(first.Left + 100, first.Top + 117 + 6) & 0xFFFFFF, 0u);
  EXPECT_GT(Count(w.picMixTable->image(), w.picMixTable->image().pixel(150, 2)), 1000) << "the track's row";
  // The piano marks the first beat's two notes in red.
  EXPECT_GT(Count(w.picPiano->image(), qRgb(255, 0, 0)), 2 * 6 * 9 - 1);
}

TEST_F(ViewWindowTest, PressesMoveTheCursorAndARightPressOpensTheMenu) {
  frmMain& w = LoadSong();
  QtDocumentView& v = w.View();
  const BarPlace bar = v.Core().Layout().PlaceOf(0, 3);
  const QPoint onString2(bar.Left + 20, bar.Top + 117 + 5 + 20);
  QTest::mouseClick(w.picDocument, Qt::LeftButton, {}, onString2);
  EXPECT_EQ(CurrentEdit.CursorBar, 3);
  EXPECT_EQ(CurrentEdit.CursorString, 2);
  EXPECT_FALSE(w.picRightMenu->isVisible());
  // An entry follows its menu item: Cut's item disabled, the entry is disabled too.
  w.Menus().Action("mnuBarCut")->setEnabled(false);
  QTest::mousePress(w.picDocument, Qt::RightButton, {}, onString2);
  ASSERT_TRUE(w.picRightMenu->isVisible());
  EXPECT_TRUE(v.picRightMenuShadow->isVisible());
  EXPECT_EQ(v.picRightMenuShadow->pos(), w.picRightMenu->pos() + QPoint(2, 2));
  const MenuPlace place = RightMenuPlace(onString2.x(), onString2.y(), w.picDocument->width(), w.picDocument->height());
  EXPECT_EQ(w.picRightMenu->pos(), QPoint(place.Left, place.Top));
  // A release on a disabled entry leaves the menu open.
  EXPECT_FALSE(w.lblMenu[0]->isEnabled());
  QTest::mouseRelease(w.lblMenu[0], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(w.picRightMenu->isVisible());
  // "Play this Bar" runs at its icon's release, and the menu goes.
  EXPECT_TRUE(w.lblMenu[7]->isEnabled());
  QTest::mouseMove(v.imgMenu[7], QPoint(4, 4));
  EXPECT_EQ(v.shpHighLight->y(), 192 - 5);
  QTest::mouseClick(w.picDocument, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(w.picRightMenu->isVisible()) << "every press in the view closes it";
}

TEST_F(ViewWindowTest, ARightClickOpensTheMenuAndAnIconRunsItsItemAtItsRelease) {
  frmMain& w = LoadSong();
  QtDocumentView& v = w.View();
  const BarPlace bar = v.Core().Layout().PlaceOf(0, 2);
  QTest::mouseClick(w.picDocument, Qt::RightButton, {}, QPoint(bar.Left + 20, bar.Top + 117 + 5));
  ASSERT_TRUE(w.picRightMenu->isVisible()) << "the release in the view runs no item";
  EXPECT_EQ(CurrentEdit.CursorBar, 2);
  // The menu wears the colours start-up worked out from the desktop, which come after the window's
  // controls are made.
  auto rgb = [](Colour c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) & 0xFFFFFF; };
  EXPECT_EQ(w.picRightMenu->image().pixel(140, 100) & 0xFFFFFF, rgb(w.Colours().RightMenuBack));
  EXPECT_EQ(v.shpHighLight->image().pixel(50, 12) & 0xFFFFFF, rgb(w.Colours().RightMenuHoverFill));
  EXPECT_NE(rgb(w.Colours().RightMenuBack), 0u);
  // "Play this Bar": a press and a release on its icon play the cursor bar and close the menu.
  QTest::mouseClick(v.imgMenu[7], Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_FALSE(w.picRightMenu->isVisible());
  EXPECT_FALSE(v.picRightMenuShadow->isVisible());
  EXPECT_TRUE(w.Playback().IsPlaying());
  w.findChild<QAction*>("mnuSoundStop")->trigger();
}

TEST_F(ViewWindowTest, TheFretboardSelectsTheFirstKeyWhenTheKeySelectorHasNone) {
  frmMain& w = LoadSong();
  w.findChild<QAction*>("mnuViewVirtualFretboard")->trigger();
  ASSERT_TRUE(w.picFretboard->isVisible());
  ASSERT_GT(w.cmbKey->count(), 0);
  {
    const QSignalBlocker quiet(w.cmbKey);  // as a list refilled without a choice
    w.cmbKey->setCurrentIndex(-1);
  }
  w.DrawDocument();
  EXPECT_EQ(w.cmbKey->currentIndex(), 0);
  EXPECT_EQ(w.cmbKey->currentText().toStdString(), "A");
}

TEST_F(ViewWindowTest, TheWheelScrollsTheViewTwoStepsANotch) {
  frmMain& w = LoadSong();
  QTest::mouseMove(w.picDocument, QPoint(400, 200));
  ASSERT_EQ(w.VScroll1->singleStep(), 2);
  w.MouseWheel(0, -120, 0, 0);
  w.MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(w.VScroll1->value(), 4);
  const TrackLayout& layout = w.View().Core().Layout();
  EXPECT_EQ(layout.PlaceOf(0, 0).Top, 35 - 32 + 210) << "laid out at the new place";
  w.VScroll1->setValue(10);  // as the user drags it
  EXPECT_EQ(layout.PlaceOf(0, 0).Top, 35 - 80 + 210);
  EXPECT_TRUE(w.picDocument->hasFocus() || !w.isActiveWindow());
}

TEST_F(ViewWindowTest, TheNoRowMessageAppearsOnceOverRedrawsAndResizes) {
  frmMain& w = LoadSong();
  ask.answer(PromptAnswer::OK);
  w.Options().AutoPageStretch = true;
  for (int h : {330, 320, 310}) {
    w.resize(700, h);
    QApplication::processEvents();
    w.DrawDocument();
  }
  QApplication::processEvents();
  int boxes = 0;
  for (const auto& shown : ask.shown()) boxes += shown.text == w.str_ChooseNewPaperSize && shown.title == w.str_Error;
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(w.StatusPanel(7)->text().endsWith("1"));
}

}  // namespace
}  // namespace fl
