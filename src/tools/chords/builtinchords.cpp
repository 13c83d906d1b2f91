/*
 * Reads the built-in chord table from its text file and uses it to make or rebuild a chord library
 * folder. CreateAllChords and RestoreAllChords both pass the library helpers a writer from
 * TableWriter, and that writer saves each chord of the table into whatever folder it is given.
 */
#include "tools/chords/builtinchords.h"

#include <charconv>
#include <set>
#include <sstream>
#include <system_error>

#include "common/folders.h"
#include "docfile/atomicfile.h"
#include "tools/chords/chordfile.h"

namespace fl {

std::filesystem::path BuiltInChordTablePath() { return DataFolder() / "BuiltInChords.txt"; }

std::optional<std::vector<BuiltInChord>> ReadBuiltInChordTable(const std::filesystem::path& path) {
  std::string bytes;
  // Any read outcome other than Ok yields no table.
  if (ReadWholeFile(path.string(), 1024 * 1024, bytes).Outcome != FileReadResult::Status::Ok) return std::nullopt;
  std::vector<BuiltInChord> table;
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line)) {
    // Lines ending in CR LF are read like plain ones.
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
      // from_chars must consume the whole word, so "3a" is rejected; "-1" and "25" parse but fall
      // outside 0..24.
      if (ec != std::errc() || end != word.data() + word.size() || value < 0 || value > 24) return std::nullopt;
      fret = static_cast<std::int16_t>(value);
    }
    std::string extra;
    // A seventh word after the six frets rejects the line.
    if (frets >> extra) return std::nullopt;
    table.push_back(std::move(chord));
  }
  if (table.empty()) return std::nullopt;
  return table;
}

namespace {

std::function<std::optional<std::string>(const std::filesystem::path&)> TableWriter(const std::vector<BuiltInChord>& table) {
  // The writer holds the table by reference, so it must run while the table still exists. The
  // first chord that fails to write stops the loop and returns its reason.
  return [&table](const std::filesystem::path& into) -> std::optional<std::string> {
    for (const BuiltInChord& chord : table) {
      if (auto why = WriteBuiltInChord(into, 6, chord.Name, false, chord.Frets, 0)) return why;
    }
    return std::nullopt;
  };
}

}  // namespace

bool CreateAllChords(const std::filesystem::path& folder, const std::vector<BuiltInChord>& table,
                     const std::function<void(const std::string&)>& onWriteError) {
  if (table.empty()) return false;
  std::error_code ec;
  // A library there already is no failure: it is the user's as it stands.
  if (std::filesystem::exists(std::filesystem::symlink_status(folder, ec))) return false;
  if (auto why = CreateLibraryFolder(folder, TableWriter(table))) {
    if (onWriteError) onWriteError(*why);
    return false;
  }
  return true;
}

LibraryRebuild RestoreAllChords(const std::filesystem::path& folder, const std::vector<BuiltInChord>& table) {
  if (table.empty()) return {"there are no built-in chords to restore", {}, {}};
  // The chords are what the library lists; anything else in the folder is the user's.
  const std::vector<std::string> listed = ListChordFiles(folder);
  const std::set<std::string> chords(listed.begin(), listed.end());
  // The names ListChordFiles found are the chords; every other entry answers false.
  return RebuildLibraryFolder(folder, TableWriter(table), [&chords](const std::filesystem::directory_entry& entry) {
    return chords.count(entry.path().filename().string()) > 0;
  });
}

}  // namespace fl
