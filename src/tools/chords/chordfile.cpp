/*
 * Reads, writes, lists and deletes the chord library's text records, one file per chord. A read
 * loads a size-bounded file, splits it into lines, decodes each line and fills the record by line
 * number, stopping at the first bad line. A save encodes each line to Windows-1252 and replaces
 * the file through an atomic write. The built-in writer writes straight into a fresh folder. Every
 * function that takes a name passes it through IsChordName before joining it to the folder path.
 */
#include "tools/chords/chordfile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "common/folders.h"
#include "common/numbertext.h"
#include "common/windows1252.h"
#include "docfile/atomicfile.h"

namespace fl {

namespace chordfile_detail {

// Chord files are small; anything much larger is not a chord file and is not read whole.
constexpr std::size_t kLargestChordFile = 64 * 1024;

std::string FileText(std::string_view bytes) {
  // The choice is made per line: valid UTF-8 is kept and anything else is converted from
  // Windows-1252, so one file can mix both.
  return IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}

// The lines of a file's bytes: CR LF, a lone LF or a lone CR ends a line; an end of line at the very
// end adds no empty line.
std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(FileText(line));
      line.clear();
      // A CR directly followed by LF ends one line, not two, so "a\r\n\r\nb" gives "a", "" and
      // "b".
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // Only a non-empty unterminated tail is added here. A terminated empty line, such as the
  // built-in writer's last fret, was already kept by the loop.
  if (!line.empty()) lines.push_back(FileText(line));
  return lines;
}

std::optional<std::int16_t> WholeNumberOf(const std::string& line) {
  const auto value = common::ParseNumber(line);
  if (!value) return std::nullopt;
  const double r = std::nearbyint(*value);
  // The range test comes before the cast, keeping it inside 16 bits. Under the default rounding
  // mode "2.5" rounds to 2 and "3.5" to 4.
  if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(r);
}

std::string LowerCased(const std::string& s) {
  std::string out = s;
  // Works byte by byte through std::tolower, so in the default C locale only ASCII letters change.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace chordfile_detail

std::filesystem::path ChordFolder() { return DataFolder() / "My Chords"; }

bool IsChordName(const std::string& Name) {
  if (Name.empty() || Name == "." || Name == "..") return false;
  // Both separators are refused on every platform, so a name can never lead into a subfolder or a
  // parent folder.
  return Name.find_first_of("/\\") == std::string::npos && Name.find('\0') == std::string::npos;
}

std::string PrintedNumber(int value) {
  // A blank stands in the sign's place for zero and positives: 6 gives " 6 " and −5 gives "-5 ".
  return (value < 0 ? std::string() : std::string(" ")) + std::to_string(value) + " ";
}

ChordReadResult ReadChordFile(const std::filesystem::path& path) {
  using namespace chordfile_detail;
  ChordReadResult result;
  std::string bytes;
  const FileReadResult read = ReadWholeFile(path.string(), kLargestChordFile, bytes);
  if (read.Outcome != FileReadResult::Status::Ok) {
    result.Error = path.filename().string() + ": " +
                   (read.Outcome == FileReadResult::Status::Missing ? std::string("file not found") : read.Reason);
    return result;
  }
  const std::vector<std::string> lines = SplitLines(bytes);
  ChordRecord& c = result.Chord;
  auto stop = [&](int number, const char* why) {
    result.Error = path.filename().string() + ": line " + std::to_string(number) + " " + why;
  };
  // The loop returns at the first failure, so the record keeps the fields read before it. Lines
  // after the 24th are ignored.
  for (int n = 1; n <= kChordFileLines; ++n) {
    if (static_cast<std::size_t>(n) > lines.size()) {
      stop(n, "is missing (the file ends before it)");
      return result;
    }
    const std::string& line = lines[static_cast<std::size_t>(n - 1)];
    if (n == 1) {
      // Only the exact text "1" sets the barre; " 1" does not.
      c.Barre = line == "1";
    } else if (n >= 18) {
      // Fret lines are stored verbatim, a single blank included, so a saved empty fret reads back
      // as " ".
      c.Frets[static_cast<std::size_t>(n - 18)] = line;
    } else {
      const auto value = WholeNumberOf(line);
      if (!value) {
        stop(n, "is not a whole number of 16 bits");
        return result;
      }
      if (n == 2) {
        c.MinFret = *value;
      } else if (n == 3) {
        c.StringCount = *value;
      } else if (n <= 10) {
        c.OpenNotes[static_cast<std::size_t>(n - 4)] = *value;
      } else {
        c.Fingers[static_cast<std::size_t>(n - 11)] = *value;
      }
    }
  }
  return result;
}

ChordReadResult LoadChord(const std::filesystem::path& folder, const std::string& Name) {
  // The name is checked before it is joined to the folder, so a refused name never reaches the
  // file system.
  if (!IsChordName(Name)) {
    ChordReadResult refused;
    refused.Error = "\"" + Name + "\" is not a chord name";
    return refused;
  }
  return ReadChordFile(folder / Name);
}

void SaveChord(const std::filesystem::path& folder, const std::string& Name, ChordRecord& Chord) {
  if (!IsChordName(Name)) throw std::runtime_error("\"" + Name + "\" is not a chord name");
  std::string text;
  auto line = [&text](const std::string& s) { text += Utf8ToWindows1252(s) + "\r\n"; };
  line(Chord.Barre ? "1" : "");
  line(PrintedNumber(Chord.MinFret));
  line(PrintedNumber(Chord.StringCount));
  for (std::int16_t n : Chord.OpenNotes) line(PrintedNumber(n));
  for (std::int16_t f : Chord.Fingers) line(PrintedNumber(f));
  for (std::string& fret : Chord.Frets) {
    // The blank is written back into the caller's record, so the file and the record in memory
    // agree.
    if (fret.empty()) fret = " ";
    line(fret);
  }
  const std::string why = WriteFileAtomically((folder / Name).string(), text);
  if (!why.empty()) throw std::runtime_error(Name + ": " + why);
}

std::optional<std::string> WriteBuiltInChord(const std::filesystem::path& folder, std::int16_t StringCount,
                                             const std::string& Name, bool Barre,
                                             const std::array<std::int16_t, 6>& Frets, std::int16_t MinFret) {
  if (!IsChordName(Name)) return "\"" + Name + "\" is not a chord name";
  std::string text;
  text += Barre ? "1\r\n" : "\r\n";
  text += PrintedNumber(MinFret) + "\r\n";
  text += PrintedNumber(StringCount) + "\r\n";
  for (std::int16_t n : kStandardOpenNotes) text += std::to_string(n) + "\r\n";
  // The lines add up as 3 + 7 + 7 + 6 plus the closing empty seventh fret, giving the 24 lines a
  // read expects. The fingers are written as " 0 ".
  for (int k = 0; k < 7; ++k) text += PrintedNumber(0) + "\r\n";
  for (std::int16_t f : Frets) text += std::to_string(f) + "\r\n";
  text += "\r\n";
  // A fresh library is written into a folder made for it a moment ago: no earlier file can be
  // half replaced, so the files are written straight.
  std::ofstream out(folder / Name, std::ios::binary | std::ios::trunc);
  if (!out) return Name + ": cannot be created";
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) return Name + ": cannot be written";
  return std::nullopt;
}

bool ChordExists(const std::filesystem::path& folder, const std::string& Name) {
  if (!IsChordName(Name)) return false;
  std::error_code ec;
  // is_regular_file follows links, so a link to a chord file counts; any error counts as no chord.
  return std::filesystem::is_regular_file(folder / Name, ec) && !ec;
}

std::vector<std::string> ListChordFiles(const std::filesystem::path& folder) {
  using namespace chordfile_detail;
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return names;
  for (const auto& entry : it) {
    std::error_code fileEc;
    if (!entry.is_regular_file(fileEc) || fileEc) continue;
    std::string name = entry.path().filename().string();
    // Hidden files (a save in progress among them) are not chords.
    if (name.empty() || name.front() == '.') continue;
    names.push_back(std::move(name));
  }
  // Case is ignored first and byte order breaks ties, so "am", "B" and "Am" sort as "Am", "am",
  // "B" whatever order the directory gives.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = LowerCased(a), lb = LowerCased(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

bool DeleteChordFile(const std::filesystem::path& folder, const std::string& Name) {
  if (!IsChordName(Name)) return false;
  std::error_code ec;
  const auto path = folder / Name;
  // symlink_status does not follow links. A regular file goes on to removal, a link passes the
  // inner test and is removed as a link, and anything else returns false.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)) || ec) {
    // A link is removed as a link; a folder or anything else is not a chord.
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return false;
  }
  return std::filesystem::remove(path, ec) && !ec;
}

}  // namespace fl
