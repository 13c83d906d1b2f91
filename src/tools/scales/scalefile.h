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
#include <stdexcept>
#include <string>

namespace fl {

struct ScaleDiagram {
  std::string KeyWords;
  std::int16_t Strings = 0;
  // Values[p][s]: the scale has a note at position p (fret offset 0..6) on string s (0 the highest).
  std::array<std::array<bool, 7>, 7> Values{};
  std::array<std::int16_t, 7> Tunings{};  // MIDI note of each open string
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
