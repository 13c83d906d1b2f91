// The speed trainer's window: its texts, what it shows when it opens, and its Play button.
#include <gtest/gtest.h>

#include "dialogs/kvex_frmspeedtrainer.h"
#include "languageconformance.h"
#include "playtest.h"
#include "testprompter.h"

namespace fl {
namespace {

// Each test builds one of these: an engine rig, a blank playback song (BlankPlaybackSong(1, 10,
// 120)), the edit state and a prompter whose answers can be queued. The cursor is set on bar index
// 2.
struct Window {
  test::Rig rig;
  Document doc = BlankPlaybackSong(1, 10, 120);
  EditState edit;
  test::TestPrompter prompter;
  std::unique_ptr<kvex_frmSpeedTrainer> window;
  Window() { edit.CursorBar = 2; }
  // Each call builds a new window, replacing the previous one, and runs Form_Load on it. A second
  // Open therefore shows what the first window left behind, and the reference it returns lasts
  // only until the next Open.
  kvex_frmSpeedTrainer& Open() {
    window = std::make_unique<kvex_frmSpeedTrainer>(nullptr, rig.engine, doc, edit, prompter);
    window->Form_Load();
    return *window;
  }
};

TEST(kvex_frmSpeedTrainer, TakesItsTextsFromTheLanguageFile) {
  // The fixture is held by shared_ptr and captured by value, so every window the factory lambda
  // builds borrows a rig, song, edit state and prompter that stay alive as long as the lambda
  // does.
  auto w = std::make_shared<Window>();
  ExpectLanguageConformance("kvex_frmSpeedTrainer", [w] {
    auto window = std::make_unique<kvex_frmSpeedTrainer>(nullptr, w->rig.engine, w->doc, w->edit, w->prompter);
    window->Form_Load();
    return window;
  });
}

TEST(kvex_frmSpeedTrainer, OpensOnTheDefaultsAndAgainOnTheValuesLastAccepted) {
  Window w;
  kvex_frmSpeedTrainer& first = w.Open();
  // The defaults follow from the fixture: from and to bar "3" (cursor index 2 shown one-based),
  // loops "0", initial tempo "60", final tempo "120" and increase "7".
  EXPECT_EQ(first.Boxes(), (SpeedTrainerBoxes{"3", "3", "0", "60", "120", "7"}));
  first.txtFromBar->setText("5");
  first.txtToBar->setText("7");
  first.txtLoops->setText("3");
  first.txtFinalTempo->setText("100");
  first.txtTempoIncrease->setText("15");
  first.Command1->click();
  EXPECT_EQ(first.result(), QDialog::Accepted);
  EXPECT_TRUE(w.rig.engine.IsPlaying());
  w.rig.engine.StopTab();
  // The cursor is moved to bar index 0 before reopening, so the expected "5" and "7" can only come
  // from the accepted values. The untouched initial tempo stays "60".
  w.edit.CursorBar = 0;
  EXPECT_EQ(w.Open().Boxes(), (SpeedTrainerBoxes{"5", "7", "3", "60", "100", "15"}));
}

TEST(kvex_frmSpeedTrainer, InvalidValuesShowTheMessageAndTheWindowStays) {
  Window w;
  kvex_frmSpeedTrainer& window = w.Open();
  // The message texts are set directly so that the prompt's text can be compared.
  window.str_CantLaunch = "cannot launch";
  window.str_Error = "Error";
  window.txtTempoIncrease->setText("0");
  // Queues the OK that answers the critical prompt the rejected Play click raises.
  w.prompter.answer(PromptAnswer::OK);
  window.Command1->click();
  ASSERT_EQ(w.prompter.shown().size(), 1u);
  EXPECT_EQ(w.prompter.shown()[0].text, "cannot launch");
  EXPECT_EQ(w.prompter.shown()[0].icon, PromptIcon::Critical);
  EXPECT_NE(window.result(), QDialog::Accepted);
  EXPECT_FALSE(w.rig.engine.IsPlaying());
}

}  // namespace
}  // namespace fl
