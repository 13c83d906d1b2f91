#pragma once
// The scale library: one text file per scale in Data/My Scales, named by the scale, holding one
// fingering pattern on seven consecutive frets, written for the key of E.
//
// File layout, one value a line (CR LF): the string count; 49 lines "1" or "0" for the cells,
// position-major (line 2 + 7 × p + s is position p on string s); the seven open-string MIDI notes of
// strings 0 to 6; a keyword line. Numbers may stand with or without blanks around them.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/scales/library.h"

namespace fl {

// Values[p][s]: the scale has a note at position p (fret offset 0..6) on string s (0 the highest).
using ScaleValues = std::array<std::array<bool, 7>, 7>;
// The MIDI note of each open string, string 0 first.
using ScaleTunings = std::array<std::int16_t, 7>;

struct ScaleDiagram {
  std::string KeyWords;
  std::int16_t Strings = 0;
  ScaleValues Values{};
  ScaleTunings Tunings{};
  bool operator==(const ScaleDiagram&) const = default;
};

// A scale file that is missing, short or not a scale file.
class ScaleFileError : public std::runtime_error {
 public:
  explicit ScaleFileError(const std::string& what) : std::runtime_error(what) {}
};

// The folder of the library: Data/My Scales under the program folder.
std::filesystem::path ScaleFolder();

// True when ScaleName can name a file of the library: not empty, no folder separator, not "." or
// "..". The names come from lists and selectors that a user or a file may fill; a name must never
// reach a file outside the library.
bool IsScaleName(const std::string& ScaleName);

// Reads one scale file. ScaleFileError for a missing file, fewer than 58 lines, or a string count or
// tuning that is not a whole number of 16 bits. A cell line other than exactly "1" leaves the cell
// clear.
ScaleDiagram ReadScaleFile(const std::filesystem::path& path);

// The scale of that name in the library (ScaleFolder()). ScaleFileError as ReadScaleFile, and for a
// name that IsScaleName refuses.
ScaleDiagram LoadScale(const std::string& ScaleName);

// True when the library holds a file of that name; false for a name IsScaleName refuses and
// whenever the file cannot be reached.
bool ScaleExists(const std::string& ScaleName);

// The text of a scale file, 58 lines ending in CR LF: every cell and every tuning, also those of
// the strings at or above sStrings.
std::string ScaleFileText(std::int16_t sStrings, const ScaleValues& sValues, const ScaleTunings& sTunings,
                          const std::string& tKeyWords);

// Creates or replaces the library's file sName (through a new file renamed over the old one, so a
// failed write leaves the old scale). ScaleFileError, with nothing written, for a name that
// IsScaleName refuses, a missing library folder or a failed write.
void WriteScaleFile(const std::string& sName, std::int16_t sStrings, const ScaleValues& sValues,
                    const ScaleTunings& sTunings, const std::string& tKeyWords);

// One built-in scale as the program keeps it: the pattern texts of strings 5, 4, 3, 2, 1 and 0 (the
// lowest first). A digit 0-6 in a string's text sets that position; other characters set nothing.
struct BuiltInScale {
  std::string_view Name;
  std::array<std::string_view, 6> Patterns;
  std::string_view KeyWords;
};

// The 38 built-in scales in the order they are written.
std::span<const BuiltInScale> BuiltInScales();

// The scale a built-in stands for: six strings tuned 64, 59, 55, 50, 45, 40, 35 from string 0, the
// cells of its pattern texts, and the seventh string's position 0 set.
ScaleDiagram BuiltInScaleDiagram(const BuiltInScale& scale);

// Writes the built-in scales into the library folder in order, each replacing a file of its name;
// stops at the first that cannot be written. Returns the number written.
int WriteBuiltInScales();
// Writes every built-in scale into folder; the reason when one could not be written.
std::optional<std::string> WriteBuiltInScalesInto(const std::filesystem::path& folder);

// Creates the library folder and, only when it could create it (it did not exist), writes the
// built-in scales into it. Any failure ends it silently, the scales written so far staying. Returns
// the number of scales written.
int CreateAllScales();

// Deletes every file of the library folder, then the folder. True when the folder is gone
// afterwards; files and folders that cannot be removed stay.
bool DeleteAllScales();

// Scales as LoadScale reads them, kept by name and the file's modification time, so that panels
// redrawn on every playback tick read each file once until it changes.
class ScaleCache {
 public:
  explicit ScaleCache(std::filesystem::path folder = {});
  // The scale, or nothing when it cannot be read (the panels then show no scale).
  std::optional<ScaleDiagram> Find(const std::string& ScaleName);
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::filesystem::file_time_type Time;
    std::optional<ScaleDiagram> Scale;
  };
  std::filesystem::path folder_;  // empty: ScaleFolder() at each look-up
  std::map<std::string, Entry> entries_;  // by path
};

}  // namespace fl
