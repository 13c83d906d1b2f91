#pragma once
// The program's tips, which the document view shows one at a time while tips are on. The
// language loader fills elements 0 to 15 when the main window loads; element 16 is never filled
// and stays empty, and the view never shows it.
#include <array>
#include <string>

namespace fl {

inline constexpr int kTipTextCount = 17;
inline constexpr int kShownTipTexts = 16;  // elements 0 to 15

extern std::array<std::string, kTipTextCount> TipTexts;

}  // namespace fl
