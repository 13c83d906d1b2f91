// The splash window in both of its roles.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "mainwindow/frmsplash.h"
#include "qtfixture.h"

namespace fl {
namespace {

struct Splash : ::testing::Test {
  QWidget owner;
  int unloads = 0;
  // QPointer turns null if the splash deletes itself, and deleting null does nothing, so the
  // destructor is harmless either way; unloads counts the unload callback.
  QPointer<frmSplash> splash = new frmSplash(&owner, [this] { ++unloads; });
  ~Splash() override { delete splash.data(); }
};

TEST_F(Splash, ClosesByItselfAfterThreeSeconds) {
  splash->Form_Load();
  EXPECT_TRUE(splash->isVisible());
  EXPECT_EQ(splash->size(), QSize(425, 269));
  EXPECT_TRUE(splash->a[0]->isHidden()) << "no credits in the splash role";
  EXPECT_EQ(splash->a[3]->text(), "v4.0.4");
  EXPECT_TRUE(splash->Timer1->isActive());
  EXPECT_EQ(splash->Timer1->interval(), 3000);
  EXPECT_TRUE(splash->Timer1->isSingleShot());
  // Timer1_Timer is called directly rather than waiting three seconds; it hides the splash and
  // runs the callback once.
  splash->Timer1_Timer();
  EXPECT_FALSE(splash->isVisible());
  EXPECT_EQ(unloads, 1);
}

TEST_F(Splash, AClickOrAKeyClosesItAtOnceButAClickOnALabelDoesNot) {
  splash->Form_Load();
  // A click on a label (a[3]) does not close the splash, while a key on the splash itself does.
  QTest::mouseClick(splash->a[3], Qt::LeftButton);
  EXPECT_TRUE(splash->isVisible());
  QTest::keyClick(splash.data(), Qt::Key_A);
  EXPECT_FALSE(splash->isVisible());
  EXPECT_EQ(unloads, 1);

  // A second splash shows that a click on the window itself, at (20, 20), closes it.
  QPointer<frmSplash> second = new frmSplash(&owner, [this] { ++unloads; });
  second->Form_Load();
  QTest::mouseClick(second.data(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_FALSE(second->isVisible());
  EXPECT_EQ(unloads, 2);
  delete second.data();

  // Either way the main window is made usable again.
  QPointer<frmSplash> third = new frmSplash(&owner, [] {});
  third->Form_Load();
  // The owner is disabled by hand so the check shows that Form_KeyDown with Escape enables it
  // again.
  owner.setEnabled(false);
  third->Form_KeyDown(Qt::Key_Escape, 0);
  EXPECT_TRUE(owner.isEnabled());
  EXPECT_FALSE(third->isVisible());
  delete third.data();
}

TEST_F(Splash, TheAboutBoxStaysUntilOk) {
  // About mode stops the timer and leaves the window hidden for a modal show.
  splash->AboutBoxMode();
  EXPECT_FALSE(splash->isVisible()) << "hidden, to be shown modally";
  EXPECT_FALSE(splash->Timer1->isActive());
  splash->show();
  EXPECT_EQ(splash->size(), QSize(427, 311));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(splash->a[static_cast<std::size_t>(i)]->isVisible());
  EXPECT_TRUE(splash->cmdOK->isVisible());
  EXPECT_LT(splash->cmdOK->geometry().bottom(), 311);
  // OK sits in the 42 pixels between the splash height of 269 and the about height of 311.
  EXPECT_GT(splash->cmdOK->geometry().top(), 269) << "below the splash-sized window";
  // Letting events run for a moment proves nothing closes the about box by itself.
  QTest::qWait(10);
  EXPECT_TRUE(splash->isVisible());
  QTest::mouseClick(splash->cmdOK, Qt::LeftButton);
  EXPECT_FALSE(splash->isVisible());
  EXPECT_EQ(unloads, 1);
}

using test::MainWindowTest;

TEST_F(MainWindowTest, HelpAboutShowsTheSplashModallyAsTheAboutBox) {
  frmMain& w = Load();
  frmSplash* startSplash = w.Splash();
  ASSERT_NE(startSplash, nullptr);
  // The about command reuses the splash made at startup and records it as modal instead of making
  // a new one.
  w.findChild<QAction*>("mnuHelpAbout")->trigger();
  EXPECT_EQ(modal, std::vector<std::string>{"frmSplash"});
  EXPECT_EQ(w.Splash(), startSplash) << "the open splash is taken over";
  EXPECT_FALSE(w.Splash()->Timer1->isActive());
  EXPECT_TRUE(w.Splash()->a[0]->isVisibleTo(w.Splash()));
}

}  // namespace
}  // namespace fl
