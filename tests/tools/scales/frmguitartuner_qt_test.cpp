// The guitar tuner's window: its texts, the grid of the library, the pop-up and the editor panel,
// the reference tones and the library commands as the window runs them.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "languageconformance.h"
#include "toolwindowtest.h"
#include "tools/tuner/qt/frmguitartuner.h"

namespace fl {
namespace {

TEST(frmGuitarTuner, TakesItsTextsFromTheLanguageFile) {
  // The host is static, so it lives on after the lambda returns the window built on it.
  static test::TestToolHost host;
  ExpectLanguageConformance("frmGuitarTuner", [] {
    auto window = std::make_unique<frmGuitarTuner>(nullptr, host);
    window->Form_Load();
    return window;
  });
}

class GuitarTunerWindow : public test::ProgramFolderTest {
 protected:
  GuitarTunerWindow() {
    tuner = std::make_unique<frmGuitarTuner>(nullptr, host);
    // These texts are fixed so the tests can compare readable words rather than language-file
    // texts.
    tuner->str_Tunings = "tunings";
    tuner->str_Play = "Play";
    tuner->str_Stop = "Stop";
    tuner->str_NewTuning2 = "New Tuning";
    tuner->str_Error = "Error";
    tuner->str_ConfirmationRequired = "Confirm";
    tuner->resize(500, 400);
    tuner->Form_Load();
    // str_Tunings is set after Form_Load as well, so the count text reads "22 tunings" whichever
    // of the two steps builds it.
    tuner->str_Tunings = "tunings";
  }
  // The grid's press on the row'th row on screen.
  void PressRow(int row) { tuner->picTunings_MouseDown(50, 20 * row + 11); }
  // Gives the tuning's position in the library list, or the list's size when the name is absent.
  int FileIndex(const std::string& name) const {
    const auto& names = tuner->TuningNames();
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  }

  test::ManualTicks ticks;
  test::TestToolHost host;
  std::unique_ptr<frmGuitarTuner> tuner;
};

TEST_F(GuitarTunerWindow, OpeningMakesTheMissingLibraryAndListsIt) {
  // The program folder starts without a library, so loading creates it and lists all 22 tunings.
  EXPECT_EQ(tuner->TuningNames().size(), 22u);
  EXPECT_EQ(tuner->StatusPanel1->text().toStdString(), "22 tunings");
  EXPECT_GE(tuner->VScroller->maximum(), 0);
  EXPECT_FALSE(tuner->picMenu->isVisible());
  EXPECT_FALSE(tuner->picEdit->isVisible());
}

TEST_F(GuitarTunerWindow, ARowOpensThePopUpAndItsEditCommandTheEditor) {
  const int dropped = FileIndex("Dropped D");
  // A tuning under ten is pressed at its on-screen row without scrolling. The row is its index
  // plus one because of the header.
  ASSERT_LT(dropped, 10);
  tuner->show();
  PressRow(dropped + 1);
  EXPECT_EQ(tuner->SelectedRow, dropped + 1);
  EXPECT_TRUE(tuner->picMenu->isVisible());
  // The pop-up opens at the top of the pressed row, 20 pixels per row.
  EXPECT_EQ(tuner->picMenu->y(), 20 * (dropped + 1));

  // Item 0 of the pop-up opens the editor, which locks the grid. The sixth string (index 5) shows
  // "-D", and the seventh string is disabled for a six-string tuning.
  tuner->imgMenu_Click(0);
  EXPECT_TRUE(tuner->picEdit->isVisible());
  EXPECT_FALSE(tuner->picTunings->isEnabled());
  EXPECT_EQ(tuner->txtName->text().toStdString(), "Dropped D");
  EXPECT_EQ(tuner->cmbStrings->currentText().toStdString(), "6");
  EXPECT_EQ(tuner->cmbTuning[5]->currentText().toStdString(), "-D");
  EXPECT_EQ(tuner->cmbTuning[0]->currentText().toStdString(), "E");
  EXPECT_FALSE(tuner->cmbTuning[6]->isEnabled());
  EXPECT_FALSE(tuner->chk[6]->isEnabled());

  // This command closes the editor without saving and unlocks the grid.
  tuner->Command5_Click();
  EXPECT_FALSE(tuner->picEdit->isVisible());
  EXPECT_TRUE(tuner->picTunings->isEnabled());

  // The header and the rows below the last tuning select nothing.
  PressRow(0);
  EXPECT_FALSE(tuner->picMenu->isVisible());
}

TEST_F(GuitarTunerWindow, TheTonesPlayTheEditorsTuningUntilStopped) {
  tuner->mnuNewTuning_Click();
  // Entry 10 gives the sixth string "D".
  tuner->cmbTuning[5]->setCurrentIndex(10);  // drop the 6th string to D
  // While playing, this button reads "Stop", and both saving and the rate field are locked.
  tuner->Command3_Click();
  EXPECT_EQ(tuner->Command3->text().toStdString(), "Stop");
  EXPECT_FALSE(tuner->Command4->isEnabled());
  EXPECT_FALSE(tuner->txtRate->isEnabled());
  // Two intervals of 600 ticks plus a margin play exactly two tones.
  ticks.Run(600 * 2 + 5);
  EXPECT_EQ(test::NotesPlayed(host.sink), (std::vector<int>{38, 45}));
  // Stopping unlocks the editor again but keeps the seventh string disabled for six strings. No
  // further tones come, however many ticks pass.
  tuner->Command3_Click();
  EXPECT_EQ(tuner->Command3->text().toStdString(), "Play");
  EXPECT_TRUE(tuner->Command4->isEnabled());
  EXPECT_TRUE(tuner->cmbTuning[5]->isEnabled());
  EXPECT_FALSE(tuner->cmbTuning[6]->isEnabled());
  ticks.Run(2000);
  EXPECT_EQ(test::NotesPlayed(host.sink).size(), 2u);

  // A rate that cannot play starts nothing.
  tuner->txtRate->setText("29");
  host.ask.answer(PromptAnswer::OK);
  tuner->Command3_Click();
  EXPECT_EQ(tuner->Command3->text().toStdString(), "Play");
  EXPECT_TRUE(tuner->Command4->isEnabled());
}

TEST_F(GuitarTunerWindow, ClosingTheWindowEndsTheTones) {
  tuner->show();
  tuner->mnuNewTuning_Click();
  tuner->Command3_Click();
  ticks.Run(600 + 5);
  ASSERT_EQ(test::NotesPlayed(host.sink).size(), 1u);
  // Closing the window stops the player, so no tone comes in the 5000 ticks after it.
  tuner->close();
  ticks.Run(5000);
  EXPECT_EQ(test::NotesPlayed(host.sink).size(), 1u);
  EXPECT_FALSE(tuner->Player().Playing());

  // Shown again, it is ready to play.
  tuner->show();
  EXPECT_EQ(tuner->Command3->text().toStdString(), "Play");
  EXPECT_TRUE(tuner->Command4->isEnabled());
}

TEST_F(GuitarTunerWindow, SavingANewTuningAddsItsRow) {
  tuner->mnuNewTuning_Click();
  EXPECT_EQ(tuner->txtName->text().toStdString(), "New Tuning");
  EXPECT_FALSE(tuner->cmbTuning[6]->isEnabled());
  tuner->txtName->setText("Mine");
  // Entry 3 gives seven strings, which enables the seventh string's box.
  tuner->cmbStrings->setCurrentIndex(3);
  EXPECT_TRUE(tuner->cmbTuning[6]->isEnabled());
  tuner->cmbTuning[6]->setCurrentIndex(10);
  // Saving closes the editor and adds a 23rd tuning. The file is checked below against the record
  // the seven-string choice made.
  tuner->Command4_Click();
  EXPECT_FALSE(tuner->picEdit->isVisible());
  EXPECT_EQ(tuner->TuningNames().size(), 23u);
  EXPECT_EQ(LoadTuningFile("Mine"), (TuningRecord{7, {10, 12, 12, 12, 12, 12, 12}}));

  // Delete from the pop-up, after the question.
  const int mine = FileIndex("Mine");
  // The grid scrolls as far as it can toward "Mine", and the row on screen is its index minus the
  // scroll value plus one for the header.
  tuner->VScroller->setValue(std::min(mine, tuner->VScroller->maximum()));
  PressRow(mine - tuner->VScroller->value() + 1);
  host.ask.answer(PromptAnswer::Yes);
  // Item 1 of the pop-up deletes the tuning once the question is answered Yes, which brings the
  // count back to 22.
  tuner->imgMenu_Click(1);
  EXPECT_EQ(tuner->TuningNames().size(), 22u);
}

TEST_F(GuitarTunerWindow, HelpOpensTheTunersPage) {
  // Help opens one page through the host, and its path ends in the tuner's help file.
  tuner->mnuHelpo_Click();
  ASSERT_EQ(host.shell.opened.size(), 1u);
  EXPECT_NE(host.shell.opened[0].find("Help/guitartuner.htm"), std::string::npos);
}

}  // namespace
}  // namespace fl
