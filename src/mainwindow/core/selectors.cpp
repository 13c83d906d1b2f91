/*
 * Turns selector list positions into panel values: a key's semitone shift, the scale library's
 * file names, and the fretboard's next picture and string colour.
 */
#include "mainwindow/core/selectors.h"

#include "tools/scales/library.h"

namespace fl {

const std::array<std::string_view, 12> kKeyEntries = {"A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"};

int GetKeyOffset(int ListIndex) {
  // kOffsets follows kKeyEntries' order: index 3, "C", gives 8.
  static constexpr int kOffsets[12] = {5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 4};
  return ListIndex >= 0 && ListIndex < 12 ? kOffsets[ListIndex] : 0;
}

std::vector<std::string> ListScaleFiles(const std::filesystem::path& folder) { return ListLibraryFiles(folder); }

FretboardLookChoice NextFretboardPicture(std::int16_t current) {
  switch (current) {
    case 0:
      return {1, 0xFFFFFF};
    case 1:
      return {2, 0};
    default:
      return {0, 0};
  }
}

}  // namespace fl
