#pragma once
// Where the main window's children go: the document view under the docked toolbars, its scroll
// bars inside it, the bottom panel with the mixer and the instrument panel, and the two splitters.
// Positions are pixels in the window's client area; the scroll bars and panels inside another
// child are in that child's coordinates.
namespace fl {

struct LayoutRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const LayoutRect&) const = default;
};

struct MainLayoutInput {
  int ScaleWidth = 0;   // the client area
  int ScaleHeight = 0;
  int DockedBandHeight = 0;  // the docked toolbars
  int StatusBarHeight = 0;   // the part of the status bar inside the client area
  int BottomBarHeight = 96;
  int MixTableWidth = 0;
  int VScrollWidth = 17;     // VScroll1, VScroll2 and VScroll3
  int HScrollHeight = 17;    // HScroll1
};

struct MainLayout {
  LayoutRect picDocument, VScroll1, HScroll1, picCornerBit;  // the last three inside picDocument
  LayoutRect picBottomBar, picMixTable, VScroll2, picBarFinder, VScroll3;  // inside their parents
  LayoutRect picVSplit, picHSplit;
  bool operator==(const MainLayout&) const = default;
};

// The layout for a client area. Sizes that would come out negative in a very small window are 0.
MainLayout ArrangeMainWindow(const MainLayoutInput& in);

// The mixer's width as the window opens: the horizontal splitter's right-most place, 530 + the
// scroll bar's width + 5.
int StartMixTableWidth(int VScrollWidth);

}  // namespace fl
