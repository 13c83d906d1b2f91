// The reference windows: the lessons with their menus, installing and uninstalling; the bookmark
// editor; the glossary's pages; and the word-guessing game.
#include <gtest/gtest.h>

#include <QTest>

#include "common/folders.h"
#include "practicewindowtest.h"
#include "tools/practice/bookmarks.h"
#include "tools/practice/lessons.h"
#include "tools/practice/practicefiles.h"
#include "tools/practice/qt/frmglossary.h"
#include "tools/practice/qt/frmlessons.h"
#include "tools/practice/qt/frmregister.h"
#include "tools/practice/qt/frmwebsites.h"

namespace fl {
namespace {

using practicetest::ReadFileBytes;
using practicetest::SourceDataFolder;
using practicetest::TestPracticeHost;
using practicetest::WriteFileBytes;

// Each test gets a lessons window on the recording host. Its words are set after Form_Load, so
// whatever the load shows comes before them.
class LessonsWindow : public practicetest::ProgramFolderTest {
 protected:
  std::unique_ptr<frmLessons> Open() {
    auto window = std::make_unique<frmLessons>(nullptr, host);
    window->Form_Load();
    window->str_GuitarLessons = "Guitar Lessons";
    window->str_PleaseChooseOne = "Please choose a lesson.";
    // The "&" marks a menu shortcut. It is dropped from captions and dialog titles, as "Easy
    // Guitar Lessons" below shows.
    window->str_Easy = "&Easy";
    window->str_Novice = "&Novice";
    window->str_InstallOK = "Installed.";
    window->str_DeleteOK = "Uninstalled.";
    window->str_Done = "Done";
    window->str_Error = "Error";
    window->str_ConfirmDelete = "Uninstall?";
    return window;
  }
  // Returns the level menu's captions in order, skipping separators. Item 0 is always the install
  // command.
  static QStringList Captions(const frmLessons& window, std::size_t level) {
    QStringList captions;
    for (QAction* item : window.LevelItems(level)) {
      if (!item->isSeparator()) captions << item->text();
    }
    return captions;
  }
  TestPracticeHost host;
};

TEST_F(LessonsWindow, AFreshStartMakesTheFoldersAndOffersOnlyInstall) {
  host.loadFirstLesson = true;
  auto window = Open();
  for (std::size_t level = 0; level < kLessonLevels.size(); ++level) {
    EXPECT_TRUE(std::filesystem::is_directory(LessonLevelFolder(level))) << level;
    const QList<QAction*> items = window->LevelItems(level);
    // Each level's menu holds only the install item and a separator, and the separator stays
    // hidden while no lesson follows it.
    ASSERT_EQ(items.size(), 2) << level;
    EXPECT_FALSE(items[1]->isVisible()) << "no lesson: no separator";
  }
  // With the setting on but no novice lesson, the default text stays and no prompt is shown.
  EXPECT_EQ(window->txtLesson->toPlainText(), frmLessons::kDefaultText) << "no first lesson to show, and no error";
  EXPECT_TRUE(host.ask.shown().empty());
}

TEST_F(LessonsWindow, AnInstalledLessonIsListedShownAndUninstalled) {
  WriteFileBytes(LessonLevelFolder(1) / "B chords.rtf", "{\\rtf1 B}");
  const std::filesystem::path source = root() / "Strumming & picking.rtf";
  WriteFileBytes(source, "{\\rtf1\\ansi {\\b Strumming} for beginners\\par Down, down, up.}");
  auto window = Open();
  // The prompter answers in queue order: first the file dialog, then the OK for the confirmation
  // message.
  host.ask.answerOpenFile(source.string());
  host.ask.answer(PromptAnswer::OK);
  // Index 0 of level 1 (Easy) is its install item.
  window->mEasy_Click(0);
  EXPECT_EQ(host.ask.shown()[0].file.Title, "Install Easy Guitar Lesson");
  EXPECT_EQ(host.ask.shown()[0].file.Filter, "Rich Text Format Files|*.rtf");
  EXPECT_EQ(host.ask.shown()[1].text, "Installed.");
  EXPECT_EQ(ReadFileBytes(LessonLevelFolder(1) / "Strumming & picking.rtf"), ReadFileBytes(source));
  // The menu lists the lessons by name, with "&" doubled so it shows as itself and is not taken as
  // a shortcut.
  EXPECT_EQ(Captions(*window, 1), (QStringList{"&Install New Lesson...", "B chords.rtf", "Strumming && picking.rtf"}));
  EXPECT_TRUE(window->LevelItems(1)[1]->isVisible());
  EXPECT_EQ(window->windowTitle(), "Easy Guitar Lessons - [Strumming & picking.rtf]");
  // The installed lesson is shown at once, with its RTF turned into plain text.
  EXPECT_EQ(window->txtLesson->toPlainText(), "Strumming for beginners\nDown, down, up.");
  // Cancelling the file dialog changes nothing and says nothing.
  host.ask.answerOpenFile(std::nullopt);
  window->mEasy_Click(0);
  // The two earlier prompts plus this file dialog make three. A cancel adds no message.
  EXPECT_EQ(host.ask.shown().size(), 3u);
  EXPECT_EQ(window->windowTitle(), "Easy Guitar Lessons - [Strumming & picking.rtf]");
  // A file that cannot be installed is named with the reason; the lesson shown stays.
  host.ask.answerOpenFile((root() / "gone.rtf").string()).answer(PromptAnswer::OK);
  window->mEasy_Click(0);
  // This adds the file dialog and one critical message to the three before.
  ASSERT_EQ(host.ask.shown().size(), 5u);
  EXPECT_EQ(host.ask.shown().back().icon, PromptIcon::Critical);
  EXPECT_EQ(host.ask.shown().back().text.rfind("The lesson could not be installed: ", 0), 0u) << host.ask.shown().back().text;
  EXPECT_EQ(window->windowTitle(), "Easy Guitar Lessons - [Strumming & picking.rtf]");
  EXPECT_EQ(Captions(*window, 1), (QStringList{"&Install New Lesson...", "B chords.rtf", "Strumming && picking.rtf"}));

  host.ask.answer(PromptAnswer::No);
  window->mnuDeleteLesson->trigger();
  EXPECT_TRUE(std::filesystem::exists(LessonLevelFolder(1) / "Strumming & picking.rtf"));
  // Yes confirms the uninstall, and OK answers the message that follows.
  host.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  window->mnuDeleteLesson->trigger();
  EXPECT_FALSE(std::filesystem::exists(LessonLevelFolder(1) / "Strumming & picking.rtf"));
  // The uninstall also clears the shown lesson, the title and the menu item.
  EXPECT_EQ(Captions(*window, 1), (QStringList{"&Install New Lesson...", "B chords.rtf"}));
  EXPECT_EQ(window->txtLesson->toPlainText(), "Please choose a lesson.");
  EXPECT_EQ(window->windowTitle(), "Guitar Lessons");
  EXPECT_EQ(host.ask.shown().back().text, "Uninstalled.");
  // With no lesson shown, uninstalling asks for one.
  host.ask.answer(PromptAnswer::OK);
  window->mnuDeleteLesson->trigger();
  EXPECT_EQ(host.ask.shown().back().text, "Please choose a lesson.");
  // The text is the choose-a-lesson words, under the error title.
  EXPECT_EQ(host.ask.shown().back().title, "Error");
  EXPECT_TRUE(std::filesystem::exists(LessonLevelFolder(1) / "B chords.rtf"));
}

TEST_F(LessonsWindow, AnUninstallThatRemovesNothingIsNotReportedAsDone) {
  WriteFileBytes(LessonLevelFolder(1) / "B chords.rtf", "{\\rtf1 B}");
  WriteFileBytes(LessonLevelFolder(1) / "C chords.rtf", "{\\rtf1 C}");
  auto window = Open();
  // The shown lesson's file cannot be removed (here a folder with something in it stands there).
  window->LevelItems(1)[2]->trigger();
  std::filesystem::remove(LessonLevelFolder(1) / "B chords.rtf");
  // Putting a non-empty folder under the lesson's name makes the removal fail.
  WriteFileBytes(LessonLevelFolder(1) / "B chords.rtf" / "inside", "x");
  host.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  window->mnuDeleteLesson->trigger();
  // One confirmation and one error make two prompts. No "Uninstalled" message is shown.
  ASSERT_EQ(host.ask.shown().size(), 2u);
  EXPECT_NE(host.ask.shown()[1].text.find("B chords.rtf could not be uninstalled"), std::string::npos);
  EXPECT_EQ(window->LessonFile(), LessonLevelFolder(1) / "B chords.rtf") << "the lesson stays shown";
  EXPECT_EQ(window->windowTitle(), "Easy Guitar Lessons - [B chords.rtf]");
  // The shown lesson's file went before the command: the window lets it go, and says so.
  window->LevelItems(1)[3]->trigger();
  std::filesystem::remove(LessonLevelFolder(1) / "C chords.rtf");
  host.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  window->mnuDeleteLesson->trigger();
  ASSERT_EQ(host.ask.shown().size(), 4u);
  EXPECT_NE(host.ask.shown()[3].text.find("C chords.rtf could not be uninstalled"), std::string::npos);
  // The removal of an already-gone file is still reported as a failure. The window then drops the
  // lesson and rebuilds the menu from the folder.
  EXPECT_TRUE(window->LessonFile().empty());
  EXPECT_EQ(window->txtLesson->toPlainText(), "Please choose a lesson.");
  EXPECT_EQ(Captions(*window, 1), QStringList{"&Install New Lesson..."}) << "its item is gone (the folder is none)";
}

TEST_F(LessonsWindow, TheFirstNoviceLessonOpensAtOnceWhenTheSettingSaysSo) {
  WriteFileBytes(LessonLevelFolder(0) / "Holding the pick.txt", "Hold it lightly.\r\n");
  host.loadFirstLesson = true;
  auto window = Open();
  // A non-RTF file is shown as plain text, without its trailing line ending.
  EXPECT_EQ(window->txtLesson->toPlainText(), "Hold it lightly.") << "a text that is no RTF shows as text";
  EXPECT_EQ(window->LessonFile(), LessonLevelFolder(0) / "Holding the pick.txt");
}

TEST_F(LessonsWindow, ShownAgainAfterACloseItReadsTheFoldersAfresh) {
  WriteFileBytes(LessonLevelFolder(1) / "B chords.rtf", "{\\rtf1 B}");
  auto window = Open();
  window->show();
  window->LevelItems(1)[2]->trigger();
  ASSERT_EQ(window->LessonFile(), LessonLevelFolder(1) / "B chords.rtf");
  // Closing hides the window without destroying it. Showing it again re-reads the folders and
  // clears the lesson.
  window->close();
  // While it is closed (loaded, hidden) another lesson comes into the level's folder.
  WriteFileBytes(LessonLevelFolder(1) / "A chords.rtf", "{\\rtf1 A}");
  window->show();
  EXPECT_EQ(Captions(*window, 1), (QStringList{"&Install New Lesson...", "A chords.rtf", "B chords.rtf"}));
  EXPECT_TRUE(window->LessonFile().empty());
  EXPECT_EQ(window->txtLesson->toPlainText(), "Please choose a lesson.");
  EXPECT_EQ(window->windowTitle(), "Guitar Lessons");
}

// Form_Load runs before the delete words are set, so only commands issued afterward use them.
class WebsitesWindow : public practicetest::ProgramFolderTest {
 protected:
  WebsitesWindow() {
    window = std::make_unique<frmWebsites>(nullptr, host);
    window->Form_Load();
    window->lngstr_DeleteSite1 = "Delete ";
    window->lngstr_DeleteSite2 = "?";
  }
  TestPracticeHost host;
  std::unique_ptr<frmWebsites> window;
};

TEST_F(WebsitesWindow, SavesListsFillsAndOpensOnlyWebAddresses) {
  window->txtName->setText("Tabs");
  window->txtURL->setText("https://tabs.example/");
  // Command2 saves the typed site and clears both fields.
  window->Command2->click();
  EXPECT_TRUE(window->txtName->text().isEmpty());
  EXPECT_TRUE(window->txtURL->text().isEmpty());
  // A file written behind the window appears only after the next save refreshes the list.
  WriteFileBytes(WebsitesFolder() / "Local", "file:///etc/passwd\r\n");
  window->txtName->setText("Another");
  window->txtURL->setText("https://another.example/");
  window->Command2->click();
  // The list is sorted by name: Another, Local, Tabs.
  ASSERT_EQ(window->List1->count(), 3);
  EXPECT_EQ(window->List1->item(0)->text(), "Another");
  EXPECT_EQ(window->List1->item(1)->text(), "Local");
  window->List1->setCurrentRow(2);
  // Clicking a row fills both fields from that site's file.
  window->List1_Click();
  EXPECT_EQ(window->txtName->text(), "Tabs");
  EXPECT_EQ(window->txtURL->text(), "https://tabs.example/");
  // Command1 opens the address in the field through the host's shell.
  window->Command1->click();
  window->List1->setCurrentRow(1);
  window->List1_Click();
  host.ask.answer(PromptAnswer::OK);
  // The local address is refused with a critical message, so the shell records only the web
  // address.
  window->Command1->click();
  EXPECT_EQ(host.shell.opened, std::vector<std::string>{"https://tabs.example/"});
  // The refusal of a local path is said, with what was refused.
  ASSERT_FALSE(host.ask.shown().empty());
  EXPECT_EQ(host.ask.shown().back().icon, PromptIcon::Critical);
  EXPECT_NE(host.ask.shown().back().text.find("\"Local\" holds \"file:///etc/passwd\""), std::string::npos)
      << host.ask.shown().back().text;
}

TEST_F(WebsitesWindow, DeletesTheSelectedSiteOnlyAndClosingRebuildsTheMenu) {
  WriteFileBytes(WebsitesFolder() / "Site", "https://a.example\r\n");
  // Loading again picks up the file written after the fixture's load.
  window->Form_Load();
  // Command4 with no row selected asks nothing and deletes nothing.
  window->Command4->click();
  EXPECT_TRUE(host.ask.shown().empty()) << "nothing selected: nothing asked";
  window->List1->setCurrentRow(0);
  window->txtName->setText("typed");
  host.ask.answer(PromptAnswer::Yes);
  window->Command4->click();
  // The prompt uses the selected row's name, not the name typed in the field.
  EXPECT_EQ(host.ask.shown().back().text, "Delete Site?");
  EXPECT_EQ(window->List1->count(), 0);
  EXPECT_TRUE(window->txtName->text().isEmpty());
  window->show();
  window->cmdClose->click();
  // Closing asks the host to rebuild the website list once.
  EXPECT_EQ(host.websiteListUpdates, 1);
}

// The glossary words are set before Form_Load, because the load builds the first page and a
// missing file shows them.
class GlossaryWindow : public practicetest::ProgramFolderTest {
 protected:
  std::unique_ptr<frmGlossary> Open() {
    auto window = std::make_unique<frmGlossary>(nullptr, host);
    window->str_NoTerms = "No terms";
    window->str_ToAdd = "Add some";
    window->Form_Load();
    return window;
  }
  TestPracticeHost host;
};

TEST_F(GlossaryWindow, ShowsALettersTermsAndScrollsThem) {
  std::string file;
  // Letter A gets 30 terms of two lines each, 60 lines in all, so its last index is 59.
  for (int i = 0; i < 30; ++i) file += "<A><TITLE>Term " + std::to_string(i) + "\r\n<A>Explained.\r\n";
  file += "<B><TITLE>Barre\r\n<B>One finger across the strings.\r\n";
  WriteFileBytes(GlossaryFile(), file);
  auto window = Open();
  EXPECT_EQ(window->CurrentLetter(), "A");
  EXPECT_EQ(window->LastLineIndex(), 59);
  ASSERT_GE(window->Page().size(), 2u);
  EXPECT_EQ(window->Page()[1], (GlossaryPrintLine{"Term 0", true}));
  EXPECT_GT(window->VScroll1->maximum(), 0);
  // One wheel notch of −120 moves the scroll bar five lines down.
  window->MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(window->VScroll1->value(), 5);
  EXPECT_EQ(window->Page()[0], (GlossaryPrintLine{"Explained.", false})) << "line 5 of the letter on top";
  // Another letter keeps the scroll bar's place within its own, smaller range.
  window->lblLetter_Click(1);
  EXPECT_EQ(window->CurrentLetter(), "B");
  // B's two lines fit in the page, so its range is 0. The earlier position of 5 is clamped to the
  // top.
  EXPECT_EQ(window->VScroll1->maximum(), 0);
  EXPECT_EQ(window->Page(),
            (std::vector<GlossaryPrintLine>{{"", true}, {"Barre", true}, {"One finger across the strings.", false}}));
  // Label 25 is letter Z, which has no terms.
  window->lblLetter_Click(25);
  EXPECT_EQ(window->Page(), (std::vector<GlossaryPrintLine>{{"", false}, {"No terms", true}, {"Add some", false}}));
}

TEST_F(GlossaryWindow, AMissingFileIsNamedOnThePage) {
  auto window = Open();
  ASSERT_EQ(window->Page().size(), 3u);
  EXPECT_EQ(window->Page()[1].Text, "No terms");
  // The third line names the missing file.
  EXPECT_NE(window->Page()[2].Text.find("Glossary.txt"), std::string::npos);
}

TEST(ShippedData, TheGlossaryAndThePuzzlesReadAsTheWindowsReadThem) {
  std::vector<std::string> lines;
  std::string error;
  // These tests check the project's shipped Glossary.txt, not a fixture file.
  ASSERT_TRUE(ReadGlossary(SourceDataFolder() / "Glossary.txt", lines, error)) << error;
  int letters = 0;
  for (char c = 'A'; c <= 'Z'; ++c) letters += CollectGlossaryLetter(lines, std::string(1, c)).Found ? 1 : 0;
  EXPECT_GE(letters, 20);
  // Each draw (k + 0.5) / n lands inside line k's share of the range, so every shipped puzzle line
  // gets built once.
  ASSERT_TRUE(ReadTextFileLines(SourceDataFolder() / "hangman.words", 1 << 20, lines, error)) << error;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    HangmanGame game;
    game.NewGame(lines, (k + 0.5) / lines.size());
    ASSERT_TRUE(game.HasGame()) << lines[k];
    // Any other sign would be shown from the start instead of being guessed.
    EXPECT_EQ(game.Phrase().find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz "),
              std::string::npos)
        << "only letters and blanks can be guessed: " << lines[k];
  }
  for (const LessonLevel& level : kLessonLevels) {
    EXPECT_TRUE(std::filesystem::is_directory(SourceDataFolder() / "My Guitar Lessons" / std::string(level.Folder)));
  }
}

TEST_F(GlossaryWindow, ShownAgainAfterACloseItStartsOnLetterAFromTheTop) {
  std::string file;
  for (int i = 0; i < 30; ++i) {
    // Letter B gets one "Bend" line per term with no title, so value 4 puts "Bend 4" on top.
    file += "<A><TITLE>Term " + std::to_string(i) + "\r\n<B>Bend " + std::to_string(i) + "\r\n";
  }
  WriteFileBytes(GlossaryFile(), file);
  auto window = Open();
  window->show();
  window->lblLetter_Click(1);
  window->VScroll1->setValue(4);
  ASSERT_EQ(window->Page()[0].Text, "Bend 4");
  window->close();
  window->show();
  EXPECT_EQ(window->CurrentLetter(), "A");
  EXPECT_EQ(window->VScroll1->value(), 0);
  EXPECT_EQ(window->Page()[1], (GlossaryPrintLine{"Term 0", true}));
}

class HangmanWindow : public practicetest::ProgramFolderTest {
 protected:
  std::unique_ptr<frmRegister> Open(double draw) {
    // The draw function always returns the given value, so 0.0 always picks the first puzzle line.
    auto window = std::make_unique<frmRegister>(nullptr, host, [draw] { return draw; });
    window->Form_Load();
    return window;
  }
  // The guess buttons are indexed from A, so 'C' clicks button 2.
  void Guess(frmRegister& window, char letter) { window.cmdGuess[static_cast<std::size_t>(letter - 'A')]->click(); }
  TestPracticeHost host;
};

TEST_F(HangmanWindow, AWinShowsItsMessageAndStartsTheNextPuzzle) {
  WriteFileBytes(HangmanWordsFile(), "Capo,guitar accessory\r\nSlide,technique\r\n");
  auto window = Open(0.0);
  EXPECT_EQ(window->windowTitle(), "Guitar Hangman");
  EXPECT_EQ(window->lblHint->text(), "Can you guess the guitar accessory?");
  EXPECT_EQ(window->lblDisplay->text(), "----");
  EXPECT_EQ(window->lblTries->text(), "5");
  Guess(*window, 'C');
  EXPECT_TRUE(window->cmdGuess[2]->isHidden()) << "a letter is guessed once";
  EXPECT_EQ(window->lblDisplay->text(), "C---");
  Guess(*window, 'Z');
  // A wrong letter takes one try off the shown count.
  EXPECT_EQ(window->lblTries->text(), "4");
  Guess(*window, 'A');
  Guess(*window, 'P');
  host.ask.answer(PromptAnswer::OK);
  // The O completes "Capo". The win message needs one queued answer.
  Guess(*window, 'O');
  ASSERT_EQ(host.ask.shown().size(), 1u);
  EXPECT_EQ(host.ask.shown()[0].text, "You win!");
  EXPECT_EQ(host.ask.shown()[0].title, "Congratulations");
  // After the message a new game starts. With draw 0.0 that is Capo again, fully hidden.
  EXPECT_EQ(window->lblDisplay->text(), "----") << "a new puzzle";
  EXPECT_EQ(window->lblTries->text(), "5");
  for (QPushButton* b : window->cmdGuess) EXPECT_FALSE(b->isHidden());
}

TEST_F(HangmanWindow, TheSixthWrongGuessLosesAndTellsThePhrase) {
  WriteFileBytes(HangmanWordsFile(), "Capo,guitar accessory\r\n");
  auto window = Open(0.0);
  for (char c : std::string("BDEFG")) Guess(*window, c);
  EXPECT_EQ(window->lblTries->text(), "0");
  host.ask.answer(PromptAnswer::OK);
  // After five misses, H is the sixth wrong guess, and the game is lost.
  Guess(*window, 'H');
  ASSERT_EQ(host.ask.shown().size(), 1u);
  EXPECT_EQ(host.ask.shown()[0].text, "You lose! The phrase was 'Capo' .");
  EXPECT_EQ(host.ask.shown()[0].title, "Too bad...");
  // After the loss message a new game starts with five tries.
  EXPECT_EQ(window->lblTries->text(), "5");
}

TEST_F(HangmanWindow, ShownAgainAfterACloseItStartsANewGame) {
  WriteFileBytes(HangmanWordsFile(), "Capo,guitar accessory\r\n");
  auto window = Open(0.0);
  window->show();
  Guess(*window, 'C');
  Guess(*window, 'Z');
  ASSERT_EQ(window->lblDisplay->text(), "C---");
  // reject() closes the dialog. Showing it again starts a new game.
  window->reject();
  window->show();
  EXPECT_EQ(window->lblDisplay->text(), "----");
  EXPECT_EQ(window->lblTries->text(), "5");
  for (QPushButton* b : window->cmdGuess) EXPECT_FALSE(b->isHidden());
}

TEST_F(HangmanWindow, WithoutAPuzzleItSaysWhyAndStaysUsable) {
  auto window = Open(0.0);
  // Without a file the hint names the missing file, and every guess button is disabled.
  EXPECT_NE(window->lblHint->text().indexOf("hangman.words"), -1) << window->lblHint->text().toStdString();
  for (QPushButton* b : window->cmdGuess) EXPECT_FALSE(b->isEnabled());
  WriteFileBytes(HangmanWordsFile(), "Capo,guitar accessory\r\n");
  // The new-game button reads the file again, so a file added later is picked up.
  window->cmdNew->click();
  EXPECT_EQ(window->lblHint->text(), "Can you guess the guitar accessory?");
  EXPECT_TRUE(window->cmdGuess[0]->isEnabled());
}

}  // namespace
}  // namespace fl
