#pragma once
// The band manager's diary: one file per entry in Data/My Diary Entries, named by the entry's
// subject, holding four lines (month index, day index, year, memo); the list of entries drawn as
// rows of subject and date; the entry editor's day list and year rule; saving and deleting with the
// user's consent.
//
// The start-up reminder reads the same files (tools/practice/diary.h): the list here is that
// reader's list, and the dates are its dates.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "language/generated/messages.h"
#include "platform/prompter.h"
#include "tools/practice/practicefiles.h"

namespace fl {

std::filesystem::path DiaryFolder();

// An entry as the editor holds it.
struct DiaryEntry {
  int MonthIndex = 0;  // 0 January .. 11 December
  int DayIndex = 0;    // 0 the 1st .. 30 the 31st
  std::string Year;    // as typed
  std::string Memo;
  bool operator==(const DiaryEntry&) const = default;
};

// The file's text: the two indices as the program prints a number (a blank, the digits, a blank),
// the year and the memo, each line ended by CR LF.
std::string DiaryEntryFileText(const DiaryEntry& entry);

// What an entry file gives the editor, line by line: a line that is missing or does not suit its
// control gives nothing, and the control keeps what it shows.
struct DiaryEntryLines {
  std::optional<int> MonthIndex;  // the whole part of line 1, when 0 to 11
  std::optional<int> DayIndex;    // the whole part of line 2, when a day of that month
  std::optional<std::string> Year;
  std::optional<std::string> Memo;
};
// False, with the reason, when the file cannot be read at all.
bool ReadDiaryEntryLines(const std::filesystem::path& file, DiaryEntryLines& lines, std::string& error);

// The days of a month 1 to 12 (29 for February in every year); 0 for any other month.
int DaysInDiaryMonth(int month);
// The day list of a month: " 1", " 2", ... (each day printed as a number); empty for no month.
std::vector<std::string> DiaryDayList(int month);

// The year box's rule: a text that is not a number becomes the current year.
std::string DiaryYearText(const std::string& typed, int currentYear);

// The subject of a new entry: the word for an entry, a blank, the number of entries plus 1.
std::string NewDiarySubject(const std::string& EntryWord, std::size_t entries);

// The date a row shows: month, day and year as 12.05.2003; no value when the file cannot be read
// (the reason in error).
std::optional<std::string> ReadDiaryDate(const std::filesystem::path& file, std::string& error);

// The list's geometry, in pixels: a header row of 20, then rows of 20.
struct DiaryListLayout {
  static constexpr int kRowHeight = 20;
  static constexpr int kSubjectWidth = 170;
  static constexpr int kDateWidth = 152;
  // The rows that fit a list of that height (355 pixels: 17).
  static int VisibleRows(int height);
  // The scroll bar's maximum for that many entries.
  static int ScrollMax(int entries, int visibleRows);
  // The row under a press at Y (0 the first row below the header; negative above it).
  static int RowAt(double Y);
  // The top of a row.
  static int RowTop(int row) { return row * kRowHeight + 21; }
};

// The status text: the count, a blank, the word for one entry or for several (zero too).
std::string DiaryStatusText(std::size_t entries, const frmBandManagerMessages& texts);

// Save: refuses a subject that cannot name a file of the folder; asks before an existing entry is
// replaced (No: nothing written, false). The file is replaced whole or not at all. A refused subject
// or a failed write shows str_CouldntSaveEntry; the editor then closes all the same.
RecordSaveOutcome SaveDiaryEntry(const std::filesystem::path& folder, const std::string& subject,
                                 const DiaryEntry& entry, Prompter& ask, const frmBandManagerMessages& texts);

// Delete: a subject without a file shows str_CantDeleteEntry; otherwise asks, and on Yes deletes the
// file (a failure to delete is not reported). True when the user confirmed.
bool DeleteDiaryEntry(const std::filesystem::path& folder, const std::string& subject, Prompter& ask,
                      const frmBandManagerMessages& texts);

}  // namespace fl
