#pragma once
// Colours as the song and the drawing code hold them, and the table that turns system colours into
// RGB.
//
// A colour is either RGB, 0x00BBGGRR (red in the low byte: 0xFF0000 is blue), or a system colour
// 0x800000nn naming entry nn of the desktop's colour scheme. The screen fills a scheme from the
// widget palette; printing, export and the tests use the fixed scheme, so that a page looks the
// same whatever desktop it was made on.
#include <array>
#include <cstdint>
#include <optional>

namespace fl {

using Colour = std::uint32_t;

// The system colours the program names.
inline constexpr Colour kSysActiveTitle = 0x80000002;
inline constexpr Colour kSysWindow = 0x80000005;        // window background
inline constexpr Colour kSysWindowText = 0x80000008;
inline constexpr Colour kSysTitleText = 0x80000009;
inline constexpr Colour kSysAppWorkspace = 0x8000000C;
inline constexpr Colour kSysHighlight = 0x8000000D;     // selected item background
inline constexpr Colour kSysHighlightText = 0x8000000E;
inline constexpr Colour kSysButtonFace = 0x8000000F;
inline constexpr Colour kSysButtonShadow = 0x80000010;
inline constexpr Colour kSysButtonHighlight = 0x80000014;
inline constexpr Colour kSysInfoBackground = 0x80000018;

// Makes 0x00BBGGRR from its three channels.
constexpr Colour RGBColour(int red, int green, int blue) {
  return static_cast<Colour>(red & 0xFF) | (static_cast<Colour>(green & 0xFF) << 8) |
         (static_cast<Colour>(blue & 0xFF) << 16);
}
constexpr int RedOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

class ColourScheme {
 public:
  static constexpr int kEntries = 0x20;

  // An empty scheme: every system colour resolves to black until Set.
  ColourScheme() = default;

  // The fixed scheme of print, export and tests.
  static const ColourScheme& Fixed();

  // True for 0x800000nn.
  static constexpr bool IsSystemColour(Colour c) { return (c & 0xFFFFFF00u) == 0x80000000u; }

  // RGB passes unchanged; a system colour gives its entry; anything else (an unknown entry, a
  // stray high byte) is black, so a damaged colour value can never reach a back end unresolved.
  Colour Resolve(Colour c) const;

  // Sets entry nn (0x00..0x1F) to an RGB value; other indices are ignored.
  void Set(int index, Colour rgb);
  std::optional<Colour> Entry(int index) const;

  bool operator==(const ColourScheme&) const = default;

 private:
  std::array<Colour, kEntries> rgb_{};
  std::uint32_t defined_ = 0;  // bit nn: entry nn is set
};

}  // namespace fl
