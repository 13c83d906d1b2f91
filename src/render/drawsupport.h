#pragma once
// Small lookups and measures that several drawing files share.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/document.h"

namespace fl::drawsupport {

// The nearest pixel, an exact half going to the even neighbour.
inline int Rounded(double v) { return static_cast<int>(std::nearbyint(v)); }

// The number of characters of a whole number's text, its sign included.
inline int Digits(std::int32_t value) { return static_cast<int>(std::to_string(value).size()); }

// The width of one digit of a time signature (of "Arial" 13 bold).
inline constexpr int kTimeDigitWidth = 10;

// The beats of one bar of one track, or nothing when the track or bar does not exist.
inline const std::vector<Beat>* FindBeats(const Document& doc, std::int16_t track, std::int16_t bar) {
  if (track < 0 || static_cast<std::size_t>(track) >= doc.Tracks.size()) return nullptr;
  const auto& bars = doc.Tracks[static_cast<std::size_t>(track)].Bars;
  if (bar < 0 || static_cast<std::size_t>(bar) >= bars.size()) return nullptr;
  return &bars[static_cast<std::size_t>(bar)].Beats();
}

}  // namespace fl::drawsupport
