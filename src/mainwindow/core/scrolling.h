#pragma once
// The ranges of the document view's scroll bars, the wheel's step, and the scroll that keeps a bar
// in view. One step of VScroll1 moves the pages 8 pixels, one of HScroll1 10 pixels.
#include <cstdint>
#include <optional>

#include "document/document.h"
#include "render/tracklayout.h"

namespace fl {

// A scroll bar as the view keeps it; the window shows it.
struct ScrollBarState {
  int Value = 0;
  int Min = 0;
  int Max = 0;
  int SmallChange = 1;
  int LargeChange = 1;
  bool Visible = true;
  bool Enabled = true;
  bool operator==(const ScrollBarState&) const = default;
};

struct ScrollRanges {
  int VMax = 0;
  int VSmallChange = 1;
  int VLargeChange = 1;
  int HMax = 0;
  bool HVisible = false;
  bool operator==(const ScrollRanges&) const = default;
};

// From the index of the last page, the page size and the view's inner size. The document's height is
// worked out in 64 bits (a 16-bit total stopped the view past about thirty pages); the maximum puts
// the last page's bottom 55 pixels above the view's. The small step (arrow, wheel) is the larger of
// the two: about a thousandth of the document's height, the large one a five-thousandth.
ScrollRanges ComputeScrollRanges(int LastPage, int PageWidth, int PageHeight, int ViewScaleWidth,
                                 int ViewScaleHeight);

// The value one wheel message gives: SmallChange up when Delta is positive (the wheel turned away
// from the user), down otherwise, kept within Min..Max.
int WheelStep(const ScrollBarState& bar, int Change, std::int32_t Delta);

// The vertical value that brings bar Bar of the track into view, from the places the view's layout
// holds: one row further down when its row's bottom (plus 40) is below the view, one row back when
// its top is less than 40 below the view's top. Nothing when the bar is in view or the track has no
// such bar.
std::optional<int> ScrollToBarValue(const Document& doc, const TrackLayout& layout, std::int16_t Track,
                                    std::int16_t Bar, int ViewHeight, const ScrollBarState& VScroll);

}  // namespace fl
