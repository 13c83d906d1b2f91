/*
 * Checks the diary reader against a temporary program folder. Entry names are listed without
 * regard to case, and subfolders are left out. An entry's first three lines are a zero-based
 * month, a zero-based day and a year, and "2.7" counts by its whole part. An entry that is not a
 * number, too short or missing reads as nothing, and a missing folder has nothing due.
 */
#include "tools/practice/diary.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "practicetest.h"

namespace fl {
namespace {

using namespace std::chrono;
using Diary = practicetest::ProgramFolderTest;

TEST_F(Diary, EntriesDatedTodayInNameOrder) {
  const std::filesystem::path folder = root() / "My Diary Entries";
  std::filesystem::create_directory(folder);
  const auto entry = [&](const std::string& name, const std::string& text) {
    practicetest::WriteFileBytes(folder / name, text);
  };
  // Today is 14 March 2025: month index 2, day index 13.
  entry("rehearsal", "2\r\n13\r\n2025\r\nBring the new strings\r\n");
  entry("Gig", "2.7\n13\n2025\nwhole parts count\n");
  // The day and month match, but the year 2024 keeps this entry from being due in 2025.
  entry("bassist birthday", "2\n13\n2024\nlast year\n");
  entry("april", "3\n13\n2025\n\n");
  entry("Broken", "March\n13\n2025\nnot a number\n");
  entry("short", "2\n13\n");
  entry("empty", "");
  std::filesystem::create_directory(folder / "a folder");

  EXPECT_EQ(DiaryEntryNames(folder),
            (std::vector<std::string>{"april", "bassist birthday", "Broken", "empty", "Gig", "rehearsal", "short"}));
  // Month index 2 and day index 13 in 2025 are 14 March, so only "Gig" and "rehearsal" are due.
  // "april" has month index 3.
  EXPECT_EQ(DiaryEntriesDue(folder, year(2025) / March / 14), (std::vector<std::string>{"Gig", "rehearsal"}));
  EXPECT_EQ(ReadDiaryEntry(folder / "Broken"), std::nullopt);
  EXPECT_EQ(ReadDiaryEntry(folder / "short"), std::nullopt);
  EXPECT_EQ(ReadDiaryEntry(folder / "missing"), std::nullopt);
  EXPECT_TRUE(DiaryEntriesDue(folder / "no such folder", year(2025) / March / 14).empty());
}

}  // namespace
}  // namespace fl
