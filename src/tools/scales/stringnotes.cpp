/*
 * Gives each guitar string's standard open pitch and the 25 names of its tuning list.
 */
#include "tools/scales/stringnotes.h"

#include <array>

#include "common/midinotes.h"

namespace fl {

namespace {
// Strings 1 to 7, highest first.
constexpr std::array<int, 7> kStandardPitches = {64, 59, 55, 50, 45, 40, 35};
}

int StandardPitchOfString(int StringNumber) {
  if (StringNumber < 1 || StringNumber > 7) return 0;
  return kStandardPitches[static_cast<std::size_t>(StringNumber - 1)];
}

std::vector<std::string> TuningNoteNames(int StringNumber) {
  std::vector<std::string> names;
  const int standard = StandardPitchOfString(StringNumber);
  if (standard == 0) return names;
  // Index 12 is the standard note, so string 1 lists pitches 52 to 76.
  for (int k = 0; k < kNoteIndexCount; ++k) names.push_back(PitchToTuningName(StringNumber, standard + k - kStandardNoteIndex));
  return names;
}

}  // namespace fl
