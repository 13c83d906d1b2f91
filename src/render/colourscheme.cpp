/*
 * Keeps up to 32 system-colour entries as RGB, with a bitmask of those that are defined, and turns
 * any Colour into plain RGB through them. The fixed scheme is built once, on the first call to
 * Fixed, from a table written as RRGGBB.
 */
#include "render/colourscheme.h"

namespace fl {

namespace {

ColourScheme MakeFixed() {
  ColourScheme s;
  // Entry, RRGGBB as a person reads it; stored as 0x00BBGGRR.
  struct Row {
    int index;
    int rrggbb;
  };
  static constexpr Row kRows[] = {
      {0x02, 0x000080}, {0x05, 0xFFFFFF}, {0x08, 0x000000}, {0x09, 0xFFFFFF},
      {0x0C, 0xABABAB}, {0x0D, 0x0078D7}, {0x0E, 0xFFFFFF}, {0x0F, 0xF0F0F0},
      {0x10, 0xA0A0A0}, {0x14, 0xFFFFFF}, {0x18, 0xFFFFE1},
  };
  for (const Row& r : kRows) {
    // The table lists red first, so the channels are split and repacked: 0x123456 gives red 0x12
    // and is stored as 0x00563412.
    s.Set(r.index, RGBColour((r.rrggbb >> 16) & 0xFF, (r.rrggbb >> 8) & 0xFF, r.rrggbb & 0xFF));
  }
  return s;
}

}  // namespace

const ColourScheme& ColourScheme::Fixed() {
  static const ColourScheme fixed = MakeFixed();
  return fixed;
}

Colour ColourScheme::Resolve(Colour c) const {
  if ((c & 0xFF000000u) == 0) return c;
  if (IsSystemColour(c)) {
    const int index = static_cast<int>(c & 0xFF);
    // The range test must come first, because index can reach 0xFF and a shift of 32 or more is
    // undefined.
    if (index < kEntries && (defined_ & (1u << index)) != 0) return rgb_[index];
  }
  return 0;
}

void ColourScheme::Set(int index, Colour rgb) {
  if (index < 0 || index >= kEntries) return;
  rgb_[index] = rgb & 0x00FFFFFFu;
  defined_ |= 1u << index;
}

std::optional<Colour> ColourScheme::Entry(int index) const {
  if (index < 0 || index >= kEntries || (defined_ & (1u << index)) == 0) return std::nullopt;
  return rgb_[index];
}

}  // namespace fl
