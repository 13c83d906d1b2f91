/*
 * Checks that each file in a folder is a diary entry whose first three lines hold a month index, a
 * day index and a year, and that the entries due on a date are the ones whose lines match it.
 */
#include "mainwindow/core/diary.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mainwindowtest.h"

namespace fl {
namespace {

using namespace std::chrono;

TEST(Diary, EntriesDatedTodayInNameOrder) {
  test::TempFolder folder;
  const auto entry = [&](const std::string& name, const std::string& text) {
    test::WriteBytes(folder.path() / name, text);
  };
  // Today is 14 March 2025: month index 2, day index 13.
  entry("rehearsal", "2\r\n13\r\n2025\r\nBring the new strings\r\n");
  // The month "2.7" still matches March, because only its whole part counts.
  entry("Gig", "2.7\n13\n2025\nwhole parts count\n");
  // The year must match too, so last year's date is not due.
  entry("bassist birthday", "2\n13\n2024\nlast year\n");
  entry("april", "3\n13\n2025\n\n");
  entry("Broken", "March\n13\n2025\nnot a number\n");
  entry("short", "2\n13\n");
  entry("empty", "");
  std::filesystem::create_directory(folder.path() / "a folder");

  // Names come back in order regardless of case, and the folder is not listed.
  EXPECT_EQ(DiaryEntryNames(folder.path()),
            (std::vector<std::string>{"april", "bassist birthday", "Broken", "empty", "Gig", "rehearsal", "short"}));
  EXPECT_EQ(DiaryEntriesDue(folder.path(), year(2025) / March / 14), (std::vector<std::string>{"Gig", "rehearsal"}));
  EXPECT_EQ(ReadDiaryEntry(folder.path() / "Broken"), std::nullopt);
  EXPECT_EQ(ReadDiaryEntry(folder.path() / "short"), std::nullopt);
  EXPECT_EQ(ReadDiaryEntry(folder.path() / "missing"), std::nullopt);
  // A missing folder gives an empty list.
  EXPECT_TRUE(DiaryEntriesDue(folder.path() / "no such folder", year(2025) / March / 14).empty());
}

}  // namespace
}  // namespace fl
