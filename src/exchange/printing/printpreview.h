#pragma once
// Where the print preview puts its pages and how far its scroll bars go, at a zoom of 1 to 2.5.
//
// The preview draws every page unzoomed, one under the other 35 pixels apart, and then magnifies the
// top-left part of the drawing that the zoom leaves in view over the whole surface. Scroll units are
// screen pixels: 8 a step of the vertical bar, 10 of the horizontal one.
#include <cstdint>

namespace fl {

inline constexpr int kPreviewZoomMin = 100;
inline constexpr int kPreviewZoomMax = 250;

struct PreviewScrollRanges {
  int VMax = 0;
  int HMax = 0;
  int VLargeChange = 0;
  int HLargeChange = 0;
  bool operator==(const PreviewScrollRanges&) const = default;
};

// The ranges for pages 0..LastPage of PageWidth × PageHeight at zoom Z on a surface whose inner
// size is InnerWidth × InnerHeight; a range that would be negative is 0.
PreviewScrollRanges ComputePreviewScrollRanges(int LastPage, int PageWidth, int PageHeight, double Z, int InnerWidth,
                                               int InnerHeight);

// The top-left corner of the first page's sheet in unzoomed pixels of the drawing, for the scroll
// values: centred across a surface wider than the zoomed page and 80 pixels, else 40 from the left.
struct PreviewOrigin {
  int LeftX = 0;
  int TopY = 0;
  bool operator==(const PreviewOrigin&) const = default;
};
PreviewOrigin ComputePreviewOrigin(int PageWidth, double Z, int VScrollValue, int HScrollValue, int SurfaceWidth,
                                   int InnerWidth);

// The top of page Page's sheet below the first one's.
int PreviewPageTop(int Page, int PageHeight, int TopY);

// The vertical scroll value after one wheel notch of Delta: down by the large step for a Delta
// below 1 (towards the user), up otherwise, within Min..Max.
int PreviewWheelValue(int Value, int LargeChange, int Min, int Max, int Delta);

}  // namespace fl
