// The practice tools as the main window opens them: each launcher's window, a game opened again
// reading its statistics afresh, the start-up diary reminder opening the band manager's diary, the
// pitch game sounding through the program's output, and the Websites menu rebuilt when the bookmark
// window closes.
#include <QAction>

#include <fstream>

#include "qtfixture.h"
#include "mainwindow/core/options.h"
#include "tools/practice/qt/frmbandmanager.h"
#include "tools/practice/qt/frmfretboardknowledge.h"
#include "tools/practice/qt/frmpitchperfector.h"
#include "tools/practice/qt/frmregister.h"
#include "tools/practice/qt/frmwebsites.h"

namespace fl {
namespace {

// Each test loads the main window itself. Item looks up a menu action by its object name, and
// callers use the result directly, so the name must exist. WriteFile creates the missing parent
// folders first, because an ofstream cannot open a file in a folder that does not exist. Binary
// mode writes "\r\n" line ends byte for byte.
class PracticeForms : public test::MainWindowTest {
 protected:
  QAction* Item(const char* name) { return window->findChild<QAction*>(name); }
  void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
};

// Each row pairs a Tools menu item with the object name of the window it must open. The window is
// looked up through the window registry, not by a widget search.
TEST_F(PracticeForms, EachToolsItemShowsItsWindow) {
  Load();
  const struct {
    const char* item;
    const char* form;
  } rows[] = {{"mnuToolsFretboardKnowledge", "frmFretboardKnowledge"},
              {"mnuToolsPitchPerfector", "frmPitchPerfector"},
              {"mnuToolsBandManager", "frmBandManager"},
              {"mnuToolsLessons", "frmLessons"},
              {"mnuToolsGlossary", "frmGlossary"}};
  for (const auto& row : rows) {
    // Checking the item is enabled before triggering it separates a disabled menu item from a
    // window that failed to open.
    ASSERT_TRUE(Item(row.item)->isEnabled()) << row.item;
    Item(row.item)->trigger();
    QWidget* form = window->Forms().Find(row.form);
    ASSERT_NE(form, nullptr) << row.form;
    EXPECT_TRUE(form->isVisible()) << row.form;
    EXPECT_EQ(form->objectName(), row.form);
  }
  // The English words reach them.
  auto* band = dynamic_cast<frmBandManager*>(window->Forms().Find("frmBandManager"));
  ASSERT_NE(band, nullptr);
  // With no members, the status panel reads "0 Members", which shows the English strings were
  // loaded into the form.
  EXPECT_EQ(band->StatusPanel1->text(), "0 Members");
  // These two items open modal windows, so they go through the fixture's modal runner, which
  // records form names in call order in modal.
  Item("mnuHelpHangman")->trigger();
  Item("mnuWebsitesAdd")->trigger();
  EXPECT_EQ(modal, (std::vector<std::string>{"frmRegister", "frmWebsites"}));
}

TEST_F(PracticeForms, AGameOpenedAgainShowsStatisticsResetWhileItWasClosed) {
  // The count is seeded before Load so the game's first opening reads 6 from the store.
  store.set("Fretloom4", "Tools", "FBTotalRounds", "6");
  Load();
  Item("mnuToolsFretboardKnowledge")->trigger();
  auto* game = dynamic_cast<frmFretboardKnowledge*>(window->Forms().Find("frmFretboardKnowledge"));
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->lblTotalRounds->text(), "6");
  game->close();
  // The options dialog's reset of the trainer's statistics, while its window is closed.
  ResetTrainingStatistics(store, "FB");
  Item("mnuToolsFretboardKnowledge")->trigger();
  // The registry hands back the same form object, so the label can only read 0 if reopening
  // rereads the statistics from the store rather than keeping the 6 it showed before.
  ASSERT_EQ(window->Forms().Find("frmFretboardKnowledge"), game);
  EXPECT_EQ(game->lblTotalRounds->text(), "0");
  game->close();
  // Closing the game writes its statistics back, and the stored count must still be 0, not the 6
  // the form first held.
  EXPECT_EQ(store.get("Fretloom4", "Tools", "FBTotalRounds", ""), "0");
}

TEST_F(PracticeForms, TheDiaryReminderOpensTheBandManagersDiary) {
  // The fixture's today: March 14, 2025.
  WriteFile(folder.path() / "Data" / "My Diary Entries" / "Gig", " 2 \r\n 13 \r\n2025\r\nat eight\r\n");
  Load();
  // The Yes answer is queued before the check, so the reminder's question is answered at once and
  // the band manager opens.
  ask.answer(PromptAnswer::Yes);
  window->CheckDiaryForEntries();
  auto* band = dynamic_cast<frmBandManager*>(window->Forms().Find("frmBandManager"));
  ASSERT_NE(band, nullptr);
  EXPECT_TRUE(band->isVisible());
  // The diary page must be shown instead of the members page, with the title and the New item
  // switched to their diary strings.
  EXPECT_FALSE(band->MembersPageShown);
  EXPECT_FALSE(band->picDiary->isHidden());
  EXPECT_EQ(band->DiaryEntries(), std::vector<std::string>{"Gig"});
  EXPECT_EQ(band->windowTitle().toStdString(), band->str_TitleDiary);
  EXPECT_EQ(band->mnuNew->text().toStdString(), band->str_NewEntry);
}

TEST_F(PracticeForms, ThePitchGameSoundsThroughTheProgramsOutput) {
  Load();
  Item("mnuToolsPitchPerfector")->trigger();
  auto* game = dynamic_cast<frmPitchPerfector*>(window->Forms().Find("frmPitchPerfector"));
  ASSERT_NE(game, nullptr);
  // Clearing drops whatever Load sent, so the last message can only come from the game's buttons.
  sink.Clear();
  game->Command1->click();
  game->Command4->click();
  const std::vector<MidiShortMessage> sent = sink.Messages();
  ASSERT_FALSE(sent.empty());
  // 0x90 is a MIDI note-on status, sent with the game's current pitch as the key and full velocity
  // 127.
  EXPECT_EQ(sent.back().Status, 0x90);
  EXPECT_EQ(sent.back().Data1, game->Pitch().CurrentPitch());
  EXPECT_EQ(sent.back().Data2, 127);
}

TEST_F(PracticeForms, ClosingTheBookmarkWindowRebuildsTheWebsitesMenu) {
  Load();
  // The runner stands in for showing the window modally. It types a name and URL, clicks Command2,
  // then shows and closes the window; the menu must be rebuilt by that close. Returning 0 ends the
  // modal call.
  window->Forms().SetModalRunner([this](QWidget& form) {
    auto& sites = dynamic_cast<frmWebsites&>(form);
    sites.txtName->setText("Tabs");
    sites.txtURL->setText("https://tabs.example/");
    sites.Command2->click();
    sites.show();
    sites.cmdClose->click();
    modal.push_back(form.objectName().toStdString());
    return 0;
  });
  Item("mnuWebsitesAdd")->trigger();
  ASSERT_EQ(modal, std::vector<std::string>{"frmWebsites"});
  // The new bookmark must be the first entry of the rebuilt Websites list, and triggering it
  // passes its URL to the shell fake.
  QAction* site = window->Menus().Array("mnuWebsitesSites")->Item(0);
  EXPECT_EQ(site->text(), "Tabs");
  site->trigger();
  EXPECT_EQ(shell.opened, std::vector<std::string>{"https://tabs.example/"});
}

}  // namespace
}  // namespace fl
