#pragma once
// The band-diary reminder: which entries of the diary folder are dated today.
//
// An entry is a small text file named after its subject: line 1 the month as an index (0 =
// January), line 2 the day as an index (0 = the 1st), line 3 the year, line 4 the memo. Lines 1 and
// 2 count by their whole part.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fl {

struct DiaryDate {
  int Month = 0;  // 1 to 12 once read (the index + 1)
  int Day = 0;    // 1 to 31
  double Year = 0;
  bool operator==(const DiaryDate&) const = default;
};

// The date of an entry file; no value when it cannot be read or its first three lines are not
// numbers.
std::optional<DiaryDate> ReadDiaryEntry(const std::filesystem::path& file);

// The names of the entry files in the folder, sorted ignoring letter case.
std::vector<std::string> DiaryEntryNames(const std::filesystem::path& folder);

// The entries dated today, in that order; unreadable entries are passed over.
std::vector<std::string> DiaryEntriesDue(const std::filesystem::path& folder, std::chrono::year_month_day today);

}  // namespace fl
