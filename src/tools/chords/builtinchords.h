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

#include "common/libraryrebuild.h"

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

// Creates the chord folder with every chord of the table in it (six strings, MinFret 0, no barre),
// whole or not at all: the chords are written beside it, and the folder appears only once every one
// was written, so that a library cut short (a full disk) is never taken for the made one. An
// existing folder (even empty) is never touched: an existing library is never overwritten,
// completed or extended. A failure goes to onWriteError with the reason; false when no library was
// made. An empty table creates no folder, so that the library is still made once the table is back.
bool CreateAllChords(const std::filesystem::path& folder, const std::vector<BuiltInChord>& table,
                     const std::function<void(const std::string&)>& onWriteError);

// Restore Chords: the library becomes the table's chords alone. The new library is written beside the
// old one and takes its place only once whole, so a failure leaves every chord as it was; what
// the user keeps in the folder that is no chord file (a folder, a hidden file) is carried over.
LibraryRebuild RestoreAllChords(const std::filesystem::path& folder, const std::vector<BuiltInChord>& table);

}  // namespace fl
