/*
 * Works out scroll-bar ranges for the paged document view, the value one wheel turn gives, and the
 * value that scrolls a bar into view. Ranges are in scroll steps, with heights divided by
 * kVScrollPixels and widths by kHScrollPixels. Each is rounded through Rounded, which saturates at
 * int's limits instead of overflowing the cast.
 */
#include "mainwindow/core/scrolling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/barmetrics.h"
#include "render/pagelayout.h"

namespace fl {

namespace {

int Rounded(double v) {
  const double r = std::nearbyint(v);
  if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (r < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

}  // namespace

ScrollRanges ComputeScrollRanges(int LastPage, int PageWidth, int PageHeight, int ViewScaleWidth,
                                 int ViewScaleHeight) {
  const std::int64_t total = static_cast<std::int64_t>(LastPage) * (PageHeight + kPageGap) + 90;
  ScrollRanges r;
  r.VMax = std::max(0, Rounded(static_cast<double>(PageHeight - ViewScaleHeight + total) / kVScrollPixels));
  // The page width gets 80 pixels of right margin, and an HMax of 0 hides the horizontal bar.
  const int w = std::max(0, PageWidth - ViewScaleWidth + 80);
  r.HMax = Rounded(w / static_cast<double>(kHScrollPixels));
  r.HVisible = r.HMax != 0;
  // A total of 10000 gives VLargeChange 2 and VSmallChange 10; both are kept at least 1.
  r.VLargeChange = std::max(Rounded(static_cast<double>(total) / 5000), 1);
  r.VSmallChange = std::max(Rounded(static_cast<double>(total) / 1000), 1);
  return r;
}

int WheelStep(const ScrollBarState& bar, int Change, std::int32_t Delta) {
  // Worked in long long so that Value ± Change cannot overflow before it is clamped to Min..Max.
  const long long next = Delta > 0 ? static_cast<long long>(bar.Value) - Change : static_cast<long long>(bar.Value) + Change;
  return static_cast<int>(std::clamp<long long>(next, bar.Min, bar.Max));
}

std::optional<int> ScrollToBarValue(const Document& doc, const TrackLayout& layout, std::int16_t Track,
                                    std::int16_t Bar, int ViewHeight, const ScrollBarState& VScroll) {
  if (Track < 0 || static_cast<std::size_t>(Track) >= doc.Tracks.size()) return std::nullopt;
  const auto& bars = doc.Tracks[static_cast<std::size_t>(Track)].Bars;
  if (Bar < 0 || static_cast<std::size_t>(Bar) >= bars.size()) return std::nullopt;
  auto top = [&](int b) { return static_cast<long long>(layout.PlaceOf(Track, static_cast<std::int16_t>(b)).Top); };
  const long long rowHeight = GetTrackRowHeight(doc, Track);
  // The bar lies below the view, so the value moves by the height between its row and the one
  // before, plus 20, in steps; bar 0 goes to 0, and the guard keeps Bar - 1 valid.
  if (ViewHeight < top(Bar) + rowHeight + 40) {
    long long next = 0;
    if (Bar != 0) next = VScroll.Value + Rounded(static_cast<double>(top(Bar) - top(Bar - 1) + 20) / kVScrollPixels);
    return static_cast<int>(std::min<long long>(next, VScroll.Max));
  }
  // The bar lies above the view, so the value moves back by the previous row's height; bars 0 and
  // 1 go to the top, which keeps Bar - 2 valid.
  if (top(Bar) - 40 < 0) {
    long long next = 0;
    if (Bar > 1) next = VScroll.Value - Rounded(static_cast<double>(top(Bar - 1) - top(Bar - 2)) / kVScrollPixels);
    return static_cast<int>(std::max<long long>(next, 0));
  }
  return std::nullopt;
}

}  // namespace fl
