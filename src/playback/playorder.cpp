#include "playback/playorder.h"

#include <algorithm>

#include "playback/songaccess.h"

namespace fl {

namespace playorder_detail {

// The bar after the last closing repeat before Bar, 0 when there is none: a repeat goes back no
// further, so that the section it repeats holds no closing repeat of another.
std::int16_t AfterClosingRepeatBefore(const Document& doc, std::int16_t Bar) {
  for (std::int16_t b = static_cast<std::int16_t>(Bar - 1); b >= 0; --b) {
    const BarInfo* info = playback::FindBarInfo(doc, b);
    if (info != nullptr && info->RepeatCount > 0) return static_cast<std::int16_t>(b + 1);
  }
  return 0;
}

}  // namespace playorder_detail

using playorder_detail::AfterClosingRepeatBefore;

void AdvancePlayBar(const Document& doc, std::int16_t& Bar, std::int16_t& RepeatStartBar, std::int16_t& RepeatsLeft,
                    bool& InRepeat, bool& DalSegnoDone, std::int16_t SignBar, std::int16_t CodaBar) {
  const BarInfo* info = playback::FindBarInfo(doc, Bar);
  const std::int16_t repeatCount = info != nullptr ? info->RepeatCount : 0;
  if (!InRepeat && repeatCount > 0) {
    RepeatsLeft = repeatCount;
    InRepeat = true;
  }
  if (InRepeat) {
    if (repeatCount > 0) {
      if (RepeatsLeft > 0) {
        --RepeatsLeft;
        Bar = std::max(RepeatStartBar, AfterClosingRepeatBefore(doc, Bar));
      } else {
        InRepeat = false;
      }
    } else {
      ++Bar;
    }
  }
  if (!InRepeat) {
    const BarInfo* here = playback::FindBarInfo(doc, Bar);
    if (here != nullptr && IsTrue(here->ToCoda) && DalSegnoDone && CodaBar > Bar) {
      Bar = static_cast<std::int16_t>(CodaBar - 1);
    }
    here = playback::FindBarInfo(doc, Bar);
    if (here != nullptr && IsTrue(here->DSAlCoda) && !DalSegnoDone) {
      Bar = static_cast<std::int16_t>(std::max<std::int16_t>(SignBar, 0) - 1);
      DalSegnoDone = true;
    }
    ++Bar;
  }
}

}  // namespace fl
