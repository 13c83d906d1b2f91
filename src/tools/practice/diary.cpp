/*
 * Finds the diary entries dated a given day. DiaryEntriesDue lists the folder's regular files
 * through DiaryEntryNames, parses each one with ReadDiaryEntry, and keeps those whose month, day
 * and year equal the date. Parsing reads only the first three lines of a file and turns the stored
 * zero-based month and day into one-based values.
 */
#include "tools/practice/diary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>

#include "docfile/atomicfile.h"
#include "document/numbers.h"

namespace fl {
namespace {

// An entry holds four short lines; anything much bigger is not one.
constexpr std::size_t kMaxEntryBytes = 64 * 1024;

// Lower-cases byte by byte with std::tolower in the current C locale; it serves only as the
// case-blind sort key.
std::string Folded(const std::string& s) {
  std::string out = s;
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

std::optional<DiaryDate> ReadDiaryEntry(const std::filesystem::path& file) {
  std::string bytes;
  if (ReadWholeFile(file.string(), kMaxEntryBytes, bytes).Outcome != FileReadResult::Status::Ok) return std::nullopt;
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Stops after three lines. Because start may equal the size, a text ending in a newline yields a
  // last empty line, and an empty file yields one empty line and then fails the count check.
  while (lines.size() < 3 && start <= bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  if (lines.size() < 3) return std::nullopt;
  const std::optional<double> month = ParseNumber(lines[0]);
  const std::optional<double> day = ParseNumber(lines[1]);
  const std::optional<double> year = ParseNumber(lines[2]);
  if (!month || !day || !year) return std::nullopt;
  // The bound keeps the floored month and day within int range; the year needs none, as it stays a
  // double. Example: lines "3", "14.9" and "30" give Month 4, Day 15, Year 30.
  if (std::fabs(*month) > 1e6 || std::fabs(*day) > 1e6) return std::nullopt;
  return DiaryDate{static_cast<int>(std::floor(*month)) + 1, static_cast<int>(std::floor(*day)) + 1, *year};
}

std::vector<std::string> DiaryEntryNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // Iteration ends at the first error from opening the folder or advancing.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string fa = Folded(a), fb = Folded(b);
    // Names that differ only in case keep a fixed byte order, e.g. "B" before "b".
    return fa != fb ? fa < fb : a < b;
  });
  return names;
}

std::vector<std::string> DiaryEntriesDue(const std::filesystem::path& folder, std::chrono::year_month_day today) {
  std::vector<std::string> due;
  const DiaryDate wanted{static_cast<int>(static_cast<unsigned>(today.month())),
                         static_cast<int>(static_cast<unsigned>(today.day())),
                         static_cast<double>(static_cast<int>(today.year()))};
  for (const std::string& name : DiaryEntryNames(folder)) {
    // A missing or unparsable entry gives no value, which never equals a date; a fractional year
    // never matches either, since today's year is whole.
    if (ReadDiaryEntry(folder / name) == wanted) due.push_back(name);
  }
  return due;
}

}  // namespace fl
