// The two note-naming windows: their texts, their pages and controls as a round runs, the timers'
// rhythm, the statistics they keep, help, and the pitch game's notes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>

#include <deque>
#include <memory>

#include "common/folders.h"
#include "mainwindow/core/options.h"
#include "practicewindowtest.h"
#include "tools/practice/qt/frmfretboardknowledge.h"
#include "tools/practice/qt/frmpitchperfector.h"

namespace fl {
namespace {

using practicetest::ManualTicks;
using practicetest::TestPracticeHost;

// The same draw every time: fret 0 of the high E string, "e" (button 7), note 64.
GameRandom Always(double r) {
  return [r] { return r; };
}

class FretboardWindow : public practicetest::ProgramFolderTest {
 protected:
  FretboardWindow() {
    window = std::make_unique<frmFretboardKnowledge>(nullptr, host, Always(0.0));
    window->Form_Load();
    window->str_WhatIsThisNote = "What is this note?";
    window->Form_Unload();  // takes the words set here
  }
  ManualTicks ticks;
  TestPracticeHost host;
  std::unique_ptr<frmFretboardKnowledge> window;
};

TEST_F(FretboardWindow, ARoundGoesFromTheStatisticsThroughThePanelsAndBack) {
  EXPECT_FALSE(window->frmStats->isHidden());
  EXPECT_TRUE(window->frmTrainer->isHidden());
  EXPECT_EQ(window->lblTimeAllowed->text(), "10");
  EXPECT_EQ(window->lblSkillCategory->text(), "Absolute Novice");
  window->Command1->click();
  EXPECT_TRUE(window->frmStats->isHidden());
  EXPECT_FALSE(window->picReady->isHidden());
  window->Command4->click();
  EXPECT_TRUE(window->picReady->isHidden());
  EXPECT_EQ(window->lblTitle->text(), "What is this note?");
  // The marker stands on the drawn place: fret 0 of string 0.
  EXPECT_EQ(window->shp->pos(), QPoint(4, 0));
  EXPECT_EQ(window->lblGuess->pos(), QPoint(10, 1));
  window->cmdGuess[0]->click();
  EXPECT_FALSE(window->cmdGuess[0]->isEnabled());
  EXPECT_TRUE(window->cmdGuess[1]->isEnabled());
  for (int k = 0; k < 9; ++k) window->cmdGuess[7]->click();
  EXPECT_FALSE(window->picRoundOver->isHidden());
  EXPECT_FALSE(window->cmdGuess[7]->isEnabled()) << "the panel's buttons under it take no clicks";
  window->Command5->click();
  EXPECT_FALSE(window->frmStats->isHidden());
  EXPECT_EQ(window->lblTotalRounds->text(), "1");
  EXPECT_EQ(window->lblCorrectAttempts->text(), "9");
  EXPECT_EQ(window->lblRoundsWon->text(), "1");
  EXPECT_EQ(window->lblAttemptAccuracy->text(), "90.00%");
}

TEST_F(FretboardWindow, TheCountdownKeepsItsRhythmWhileTheLimitStartsAgain) {
  window->Command1->click();
  window->Command4->click();
  ticks.Run(1000);
  EXPECT_EQ(window->lblTitle->text(), "What is this note? (10)");
  ticks.Run(500);
  window->cmdGuess[7]->click();  // right at 1500 ms: the count starts again from 10
  ticks.Run(499);
  EXPECT_EQ(window->Game().SecondsLeft(), 10) << "no countdown tick until 2000 ms";
  ticks.Run(1);
  EXPECT_EQ(window->Game().SecondsLeft(), 9);
  EXPECT_NE(window->lblTitle->text().indexOf("(10)"), -1);
  // The limit runs from the answer: the time-out comes at 11500 ms.
  ticks.Run(9499);
  EXPECT_EQ(window->Game().AttemptCount(), 1);
  ticks.Run(1);
  EXPECT_EQ(window->Game().AttemptCount(), 2);
}

TEST_F(FretboardWindow, ClosingWritesTheStatisticsAndDropsTheRound) {
  host.store.set("Fretloom4", "Tools", "FBTotalRounds", "4");
  host.store.set("Fretloom4", "Tools", "FBSkillLevel", "500");
  window->Form_Load();  // loaded again, with these values
  EXPECT_EQ(window->lblTotalRounds->text(), "4");
  EXPECT_EQ(window->lblTimeAllowed->text(), "5.5");
  window->Command1->click();
  window->Command4->click();
  window->close();
  EXPECT_EQ(host.store.get("Fretloom4", "Tools", "FBTotalRounds", ""), "4");
  EXPECT_EQ(host.store.get("Fretloom4", "Tools", "FBCategory", ""), "Absolute Novice");
  EXPECT_FALSE(window->frmStats->isHidden()) << "shown again, the window opens on its statistics";
  EXPECT_EQ(window->Game().AttemptCount(), 0);
}

TEST_F(FretboardWindow, ShownAgainAfterACloseItReadsTheStatisticsAfresh) {
  host.store.set("Fretloom4", "Tools", "FBTotalRounds", "4");
  window->Form_Load();
  window->show();
  window->close();
  ASSERT_EQ(host.store.get("Fretloom4", "Tools", "FBTotalRounds", ""), "4");
  // The options dialog resets the statistics while the window is closed (it stays loaded, hidden).
  ResetTrainingStatistics(host.store, "FB");
  window->show();
  EXPECT_EQ(window->lblTotalRounds->text(), "0");
  window->close();
  EXPECT_EQ(host.store.get("Fretloom4", "Tools", "FBTotalRounds", ""), "0") << "the reset is not written over";
  // Shown without a close in between (brought to the front) it keeps its round.
  window->show();
  window->Command1->click();
  window->show();
  EXPECT_FALSE(window->picReady->isHidden());
}

TEST_F(FretboardWindow, HelpOpensTheTrainersPage) {
  window->mnuHelp->trigger();
  ASSERT_EQ(host.shell.opened.size(), 1u);
  EXPECT_EQ(host.shell.opened[0], (DataFolder() / "Help" / "fretboardtrainer.htm").string());
}

class PitchWindow : public practicetest::ProgramFolderTest {};

TEST_F(PitchWindow, PlaysEachQuestionAndAgainOnRequest) {
  ManualTicks ticks;
  TestPracticeHost host;
  frmPitchPerfector window(nullptr, host, Always(0.0));
  window.Form_Load();
  EXPECT_EQ(window.mnuHelp->objectName(), "mnuHelpo");
  window.Command1->click();
  window.Command4->click();
  ASSERT_FALSE(host.sink.Messages().empty());
  EXPECT_EQ(host.sink.Messages().back(), (MidiShortMessage{0x90, 64, 127}));
  host.sink.Clear();
  window.Command2->click();
  EXPECT_EQ(host.sink.Messages(), (std::vector<MidiShortMessage>{{0x90, 64, 127}}));
  window.mnuHelp->trigger();
  EXPECT_EQ(host.shell.opened.back(), (DataFolder() / "Help" / "pitchperfector.htm").string());
  // Closed in the middle of a round, the window ends the note still sounding, and only that.
  host.sink.Clear();
  window.close();
  EXPECT_EQ(host.sink.Messages(), (std::vector<MidiShortMessage>{{0x90, 64, 0}}));
}

}  // namespace
}  // namespace fl
