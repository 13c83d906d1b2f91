/*
 * Reads, edits and appends rhythm patterns. A pattern is a string of three-character beats, each a
 * two-digit length code followed by a flag where 'c' or 'C' marks a chord beat; a line of the
 * rhythm file is the pattern, a '|' and the name. Every edit first calls MakeBeatsWhole, which
 * cuts or pads the string to the beats GetBeatCount counts. The file is read as Windows-1252 into
 * UTF-8 lines, its first kRhythmFileHeaderLines lines taken as a header, and appending rewrites
 * the whole file at once.
 */
#include "tools/rhythm/rhythmpattern.h"

#include <array>
#include <cmath>

#include "common/folders.h"
#include "common/windows1252.h"
#include "docfile/atomicfile.h"

namespace fl {

namespace {

// A code's position here is its value: "08" is 3.
constexpr std::array<std::string_view, 7> kLengthCodes = {"01", "02", "04", "08", "16", "32", "64"};
// The beat used to pad a pattern and to start an empty one.
constexpr std::string_view kWholeBeat = "01p";
// A library of patterns is a few kilobytes; anything far beyond is no pattern file.
constexpr std::size_t kMaxRhythmFileBytes = 16u << 20;

// Beat 2 starts at character 6.
std::size_t BeatStart(int Index) { return static_cast<std::size_t>(Index) * 3; }

// The counted beats, each three characters.
void MakeBeatsWhole(std::string& Pattern) {
  // GetBeatCount rounds the length over 3, so "01" counts one beat and is padded to "01p", "01p0"
  // is cut to "01p", and "01p04" is padded to "01p04p".
  const std::size_t length = BeatStart(GetBeatCount(Pattern));
  if (Pattern.size() > length) Pattern.resize(length);
  while (Pattern.size() < length) Pattern += kWholeBeat[Pattern.size() % 3];
}

std::vector<std::string> SplitRhythmLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = pos;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    lines.push_back(Windows1252ToUtf8(bytes.substr(pos, end - pos)));
    pos = end;
    if (pos < bytes.size()) {
      // CRLF, a lone CR and a lone LF each end one line; a break at the very end adds no empty
      // line.
      if (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ++pos;
      ++pos;
    }
  }
  return lines;
}

}  // namespace

// A line without '|' is all pattern.
std::string GetPatternPart(std::string_view Line) { return std::string(Line.substr(0, Line.find('|'))); }

// A line without '|' has an empty name.
std::string GetPatternName(std::string_view Line) {
  const std::size_t bar = Line.find('|');
  return bar == std::string_view::npos ? std::string() : std::string(Line.substr(bar + 1));
}

std::string PatternLine(std::string_view Pattern, std::string_view Name) {
  return std::string(Pattern) + "|" + std::string(Name);
}

int GetBeatCount(std::string_view Pattern) {
  return static_cast<int>(std::nearbyint(static_cast<double>(Pattern.size()) / 3.0));
}

int LengthCodeValue(std::string_view code) {
  for (std::size_t k = 0; k < kLengthCodes.size(); ++k) {
    if (code == kLengthCodes[k]) return static_cast<int>(k);
  }
  // An unknown code reads as 0, the same as "01".
  return 0;
}

std::optional<std::string> LengthCodeText(int Code) {
  if (Code < 0 || Code >= static_cast<int>(kLengthCodes.size())) return std::nullopt;
  return std::string(kLengthCodes[static_cast<std::size_t>(Code)]);
}

int GetBeatLength(std::string_view Pattern, int Index) {
  // A beat past the end of the string has length 0.
  if (Index < 0 || BeatStart(Index) >= Pattern.size()) return 0;
  return LengthCodeValue(Pattern.substr(BeatStart(Index), 2));
}

bool IsChordBeat(std::string_view Pattern, int Index) {
  if (Index < 0) return false;
  const std::size_t flag = BeatStart(Index) + 2;
  return flag < Pattern.size() && (Pattern[flag] == 'c' || Pattern[flag] == 'C');
}

void SetBeatLength(std::string& Pattern, int Index, int Code) {
  const std::optional<std::string> text = LengthCodeText(Code);
  // An unknown code or a beat outside the pattern leaves it unchanged.
  if (!text || Index < 0 || Index >= GetBeatCount(Pattern)) return;
  MakeBeatsWhole(Pattern);
  Pattern.replace(BeatStart(Index), 2, *text);
}

void SetBeatChord(std::string& Pattern, int Index, bool IsChord) {
  if (Index < 0 || Index >= GetBeatCount(Pattern)) return;
  MakeBeatsWhole(Pattern);
  // A chord beat is always written with a lowercase 'c'.
  Pattern[BeatStart(Index) + 2] = IsChord ? 'c' : 'p';
}

void AddPatternBeat(std::string& Pattern) {
  MakeBeatsWhole(Pattern);
  if (Pattern.empty()) {
    Pattern = kWholeBeat;
    return;
  }
  // The new beat copies the last one: "01p04c" becomes "01p04c04c".
  Pattern += Pattern.substr(Pattern.size() - 3);
}

void RemovePatternBeat(std::string& Pattern) {
  MakeBeatsWhole(Pattern);
  // An empty pattern stays empty.
  if (!Pattern.empty()) Pattern.resize(Pattern.size() - 3);
}

std::filesystem::path RhythmFilePath() { return DataFolder() / "Rhythms.txt"; }

std::optional<RhythmFile> ReadRhythmFile(const std::filesystem::path& path) {
  std::string bytes;
  if (ReadWholeFile(path.string(), kMaxRhythmFileBytes, bytes).Outcome != FileReadResult::Status::Ok) {
    return std::nullopt;
  }
  std::vector<std::string> lines = SplitRhythmLines(bytes);
  RhythmFile file;
  // A file shorter than the header has every line taken as header and no entries.
  const std::size_t header = std::min<std::size_t>(lines.size(), kRhythmFileHeaderLines);
  file.Header.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(header));
  file.Lines.assign(lines.begin() + static_cast<std::ptrdiff_t>(header), lines.end());
  return file;
}

std::string AppendRhythmPattern(const std::filesystem::path& path, std::string_view Pattern, std::string_view Name) {
  // Each entry is one line: a line break would split it, and the part after the break would be read
  // back as an entry of its own.
  for (const std::string_view part : {Pattern, Name}) {
    if (part.find_first_of("\r\n") != std::string_view::npos) return "a pattern or its name cannot hold a line break";
  }
  RhythmFile file;
  std::error_code ec;
  // A missing file, or one whose existence cannot be checked, starts from an empty header and no
  // entries.
  if (std::filesystem::exists(path, ec)) {
    std::optional<RhythmFile> read = ReadRhythmFile(path);
    if (!read) return "the pattern file cannot be read";
    file = std::move(*read);
  }
  // The header is padded with empty lines, or cut, to exactly kRhythmFileHeaderLines.
  file.Header.resize(kRhythmFileHeaderLines);
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < file.Lines.size(); ++i) {
    // Empty entry lines are dropped except the last one: entries "a", "", "b", "" keep "a", "b",
    // "" before the new line.
    if (file.Lines[i].empty() && i + 1 < file.Lines.size()) continue;
    kept.push_back(file.Lines[i]);
  }
  kept.push_back(PatternLine(Pattern, Name));
  std::string bytes;
  for (const std::vector<std::string>* part : {&file.Header, &kept}) {
    for (const std::string& line : *part) {
      // Every line, header included, is written back in Windows-1252 and ended with CRLF.
      bytes += Utf8ToWindows1252(line);
      bytes += "\r\n";
    }
  }
  return WriteFileAtomically(path.string(), bytes);
}

}  // namespace fl
