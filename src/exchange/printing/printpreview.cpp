/*
 * Turns page sizes and zoom into scroll ranges, and scroll values back into the unzoomed place of
 * the first page, so the two stay in step through Z, kVScrollPixels and kHScrollPixels.
 */
#include "exchange/printing/printpreview.h"

#include <algorithm>

#include "render/pagelayout.h"

namespace fl {

PreviewScrollRanges ComputePreviewScrollRanges(int LastPage, int PageWidth, int PageHeight, double Z, int InnerWidth,
                                               int InnerHeight) {
  PreviewScrollRanges r;
  // The zoomed height below the first page: each further page with its gap, plus 90 × Z.
  const int content = RoundHalfEven((PageHeight * Z + kPageGap) * LastPage + 90 * Z);
  // Worked: one page 1124 high, Z 1, inner height 600: content 90, (1124 − 600 + 90) / 8 = 76.75,
  // so VMax is 77.
  r.VMax = std::max(0, RoundHalfEven((PageHeight * Z - InnerHeight + content) / kVScrollPixels));
  const int wide = RoundHalfEven((PageWidth + 40) * Z - InnerWidth + 90);
  r.HMax = std::max(0, RoundHalfEven(static_cast<double>(wide) / kHScrollPixels));
  r.HLargeChange = RoundHalfEven(30 * Z);
  r.VLargeChange = RoundHalfEven(50 * Z);
  return r;
}

PreviewOrigin ComputePreviewOrigin(int PageWidth, double Z, int VScrollValue, int HScrollValue, int SurfaceWidth,
                                   int InnerWidth) {
  PreviewOrigin o;
  // Scroll steps are screen pixels, so dividing by Z gives unzoomed pixels; the page gap is added
  // after, and each step is rounded.
  o.TopY = RoundHalfEven(-(static_cast<double>(kVScrollPixels) * VScrollValue) / Z);
  o.TopY = RoundHalfEven(kPageGap / Z + o.TopY);
  int left = kNarrowViewPageLeft;
  // Centred in the unzoomed drawing, which the zoom then magnifies over the whole surface.
  if (PageWidth * Z + 80 < SurfaceWidth) left = RoundHalfEven((InnerWidth / Z - PageWidth) / 2);
  o.LeftX = RoundHalfEven(left - (kHScrollPixels / Z) * HScrollValue);
  return o;
}

// For example, page 2 of pages 1124 high with TopY 35 begins at 2 × 1159 + 35 = 2353.
int PreviewPageTop(int Page, int PageHeight, int TopY) { return (PageHeight + kPageGap) * Page + TopY; }

int PreviewWheelValue(int Value, int LargeChange, int Min, int Max, int Delta) {
  // Delta below 1 moves the value up by LargeChange, no further than Max.
  if (Delta < 1) return std::min(Value + LargeChange, Max);
  return std::max(Value - LargeChange, Min);
}

}  // namespace fl
