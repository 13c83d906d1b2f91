/*
 * Stores each named tuning as a small text file in the tunings folder and writes the built-in set.
 * LoadTuningFile checks the name, reads at most 4096 bytes, then parses eight lines and checks
 * their ranges into a TuningRecord. WriteTuningFile formats the same eight values with
 * TuningFileText and replaces the file atomically. Both raise TuningFileError, whose message
 * starts with the path once the name has passed its check. The built-in table is written through
 * WriteNewLibraryFile by three entry points that differ in target folder and in how they stop on
 * failure.
 */
#include "tools/tuner/tuningfile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/folders.h"
#include "common/numbertext.h"
#include "docfile/atomicfile.h"
#include "tools/scales/library.h"

namespace fl {

namespace {

constexpr BuiltInTuning kBuiltInTunings[] = {
#include "tools/tuner/builtintunings.inc"
};

// Passes the record's fields in file order, so built-ins get the same format as saved tunings.
std::string TuningText(const TuningRecord& t) {
  return TuningFileText(t.StringCount, t.Notes[0], t.Notes[1], t.Notes[2], t.Notes[3], t.Notes[4], t.Notes[5],
                        t.Notes[6]);
}

}  // namespace

std::filesystem::path TuningFolder() { return DataFolder() / "My Tunings"; }

TuningRecord LoadTuningFile(const std::string& Name) {
  // The name is checked before it joins the folder path, so the read stays inside the library.
  if (!IsLibraryName(Name)) throw TuningFileError("\"" + Name + "\" is not a tuning name");
  const std::filesystem::path path = TuningFolder() / Name;
  // A tuning file is eight short lines; what is read of it is bounded, and anything but a regular
  // file (a named pipe, a device) is refused without waiting on it.
  std::string bytes;
  const FileReadResult read = ReadFileStart(path.string(), 4096, bytes);
  if (read.Outcome == FileReadResult::Status::NotAFile) throw TuningFileError(path.string() + ": " + read.Reason);
  if (read.Outcome != FileReadResult::Status::Ok) throw TuningFileError(path.string() + ": cannot be read");
  std::array<double, 8> values{};
  std::size_t at = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (at >= bytes.size()) throw TuningFileError(path.string() + ": not a tuning file (too short)");
    // find returns npos when the last line has no newline; min turns that into the end of the
    // data.
    const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
    std::string line = bytes.substr(at, end - at);
    // at may pass the end here; the next round's size check then reports the file as too short.
    at = end + 1;
    // Drops the CR of a CR LF line ending before parsing.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::optional<double> value = common::ParseNumber(line);
    if (!value) throw TuningFileError(path.string() + ": line " + std::to_string(i + 1) + " is not a number");
    values[i] = *value;
  }
  // Anything after the eighth line is ignored.
  TuningRecord t;
  // Rounds down: 6.9 counts as 6, while 3.5 becomes 3 and is refused.
  const double count = std::floor(values[0]);
  if (count < 4 || count > 7) throw TuningFileError(path.string() + ": the string count is not 4 to 7");
  t.StringCount = static_cast<std::int16_t>(count);
  for (std::size_t i = 0; i < 7; ++i) {
    // Rounds to the nearest whole number, halves to even: 12.5 becomes 12 and 0.5 becomes 0.
    const double note = std::nearbyint(values[i + 1]);
    if (note < 0 || note >= kNoteIndexCount) throw TuningFileError(path.string() + ": a note lies outside its string's list");
    t.Notes[i] = static_cast<std::int16_t>(note);
  }
  return t;
}

std::string TuningFileText(std::int16_t StringCount, std::int16_t Note7, std::int16_t Note6, std::int16_t Note5,
                           std::int16_t Note4, std::int16_t Note3, std::int16_t Note2, std::int16_t Note1) {
  std::string text;
  // The int16_t values are widened to int, and each becomes one line.
  for (int v : {StringCount, Note7, Note6, Note5, Note4, Note3, Note2, Note1}) text += LibraryNumberLine(v);
  return text;
}

void WriteTuningFile(const std::string& Name, std::int16_t StringCount, std::int16_t Note7, std::int16_t Note6,
                     std::int16_t Note5, std::int16_t Note4, std::int16_t Note3, std::int16_t Note2,
                     std::int16_t Note1) {
  if (!IsLibraryName(Name)) throw TuningFileError("\"" + Name + "\" is not a tuning name");
  const std::filesystem::path path = TuningFolder() / Name;
  const std::string failure = WriteFileAtomically(
      path.string(), TuningFileText(StringCount, Note7, Note6, Note5, Note4, Note3, Note2, Note1));
  // An empty reason from WriteFileAtomically means the write succeeded.
  if (!failure.empty()) throw TuningFileError(path.string() + ": " + failure);
}

std::span<const BuiltInTuning> BuiltInTunings() { return kBuiltInTunings; }

std::optional<std::string> WriteBuiltInTuningsInto(const std::filesystem::path& folder) {
  for (const BuiltInTuning& b : kBuiltInTunings) {
    // Stops at the first file that fails and names it; files written before it stay.
    if (!WriteNewLibraryFile(folder / std::string(b.Name), TuningText({b.StringCount, b.Notes}))) {
      return "the tuning \"" + std::string(b.Name) + "\" cannot be written";
    }
  }
  return std::nullopt;
}

int WriteBuiltInTunings() {
  int written = 0;
  for (const BuiltInTuning& b : kBuiltInTunings) {
    // Unlike WriteBuiltInTuningsInto, this ends silently on a failure, and only the count shows
    // how far it got.
    if (!WriteNewLibraryFile(TuningFolder() / std::string(b.Name), TuningText({b.StringCount, b.Notes}))) break;
    ++written;
  }
  return written;
}

int CreateAllTunings() {
  std::error_code ec;
  // create_directory returns false when the folder already exists, so an existing library gets no
  // built-ins here.
  if (!std::filesystem::create_directory(TuningFolder(), ec) || ec) return 0;
  return WriteBuiltInTunings();
}

bool DeleteAllTunings() {
  return DeleteLibraryFolder(TuningFolder());
}

std::vector<std::string> ListTunings() { return ListLibraryFiles(TuningFolder()); }

}  // namespace fl
