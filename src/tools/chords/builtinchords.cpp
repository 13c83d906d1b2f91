#include "tools/chords/builtinchords.h"

#include <charconv>
#include <sstream>
#include <system_error>

#include "common/folders.h"
#include "docfile/atomicfile.h"
#include "tools/chords/chordfile.h"

namespace fl {

std::filesystem::path BuiltInChordTablePath() { return DataFolder() / "BuiltInChords.txt"; }

std::optional<std::vector<BuiltInChord>> ReadBuiltInChordTable(const std::filesystem::path& path) {
  std::string bytes;
  if (ReadWholeFile(path.string(), 1024 * 1024, bytes).Outcome != FileReadResult::Status::Ok) return std::nullopt;
  std::vector<BuiltInChord> table;
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const auto tab = line.find('\t');
    if (tab == std::string::npos) return std::nullopt;
    BuiltInChord chord;
    chord.Name = line.substr(0, tab);
    if (!IsChordName(chord.Name)) return std::nullopt;
    std::istringstream frets(line.substr(tab + 1));
    for (auto& fret : chord.Frets) {
      std::string word;
      if (!(frets >> word)) return std::nullopt;
      int value = -1;
      const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
      if (ec != std::errc() || end != word.data() + word.size() || value < 0 || value > 24) return std::nullopt;
      fret = static_cast<std::int16_t>(value);
    }
    std::string extra;
    if (frets >> extra) return std::nullopt;
    table.push_back(std::move(chord));
  }
  if (table.empty()) return std::nullopt;
  return table;
}

bool CreateAllChords(const std::filesystem::path& folder, const std::vector<BuiltInChord>& table,
                     const std::function<void(const std::string&)>& onWriteError) {
  if (table.empty()) return false;
  std::error_code ec;
  if (!std::filesystem::create_directory(folder, ec) || ec) return false;
  for (const BuiltInChord& chord : table) {
    if (auto why = WriteBuiltInChord(folder, 6, chord.Name, false, chord.Frets, 0)) {
      if (onWriteError) onWriteError(*why);
    }
  }
  return true;
}

}  // namespace fl
