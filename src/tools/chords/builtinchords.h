#pragma once
// The built-in chords: the table that ships beside the program (Data/BuiltInChords.txt, written by
// scripts/gen_builtin_chords.py) and CreateAllChords, which fills an empty library from it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fl {

struct BuiltInChord {
  std::string Name;
  std::array<std::int16_t, 6> Frets{};  // strings 0 (highest) to 5
  bool operator==(const BuiltInChord&) const = default;
};

// Data/BuiltInChords.txt under the program folder.
std::filesystem::path BuiltInChordTablePath();

// The table: one chord a line, its name, a tab and six frets 0 to 24 separated by blanks; lines
// beginning with '#' and empty lines are skipped. Nothing when the file is missing, unreadable, or
// holds a line of any other form, or no chord at all.
std::optional<std::vector<BuiltInChord>> ReadBuiltInChordTable(const std::filesystem::path& path);

// Creates the chord folder and writes every chord of the table into it (six strings, MinFret 0, no
// barre), in table order. When the folder cannot be created, above all because it exists already
// (even empty), nothing is written: an existing library is never overwritten, completed or
// extended. A chord that cannot be written goes to onWriteError with the reason, and the next one
// is written. False when nothing was written. An empty table creates no folder, so that the
// library is still made once the table is back.
bool CreateAllChords(const std::filesystem::path& folder, const std::vector<BuiltInChord>& table,
                     const std::function<void(const std::string&)>& onWriteError);

}  // namespace fl
