// The band manager window: its texts, its two pages and the toolbar between them, the diary's
// editor and list, and the members' editor and cards.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

#include "practicewindowtest.h"
#include "tools/practice/banddiary.h"
#include "tools/practice/bandmembers.h"
#include "tools/practice/qt/frmbandmanager.h"

namespace fl {
namespace {

using practicetest::ReadFileBytes;
using practicetest::TestPracticeHost;
using practicetest::WriteFileBytes;

// Open loads the form, sets the texts the assertions compare against, and then presses toolbar
// button 3 so the members page is shown with those texts in place.
class BandManager : public practicetest::ProgramFolderTest {
 protected:
  void Open() {
    window = std::make_unique<frmBandManager>(nullptr, host);
    window->Form_Load();
    window->str_NewMember = "New Member...";
    window->str_NewEntry = "New Entry...";
    window->str_Entry = "Entry";
    window->str_Entries = "Entries";
    window->str_Member = "Member";
    window->str_Members = "Members";
    window->str_TitleMembers = "Band Manager - [Band Members]";
    window->str_TitleDiary = "Band Manager - [Diary]";
    window->str_TheEntry = "The entry ";
    window->str_AlreadyExistsOverwrite = " exists.";
    window->str_CantDeleteEntry = "Not saved.";
    window->ToolBar1_ButtonClick(3);
    window->show();
  }
  // Buttons are counted from 1, as ToolBar1_ButtonClick counts them.
  QAction* Button(int n) { return window->Toolbar1->actions().at(n - 1); }
  // Coordinates are local to the page widget that is clicked.
  void Press(QWidget* page, int x, int y) { QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(x, y)); }

  TestPracticeHost host;
  std::unique_ptr<frmBandManager> window;
};

TEST_F(BandManager, OpensOnTheMembersAndTheToolbarSwitchesPages) {
  Open();
  EXPECT_TRUE(window->MembersPageShown);
  EXPECT_TRUE(Button(3)->isChecked());
  EXPECT_FALSE(window->picMembers->isHidden());
  EXPECT_EQ(window->StatusPanel1->text(), "0 Members");
  window->ShowDiaryPage();
  EXPECT_FALSE(window->MembersPageShown);
  EXPECT_EQ(window->windowTitle(), "Band Manager - [Diary]");
  EXPECT_EQ(window->mnuNew->text(), "New Entry...");
  EXPECT_EQ(Button(1)->toolTip(), "New Entry...");
  EXPECT_TRUE(window->picMembers->isHidden());
  EXPECT_FALSE(window->picDiary->isHidden());
  EXPECT_EQ(window->StatusPanel1->text(), "0 Entries");
  // Pressing the pressed button again keeps it pressed.
  Button(4)->trigger();
  EXPECT_TRUE(Button(4)->isChecked());
  EXPECT_FALSE(Button(3)->isChecked());
  // Any toolbar button drops an entry being edited.
  window->mnuNew_Click();
  EXPECT_FALSE(window->picEntryEdit->isHidden());
  Button(3)->trigger();
  EXPECT_TRUE(window->picEntryEdit->isHidden());
  EXPECT_EQ(window->windowTitle(), "Band Manager - [Band Members]");
}

TEST_F(BandManager, ANewEntryIsWrittenAndListedAndOpensAgain) {
  Open();
  window->ShowDiaryPage();
  // A new entry disables the list and the Actions menu while the editor is open. Its defaults are
  // subject "Entry 1", month index 0 with 31 days, and year 2024.
  Button(1)->trigger();
  ASSERT_FALSE(window->picEntryEdit->isHidden());
  EXPECT_FALSE(window->picDiary->isEnabled());
  EXPECT_FALSE(window->mnuActions->isEnabled());
  EXPECT_EQ(window->txtSubject->text(), "Entry 1");
  EXPECT_EQ(window->cmbMonth->currentIndex(), 0);
  EXPECT_EQ(window->cmbDay->count(), 31);
  EXPECT_EQ(window->txtYear->text(), "2024");
  window->cmbMonth->setCurrentIndex(1);
  // The day list is rebuilt in cmbMonth_Click, so the test calls it after changing the month.
  window->cmbMonth_Click();
  EXPECT_EQ(window->cmbDay->count(), 29) << "February has 29 days in every year";
  window->cmbDay->setCurrentIndex(4);
  // Clearing the year puts the year text back at once, as DiaryYearText does for an empty text.
  window->txtYear->clear();
  EXPECT_EQ(window->txtYear->text(), "2024") << "an emptied year comes back at once";
  window->txtMemo->setText("Rehearsal");
  window->Command2->click();
  EXPECT_TRUE(window->picEntryEdit->isHidden());
  EXPECT_TRUE(window->picDiary->isEnabled());
  // Month index 1 and day index 4, as chosen in the combo boxes.
  EXPECT_EQ(ReadFileBytes(DiaryFolder() / "Entry 1"), " 1 \r\n 4 \r\n2024\r\nRehearsal\r\n");
  EXPECT_EQ(window->StatusPanel1->text(), "1 Entry");
  // A press on the first row opens it; a press below the last row opens nothing.
  window->txtSubject->clear();
  // y 300 is far below the single row, which spans 21 to 41.
  Press(window->picDiary, 60, 300);
  EXPECT_TRUE(window->picEntryEdit->isHidden());
  // y 30 lies inside row 0.
  Press(window->picDiary, 60, 30);
  ASSERT_FALSE(window->picEntryEdit->isHidden());
  EXPECT_EQ(window->txtSubject->text(), "Entry 1");
  EXPECT_EQ(window->cmbMonth->currentIndex(), 1);
  EXPECT_EQ(window->cmbDay->currentIndex(), 4);
  EXPECT_EQ(window->txtMemo->text(), "Rehearsal");
}

TEST_F(BandManager, ARefusedOverwriteAndAMissingDeleteKeepTheEditorOpen) {
  WriteFileBytes(DiaryFolder() / "Gig", " 0 \r\n 0 \r\n2024\r\nold\r\n");
  Open();
  window->ShowDiaryPage();
  window->mnuNew_Click();
  window->txtSubject->setText("Gig");
  // No to the overwrite question: the editor stays open and the old bytes remain.
  host.ask.answer(PromptAnswer::No);
  window->Command2->click();
  EXPECT_FALSE(window->picEntryEdit->isHidden());
  EXPECT_EQ(ReadFileBytes(DiaryFolder() / "Gig"), " 0 \r\n 0 \r\n2024\r\nold\r\n");
  window->txtSubject->setText("Never saved");
  host.ask.answer(PromptAnswer::OK);
  // Deleting a subject that has no file shows CantDeleteEntry and leaves the editor open.
  window->Command6->click();
  EXPECT_EQ(host.ask.shown().back().text, "Not saved.");
  EXPECT_FALSE(window->picEntryEdit->isHidden());
}

TEST_F(BandManager, AFailedSaveKeepsTheEditorOpenWithWhatWasTyped) {
  Open();
  window->ShowDiaryPage();
  window->mnuNew_Click();
  // A subject that cannot name a file of the diary folder: the save fails.
  window->txtSubject->setText("Gig/2024");
  window->txtMemo->setText("Bring the spare strings");
  host.ask.answer(PromptAnswer::OK);
  // The save fails on the slash, and the editor keeps the typed memo so nothing is lost.
  window->Command2->click();
  EXPECT_FALSE(window->picEntryEdit->isHidden());
  EXPECT_EQ(window->txtMemo->text(), "Bring the spare strings");
  EXPECT_EQ(host.ask.shown().back().text, window->str_CouldntSaveEntry);
}

// 9 member files in 2 columns need 5 rows with 3 visible, so the maximum is 2. 20 entries with 17
// visible rows give 3. A wheel step of -120 scrolls down one row and +120 up one, and only the
// shown page's bar moves.
TEST_F(BandManager, TheWheelScrollsThePageShown) {
  for (int i = 0; i < 20; ++i)
    WriteFileBytes(DiaryFolder() / ("Entry " + std::to_string(10 + i)), " 0 \r\n 0 \r\n2024\r\n\r\n");
  for (int i = 0; i < 9; ++i) WriteFileBytes(MembersFolder() / ("M" + std::to_string(i)), "\r\n");
  Open();
  EXPECT_EQ(window->VScroller->maximum(), 2);
  window->MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(window->VScroller->value(), 1);
  window->ShowDiaryPage();
  EXPECT_EQ(window->VScroller2->maximum(), 3);
  window->MouseWheel(0, -120, 0, 0);
  window->MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(window->VScroller2->value(), 2);
  window->MouseWheel(0, 120, 0, 0);
  EXPECT_EQ(window->VScroller2->value(), 1);
  EXPECT_EQ(window->VScroller->value(), 1) << "the members' bar stays where it was";
}

TEST_F(BandManager, AMemberIsSavedShownAsACardAndMailed) {
  Open();
  window->mnuNew_Click();
  ASSERT_FALSE(window->picEdit->isHidden());
  EXPECT_EQ(window->txtMemberName->text(), "Member 1");
  EXPECT_TRUE(window->txtMemberAddress->text().isEmpty());
  window->txtMemberName->setText("Sam");
  window->txtMemberEmail->setText("sam@example.org");
  window->txtMemberInstrument->setText("Bass");
  window->Command4->click();
  EXPECT_TRUE(window->picEdit->isHidden());
  // Only email and instrument were filled, so address, telephone and the last field are empty
  // lines.
  EXPECT_EQ(ReadFileBytes(MembersFolder() / "Sam"), "\r\n\r\nsam@example.org\r\nBass\r\n\r\n");
  EXPECT_EQ(window->StatusPanel1->text(), "1 Member");
  // A press in the gap beside the only card opens it.
  Press(window->picMembers, 140, 60);
  ASSERT_FALSE(window->picEdit->isHidden());
  EXPECT_EQ(window->txtMemberName->text(), "Sam");
  EXPECT_EQ(window->txtMemberInstrument->text(), "Bass");
  // The trimmed address goes to the shell as a mailto target.
  window->Command7->click();
  EXPECT_EQ(host.shell.opened, std::vector<std::string>{"mailto:sam@example.org"});
  // An address that would add to the mail starts none, and says so.
  window->txtMemberEmail->setText("sam@example.org?attach=/etc/passwd");
  host.ask.answer(PromptAnswer::OK);
  // MemberMailTarget refuses this address, so the shell's list stays at one and a Critical message
  // is shown.
  window->Command7->click();
  EXPECT_EQ(host.shell.opened.size(), 1u);
  EXPECT_EQ(host.ask.shown().back().icon, PromptIcon::Critical);
  EXPECT_NE(host.ask.shown().back().text.find("no mail was started"), std::string::npos) << host.ask.shown().back().text;
  window->txtMemberEmail->setText("sam@example.org");
  window->Command5->click();
  EXPECT_TRUE(window->picEdit->isHidden());
  EXPECT_TRUE(window->picMembers->isEnabled());
}

// Files can hold names and fields longer than the boxes allow from the keyboard. These are loaded
// whole, so saving finds the member's own file, asks to overwrite it, and writes the same bytes
// without making a second file.
TEST_F(BandManager, LongNamesAndFieldsFromTheFilesAreEditedWhole) {
  // Longer than the boxes take from the keyboard: cut short, Save would write another file.
  const std::string subject = "Rehearsal at the old barn";
  const std::string name = "Samantha Longname-Smith";
  const std::string telephone = "+44 (0)20 7946 0958 extension 12";
  WriteFileBytes(DiaryFolder() / subject, " 5 \r\n 9 \r\n2024\r\nbring the amp\r\n");
  WriteFileBytes(MembersFolder() / name, "\r\n" + telephone + "\r\n\r\nDrums\r\n\r\n");
  Open();
  Press(window->picMembers, 80, 60);
  ASSERT_FALSE(window->picEdit->isHidden());
  EXPECT_EQ(window->txtMemberName->text().toStdString(), name);
  EXPECT_EQ(window->txtMemberTelephone->text().toStdString(), telephone);
  host.ask.answer(PromptAnswer::Yes);
  window->Command4->click();
  EXPECT_EQ(host.ask.shown().back().buttons, PromptButtons::YesNo) << "asked to overwrite the member's own file";
  EXPECT_EQ(ListRecordFiles(MembersFolder()), std::vector<std::string>{name});
  EXPECT_EQ(ReadFileBytes(MembersFolder() / name), "\r\n" + telephone + "\r\n\r\nDrums\r\n\r\n");
  window->ShowDiaryPage();
  Press(window->picDiary, 60, 30);
  ASSERT_FALSE(window->picEntryEdit->isHidden());
  EXPECT_EQ(window->txtSubject->text().toStdString(), subject);
  host.ask.answer(PromptAnswer::Yes);
  window->Command2->click();
  EXPECT_EQ(window->DiaryEntries(), std::vector<std::string>{subject});
  // A new entry's subject takes no more than 20 characters from the keyboard again.
  window->mnuNew_Click();
  window->txtSubject->clear();
  QTest::keyClicks(window->txtSubject, "A subject of more than twenty");
  EXPECT_EQ(window->txtSubject->text(), "A subject of more th");
}

// close() only hides the window. Showing it again returns to the members page, closes the editor,
// re-enables the list and menu, and rereads the folders, so the member added while hidden is
// counted.
TEST_F(BandManager, ShownAgainAfterACloseItLoadsAfresh) {
  Open();
  window->ShowDiaryPage();
  window->mnuNew_Click();
  ASSERT_FALSE(window->picEntryEdit->isHidden());
  window->close();
  // While it is closed (loaded, hidden) a member file comes.
  WriteFileBytes(MembersFolder() / "Sam", "\r\n\r\n\r\n\r\n\r\n");
  window->show();
  EXPECT_TRUE(window->MembersPageShown) << "it opens on the members page";
  EXPECT_TRUE(window->picEntryEdit->isHidden());
  EXPECT_TRUE(window->picDiary->isEnabled());
  EXPECT_TRUE(window->mnuActions->isEnabled());
  EXPECT_EQ(window->Members(), std::vector<std::string>{"Sam"});
  EXPECT_EQ(window->StatusPanel1->text(), "1 Member");
}

}  // namespace
}  // namespace fl
