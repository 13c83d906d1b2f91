// The band manager's diary and members: the files as the start-up reminder reads them, the editor's
// day lists and year rule, the list's and the card page's geometry, and saving and deleting with
// the user's answers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>

#include "mainwindow/core/diary.h"
#include "practicetest.h"
#include "testprompter.h"
#include "tools/practice/banddiary.h"
#include "tools/practice/bandmembers.h"

namespace fl {
namespace {

using practicetest::ReadFileBytes;
using practicetest::WriteFileBytes;

frmBandManagerMessages BandWords() {
  frmBandManagerMessages t;
  t.str_Entry = "Entry";
  t.str_Entries = "Entries";
  t.str_Member = "Member";
  t.str_Members = "Members";
  t.str_TheEntry = "The entry ";
  t.str_AlreadyExistsOverwrite = " exists. Overwrite?";
  t.str_ConfirmationRequired = "Confirm";
  t.str_CouldntSaveEntry = "Could not save the entry.";
  t.str_Error = "Error";
  t.str_CantDeleteEntry = "No such entry.";
  t.str_ConfirmDeleteEntry1 = "Delete ";
  t.str_ConfirmDeleteEntry2 = "?";
  t.str_MemberExists1 = "Member ";
  t.str_MemberExists2 = " exists. Overwrite?";
  t.str_CantSaveMember1 = "Cannot save ";
  t.str_CantSaveMember2 = ".";
  t.str_CantDeleteMember = "No such member.";
  t.str_ConfirmDeleteMember1 = "Remove ";
  t.str_ConfirmDeleteMember2 = "?";
  return t;
}

class BandDiary : public practicetest::ProgramFolderTest {
 protected:
  test::TestPrompter ask;
  frmBandManagerMessages words = BandWords();
};

// Month and day are stored as zero-based indices padded by a space on each side, then year and
// memo, each line ending in CRLF. Index 11 reads back as month 12 and index 4 as day 5, so the
// reminder shows 12.05.2003 and counts the entry as due on that day.
TEST_F(BandDiary, AnEntryIsWrittenAsTheReminderReadsIt) {
  const DiaryEntry entry{11, 4, "2003", "Gig at the Blue Moon"};
  ASSERT_EQ(SaveDiaryEntry(DiaryFolder(), "Gig", entry, ask, words), RecordSaveOutcome::Saved);
  const std::filesystem::path file = DiaryFolder() / "Gig";
  EXPECT_EQ(ReadFileBytes(file), " 11 \r\n 4 \r\n2003\r\nGig at the Blue Moon\r\n");
  std::string error;
  EXPECT_EQ(ReadDiaryDate(file, error), "12.05.2003");
  using namespace std::chrono;
  // The due list names entries by file name, so the subject "Gig" is what comes back.
  EXPECT_EQ(DiaryEntriesDue(DiaryFolder(), year_month_day{year{2003}, month{12}, day{5}}),
            std::vector<std::string>{"Gig"});
  DiaryEntryLines lines;
  ASSERT_TRUE(ReadDiaryEntryLines(file, lines, error));
  EXPECT_EQ(lines.MonthIndex, 11);
  EXPECT_EQ(lines.DayIndex, 4);
  EXPECT_EQ(lines.Year, "2003");
  EXPECT_EQ(lines.Memo, "Gig at the Blue Moon");
}

// Each optional in DiaryEntryLines is set only when its line exists and suits its control; nullopt
// means that control keeps its value. With month index 12 (past December) the month stays unset
// but day index 3 still reads. With month index 1 and day index 29 the day stays unset, because
// February's list has 29 days and index 29 would be a 30th. In the fraction case "3.7" gives month
// index 3, and with only three lines the memo is absent.
TEST_F(BandDiary, ALineThatDoesNotSuitItsControlLeavesTheControlAlone) {
  const struct {
    const char* name;
    const char* text;
    std::optional<int> month, day;
    std::optional<std::string> year, memo;
  } cases[] = {
      {"two lines", " 1 \r\n 27 \r\n", 1, 27, std::nullopt, std::nullopt},
      {"words", "May\r\nsecond\r\n2004\r\n", std::nullopt, std::nullopt, "2004", std::nullopt},
      {"month out of range", " 12 \r\n 3 \r\n2004\r\nx\r\n", std::nullopt, 3, "2004", "x"},
      {"no 30th of February", " 1 \r\n 29 \r\n2004\r\nx\r\n", 1, std::nullopt, "2004", "x"},
      {"fractions count by their whole part", "3.7\n-0.5\n1999\n", 3, std::nullopt, "1999", std::nullopt},
      {"empty file", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case rewrites the same file "e", so a read never sees an earlier case's lines.
    WriteFileBytes(DiaryFolder() / "e", c.text);
    DiaryEntryLines lines;
    std::string error;
    // A file that can be read returns true even when no line suits, so true means only that the
    // file was read.
    ASSERT_TRUE(ReadDiaryEntryLines(DiaryFolder() / "e", lines, error));
    EXPECT_EQ(lines.MonthIndex, c.month);
    EXPECT_EQ(lines.DayIndex, c.day);
    EXPECT_EQ(lines.Year, c.year);
    EXPECT_EQ(lines.Memo, c.memo);
  }
  DiaryEntryLines lines;
  std::string error;
  // A file that does not exist is the failing case: false, with an error text filled in.
  EXPECT_FALSE(ReadDiaryEntryLines(DiaryFolder() / "missing", lines, error));
  EXPECT_FALSE(error.empty());
}

// A first line that gives no date yields nullopt, and the error text contains the file's name.
TEST_F(BandDiary, AnUnreadableDateIsReportedAndShowsNothing) {
  WriteFileBytes(DiaryFolder() / "Notes", "shopping list\r\n");
  std::string error;
  EXPECT_EQ(ReadDiaryDate(DiaryFolder() / "Notes", error), std::nullopt);
  EXPECT_NE(error.find("Notes"), std::string::npos);
}

// The list has one item per day, each number after a leading space. Months here are 1-based while
// the file's indices are 0-based. February always has 29 days, and a month outside 1..12 gives an
// empty list.
TEST(BandDiaryEditor, TheDayListHoldsTheMonthsDays) {
  const struct {
    int month;
    int days;
  } cases[] = {{1, 31}, {2, 29}, {4, 30}, {7, 31}, {8, 31}, {9, 30}, {12, 31}, {0, 0}, {13, 0}};
  for (const auto& c : cases) {
    const std::vector<std::string> list = DiaryDayList(c.month);
    EXPECT_EQ(static_cast<int>(list.size()), c.days) << c.month;
    if (!list.empty()) {
      EXPECT_EQ(list.front(), " 1");
      EXPECT_EQ(list.back(), " " + std::to_string(c.days));
    }
  }
}

// A numeric year text is kept as typed. An empty or partly numeric one becomes the given current
// year.
TEST(BandDiaryEditor, ANonNumericYearBecomesTheCurrentYear) {
  EXPECT_EQ(DiaryYearText("1999", 2024), "1999");
  EXPECT_EQ(DiaryYearText("", 2024), "2024");
  EXPECT_EQ(DiaryYearText("20x4", 2024), "2024");
}

// Rows are 20 pixels tall under a 21-pixel header, so RowTop(0) is 21. y 25 and 30 hit row 0, 41
// hits row 1 (41 - 21 = 20), 349 hits row 16, and anything above 21 hits no row (-1). ScrollMax is
// the entry count less the visible rows, never below zero: 20 entries with 17 rows give 3.
TEST(BandDiaryList, RowsScrollingAndHits) {
  EXPECT_EQ(DiaryListLayout::VisibleRows(355), 17);
  EXPECT_EQ(DiaryListLayout::ScrollMax(0, 17), 0);
  EXPECT_EQ(DiaryListLayout::ScrollMax(17, 17), 0);
  EXPECT_EQ(DiaryListLayout::ScrollMax(20, 17), 3);
  const struct {
    double y;
    int row;
  } hits[] = {{5, -1}, {20, -1}, {25, 0}, {30, 0}, {41, 1}, {349, 16}};
  for (const auto& h : hits) EXPECT_EQ(DiaryListLayout::RowAt(h.y), h.row) << h.y;
  EXPECT_EQ(DiaryListLayout::RowTop(0), 21);
}

// The singular word is used only for a count of exactly one. A new name numbers one past the
// count, so with 3 entries the next is "Entry 4".
TEST(BandDiaryList, StatusAndNewSubjectsCountTheEntries) {
  const frmBandManagerMessages words = BandWords();
  EXPECT_EQ(DiaryStatusText(0, words), "0 Entries");
  EXPECT_EQ(DiaryStatusText(1, words), "1 Entry");
  EXPECT_EQ(DiaryStatusText(2, words), "2 Entries");
  EXPECT_EQ(NewDiarySubject("Entry", 3), "Entry 4");
  EXPECT_EQ(MembersStatusText(0, words), "0 Members");
  EXPECT_EQ(MembersStatusText(1, words), "1 Member");
  EXPECT_EQ(NewMemberName("Member", 0), "Member 1");
}

// The first save of a new subject asks nothing, which is why exactly two prompts are shown. No
// returns Declined and leaves the old bytes; Yes rewrites the file with the new indices and memo.
TEST_F(BandDiary, AnExistingEntryIsReplacedOnlyAfterYes) {
  ASSERT_EQ(SaveDiaryEntry(DiaryFolder(), "Rehearsal", {0, 0, "2024", "first"}, ask, words), RecordSaveOutcome::Saved);
  ask.answer(PromptAnswer::No);
  EXPECT_EQ(SaveDiaryEntry(DiaryFolder(), "Rehearsal", {1, 1, "2024", "second"}, ask, words),
            RecordSaveOutcome::Declined);
  EXPECT_EQ(ReadFileBytes(DiaryFolder() / "Rehearsal"), " 0 \r\n 0 \r\n2024\r\nfirst\r\n");
  ask.answer(PromptAnswer::Yes);
  EXPECT_EQ(SaveDiaryEntry(DiaryFolder(), "Rehearsal", {1, 1, "2024", "second"}, ask, words), RecordSaveOutcome::Saved);
  EXPECT_EQ(ReadFileBytes(DiaryFolder() / "Rehearsal"), " 1 \r\n 1 \r\n2024\r\nsecond\r\n");
  ASSERT_EQ(ask.shown().size(), 2u);
  EXPECT_EQ(ask.shown()[0].text, "The entry Rehearsal exists. Overwrite?");
  EXPECT_EQ(ask.shown()[0].title, "Confirm");
  EXPECT_EQ(ask.shown()[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Question);
}

// The entry's path is a directory, so the name passes but the write fails. The directory and its
// contents must survive the attempt.
TEST_F(BandDiary, AnEntryThatCannotBeWrittenIsSaidWithTheReasonNotTheName) {
  // A folder of the user's stands where the entry's file would be: the subject is fine, the write fails.
  std::filesystem::create_directories(DiaryFolder() / "Gig" / "photos");
  ask.answer(PromptAnswer::OK);
  EXPECT_EQ(SaveDiaryEntry(DiaryFolder(), "Gig", {0, 0, "2024", ""}, ask, words), RecordSaveOutcome::Failed);
  ASSERT_EQ(ask.shown().size(), 1u);
  const std::string& text = ask.shown()[0].text;
  // rfind at position 0 is a starts-with check: the message begins with the quoted subject.
  EXPECT_EQ(text.rfind("\"Gig\" could not be saved: ", 0), 0u) << text;
  // Longer than the bare prefix plus a period, so some reason text follows the colon.
  EXPECT_GT(text.size(), std::string("\"Gig\" could not be saved: .").size()) << "with a reason";
  EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Critical);
  EXPECT_TRUE(std::filesystem::is_directory(DiaryFolder() / "Gig" / "photos"));
}

// Empty names, "..", names with a slash and names with a leading dot are all refused before any
// write. They get the generic error at Information level, not the Critical message of a failed
// write.
TEST_F(BandDiary, ASubjectThatNamesNoFileOfTheFolderIsNotSaved) {
  // A subject with a leading dot would name a hidden file: saved, and never listed again.
  for (const char* subject : {"", "..", "../escape", "a/b", ".Gig"}) {
    ask.answer(PromptAnswer::OK);
    EXPECT_EQ(SaveDiaryEntry(DiaryFolder(), subject, {0, 0, "2024", ""}, ask, words), RecordSaveOutcome::Failed)
        << subject;
    EXPECT_EQ(ask.shown().back().text, "Could not save the entry.");
    EXPECT_EQ(ask.shown().back().title, "Error");
    EXPECT_EQ(ask.shown().back().icon, PromptIcon::Information);
  }
  // "../escape" wrote nothing in the folder above the diary folder, and no hidden file was made.
  EXPECT_FALSE(std::filesystem::exists(root() / "escape"));
  EXPECT_FALSE(std::filesystem::exists(DiaryFolder() / ".Gig"));
  EXPECT_TRUE(ListRecordFiles(DiaryFolder()).empty());
}

// A subject with no file is reported with only an OK and without asking. An existing file goes
// only after Yes, and the question wraps the subject between the two ConfirmDeleteEntry pieces.
TEST_F(BandDiary, DeletingAsksFirstAndReportsANeverSavedEntry) {
  ask.answer(PromptAnswer::OK);
  EXPECT_FALSE(DeleteDiaryEntry(DiaryFolder(), "Entry 1", ask, words));
  EXPECT_EQ(ask.shown().back().text, "No such entry.");
  WriteFileBytes(DiaryFolder() / "Entry 1", " 0 \r\n 0 \r\n2024\r\n\r\n");
  ask.answer(PromptAnswer::No);
  EXPECT_FALSE(DeleteDiaryEntry(DiaryFolder(), "Entry 1", ask, words));
  EXPECT_TRUE(std::filesystem::exists(DiaryFolder() / "Entry 1"));
  ask.answer(PromptAnswer::Yes);
  EXPECT_TRUE(DeleteDiaryEntry(DiaryFolder(), "Entry 1", ask, words));
  EXPECT_EQ(ask.shown().back().text, "Delete Entry 1?");
  EXPECT_FALSE(std::filesystem::exists(DiaryFolder() / "Entry 1"));
}

// Removing owner write permission from the folder makes the removal fail. A process running as
// root ignores that permission, so the test skips there.
TEST_F(BandDiary, ADeleteThatFailsSaysSoAndReportsNothingDeleted) {
  if (::geteuid() == 0) GTEST_SKIP() << "root deletes from any folder";
  WriteFileBytes(DiaryFolder() / "Entry 1", " 0 \r\n 0 \r\n2024\r\n\r\n");
  std::filesystem::permissions(DiaryFolder(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  // Two answers in turn: Yes for the confirmation, then OK for the error that follows.
  ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  const bool deleted = DeleteDiaryEntry(DiaryFolder(), "Entry 1", ask, words);
  // Write permission is restored straight after the call, before any expectation, so the folder
  // can be cleaned up whatever the outcome.
  std::filesystem::permissions(DiaryFolder(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_FALSE(deleted);
  EXPECT_TRUE(std::filesystem::exists(DiaryFolder() / "Entry 1"));
  EXPECT_EQ(ask.shown().back().icon, PromptIcon::Critical);
  EXPECT_NE(ask.shown().back().text.find("could not be deleted"), std::string::npos);
}

// Each field is one line of the file. Line breaks inside a field become spaces, CRLF as two and LF
// as one, so the file always keeps its five lines. The read-back fields carry those spaces.
TEST_F(BandDiary, AMemberKeepsEachFieldOnItsLine) {
  const BandMember member{"12 High Street\r\nLeeds", "0113 496 0000", "sam@example.org", "Bass", "Fender\nAmp"};
  ASSERT_EQ(SaveMember(MembersFolder(), "Sam", member, ask, words), RecordSaveOutcome::Saved);
  EXPECT_EQ(ReadFileBytes(MembersFolder() / "Sam"),
            "12 High Street  Leeds\r\n0113 496 0000\r\nsam@example.org\r\nBass\r\nFender Amp\r\n");
  BandMember back;
  std::string error;
  ASSERT_TRUE(ReadMemberFile(MembersFolder() / "Sam", back, error));
  EXPECT_EQ(back, (BandMember{"12 High Street  Leeds", "0113 496 0000", "sam@example.org", "Bass", "Fender Amp"}));
  // A short file gives empty fields for the lines it lacks.
  WriteFileBytes(MembersFolder() / "Jo", "Somewhere\r\n");
  ASSERT_TRUE(ReadMemberFile(MembersFolder() / "Jo", back, error));
  EXPECT_EQ(back, (BandMember{"Somewhere", "", "", "", ""}));
}

// Member messages put the name between two halves, e.g. "Member " + "Sam" + " exists. Overwrite?".
// A name with a slash fails with the CantSaveMember pieces, and a missing member is reported
// without a question.
TEST_F(BandDiary, MemberMessagesNameTheMember) {
  ASSERT_EQ(SaveMember(MembersFolder(), "Sam", {}, ask, words), RecordSaveOutcome::Saved);
  ask.answer(PromptAnswer::No);
  EXPECT_EQ(SaveMember(MembersFolder(), "Sam", {}, ask, words), RecordSaveOutcome::Declined);
  EXPECT_EQ(ask.shown().back().text, "Member Sam exists. Overwrite?");
  ask.answer(PromptAnswer::OK);
  EXPECT_EQ(SaveMember(MembersFolder(), "a/b", {}, ask, words), RecordSaveOutcome::Failed);
  EXPECT_EQ(ask.shown().back().text, "Cannot save a/b.");
  ask.answer(PromptAnswer::OK);
  EXPECT_FALSE(DeleteMember(MembersFolder(), "Nobody", ask, words));
  EXPECT_EQ(ask.shown().back().text, "No such member.");
  ask.answer(PromptAnswer::Yes);
  EXPECT_TRUE(DeleteMember(MembersFolder(), "Sam", ask, words));
  EXPECT_EQ(ask.shown().back().text, "Remove Sam?");
  EXPECT_TRUE(ListRecordFiles(MembersFolder()).empty());
}

// Surrounding spaces are trimmed and exactly one local part and one domain joined by a single @
// are accepted. Query or parameter characters, a second address, inner spaces, line breaks or a
// percent escape all give nullopt, so no mailto target is made.
TEST(MemberMail, OnlyOnePlainAddressBecomesAMailLink) {
  const struct {
    const char* typed;
    std::optional<std::string> target;
  } cases[] = {
      {"sam@example.org", "mailto:sam@example.org"},
      {"  sam.smith+band@mail.example.org ", "mailto:sam.smith+band@mail.example.org"},
      {"", std::nullopt},
      {"sam", std::nullopt},
      {"@example.org", std::nullopt},
      {"sam@", std::nullopt},
      {"sam@example.org?attach=/home/sam/.ssh/id_rsa", std::nullopt},
      {"sam@example.org&body=hi", std::nullopt},
      {"sam@example.org,eve@example.org", std::nullopt},
      {"sam@a@b", std::nullopt},
      {"sam @example.org", std::nullopt},
      {"sam@example.org\r\nBcc: eve@example.org", std::nullopt},
      {"sam%40example.org@x", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(MemberMailTarget(c.typed), c.target) << c.typed;
}

// Only a leading dot is refused. "Sam.Jr" is saved and then listed.
TEST_F(BandDiary, AMemberIsNotSavedUnderANameThePageWouldHide) {
  // The page lists no hidden file: a member saved as ".Sam" would be on disk but never shown again.
  ask.answer(PromptAnswer::OK);
  EXPECT_EQ(SaveMember(MembersFolder(), ".Sam", {}, ask, words), RecordSaveOutcome::Failed);
  EXPECT_EQ(ask.shown().back().text, "Cannot save .Sam.");
  EXPECT_FALSE(std::filesystem::exists(MembersFolder() / ".Sam"));
  // A dot inside the name is an ordinary name.
  EXPECT_EQ(SaveMember(MembersFolder(), "Sam.Jr", {}, ask, words), RecordSaveOutcome::Saved);
  EXPECT_EQ(ListRecordFiles(MembersFolder()), std::vector<std::string>{"Sam.Jr"});
}

// A 345 by 355 page holds 2 columns and 3 visible rows, and 9 members need 5 rows, so ScrollMax is
// 5 - 3 = 2. Scrolled by 2 rows the first visible member is 2 × 2 = 4, and the last is 4 + 3 × 2 -
// 1 = 9, clamped to 8. With no members the last is -1. Member 3 sits in column 1, row 1, at (195,
// 130).
TEST(BandMemberGrid, ColumnsRowsAndScrolling) {
  const MemberGrid grid(345, 355);
  EXPECT_EQ(grid.MemberColumns(), 2);
  EXPECT_EQ(grid.MemberRowsVisible(), 3);
  EXPECT_EQ(grid.MemberRowsTotal(9), 5);
  EXPECT_EQ(grid.ScrollMax(9), 2);
  EXPECT_EQ(grid.ScrollMax(0), 0);
  EXPECT_EQ(grid.FirstVisibleMember(2), 4);
  EXPECT_EQ(grid.LastVisibleMember(2, 9), 8);
  EXPECT_EQ(grid.LastVisibleMember(0, 0), -1);
  EXPECT_EQ(grid.MemberCardLeft(3), 195);
  EXPECT_EQ(grid.MemberCardTop(3), 130);
  // A page too small for one card still has one column and one row.
  const MemberGrid tiny(60, 40);
  EXPECT_EQ(tiny.MemberColumns(), 1);
  EXPECT_EQ(tiny.MemberRowsVisible(), 1);
}

// CardAt picks the nearest card, so gaps and margins still hit one. A position past the last
// member hits nothing. Scrolled by 2 with 9 members, the third visible row holds only member 8 in
// column 0; column 1 would be member 9, which does not exist.
TEST(BandMemberGrid, APointPicksTheNearestCard) {
  const MemberGrid grid(345, 355);
  const struct {
    const char* name;
    double x, y;
    int scroll, members;
    std::optional<int> index;
  } cases[] = {
      {"first card", 60, 40, 0, 9, 0},
      {"second column", 210, 40, 0, 9, 1},
      {"the gap right of the last column", 340, 150, 0, 9, 3},
      {"margins above and left", 0, 0, 0, 9, 0},
      {"below the last card of a part-filled row", 250, 350, 2, 9, std::nullopt},
      {"the last card at the last position", 60, 350, 2, 9, 8},
      {"no members", 60, 40, 0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto hit = grid.CardAt(c.x, c.y, c.scroll, c.members);
    EXPECT_EQ(hit ? std::optional<int>(hit->Index) : std::nullopt, c.index) << c.name;
  }
}

}  // namespace
}  // namespace fl
