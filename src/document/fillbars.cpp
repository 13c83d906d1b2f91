#include "document/fillbars.h"

#include <array>
#include <limits>

#include "document/access.h"
#include "document/barlength.h"
#include "document/errors.h"

namespace fl {

namespace {

struct RestValue {
  double length;  // in sixty-fourths
  std::int32_t duration;
  bool tuplet;
  std::int32_t tupletKind;
};

// The rests FixBar may append, shortest first. There is no dotted rest, and no tuplet but the
// sixty-fourth.
const std::array<RestValue, 16> kRests = {{
    {2.0 / 13, 6, true, 8}, {2.0 / 12, 6, true, 7}, {2.0 / 11, 6, true, 6}, {2.0 / 10, 6, true, 5},
    {2.0 / 9, 6, true, 4},  {2.0 / 7, 6, true, 3},  {2.0 / 6, 6, true, 2},  {2.0 / 5, 6, true, 1},
    {2.0 / 3, 6, true, 0},  {1, 6, false, 0},       {2, 5, false, 0},       {4, 4, false, 0},
    {8, 3, false, 0},       {16, 2, false, 0},      {32, 1, false, 0},      {64, 0, false, 0},
}};

// The same tolerance as the fill status's rounding to thousandths: a gap that floating-point sums
// leave a hair short of a value still takes it.
constexpr double kFitTolerance = 0.0005;

}  // namespace

void FixBar(Document& doc, std::int16_t Track, std::int16_t Bar) {
  while (BarFillStatus(doc, Track, Bar) == kBarUnderfull) {
    const double gap = BarNominalLength(doc, Track, Bar) - BarFilledLength(doc, Track, Bar);
    const RestValue* chosen = nullptr;
    for (const RestValue& rest : kRests) {
      if (rest.length <= gap + kFitTolerance) chosen = &rest;
    }
    if (chosen == nullptr) return;

    auto& beats = MutableBeats(doc, Track, Bar);
    if (beats.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
      throw OverflowError("a bar holds at most 32768 beats");
    }
    Beat& rest = beats.emplace_back();
    rest.Duration = chosen->duration;
    rest.IsTuplet = ToTruth(chosen->tuplet);
    rest.TupletKind = chosen->tupletKind;
  }
}

}  // namespace fl
