// The main window's toolbars, layout and splitters as widgets: drags with the mouse, the View
// menu's toolbar items, the docked band above the view, and what pointer movement and a layout
// cost in redraws of the document.
#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include "common/toolbar.h"
#include "document/current.h"
#include "mainwindow/core/toolbars.h"
#include "mainwindow/frmsplash.h"
#include "qtfixture.h"

namespace fl {
namespace {

using test::MainWindowTest;

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", start);
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string PrintForm(int v) { return (v < 0 ? "" : " ") + std::to_string(v) + " "; }

class Toolbars : public MainWindowTest {
 protected:
  void SetUp() override {
    Load();
    window->Splash()->close();
    draws.clear();
    // A test before may have left a button pressed in QTest's own state (a press without its
    // release); held, it would keep the presses here from being a first button's.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      QTest::mouseRelease(window->windowHandle(), b, {}, QPoint(-5, -5));
    }
  }
  PictureBox& Bar(int i) { return *window->FloatBar[static_cast<std::size_t>(i)]; }
  // Mouse events as the window system delivers them: to the window at a point, and Qt decides
  // which widget takes them (a held button stays with the widget it was pressed on). p is in the
  // widget's pixels.
  QPoint At(QWidget* w, QPoint p) { return w->mapTo(window.get(), p); }
  void Press(QWidget* w, QPoint p) { QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, last = At(w, p)); }
  void Move(QWidget* w, QPoint p) { QTest::mouseMove(window->windowHandle(), last = At(w, p)); }
  void Release(QWidget* w, QPoint p) { QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, last = At(w, p)); }
  // A release where the pointer is: no movement before it.
  void ReleaseHere() { QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, last); }
  QPoint last;
  void Click(QWidget* w, QPoint p) {
    Press(w, p);
    Release(w, p);
  }
  QRect Geometry(int i) { return Bar(i).geometry(); }
  int ClientWidth() { return window->findChild<QWidget*>("frmMainClient")->width(); }
  // Where the docked rows put every shown docked toolbar at the window's width.
  ToolbarStates Packed() {
    ToolbarStates bars = window->Options().Toolbars;
    RearrangeToolbar(bars, ClientWidth());
    return bars;
  }
};

TEST_F(Toolbars, AFirstStartWritesTheToolbarsPackedRows) {
  const std::vector<std::string> lines = Lines(test::ReadBytes(Ini()));
  ASSERT_EQ(lines.size(), 122u);
  ToolbarStates bars{};
  for (ToolbarState& b : bars) b.Visible = b.Docked = true;
  RearrangeToolbar(bars, ClientWidth());
  for (int i = 0; i < kSettingsToolbarCount; ++i) {
    const ToolbarState& b = bars[static_cast<std::size_t>(i)];
    EXPECT_EQ(lines[static_cast<std::size_t>(74 + i)], PrintForm(static_cast<int>(b.Left))) << "Left of " << i;
    EXPECT_EQ(lines[static_cast<std::size_t>(92 + i)], PrintForm(static_cast<int>(b.Top))) << "Top of " << i;
    EXPECT_EQ(Geometry(i), QRect(static_cast<int>(b.Left), static_cast<int>(b.Top), ToolbarWidth(i), 25)) << i;
    EXPECT_TRUE(Bar(i).isVisible()) << i;
  }
  EXPECT_EQ(lines[74], " 0 ");
  EXPECT_EQ(lines[92], " 0 ");
  EXPECT_GT(bars[17].Top, 0) << "more than one row at the start width";
  EXPECT_EQ(window->picDocument->y(), static_cast<int>(bars[17].Top) + 25) << "the view starts below the band";
}

TEST_F(Toolbars, ButtonsStandInTheirToolbarsWithTheirTips) {
  for (int k = 0; k < kToolbarButtonCount; ++k) {
    QWidget* button = window->findChild<QWidget*>(QString("picToolbarButton_%1").arg(k));
    ASSERT_EQ(button, window->picToolbarButton[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(button->size(), QSize(22, 22)) << k;
    const int bar = ToolbarOfButton(k);
    if (bar < 0) {
      EXPECT_FALSE(button->isVisible()) << k << ": a drop-down panel's button shows only in its open panel";
      if (k != kHiddenToolbarButton) EXPECT_TRUE(button->parentWidget()->objectName().endsWith("Selector_0")) << k;
      continue;
    }
    EXPECT_EQ(button->parentWidget(), &Bar(bar)) << k;
    EXPECT_EQ(button->pos(), QPoint(8 + 24 * (k - FirstButtonOfToolbar(bar)), 2)) << k;
  }
  EXPECT_TRUE(window->picToolbarButton[78]->toolTip().contains("Time Signature")) << "from the language file";
  EXPECT_EQ(window->picToolbarButton[107]->toolTip(), "T");
  // A click on a button does not reach its toolbar: nothing floats.
  QTest::mouseClick(window->picToolbarButton[6], Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_TRUE(IsToolbarDocked(0));
}

TEST_F(Toolbars, AGripPressFloatsAToolbarAndAReleaseInTheBandDocksItByIndex) {
  const QRect docked = Geometry(1);
  ASSERT_EQ(docked.y(), 0) << "toolbar 1 stands in the first row";
  Press(&Bar(1), QPoint(4, 12));
  EXPECT_EQ(Geometry(1), QRect(docked.x() + 25, docked.y() + 10, 57, 41));
  EXPECT_FALSE(IsToolbarDocked(1));
  EXPECT_EQ(window->picToolbarButton[6]->y(), 18) << "floating: the buttons below the title";
  EXPECT_EQ(Geometry(2).x(), docked.x()) << "the next toolbar moved up into its place";
  // Dragged into the view and let go there: it floats where it was dropped.
  Move(&Bar(1), QPoint(4 + 300, 12 + 200));
  EXPECT_EQ(Geometry(1).topLeft(), QPoint(docked.x() + 325, 210));
  Release(&Bar(1), QPoint(4, 12));
  EXPECT_FALSE(IsToolbarDocked(1));
  EXPECT_EQ(Geometry(1).topLeft(), QPoint(docked.x() + 325, 210));
  // Dragged by its title strip with the top edge into the band: docked in its index place.
  const int bandTop = window->picDocument->y();
  Press(&Bar(1), QPoint(20, 5));
  Move(&Bar(1), QPoint(20 - 100, 5 - (210 - bandTop + 10)));
  EXPECT_LT(Geometry(1).y(), bandTop);
  Release(&Bar(1), QPoint(20, 5));
  EXPECT_TRUE(IsToolbarDocked(1));
  EXPECT_EQ(Geometry(1), docked);
  EXPECT_EQ(window->picToolbarButton[6]->y(), 2);
  EXPECT_EQ(Packed()[1].Left, static_cast<float>(docked.x()));
}

TEST_F(Toolbars, APressAndReleaseWithoutMovingDocksARowZeroToolbarAgain) {
  const QRect docked = Geometry(1);
  Click(&Bar(1), QPoint(4, 12));
  EXPECT_TRUE(IsToolbarDocked(1)) << "its new top (10) still lies in the band";
  EXPECT_EQ(Geometry(1), docked);
}

TEST_F(Toolbars, TheCloseBoxHidesWithoutALayoutAndAllBringsItBackThere) {
  Press(&Bar(6), QPoint(4, 12));
  Move(&Bar(6), QPoint(4 + 40, 12 + 300));
  Release(&Bar(6), QPoint(4, 12));
  const QRect floating = Geometry(6);
  const QRect view = window->picDocument->geometry();
  draws.clear();
  Press(&Bar(6), QPoint(ToolbarWidth(6) - 5, 5));
  EXPECT_TRUE(Bar(6).isHidden());
  EXPECT_TRUE(draws.empty()) << "nothing laid out, nothing drawn";
  EXPECT_EQ(window->picDocument->geometry(), view);
  EXPECT_FALSE(window->Options().Toolbars[6].Visible);
  window->findChild<QAction*>("mnuViewToolbarsAll")->trigger();
  EXPECT_TRUE(Bar(6).isVisible());
  EXPECT_EQ(Geometry(6), floating);
  // The dock arrow docks it.
  Press(&Bar(6), QPoint(ToolbarWidth(6) - 17, 5));
  EXPECT_TRUE(IsToolbarDocked(6));
  EXPECT_EQ(Geometry(6).height(), 25);
}

TEST_F(Toolbars, DockAllLeavesHiddenToolbarsHiddenAndNoneEmptiesTheBand) {
  Press(&Bar(2), QPoint(4, 12));
  Move(&Bar(2), QPoint(4, 12 + 300));
  Release(&Bar(2), QPoint(4, 12));
  Press(&Bar(2), QPoint(ToolbarWidth(2) - 5, 5));  // close box
  ASSERT_TRUE(Bar(2).isHidden());
  ASSERT_FALSE(IsToolbarDocked(2));
  window->findChild<QAction*>("mnuToolbarsDockAll")->trigger();
  for (int i = 0; i < kSettingsToolbarCount; ++i) EXPECT_TRUE(IsToolbarDocked(i)) << i;
  EXPECT_TRUE(Bar(2).isHidden()) << "docked, and still hidden";
  EXPECT_EQ(Geometry(3).x(), Packed()[3].Left) << "the rows close up without it";
  window->findChild<QAction*>("mnuViewToolbarsAll")->trigger();
  EXPECT_TRUE(Bar(2).isVisible());
  EXPECT_EQ(Geometry(2), QRect(153 + 57, 0, 57, 25)) << "in its row";
  window->findChild<QAction*>("mnuViewToolbarsNone")->trigger();
  for (int i = 0; i < kSettingsToolbarCount; ++i) EXPECT_TRUE(Bar(i).isHidden()) << i;
  EXPECT_EQ(window->picDocument->y(), 0) << "no band: the view starts at the top";
}

TEST_F(Toolbars, PointerMovementRepaintsButNeverDrawsTheDocument) {
  QTest::mouseMove(&Bar(0), QPoint(5, 10));
  QTest::mouseMove(&Bar(0), QPoint(60, 1));  // right of the grip, above the buttons
  QTest::mouseMove(window->picDocument, QPoint(200, 200));
  QTest::mouseMove(window->picDocument, QPoint(210, 220));
  window->Form_MouseMove(0, 0, 5, 5);
  EXPECT_TRUE(draws.empty()) << draws.size() << " redraws";
  EXPECT_EQ(Bar(0).cursor().shape(), Qt::ArrowCursor);
  QTest::mouseMove(&Bar(0), QPoint(5, 10));
  EXPECT_EQ(Bar(0).cursor().shape(), Qt::SizeAllCursor) << "the grip";
  // Every button was put out, and the hover is parked on the hidden button again.
  EXPECT_EQ(window->HoverButton(), kHiddenToolbarButton);
  for (int k = 0; k < kHiddenToolbarButton; ++k) EXPECT_NE(window->ToolbarButtonFace(k), ButtonFace::Hover) << k;
}

TEST_F(Toolbars, EveryLayoutEndsWithTwoRelayoutRedraws) {
  window->Form_Resize();
  EXPECT_EQ(draws, (std::vector<int>{1, 1}));
  draws.clear();
  window->resize(900, 650);
  QApplication::processEvents();
  ASSERT_FALSE(draws.empty()) << "a new size lays the window out";
  EXPECT_EQ(draws.size() % 2, 0u);
  for (int relayout : draws) EXPECT_EQ(relayout, 1);
  EXPECT_EQ(window->picDocument->width(), ClientWidth());
  EXPECT_EQ(window->picBottomBar->y(), window->picDocument->y() + window->picDocument->height());
}

TEST_F(Toolbars, TheSplittersMoveInStepsAndTheirReleaseSizesThePanels) {
  const int maxLeft = 530 + window->VScroll2->sizeHint().width() + 5;
  EXPECT_EQ(window->picMixTable->width(), maxLeft) << "start-up pulled the splitter back to MaxLeft";
  // The horizontal splitter: a press, six steps to the left, the release.
  PictureBox* h = window->findChild<PictureBox*>("picHSplit");
  Press(h, QPoint(2, 10));
  EXPECT_EQ(h->canvas().BackColor(), kSysAppWorkspace) << "dragged";
  for (int i = 0; i < 6; ++i) Move(h, QPoint(0, 10));
  EXPECT_EQ(window->picMixTable->width(), maxLeft) << "the panels wait for the release";
  ReleaseHere();
  EXPECT_EQ(h->canvas().BackColor(), kSysButtonFace);
  EXPECT_EQ(window->picMixTable->width(), maxLeft - 1 - 8 + 2);
  EXPECT_EQ(window->picBarFinder->x(), window->picMixTable->width() + 2);
  // The vertical splitter: six steps up, then the release gives the bottom panel the room below.
  PictureBox* v = window->findChild<PictureBox*>("picVSplit");
  const int top = v->y();
  Press(v, QPoint(100, 2));
  for (int i = 0; i < 6; ++i) Move(v, QPoint(100, 0));
  ReleaseHere();
  EXPECT_EQ(v->y(), top - 16);
  EXPECT_EQ(window->picBottomBar->height(), 96 + 16);
  EXPECT_EQ(window->picBottomBar->y(), top - 16);
  EXPECT_EQ(window->picMixTable->height(), 96 + 16 - 8);
}

}  // namespace
}  // namespace fl

namespace fl {
namespace {

TEST_F(MainWindowTest, AMinimizedWindowIsNotLaidOutAndRestoringLaysItOut) {
  Load();
  window->Splash()->close();
  const QRect view = window->picDocument->geometry();
  window->setWindowState(Qt::WindowMinimized);
  draws.clear();
  window->Form_Resize();
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(window->picDocument->geometry(), view);
  window->setWindowState(Qt::WindowNoState);
  window->Form_Resize();
  EXPECT_EQ(draws, (std::vector<int>{1, 1}));
}

}  // namespace
}  // namespace fl
