// The reference tools: the glossary's pages, the word-guessing game, the web-site bookmarks and the
// lessons' folders.
#include <gtest/gtest.h>

#include "mainwindow/core/runtimemenus.h"
#include "practicetest.h"
#include "testprompter.h"
#include "tools/practice/bookmarks.h"
#include "tools/practice/glossary.h"
#include "tools/practice/hangman.h"
#include "tools/practice/lessons.h"

namespace fl {
namespace {

using practicetest::ReadFileBytes;
using practicetest::WriteFileBytes;

const std::vector<std::string> kGlossary = {
    "<A><TITLE>Arpeggio", "<A>The notes of a chord played one after another.",
    "<B><TITLE>Barre",    "<B>One finger pressing several strings at one fret.",
    "<A><TITLE>Accent",   "<A>A note played louder than those around it.",
    "<c>not a C line",    "<D><E><TITLE>Dyad <D> and <E>",
    "no tag at all",
};

// Letter A's four lines come from two places in the file: the B pair between them is skipped. Each
// line keeps its order and loses only its "<A>" tag.
TEST(Glossary, ALetterCollectsItsTaggedLinesInFileOrder) {
  const GlossaryLetter a = CollectGlossaryLetter(kGlossary, "A");
  EXPECT_TRUE(a.Found);
  // Collecting strips the letter's tag but keeps the "<TITLE>" marker; turning titles into print
  // lines is left to GlossaryPage.
  EXPECT_EQ(a.Lines, (std::vector<std::string>{"<TITLE>Arpeggio", "The notes of a chord played one after another.",
                                               "<TITLE>Accent", "A note played louder than those around it."}));
  // From offset 0 each "<TITLE>" line becomes two lines flagged true: an empty one, then the title
  // text without its marker. Explanation lines pass through flagged false.
  EXPECT_EQ(GlossaryPage(a, 0, "No terms", "Add some"),
            (std::vector<GlossaryPrintLine>{{"", true},
                                            {"Arpeggio", true},
                                            {"The notes of a chord played one after another.", false},
                                            {"", true},
                                            {"Accent", true},
                                            {"A note played louder than those around it.", false}}));
  // One step down: the page starts at the next collected line; a title still brings its empty line.
  EXPECT_EQ(GlossaryPage(a, 2, "No terms", "Add some").front(), (GlossaryPrintLine{"", true}));
  // Offset 1 starts at Arpeggio's explanation. That gives one line, then the empty line and
  // "Accent", then Accent's explanation: 1 + 2 + 1 = 4.
  EXPECT_EQ(GlossaryPage(a, 1, "No terms", "Add some").size(), 4u);
}

TEST(Glossary, TagsAreExactAndALineMayServeTwoLetters) {
  // The kGlossary line "<c>not a C line" is lower case, so letter C finds nothing.
  EXPECT_FALSE(CollectGlossaryLetter(kGlossary, "C").Found) << "a lower-case tag is no tag";
  // Collecting D removes every "<D>", including the one inside the title. That is where the double
  // blank comes from. The "<E>" tags stay, so the same file line also serves letter E.
  EXPECT_EQ(CollectGlossaryLetter(kGlossary, "D").Lines, std::vector<std::string>{"<E><TITLE>Dyad  and <E>"});
  EXPECT_EQ(CollectGlossaryLetter(kGlossary, "E").Lines, std::vector<std::string>{"<D><TITLE>Dyad <D> and "});
  const GlossaryLetter b = CollectGlossaryLetter(kGlossary, "B");
  // The untagged line "no tag at all" and the other letters' lines do not join B.
  EXPECT_EQ(b.Lines.size(), 2u) << "exactly its own lines";
}

// A letter with no lines yields a fixed three-line page: an empty line flagged false, the first
// given text flagged true and the second flagged false.
TEST(Glossary, ALetterWithoutTermsSaysSo) {
  const GlossaryLetter z = CollectGlossaryLetter(kGlossary, "Z");
  EXPECT_FALSE(z.Found);
  EXPECT_EQ(GlossaryPage(z, 0, "No terms", "Add some"),
            (std::vector<GlossaryPrintLine>{{"", false}, {"No terms", true}, {"Add some", false}}));
  // With nothing collected the scroll range is 0 whatever the visible count.
  EXPECT_EQ(GlossaryScrollMax(z, 10), 0);
}

// The scroll maximum is the last line's index minus the visible line count, rounded half to even.
// For 40 lines that is 39 − visible.
TEST(Glossary, TheScrollRangeLeavesAFullPage) {
  GlossaryLetter many;
  many.Found = true;
  many.Lines.assign(40, "line");
  const double visible = GlossaryVisibleLineCount(354, 13);  // 11.54 lines
  // The height 354 loses 100, and is then divided by the line height 13, less 8 lines: 254 / 13 −
  // 8 ≈ 11.54.
  EXPECT_NEAR(visible, 254.0 / 13 - 8, 1e-9);
  EXPECT_EQ(GlossaryScrollMax(many, visible), 27);  // 39 - 11.54 = 27.46
  EXPECT_EQ(GlossaryScrollMax(many, 38.5), 0);      // 0.5 rounds to the even 0
  EXPECT_EQ(GlossaryScrollMax(many, 37.5), 2);      // 1.5 rounds to 2
}

// Each case equals the whole part of lines × r. For example 58 × 0.9999 = 57.99 gives 57, the last
// line, and 100 × 0.5 gives 50. So every index from 0 to lines − 1 can be drawn while r stays
// below 1.
TEST(Hangman, EveryLineOfTheFileCanBeChosen) {
  const struct {
    int lines;
    double r;
    int index;
  } cases[] = {{58, 0.0, 0}, {58, 0.9999, 57}, {10, 0.95, 9}, {1, 0.5, 0}, {100, 0.99, 99}, {100, 0.5, 50}, {100, 0.585, 58}};
  for (const auto& c : cases) EXPECT_EQ(HangmanLineIndex(c.lines, c.r), c.index) << c.lines << " " << c.r;
}

TEST(Hangman, TheDisplayHidesOnlyTheLettersNotGuessedYet) {
  // Each letter becomes a dash, and blanks stay, so the word lengths show.
  EXPECT_EQ(HangmanDisplay("Power Chord", ""), "----- -----");
  EXPECT_EQ(HangmanDisplay("Power Chord", "o"), "-o--- --o--");
  // A guess matches both cases, and each revealed letter keeps the case it has in the phrase.
  EXPECT_EQ(HangmanDisplay("Pick up Picks", "p"), "P--- -p P----") << "each in its own case";
  // No button guesses a sign, a digit or a letter outside A to Z: they show from the start.
  EXPECT_EQ(HangmanDisplay("Rock 'n' roll", "nrock"), "Rock 'n' ro--");
  // Bytes outside A to Z, the digit and the hyphen are shown from the start. Only ASCII letters
  // turn into dashes.
  EXPECT_EQ(HangmanDisplay("Caf\xC3\xA9 7-string", ""), "---\xC3\xA9 7-------");
}

// With two lines and r = 0.2, the index is the whole part of 2 × 0.2 = 0.4, so the first line is
// drawn. Its text before the comma is the phrase and the rest is the category used in the hint.
TEST(Hangman, AGameRunsToAWinOrALoss) {
  HangmanGame game;
  game.NewGame({"Slide Guitar,playing style", "other,puzzle"}, 0.2);
  ASSERT_TRUE(game.HasGame());
  EXPECT_EQ(game.Hint(), "Can you guess the playing style?");
  EXPECT_EQ(game.Display(), "----- ------");
  EXPECT_EQ(game.TriesLeft(), 5);
  // Letters are passed as indexes 0 to 25, whatever the case in the phrase.
  EXPECT_EQ(game.GuessLetter('s' - 'a'), HangmanGame::Guess::Hit);
  EXPECT_EQ(game.Display(), "S---- ------");
  EXPECT_EQ(game.GuessLetter('s' - 'a'), HangmanGame::Guess::Ignored) << "a letter is guessed once a game";
  // Each of the five misses takes one try, from 5 down to 0.
  for (char c : std::string("bcfhj")) EXPECT_EQ(game.GuessLetter(c - 'a'), HangmanGame::Guess::Miss) << c;
  EXPECT_EQ(game.TriesLeft(), 0) << "five wrong guesses do not end the game";
  for (char c : std::string("lidegua")) EXPECT_EQ(game.GuessLetter(c - 'a'), HangmanGame::Guess::Hit) << c;
  EXPECT_EQ(game.GuessLetter('t' - 'a'), HangmanGame::Guess::Hit);
  // "r" is the last hidden letter of "Slide Guitar", so this guess reports Won instead of Hit.
  EXPECT_EQ(game.GuessLetter('r' - 'a'), HangmanGame::Guess::Won);
  EXPECT_EQ(game.Display(), "Slide Guitar");

  // A new game restores the five tries and every letter, even after a finished game.
  game.NewGame({"Slide Guitar,playing style"}, 0.0);
  EXPECT_EQ(game.TriesLeft(), 5);
  EXPECT_TRUE(game.LetterAvailable('s' - 'a')) << "every letter is back";
  for (char c : std::string("bcfhj")) game.GuessLetter(c - 'a');
  // With five misses already spent, a further miss is reported as Lost.
  EXPECT_EQ(game.GuessLetter('k' - 'a'), HangmanGame::Guess::Lost) << "the sixth wrong guess loses";
}

TEST(Hangman, APhraseWithSignsIsWonOnceItsLettersAreGuessed) {
  HangmanGame game;
  // Only the first comma splits the line, so the category keeps its own comma.
  game.NewGame({"AC-DC,band, with a comma"}, 0.0);
  EXPECT_EQ(game.Phrase(), "AC-DC");
  EXPECT_EQ(game.Category(), "band, with a comma");
  // The hyphen is shown as it is from the start (no button guesses it); hidden letters are dashes.
  EXPECT_EQ(game.Display(), "-----");
  EXPECT_EQ(game.GuessLetter('a' - 'a'), HangmanGame::Guess::Hit);
  EXPECT_EQ(game.Display(), "A----");
  EXPECT_EQ(game.GuessLetter('c' - 'a'), HangmanGame::Guess::Hit);
  EXPECT_EQ(game.Display(), "AC--C");
  // The hyphen needs no guess, so the game is won once A, C and D are in.
  EXPECT_EQ(game.GuessLetter('d' - 'a'), HangmanGame::Guess::Won);
  EXPECT_EQ(game.Display(), "AC-DC");
  game.NewGame({"Hammer-on's,technique"}, 0.0);
  EXPECT_EQ(game.Display(), "---------'-");
  for (char c : std::string("hameron")) EXPECT_EQ(game.GuessLetter(c - 'a'), HangmanGame::Guess::Hit) << c;
  EXPECT_EQ(game.GuessLetter('s' - 'a'), HangmanGame::Guess::Won) << "the apostrophe is no letter to guess";
  EXPECT_EQ(game.Display(), "Hammer-on's");
}

TEST(Hangman, AFileWithoutPuzzlesOrACategoryGivesNoGame) {
  HangmanGame game;
  game.NewGame({}, 0.5);
  EXPECT_FALSE(game.HasGame());
  EXPECT_EQ(game.GuessLetter(0), HangmanGame::Guess::Ignored);
  game.NewGame({"no comma here"}, 0.5);
  EXPECT_FALSE(game.HasGame());
  // A line without a comma is reported with its 1-based number.
  EXPECT_NE(game.Problem().find("Line 1"), std::string::npos) << game.Problem();
  // Without a game no letter is available, so the window has nothing to offer.
  EXPECT_FALSE(game.LetterAvailable(0));
}

// The message pieces are set so that prompts can be compared as text. The messages are built by
// joining these pieces around the site's name.
class Bookmarks : public practicetest::ProgramFolderTest {
 protected:
  Bookmarks() {
    words.lngstr_Valid = "Give a name and an address.";
    words.lngstr_Error = "Error";
    words.lngstr_TheWebsite = "The website ";
    words.lngstr_AlreadyExists = " already exists. Overwrite?";
    words.lngstr_ConfirmationRequired = "Confirm";
    words.lngstr_UnableToSave = "Unable to save.";
    words.lngstr_DeleteSite1 = "Delete ";
    words.lngstr_DeleteSite2 = "?";
  }
  test::TestPrompter ask;
  frmWebsitesMessages words;
};

TEST_F(Bookmarks, NameAndAddressAreNeededAndKeptAsTyped) {
  // A name or an address that is empty or made only of blanks counts as missing.
  for (const auto& [name, address] : {std::pair{"", "https://a.example"}, std::pair{"   ", "https://a.example"},
                                      std::pair{"Site", ""}, std::pair{"Site", "  "}}) {
    // Each failure shows one critical message, answered here with OK.
    ask.answer(PromptAnswer::OK);
    EXPECT_EQ(SaveBookmark(WebsitesFolder(), name, address, ask, words), RecordSaveOutcome::Failed);
    EXPECT_EQ(ask.shown().back().text, "Give a name and an address.");
    EXPECT_EQ(ask.shown().back().icon, PromptIcon::Critical);
  }
  // None of the refused entries wrote a file.
  EXPECT_TRUE(BookmarkNames(WebsitesFolder()).empty());
  // Blanks around the name and the address are not trimmed. The name becomes the file's name.
  ASSERT_EQ(SaveBookmark(WebsitesFolder(), " Tabs ", " https://tabs.example/ ", ask, words), RecordSaveOutcome::Saved);
  // The file holds the address followed by CRLF.
  EXPECT_EQ(ReadFileBytes(WebsitesFolder() / " Tabs "), " https://tabs.example/ \r\n");
  // The main window's menu reads the same entry and still opens it only as a web address.
  const std::vector<Bookmark> menu = ListBookmarks(WebsitesFolder());
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0], (Bookmark{" Tabs ", " https://tabs.example/ "}));
  // The leading blank does not stop the address from counting as openable.
  EXPECT_TRUE(IsOpenableBookmark(menu[0].Address));
}

TEST_F(Bookmarks, AStoredNameIsReplacedOnlyAfterYes) {
  ASSERT_EQ(SaveBookmark(WebsitesFolder(), "Site", "https://old.example", ask, words), RecordSaveOutcome::Saved);
  ask.answer(PromptAnswer::No);
  // With No the save is Declined, not Failed, and the stored address stays.
  EXPECT_EQ(SaveBookmark(WebsitesFolder(), "Site", "https://new.example", ask, words), RecordSaveOutcome::Declined);
  EXPECT_EQ(ask.shown().back().text, "The website Site already exists. Overwrite?");
  std::string error;
  EXPECT_EQ(ReadBookmarkAddress(WebsitesFolder(), "Site", error), "https://old.example");
  ask.answer(PromptAnswer::Yes);
  EXPECT_EQ(SaveBookmark(WebsitesFolder(), "Site", "https://new.example", ask, words), RecordSaveOutcome::Saved);
  EXPECT_EQ(ReadBookmarkAddress(WebsitesFolder(), "Site", error), "https://new.example");
  ask.answer(PromptAnswer::OK);
  // A slash in the name cannot be a file name in the folder, so the save fails with the
  // save-failure message.
  EXPECT_EQ(SaveBookmark(WebsitesFolder(), "a/b", "https://x.example", ask, words), RecordSaveOutcome::Failed);
  EXPECT_EQ(ask.shown().back().text, "Unable to save.");
}

TEST_F(Bookmarks, TheAddressIsTheFirstLineAndAMissingFileIsReported) {
  WriteFileBytes(WebsitesFolder() / "Two lines", "https://first.example\r\nhttps://second.example\r\n");
  std::string error;
  // Only the first line is returned, without its line ending.
  EXPECT_EQ(ReadBookmarkAddress(WebsitesFolder(), "Two lines", error), "https://first.example");
  // A missing file gives no value and fills the error. An empty file gives an empty string
  // instead.
  EXPECT_EQ(ReadBookmarkAddress(WebsitesFolder(), "Gone", error), std::nullopt);
  EXPECT_FALSE(error.empty());
  WriteFileBytes(WebsitesFolder() / "Empty", "");
  EXPECT_EQ(ReadBookmarkAddress(WebsitesFolder(), "Empty", error), "");
}

TEST_F(Bookmarks, DeletingAsksFirst) {
  WriteFileBytes(WebsitesFolder() / "Site", "https://a.example\r\n");
  std::string error;
  ask.answer(PromptAnswer::No);
  // With No nothing is removed, and the call returns false.
  EXPECT_FALSE(DeleteBookmark(WebsitesFolder(), "Site", ask, words, error));
  EXPECT_EQ(ask.shown().back().text, "Delete Site?");
  EXPECT_EQ(BookmarkNames(WebsitesFolder()), std::vector<std::string>{"Site"});
  ask.answer(PromptAnswer::Yes);
  EXPECT_TRUE(DeleteBookmark(WebsitesFolder(), "Site", ask, words, error));
  EXPECT_TRUE(error.empty());
  EXPECT_TRUE(BookmarkNames(WebsitesFolder()).empty());
  ask.answer(PromptAnswer::Yes);
  // Deleting a name whose file is gone still returns true after Yes. The failure comes through the
  // error text only.
  EXPECT_TRUE(DeleteBookmark(WebsitesFolder(), "Site", ask, words, error));
  EXPECT_FALSE(error.empty()) << "a bookmark that is gone already is reported";
}

class Lessons : public practicetest::ProgramFolderTest {};

TEST_F(Lessons, FoldersAreMadeAndListedByName) {
  // One folder is made for each level in kLessonLevels.
  CreateLessonFolders();
  for (std::size_t level = 0; level < kLessonLevels.size(); ++level) {
    EXPECT_TRUE(std::filesystem::is_directory(LessonLevelFolder(level))) << level;
    EXPECT_TRUE(ListLessons(level).empty());
  }
  EXPECT_EQ(LessonLevelFolder(2), root() / "Data" / "My Guitar Lessons" / "Intermediate");
  WriteFileBytes(LessonLevelFolder(0) / "b scales.rtf", "{\\rtf1 b}");
  WriteFileBytes(LessonLevelFolder(0) / "A chords.rtf", "{\\rtf1 a}");
  WriteFileBytes(LessonLevelFolder(0) / ".keep", "");
  std::filesystem::create_directories(LessonLevelFolder(0) / "pictures");
  // Only plain files are listed, in name order. The dot file and the subfolder are left out.
  EXPECT_EQ(ListLessons(0), (std::vector<std::string>{"A chords.rtf", "b scales.rtf"}));
  // Existing folders and their lessons stay.
  CreateLessonFolders();
  EXPECT_EQ(ListLessons(0).size(), 2u);
}

TEST_F(Lessons, InstallingCopiesUnderTheFilesOwnNameAndReplaces) {
  const std::filesystem::path source = root() / "downloads" / "Strumming.rtf";
  WriteFileBytes(source, "{\\rtf1 first}");
  std::string error;
  // The copy keeps the source's file name and lands in the chosen level's folder. The return value
  // is the new path.
  const std::filesystem::path installed = InstallLessonFile(source, 1, error);
  EXPECT_EQ(installed, LessonLevelFolder(1) / "Strumming.rtf") << error;
  EXPECT_EQ(ReadFileBytes(installed), "{\\rtf1 first}");
  WriteFileBytes(source, "{\\rtf1 second}");
  // A second install of the same name overwrites the copy and returns the same path.
  EXPECT_EQ(InstallLessonFile(source, 1, error), installed);
  EXPECT_EQ(ReadFileBytes(installed), "{\\rtf1 second}");
  EXPECT_EQ(ListLessons(1), std::vector<std::string>{"Strumming.rtf"});
  // A source that cannot be read gives an empty path and an error, and the folder is left as it
  // was.
  EXPECT_EQ(InstallLessonFile(root() / "downloads" / "missing.rtf", 1, error), std::filesystem::path());
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ListLessons(1).size(), 1u);
  // A file whose name would be hidden in the level's folder is not installed: its menu could not
  // offer it.
  const std::filesystem::path hidden = root() / "downloads" / ".Hidden.rtf";
  WriteFileBytes(hidden, "{\\rtf1 hidden}");
  EXPECT_EQ(InstallLessonFile(hidden, 1, error), std::filesystem::path());
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(LessonLevelFolder(1) / ".Hidden.rtf"));
}

TEST(LessonWindow, CaptionAndBoxSize) {
  // The caption is the level, a blank, the lessons word, then " - " and the file name in brackets.
  EXPECT_EQ(LessonCaption("Easy", "Guitar Lessons", "Strumming.rtf"), "Easy Guitar Lessons - [Strumming.rtf]");
  const LessonBoxSize size = LessonBoxSizeIn(9000, 7000, 120, 120, 300);
  // Each side loses 120 and a fixed margin, 150 across and 830 down. The last argument, 300, is
  // the floor.
  EXPECT_EQ(size.Width, 9000 - 120 - 150);
  EXPECT_EQ(size.Height, 7000 - 120 - 830);
  const LessonBoxSize tiny = LessonBoxSizeIn(200, 500, 120, 120, 300);
  // 200 − 120 − 150 is negative, so the width is raised to 300. The height does the same with 500
  // − 120 − 830.
  EXPECT_EQ(tiny.Width, 300);
  EXPECT_EQ(tiny.Height, 300);
}

}  // namespace
}  // namespace fl
