// The scale manager, the guitar tuner and the tuning loader as the main window opens them: their
// launchers, the scale list refilled after a restore, and the loader filling the window that asked.
#include <QAction>
#include <QComboBox>
#include <QDialog>

#include "qtfixture.h"
#include "tools/scales/qt/frmscalemanager.h"
#include "tools/scales/scalefile.h"
#include "tools/tuner/qt/frmguitartuner.h"
#include "tools/tuner/qt/frmtuningloader.h"

namespace fl {
namespace {

class ScaleForms : public test::MainWindowTest {
 protected:
  ScaleForms() { Load(); }
  QAction* Item(const char* name) { return window->findChild<QAction*>(name); }
};

TEST_F(ScaleForms, TheLaunchersOpenTheScaleManagerAndTheTunerModeless) {
  ASSERT_TRUE(Item("mnuToolsScaleManager")->isEnabled());
  ASSERT_TRUE(Item("mnuGuitarTuner")->isEnabled());
  Item("mnuToolsScaleManager")->trigger();
  auto* manager = dynamic_cast<frmScaleManager*>(window->Forms().Find("frmScaleManager"));
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->isVisible());
  EXPECT_EQ(manager->parentWidget(), window.get());
  EXPECT_EQ(manager->RealScales().size(), 38u) << "the first opening writes the built-in scales";

  Item("mnuGuitarTuner")->trigger();
  auto* tuner = dynamic_cast<frmGuitarTuner*>(window->Forms().Find("frmGuitarTuner"));
  ASSERT_NE(tuner, nullptr);
  EXPECT_TRUE(tuner->isVisible());
  EXPECT_EQ(tuner->TuningNames().size(), 22u);
  EXPECT_TRUE(modal.empty());
}

TEST_F(ScaleForms, ARestoreRefillsTheMainWindowsScaleList) {
  Item("mnuToolsScaleManager")->trigger();
  auto* manager = dynamic_cast<frmScaleManager*>(window->Forms().Find("frmScaleManager"));
  ASSERT_NE(manager, nullptr);
  window->PopulateScaleList();
  ASSERT_EQ(window->cmbScale->count(), 38);
  std::filesystem::remove(ScaleFolder() / "Dorian");
  window->PopulateScaleList();
  ASSERT_EQ(window->cmbScale->count(), 37);
  ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  manager->mnuRestore_Click();
  EXPECT_EQ(window->cmbScale->count(), 38);
}

TEST_F(ScaleForms, TheTuningLoaderFillsTheWindowItIsToldOf) {
  // A stand-in for the chord editor: the lists the loader looks for, by name.
  QDialog editor(window.get());
  editor.setObjectName("frmChordEditor");
  auto* strings = new QComboBox(&editor);
  strings->setObjectName("cmbStrings");
  strings->addItems({"4", "5", "6", "7"});
  std::array<QComboBox*, 7> tuning{};
  for (int i = 0; i < 7; ++i) {
    tuning[static_cast<std::size_t>(i)] = new QComboBox(&editor);
    tuning[static_cast<std::size_t>(i)]->setObjectName(QString("cmbTuning_%1").arg(i));
    for (int k = 0; k < 25; ++k) tuning[static_cast<std::size_t>(i)]->addItem(QString::number(k));
  }
  editor.show();
  auto* loader = dynamic_cast<frmTuningLoader*>(window->Forms().Load("frmTuningLoader"));
  ASSERT_NE(loader, nullptr);
  loader->setProperty("ForChords", true);
  loader->show();
  const QList<QListWidgetItem*> found = loader->lstTunings->findItems("Open G", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  loader->lstTunings->setCurrentItem(found[0]);
  loader->Command1_Click();
  EXPECT_EQ(strings->currentIndex(), 2);
  // "Open G": the 1st string's list shows the file's last value, the 6th string's its second.
  EXPECT_EQ(tuning[0]->currentIndex(), 10);
  EXPECT_EQ(tuning[5]->currentIndex(), 15);
  EXPECT_EQ(tuning[6]->currentIndex(), 12);
  EXPECT_FALSE(loader->ForChords);
  EXPECT_FALSE(loader->isVisible());
}

}  // namespace
}  // namespace fl
