/*
 * Maps drum keys to names and back through one table, built once on first use and indexed by key -
 * kFirstDrumNote. GetDrumIndex searches it for a name, GetDrumName looks up a key, and
 * DrumNameOfCode shifts a song code by 34 onto a key.
 */
#include "tools/drums/drumkit.h"

#include "common/drumnames.h"

namespace fl {

namespace drumkit_detail {

std::array<std::string, kDrumNameCount> MakeNames() {
  std::array<std::string, kDrumNameCount> names;
  // Keys 35 .. 80 are the song's codes 1 .. 46: one table of names serves both.
  for (std::size_t k = 0; k + 1 < kDrumNameCount; ++k) names[k] = GetDrumString(static_cast<std::int16_t>(k + 1));
  // The loop fills every entry but the last, which is set here.
  names[kDrumNameCount - 1] = "Open Triangle";
  return names;
}

}  // namespace drumkit_detail

const std::array<std::string, kDrumNameCount>& DrumListNames() {
  static const std::array<std::string, kDrumNameCount> names = drumkit_detail::MakeNames();
  return names;
}

std::int16_t GetDrumIndex(std::string_view DrumName) {
  const auto& names = DrumListNames();
  for (std::size_t k = 0; k < names.size(); ++k) {
    // A linear search; for a duplicate name, the first entry wins.
    if (names[k] == DrumName) return static_cast<std::int16_t>(kFirstDrumNote + static_cast<int>(k));
  }
  // 0 is returned when no name matches.
  return 0;
}

std::string GetDrumName(std::int32_t DrumIndex) {
  if (DrumIndex < kFirstDrumNote || DrumIndex > kLastDrumNote) return {};
  return DrumListNames()[static_cast<std::size_t>(DrumIndex - kFirstDrumNote)];
}

std::string DrumNameOfCode(std::int32_t Code) {
  if (Code == 0) return "-";
  // Code 1 maps to key 35; code 0 shows as "-", and any other code outside the range gives the
  // empty text.
  if (Code < 1 || Code > kLastDrumNote - 34) return {};
  return GetDrumName(Code + 34);
}

}  // namespace fl
