#include "mainwindow/core/layout.h"

#include <algorithm>

namespace fl {
namespace {

LayoutRect Rect(int left, int top, int width, int height) {
  return LayoutRect{left, top, std::max(width, 0), std::max(height, 0)};
}

}  // namespace

int StartMixTableWidth(int VScrollWidth) { return 530 + VScrollWidth + 5; }

MainLayout ArrangeMainWindow(const MainLayoutInput& in) {
  MainLayout l;
  const int top = in.DockedBandHeight;
  l.picDocument = Rect(0, top, in.ScaleWidth, in.ScaleHeight - top - in.StatusBarHeight - in.BottomBarHeight);
  const int w = l.picDocument.Width;
  const int h = l.picDocument.Height;
  l.VScroll1 = Rect(w - in.VScrollWidth, 0, in.VScrollWidth, std::max(h - in.HScrollHeight, 1));
  l.HScroll1 = Rect(0, h - in.HScrollHeight, w - in.VScrollWidth, in.HScrollHeight);
  l.picCornerBit = Rect(w - in.VScrollWidth, h - in.HScrollHeight, in.VScrollWidth, in.HScrollHeight);

  l.picBottomBar = Rect(0, l.picDocument.Top + h, w, in.BottomBarHeight);
  const int panelHeight = in.BottomBarHeight - 8;
  l.picMixTable = Rect(0, 5, in.MixTableWidth, panelHeight);
  l.picBarFinder = Rect(in.MixTableWidth + 2, 5, l.picBottomBar.Width - in.MixTableWidth - 3, panelHeight);
  l.VScroll2 = Rect(l.picMixTable.Width - in.VScrollWidth - 4, 0, in.VScrollWidth, l.picMixTable.Height - 4);
  l.VScroll3 = Rect(l.picBarFinder.Width - in.VScrollWidth - 4, 0, in.VScrollWidth, l.picBarFinder.Height - 4);
  l.picVSplit = Rect(0, l.picBottomBar.Top, in.ScaleWidth, 4);
  l.picHSplit = Rect(l.picBarFinder.Left - 3, l.picBottomBar.Top, 4, l.picBottomBar.Height);
  return l;
}

}  // namespace fl
