/*
 * Computes the main window's rectangles from the client size. The document view sits on top with
 * its two scroll bars and corner piece, and the bottom bar below holds the mix table and bar
 * finder, with their scroll bars and two splitters. MainWindowLayout carries the rectangles,
 * splitter positions and drag flags between calls. StartLayout sets the first values and
 * FormResizeLayout rearranges on each resize. Each splitter takes MouseDown, any MouseMove calls,
 * then MouseUp, and only MouseUp resizes the panes it divides.
 */
#include "mainwindow/core/layout.h"

#include <algorithm>
#include <cmath>

namespace fl {
namespace {

// std::nearbyint in the default rounding mode rounds halves to even: 2.5 gives 2, 3.5 gives 4.
int Round(double v) { return static_cast<int>(std::nearbyint(v)); }
int NotNegative(int v) { return std::max(v, 0); }

}  // namespace

// With VScrollWidth 17 this gives 552, which is also the splitter's right limit.
int StartMixTableWidth(int VScrollWidth) { return 530 + VScrollWidth + 5; }

int HSplitMaxLeft(const LayoutSizes& sizes) { return StartMixTableWidth(sizes.VScroll2Width); }

// ScaleWidth 1000, PianoScaleWidth 300 and VScroll3Width 17 give 673.
int HSplitMinLeft(const LayoutSizes& sizes) {
  return sizes.ScaleWidth - sizes.PianoScaleWidth - sizes.VScroll3Width - 10;
}

MainWindowLayout StartLayout(const LayoutSizes& sizes) {
  MainWindowLayout l;
  MainLayout& r = l.Rects;
  r.VScroll1.Width = sizes.VScroll1Width;
  r.HScroll1.Height = sizes.HScroll1Height;
  r.picCornerBit = LayoutRect{0, 0, sizes.VScroll1Width, sizes.HScroll1Height};
  r.picBottomBar.Height = kDesignBottomBarHeight;
  r.picMixTable = LayoutRect{0, 5, StartMixTableWidth(sizes.VScroll2Width), 0};
  r.VScroll2.Width = sizes.VScroll2Width;
  r.picBarFinder.Top = 5;
  r.VScroll3.Width = sizes.VScroll3Width;
  r.picVSplit.Height = kSplitterThickness;
  r.picHSplit.Width = kSplitterThickness;
  // The splitter starts where ArrangeBottomBar places it, bar finder left minus 3, which is one
  // left of the mix table's right edge: 552 + 2 - 3 = 551.
  l.HSplitLeft = l.HSplitPlacedLeft = r.picMixTable.Width + 2 - 3;
  return l;
}

void ArrangeMainWindow(MainWindowLayout& l, const LayoutSizes& sizes) {
  MainLayout& r = l.Rects;
  // W and H are the document view's size from before ArrangeDocumentView below runs, which is why
  // FormResizeLayout calls this twice.
  const int W = r.picDocument.Width;
  const int H = r.picDocument.Height;
  r.VScroll1.Width = sizes.VScroll1Width;
  r.HScroll1.Height = sizes.HScroll1Height;
  // The scroll bars take the right and bottom edges of the document view, the corner piece the
  // square between them, and VScroll1 keeps a height of at least 1. With W 800, H 500 and 17-wide
  // bars: VScroll1 {783, 0, 17, 483}, HScroll1 {0, 483, 783, 17}.
  r.VScroll1 = LayoutRect{W - r.VScroll1.Width, 0, r.VScroll1.Width, std::max(H - r.HScroll1.Height, 1)};
  r.HScroll1 = LayoutRect{0, H - r.HScroll1.Height, NotNegative(W - r.VScroll1.Width), r.HScroll1.Height};
  r.picCornerBit.Left = W - r.VScroll1.Width;
  r.picCornerBit.Top = H - r.HScroll1.Height;
  ArrangeDocumentView(l, sizes);
  ArrangeBottomBar(l, sizes);
}

void ArrangeDocumentView(MainWindowLayout& l, const LayoutSizes& sizes) {
  MainLayout& r = l.Rects;
  r.picDocument.Left = 0;
  r.picDocument.Top = sizes.DockedBandHeight;
  r.picDocument.Width = NotNegative(sizes.ScaleWidth);
  // ScaleHeight 700, docked band 30, status bar 20 and bottom bar 150 give a height of 500; the
  // bottom bar height comes from StartLayout or picVSplit_MouseUp.
  r.picDocument.Height =
      NotNegative(sizes.ScaleHeight - r.picDocument.Top - sizes.StatusBarHeight - r.picBottomBar.Height);
}

void ArrangeBottomBar(MainWindowLayout& l, const LayoutSizes& sizes) {
  MainLayout& r = l.Rects;
  // The bar finder's width is not set here but by picHSplit_MouseUp, so VScroll3 is placed from
  // the width it last had.
  r.picMixTable.Height = NotNegative(r.picBottomBar.Height - 8);
  r.picBarFinder.Height = NotNegative(r.picBottomBar.Height - 8);
  r.picBottomBar.Left = 0;
  r.picBottomBar.Top = r.picDocument.Top + r.picDocument.Height;
  r.picBottomBar.Width = r.picDocument.Width;
  r.picBarFinder.Left = r.picMixTable.Width + 2;
  r.VScroll2 = LayoutRect{r.picMixTable.Width - sizes.VScroll2Width - 4, 0, sizes.VScroll2Width,
                          NotNegative(r.picMixTable.Height - 4)};
  r.VScroll3 = LayoutRect{r.picBarFinder.Width - sizes.VScroll3Width - 4, 0, sizes.VScroll3Width,
                          NotNegative(r.picBarFinder.Height - 4)};
  r.picVSplit = LayoutRect{0, r.picBottomBar.Top, NotNegative(sizes.ScaleWidth), kSplitterThickness};
  l.VSplitTop = r.picVSplit.Top;
  r.picHSplit = LayoutRect{r.picBarFinder.Left - 3, r.picBottomBar.Top, kSplitterThickness, r.picBottomBar.Height};
  // Setting both to the splitter's place means a following picHSplit_MouseUp keeps the mix table
  // width.
  l.HSplitLeft = l.HSplitPlacedLeft = r.picHSplit.Left;
}

void FormResizeLayout(MainWindowLayout& l, const LayoutSizes& sizes) {
  // The first pass sizes the document view and the second places the scroll bars in that size.
  // picHSplit_MouseUp then sets the bar finder width and arranges the bottom bar again.
  ArrangeMainWindow(l, sizes);
  ArrangeMainWindow(l, sizes);
  picHSplit_MouseUp(l, sizes);
}

void picHSplit_MouseDown(MainWindowLayout& l) { l.HSplitDragging = true; }

bool picHSplit_MouseMove(MainWindowLayout& l, const LayoutSizes& sizes, double X) {
  if (!l.HSplitDragging) return false;
  // X is the pointer's position within the splitter. Each move shifts the splitter by a third of
  // its width: right when X is past that third, left when before it, not at all when equal.
  const double step = l.Rects.picHSplit.Width / 3.0;
  const double maxLeft = HSplitMaxLeft(sizes);
  const double minLeft = HSplitMinLeft(sizes);
  if (X > step) {
    // Moving right stops once the splitter is within 35 of the client's right edge, and past
    // maxLeft it snaps to maxLeft. Moving left snaps to minLeft once at or past it.
    if (l.HSplitLeft < sizes.ScaleWidth - 35) l.HSplitLeft = l.HSplitLeft < maxLeft ? l.HSplitLeft + step : maxLeft;
  } else if (X < step) {
    l.HSplitLeft = minLeft < l.HSplitLeft ? l.HSplitLeft - step : minLeft;
  }
  // During the drag only the splitter itself moves.
  l.Rects.picHSplit.Left = Round(l.HSplitLeft);
  return true;
}

void picHSplit_MouseUp(MainWindowLayout& l, const LayoutSizes& sizes) {
  l.HSplitDragging = false;
  MainLayout& r = l.Rects;
  // The mix table changes only if the splitter moved since it was last placed. At or past the
  // right limit the table takes exactly that width; otherwise HSplitLeft 600.4, for example, gives
  // 602.
  if (l.HSplitLeft != l.HSplitPlacedLeft) {
    const int maxLeft = HSplitMaxLeft(sizes);
    if (l.HSplitLeft >= maxLeft) {
      l.HSplitLeft = maxLeft;
      r.picMixTable.Width = maxLeft;
    } else {
      r.picMixTable.Width = NotNegative(Round(l.HSplitLeft + 2));
    }
  }
  // The bar finder fills the bottom bar to the right of the mix table, less 3, and is never
  // negative.
  r.picBarFinder.Width = NotNegative(r.picBottomBar.Width - r.picMixTable.Width - 3);
  ArrangeBottomBar(l, sizes);
}

void picVSplit_MouseDown(MainWindowLayout& l) { l.VSplitDragging = true; }

bool picVSplit_MouseMove(MainWindowLayout& l, const LayoutSizes& sizes, double Y) {
  if (!l.VSplitDragging) return false;
  // Each move shifts the splitter by two thirds of its height. Downward moves stop 15 short of the
  // client's bottom, upward ones at kVSplitHighestTop, and no snapping applies.
  const double step = l.Rects.picVSplit.Height / 1.5;
  if (Y > step) {
    if (l.VSplitTop < sizes.ScaleHeight - 15) l.VSplitTop += step;
  } else if (Y < step) {
    if (l.VSplitTop > kVSplitHighestTop) l.VSplitTop -= step;
  }
  l.Rects.picVSplit.Top = Round(l.VSplitTop);
  return true;
}

void picVSplit_MouseUp(MainWindowLayout& l, const LayoutSizes& sizes) {
  l.VSplitDragging = false;
  MainLayout& r = l.Rects;
  // The room from the splitter to the bottom of the client area above the status bar.
  const int bottom = sizes.ScaleHeight - sizes.StatusBarHeight;
  // ScaleHeight 700 and a status bar of 20 give bottom 680, and VSplitTop 600 then gives room 80.
  // Room below kMinBottomBarHeight pins the bar at that height against the bottom instead.
  const int room = bottom - Round(l.VSplitTop);
  if (room < kMinBottomBarHeight) {
    r.picBottomBar.Top = bottom - kMinBottomBarHeight;
    r.picBottomBar.Height = kMinBottomBarHeight;
  } else {
    // The document view keeps its height until the next ArrangeDocumentView, which uses the new
    // bottom bar height.
    r.picBottomBar.Top = Round(l.VSplitTop);
    r.picBottomBar.Height = room;
  }
}

// A one-shot form for callers with plain sizes: all three vertical scroll bars share VScrollWidth.
// HSplitLeft is set to MixTableWidth - 1, the place ArrangeBottomBar gives the splitter.
// PianoScaleWidth is read only by HSplitMinLeft, which this path never calls.
MainLayout ArrangeMainWindow(const MainLayoutInput& in) {
  LayoutSizes sizes;
  sizes.ScaleWidth = in.ScaleWidth;
  sizes.ScaleHeight = in.ScaleHeight;
  sizes.DockedBandHeight = in.DockedBandHeight;
  sizes.StatusBarHeight = in.StatusBarHeight;
  sizes.VScroll1Width = sizes.VScroll2Width = sizes.VScroll3Width = in.VScrollWidth;
  sizes.HScroll1Height = in.HScrollHeight;
  MainWindowLayout l = StartLayout(sizes);
  l.Rects.picBottomBar.Height = in.BottomBarHeight;
  l.Rects.picMixTable.Width = in.MixTableWidth;
  l.HSplitLeft = l.HSplitPlacedLeft = in.MixTableWidth - 1;
  FormResizeLayout(l, sizes);
  return l.Rects;
}

}  // namespace fl
