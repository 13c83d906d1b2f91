#pragma once
// The page values that page setup chooses (paper size, orientation, unit of the rulers) and the rules
// by which a choice changes them. The values are program-wide and last for one run; the view, the
// preview, printing and the picture export read them.
#include <array>
#include <cstdint>
#include <string_view>

namespace fl {

// One entry of the paper list: its text and its portrait size in pixels of the view (3.786 pixels to
// the millimetre; a size given in inches is taken as inches × 25.4 mm), rounded to the nearest
// whole pixel.
struct PaperSize {
  std::string_view Text;
  std::int16_t Width = 0;
  std::int16_t Height = 0;
};

inline constexpr std::array<PaperSize, 14> kPaperSizes = {{
    {"A4 210 x 297 mm", 795, 1124},
    {"B5 182 x 257 mm", 689, 973},
    {"A5 148 x 210 mm", 560, 795},
    {"Letter 8 1/2 x 11 in", 817, 1058},
    {"Legal 8 1/2 x 14 in", 817, 1346},
    {"Executive 7 1/4 x 10 1/2 in", 697, 1010},
    {"Half Letter 5 1/2 x 8 1/2 in", 529, 817},
    {"Index card 5 x 8 in", 481, 769},
    {"Index card 8 x 10 in", 769, 962},
    {"B4 257 x 364 mm", 973, 1378},
    {"US B 11 x 17 in", 1058, 1635},
    {"A3 297 x 420 mm", 1124, 1590},
    {"Super A3 329 x 483 mm", 1246, 1829},
    {"B3 364 x 514 mm", 1378, 1946},
}};

// The unit codes of the rulers, by position in the unit list.
inline constexpr std::int32_t kScaleCentimetres = 7;
inline constexpr std::int32_t kScaleInches = 5;

struct PageValues {
  std::int16_t PageWidth = 795;
  std::int16_t PageHeight = 1124;
  bool PageLandscape = false;
  std::int16_t PaperSizeIndex = 0;
  std::int16_t PageScaleIndex = 0;
  std::int32_t PageScaleMode = kScaleCentimetres;
  bool operator==(const PageValues&) const = default;
};

// The paper at Position (a position outside the list, "no entry chosen", is the first entry) in the
// orientation of the values: width and height swapped for landscape; PaperSizeIndex the position
// taken.
void ApplyPaperSize(PageValues& values, int Position);

// Position 1 is inches, any other centimetres (the first entry); PageScaleIndex the position taken.
void ApplyPageScale(PageValues& values, int Position);

// Sets the orientation and applies the chosen paper again, so that width and height follow it.
void ChooseOrientation(PageValues& values, bool Landscape);

}  // namespace fl
