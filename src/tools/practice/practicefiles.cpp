/*
 * Lists, reads and writes the small per-record text files of the practice folders. Listing keeps
 * regular files whose name does not begin with '.', sorted by NameLessIgnoringCase. Reading loads
 * at most maxBytes, keeps UTF-8 as it is or converts Windows-1252, then splits on any line end.
 * Saving and deleting check the name before building a path and ask through the Prompter before
 * touching the disk, reporting failures with the caller's texts.
 */
#include "tools/practice/practicefiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <system_error>

#include "common/windows1252.h"
#include "docfile/atomicfile.h"
#include "common/helpers.h"
#include "document/numbers.h"
#include "tools/scales/library.h"

namespace fl {
namespace practicefiles_detail {

// Compares byte by byte with letters lowered; for example "abc" against "ABD" is decided at c < d,
// so true. Names equal ignoring case fall through to length and then to the raw bytes, so the
// order stays total and std::sort always sees a strict weak ordering.
bool NameLessIgnoringCase(const std::string& a, const std::string& b) {
  const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char x = lower(a[i]), y = lower(b[i]);
    // Compared as unsigned so bytes above 127 (UTF-8 or Windows-1252 letters) sort after the ASCII
    // ones.
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  // A name that is a prefix of the other comes first: "band" before "bands".
  if (a.size() != b.size()) return a.size() < b.size();
  // Only names equal ignoring case get here: the raw bytes decide, so "Abc" (A is 65) comes before
  // "abc" (a is 97).
  return a < b;
}

}  // namespace practicefiles_detail

std::vector<std::string> ListRecordFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // increment(ec) stops the loop on an error instead of throwing; a folder that cannot be opened
  // ends it at once and gives an empty list.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    // An entry whose type cannot be read counts as not a regular file and is left out; typeError
    // is not reported.
    if (!it->is_regular_file(typeError)) continue;
    std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), practicefiles_detail::NameLessIgnoringCase);
  return names;
}

// front() is reached only after IsLibraryName has accepted the name, because && stops at the first
// false.
bool IsListedRecordName(std::string_view name) { return IsLibraryName(name) && name.front() != '.'; }

// Example: "a\r\nb\rc\n" gives "a", "b", "c"; the loop ends when start reaches the size, so the
// closing LF adds no empty line, while "a\n\nb" gives "a", "", "b".
std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    // Only CR followed by LF is one line end; "a\n\rb" is LF then CR, two ends, and gives "a", "",
    // "b".
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

std::string TextOfFileBytes(std::string_view bytes) {
  // Plain ASCII is valid UTF-8 and is kept; only other text is read byte by byte as Windows-1252.
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return Windows1252ToUtf8(bytes);
}

bool ReadTextFileLines(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::string>& lines,
                       std::string& error) {
  std::string bytes;
  const FileReadResult read = ReadWholeFile(path.string(), maxBytes, bytes);
  switch (read.Outcome) {
    case FileReadResult::Status::Ok:
      lines = SplitTextLines(TextOfFileBytes(bytes));
      error.clear();
      return true;
    case FileReadResult::Status::Missing:
      error = "the file " + path.string() + " does not exist";
      return false;
    case FileReadResult::Status::TooLarge:
      error = "the file " + path.string() + " is too large";
      return false;
    case FileReadResult::Status::NotAFile:
      error = path.string() + ": " + read.Reason;
      return false;
    case FileReadResult::Status::Unreadable:
      // Unreadable, and any status the switch does not name, falls through to the shared message
      // below.
      break;
  }
  // The reader's own reason is preferred; the generic sentence is only for an empty reason.
  error = read.Reason.empty() ? "the file " + path.string() + " cannot be read" : read.Reason;
  return false;
}

std::string OneLine(std::string_view text) {
  std::string line(text);
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return line;
}

// Example: "2.9" gives 2 and "-2.5" gives -3, because floor goes towards minus infinity.
bool WholePartOf(std::string_view text, int& value) {
  const std::optional<double> number = ParseNumber(text);
  if (!number) return false;
  const double whole = std::floor(*number);
  // Checked before the cast, since converting an out-of-range double to int is undefined; "3e9"
  // returns false and leaves value as it was.
  if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) return false;
  value = static_cast<int>(whole);
  return true;
}

RecordSaveOutcome SaveRecordFile(const std::filesystem::path& folder, const std::string& name, std::string_view text,
                                 Prompter& ask, const RecordSaveTexts& texts) {
  const auto failed = [&] {
    ask.message(texts.Failure, texts.ErrorTitle, PromptButtons::OK, texts.FailureIcon);
    return RecordSaveOutcome::Failed;
  };
  // The name comes from a text box and becomes a file name: it must stay inside the folder, and be
  // one the lists show (a hidden file would be saved and never seen again).
  if (!IsListedRecordName(name)) return failed();
  const std::filesystem::path path = folder / name;
  // The overwrite question comes before any change on disk, so a No returns Declined with the old
  // file untouched and no further message.
  if (FileExists(path.string()) && ask.message(texts.Overwrite, texts.ConfirmationTitle, PromptButtons::YesNo,
                                               PromptIcon::Question) != PromptAnswer::Yes) {
    return RecordSaveOutcome::Declined;
  }
  std::error_code ignored;
  // Errors are ignored here: a folder that still does not exist shows up as the write below
  // failing, with its reason.
  std::filesystem::create_directories(folder, ignored);
  if (const std::string why = WriteFileAtomically(path.string(), text); !why.empty()) {
    // The name is fine: the file could not be written, and the reason is said, not blamed on the name.
    ask.message("\"" + name + "\" could not be saved: " + why + ".", texts.ErrorTitle, PromptButtons::OK,
                PromptIcon::Critical);
    return RecordSaveOutcome::Failed;
  }
  return RecordSaveOutcome::Saved;
}

bool DeleteRecordFile(const std::filesystem::path& folder, const std::string& name, Prompter& ask,
                      const RecordDeleteTexts& texts) {
  // The name is checked before it is joined to the folder, so a name IsLibraryName refuses never
  // reaches the file system.
  if (!IsLibraryName(name) || !FileExists((folder / name).string())) {
    ask.message(texts.Missing, texts.ErrorTitle, PromptButtons::OK, PromptIcon::Information);
    return false;
  }
  if (ask.message(texts.Question, texts.ConfirmationTitle, PromptButtons::YesNo, PromptIcon::Question) !=
      PromptAnswer::Yes) {
    return false;
  }
  std::error_code ec;
  // Either a false return (nothing was removed) or a set error code counts as failure; the message
  // adds the system's reason only when ec holds one.
  if (!std::filesystem::remove(folder / name, ec) || ec) {
    // Nothing is said to be deleted that is still there.
    ask.message("\"" + name + "\" could not be deleted" + (ec ? ": " + ec.message() : std::string()) + ".", texts.ErrorTitle,
                PromptButtons::OK, PromptIcon::Critical);
    return false;
  }
  return true;
}

}  // namespace fl
