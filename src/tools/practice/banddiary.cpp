/*
 * Turns a diary entry into file text and back, and supplies the entry editor's day list, year text
 * and new subject. It also formats the date a row shows, works out the list's pixel geometry, and
 * passes saving and deleting to the shared record-file helpers along with the diary's messages.
 * DiaryEntryFileText writes month, day, year and memo in that order. ReadDiaryEntryLines reads
 * them back by position and checks the month before the day, because the day's range depends on
 * the month. ReadDiaryDate gets its date from ReadDiaryEntry instead.
 */
#include "tools/practice/banddiary.h"

#include <cmath>
#include <cstdio>

#include "common/folders.h"
#include "common/numbertext.h"
#include "tools/practice/diary.h"
#include "tools/practice/practicefiles.h"
#include "tools/scales/library.h"

namespace fl {
namespace banddiary_detail {

// An entry is four short lines; anything much bigger is no entry.
constexpr std::size_t kMaxDiaryFileBytes = 64 * 1024;

// The program's print form of a number without its line end: the sign place, the digits, a blank.
std::string PrintedNumber(int value) {
  std::string line = LibraryNumberLine(value);
  // Only a trailing CR LF is cut, so DiaryEntryFileText can add its own and each index line ends
  // exactly once.
  if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) line.resize(line.size() - 2);
  return line;
}

}  // namespace banddiary_detail

using namespace banddiary_detail;

std::filesystem::path DiaryFolder() { return DataFolder() / "My Diary Entries"; }

std::string DiaryEntryFileText(const DiaryEntry& entry) {
  return PrintedNumber(entry.MonthIndex) + "\r\n" + PrintedNumber(entry.DayIndex) + "\r\n" + OneLine(entry.Year) +
         "\r\n" + OneLine(entry.Memo) + "\r\n";
}

bool ReadDiaryEntryLines(const std::filesystem::path& file, DiaryEntryLines& lines, std::string& error) {
  std::vector<std::string> text;
  if (!ReadTextFileLines(file, kMaxDiaryFileBytes, text, error)) return false;
  // Reached only after a good read: a failed read leaves lines as the caller passed it, while here
  // it is cleared so no field of another entry survives.
  lines = {};
  int month = 0;
  // A month outside 0..11, such as 12, leaves MonthIndex empty.
  if (text.size() > 0 && WholePartOf(text[0], month) && month >= 0 && month <= 11) lines.MonthIndex = month;
  // The day list holds the days of the month the file names (January's when it names none).
  const int days = DaysInDiaryMonth(lines.MonthIndex.value_or(0) + 1);
  int day = 0;
  // With month index 1 the limit is DaysInDiaryMonth(2) = 29, so day indices 0..28 pass and 29
  // gives nothing.
  if (text.size() > 1 && WholePartOf(text[1], day) && day >= 0 && day < days) lines.DayIndex = day;
  // Year and memo are taken as they stand; lines after the fourth are ignored.
  if (text.size() > 2) lines.Year = text[2];
  if (text.size() > 3) lines.Memo = text[3];
  return true;
}

int DaysInDiaryMonth(int month) {
  switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
      return 31;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return 29;
    default:
      return 0;
  }
}

std::vector<std::string> DiaryDayList(int month) {
  std::vector<std::string> days;
  // A month such as 0 or 13 has 0 days, so the loop adds nothing.
  for (int d = 1; d <= DaysInDiaryMonth(month); ++d) days.push_back(" " + std::to_string(d));
  return days;
}

std::string DiaryYearText(const std::string& typed, int currentYear) {
  // A text ParseNumber accepts is returned exactly as typed.
  if (common::ParseNumber(typed)) return typed;
  return std::to_string(currentYear);
}

std::string NewDiarySubject(const std::string& EntryWord, std::size_t entries) {
  return EntryWord + " " + std::to_string(entries + 1);
}

std::optional<std::string> ReadDiaryDate(const std::filesystem::path& file, std::string& error) {
  const std::optional<DiaryDate> date = ReadDiaryEntry(file);
  if (!date) {
    error = "The date of the diary entry " + file.filename().string() + " cannot be read.";
    return std::nullopt;
  }
  const double year = std::nearbyint(date->Year);
  // Written as a negated comparison so that a NaN year also fails; the bound keeps the int cast
  // below in range.
  if (!(std::fabs(year) < 1e9)) {
    error = "The year of the diary entry " + file.filename().string() + " is out of range.";
    return std::nullopt;
  }
  char text[64];
  // Month 3, day 7 and year 1999 print as 03.07.1999; a year below 1000 is padded, so 987 becomes
  // 0987.
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", date->Month, date->Day, static_cast<int>(year));
  return std::string(text);
}

int DiaryListLayout::VisibleRows(int height) {
  // Height 300 gives 280 / 20 = 14 rows; under the default rounding mode a half rounds to even, so
  // height 350 gives 16.5, which becomes 16.
  return static_cast<int>(std::nearbyint((height - 20) / static_cast<double>(kRowHeight)));
}

int DiaryListLayout::ScrollMax(int entries, int visibleRows) {
  return entries > visibleRows ? entries - visibleRows : 0;
}

// Y = 41 gives 31 / 20 = 1.55, rounded to 2, minus 1: row 1, whose top RowTop puts at 41. Y = 10
// gives -1, the header.
int DiaryListLayout::RowAt(double Y) { return static_cast<int>(std::nearbyint((Y - 10) / kRowHeight)) - 1; }

std::string DiaryStatusText(std::size_t entries, const frmBandManagerMessages& texts) {
  return std::to_string(entries) + " " + (entries == 1 ? texts.str_Entry : texts.str_Entries);
}

RecordSaveOutcome SaveDiaryEntry(const std::filesystem::path& folder, const std::string& subject,
                                 const DiaryEntry& entry, Prompter& ask, const frmBandManagerMessages& texts) {
  return SaveRecordFile(
      folder, subject, DiaryEntryFileText(entry), ask,
      {texts.str_TheEntry + subject + texts.str_AlreadyExistsOverwrite, texts.str_ConfirmationRequired,
       texts.str_CouldntSaveEntry, texts.str_Error, PromptIcon::Information});
}

bool DeleteDiaryEntry(const std::filesystem::path& folder, const std::string& subject, Prompter& ask,
                      const frmBandManagerMessages& texts) {
  return DeleteRecordFile(
      folder, subject, ask,
      {texts.str_CantDeleteEntry, texts.str_Error,
       texts.str_ConfirmDeleteEntry1 + subject + texts.str_ConfirmDeleteEntry2, texts.str_ConfirmationRequired});
}

}  // namespace fl
