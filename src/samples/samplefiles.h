#pragma once
// Writing every sample file into the three sample folders below a folder, as the install lays
// them out beside the program.
#include <filesystem>
#include <string>
#include <vector>

namespace fl::samples {

inline constexpr const char* kSongFolder = "Sample Music";
inline constexpr const char* kDrumBeatFolder = "Sample Drumbeats";
inline constexpr const char* kMetronomeFolder = "Sample Metronome Beats";

struct SampleWriteResult {
  std::vector<std::filesystem::path> Written;
  std::vector<std::string> Failures;  // one plain sentence each
  bool Ok() const { return Failures.empty(); }
};

// Makes the folders when they are missing and writes each file, replacing one of the same name.
SampleWriteResult WriteSamples(const std::filesystem::path& folder);

}  // namespace fl::samples
