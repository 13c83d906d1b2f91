/*
 * Reads and writes the scale library's text files and holds the built-in scales that seed it.
 * ReadScaleFile parses one file into a ScaleDiagram, ScaleFileText builds the same 58 lines in the
 * same order, and WriteScaleFile and the built-in writers store that text. Every name passes
 * IsScaleName before it is joined to the library folder. ScaleCache sits in front of ReadScaleFile
 * and rereads a file only when its modification time changes.
 */
#include "tools/scales/scalefile.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "common/folders.h"
#include "common/helpers.h"
#include "docfile/atomicfile.h"

namespace fl {

namespace {

// One string count, 49 cells, seven tunings and the keyword line.
constexpr int kScaleLines = 58;
constexpr std::size_t kMaxScaleFileBytes = 64 * 1024;

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// number is the line's 1-based number, used only in the error message.
std::int16_t WholeNumber(std::string_view line, const std::filesystem::path& path, int number) {
  const std::string_view t = Trimmed(line);
  std::int16_t value = 0;
  const char* end = t.data() + t.size();
  // std::from_chars takes no leading plus sign and fails with result_out_of_range beyond 16 bits,
  // so "+5" and "40000" are refused; the ptr != end test refuses trailing text such as "12a".
  auto [ptr, ec] = std::from_chars(t.data(), end, value);
  if (t.empty() || ec != std::errc() || ptr != end) {
    throw ScaleFileError(path.string() + ": line " + std::to_string(number) + " is not a whole number");
  }
  return value;
}

}  // namespace

std::filesystem::path ScaleFolder() { return DataFolder() / "My Scales"; }

bool IsScaleName(const std::string& ScaleName) { return IsLibraryName(ScaleName); }

ScaleDiagram ReadScaleFile(const std::filesystem::path& path) {
  // A scale file is a few hundred bytes; what is read of it is bounded, and anything but a regular
  // file (a named pipe, a device) is refused without waiting on it.
  std::string bytes;
  const FileReadResult read = ReadFileStart(path.string(), kMaxScaleFileBytes, bytes);
  if (read.Outcome == FileReadResult::Status::NotAFile) throw ScaleFileError(path.string() + ": " + read.Reason);
  if (read.Outcome != FileReadResult::Status::Ok) throw ScaleFileError(path.string() + ": cannot be read");
  std::vector<std::string> lines;
  std::size_t at = 0;
  // Only the first 58 lines are split, and text after them is ignored. A missing final newline
  // still yields the last line, since find then gives npos and the min takes the end.
  while (lines.size() < kScaleLines && at < bytes.size()) {
    const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
    std::string line = bytes.substr(at, end - at);
    // One trailing CR is dropped, so CR LF and LF files read alike; cell lines are not trimmed, so
    // "1 " leaves its cell clear.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    at = end + 1;
  }
  if (lines.size() < kScaleLines) throw ScaleFileError(path.string() + ": not a scale file (too short)");
  ScaleDiagram scale;
  scale.Strings = WholeNumber(lines[0], path, 1);
  for (int p = 0; p < 7; ++p) {
    for (int s = 0; s < 7; ++s) {
      scale.Values[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)] =
          lines[static_cast<std::size_t>(1 + 7 * p + s)] == "1";
    }
  }
  for (int s = 0; s < 7; ++s) scale.Tunings[static_cast<std::size_t>(s)] = WholeNumber(lines[static_cast<std::size_t>(50 + s)], path, 51 + s);
  scale.KeyWords = lines[57];
  return scale;
}

ScaleDiagram LoadScale(const std::string& ScaleName) {
  if (!IsScaleName(ScaleName)) throw ScaleFileError("\"" + ScaleName + "\" is not a scale name");
  return ReadScaleFile(ScaleFolder() / ScaleName);
}

bool ScaleExists(const std::string& ScaleName) {
  return IsScaleName(ScaleName) && FileExists((ScaleFolder() / ScaleName).string());
}

std::string ScaleFileText(std::int16_t sStrings, const ScaleValues& sValues, const ScaleTunings& sTunings,
                          const std::string& tKeyWords) {
  std::string text = LibraryNumberLine(sStrings);
  for (int p = 0; p < 7; ++p) {
    for (int s = 0; s < 7; ++s) text += sValues[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)] ? "1\r\n" : "0\r\n";
  }
  for (std::int16_t tuning : sTunings) text += LibraryNumberLine(tuning);
  return text + tKeyWords + "\r\n";
}

void WriteScaleFile(const std::string& sName, std::int16_t sStrings, const ScaleValues& sValues,
                    const ScaleTunings& sTunings, const std::string& tKeyWords) {
  if (!IsScaleName(sName)) throw ScaleFileError("\"" + sName + "\" is not a scale name");
  const std::filesystem::path path = ScaleFolder() / sName;
  // WriteFileAtomically gives an empty text on success and a reason otherwise; the path prefix put
  // before the reason is the one SaveScale strips again.
  const std::string failure = WriteFileAtomically(path.string(), ScaleFileText(sStrings, sValues, sTunings, tKeyWords));
  if (!failure.empty()) throw ScaleFileError(path.string() + ": " + failure);
}

namespace {

constexpr BuiltInScale kBuiltInScales[] = {
#include "tools/scales/builtinscales.inc"
};

}  // namespace

std::span<const BuiltInScale> BuiltInScales() { return kBuiltInScales; }

ScaleDiagram BuiltInScaleDiagram(const BuiltInScale& scale) {
  ScaleDiagram d;
  d.Strings = 6;
  d.KeyWords = std::string(scale.KeyWords);
  for (int s = 0; s < 6; ++s) {
    // Patterns list the lowest string first, so string 0 takes Patterns[5]. A text "025" sets
    // positions 0, 2 and 5 on its string.
    const std::string_view text = scale.Patterns[static_cast<std::size_t>(5 - s)];
    for (int p = 0; p < 7; ++p) {
      d.Values[static_cast<std::size_t>(p)][static_cast<std::size_t>(s)] = text.find(static_cast<char>('0' + p)) != std::string_view::npos;
    }
  }
  d.Values[0][6] = true;
  d.Tunings = {64, 59, 55, 50, 45, 40, 35};
  return d;
}

// Stops at the first scale that fails, and the ones before it stay written; RestoreScales hands
// this function to RestoreLibrary.
std::optional<std::string> WriteBuiltInScalesInto(const std::filesystem::path& folder) {
  for (const BuiltInScale& scale : kBuiltInScales) {
    const ScaleDiagram d = BuiltInScaleDiagram(scale);
    if (!WriteNewLibraryFile(folder / std::string(scale.Name), ScaleFileText(d.Strings, d.Values, d.Tunings, d.KeyWords))) {
      return "the scale \"" + std::string(scale.Name) + "\" cannot be written";
    }
  }
  return std::nullopt;
}

int WriteBuiltInScales() {
  int written = 0;
  for (const BuiltInScale& scale : kBuiltInScales) {
    const ScaleDiagram d = BuiltInScaleDiagram(scale);
    if (!WriteNewLibraryFile(ScaleFolder() / std::string(scale.Name), ScaleFileText(d.Strings, d.Values, d.Tunings, d.KeyWords))) break;
    ++written;
  }
  return written;
}

int CreateAllScales() {
  std::error_code ec;
  // create_directory returns false when the folder already exists, so an existing library is left
  // as it is and nothing is written.
  if (!std::filesystem::create_directory(ScaleFolder(), ec) || ec) return 0;
  return WriteBuiltInScales();
}

bool DeleteAllScales() {
  return DeleteLibraryFolder(ScaleFolder());
}

ScaleCache::ScaleCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<ScaleDiagram> ScaleCache::Find(const std::string& ScaleName) {
  if (!IsScaleName(ScaleName)) return std::nullopt;
  // An empty folder_ resolves ScaleFolder() on every call; entries are keyed by the full path.
  const std::filesystem::path path = (folder_.empty() ? ScaleFolder() : folder_) / ScaleName;
  std::error_code ec;
  const auto time = std::filesystem::last_write_time(path, ec);
  // A file whose time cannot be read, for example a removed one, loses its entry and yields
  // nothing, so a later file of that name is read afresh.
  if (ec) {
    entries_.erase(path.string());
    return std::nullopt;
  }
  auto it = entries_.find(path.string());
  // A cached empty result is returned too: an unreadable file is not read again until its time
  // changes.
  if (it != entries_.end() && it->second.Time == time) return it->second.Scale;
  Entry entry{time, std::nullopt};
  try {
    entry.Scale = ReadScaleFile(path);
  } catch (const ScaleFileError&) {
    // Kept as unreadable until the file changes.
  }
  // insert_or_assign replaces an entry stored under an older modification time.
  return entries_.insert_or_assign(path.string(), std::move(entry)).first->second.Scale;
}

}  // namespace fl
