#pragma once
// The tunings library: one text file per named tuning in Data/My Tunings, eight number lines (CR LF):
// the string count, then the note index of the 7th (lowest) to the 1st (highest) string.
//
// A note index 0..24 gives a string's open note relative to its standard note: pitch = standard
// pitch + index − 12, 12 being the standard note. The windows' per-string lists (cmbTuning(0..6),
// index 0 the 1st string) hold the 25 relative names in index order, so cmbTuning(i) shows
// Notes[6 − i].
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/scales/stringnotes.h"

namespace fl {

struct TuningRecord {
  std::int16_t StringCount = 0;               // 4..7: the 1st to the StringCount-th string
  std::array<std::int16_t, 7> Notes{};        // note indices, the 7th string first
  bool operator==(const TuningRecord&) const = default;
};

// A tuning file that cannot be read, or whose values are no tuning (Left to us by the format: such
// a file is skipped and the user told).
class TuningFileError : public std::runtime_error {
 public:
  explicit TuningFileError(const std::string& what) : std::runtime_error(what) {}
};

// Data/My Tunings under the program folder.
std::filesystem::path TuningFolder();

// Reads the tuning of that name: the string count is the first value rounded down, the notes the
// next seven rounded to whole numbers. TuningFileError for a name that leaves the folder, a missing
// or unreadable file, fewer than eight values, a value that is not a number, a string count outside
// 4..7 or a note index outside 0..24: the lists that show a tuning cannot take such positions.
TuningRecord LoadTuningFile(const std::string& Name);

// The text of a tuning file: the eight values in argument order, each " n " (or "-n ") and CR LF.
std::string TuningFileText(std::int16_t StringCount, std::int16_t Note7, std::int16_t Note6, std::int16_t Note5,
                           std::int16_t Note4, std::int16_t Note3, std::int16_t Note2, std::int16_t Note1);

// Creates or replaces the file (through a new file renamed over the old one). TuningFileError, with
// nothing written, for a name that leaves the folder or a failed write.
void WriteTuningFile(const std::string& Name, std::int16_t StringCount, std::int16_t Note7, std::int16_t Note6,
                     std::int16_t Note5, std::int16_t Note4, std::int16_t Note3, std::int16_t Note2,
                     std::int16_t Note1);

struct BuiltInTuning {
  std::string_view Name;
  std::int16_t StringCount;
  std::array<std::int16_t, 7> Notes;  // the 7th string first
};

// The 22 built-in tunings in writing order.
std::span<const BuiltInTuning> BuiltInTunings();

// Creates the folder and, only when it could create it, writes the built-ins into it in order; any
// failure ends it silently. Returns the number written.
int CreateAllTunings();

// Writes the built-ins into the existing folder, each replacing a file of its name; stops at the
// first that cannot be written. Returns the number written.
int WriteBuiltInTunings();
// Writes every built-in tuning into folder; the reason when one could not be written.
std::optional<std::string> WriteBuiltInTuningsInto(const std::filesystem::path& folder);

// Deletes every listed file of the folder, then the folder. True when the folder is gone.
bool DeleteAllTunings();

// The names of the library's files, by name.
std::vector<std::string> ListTunings();

}  // namespace fl
