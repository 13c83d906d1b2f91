#pragma once
// Where the main window's children go: the document view under the docked toolbars, its scroll
// bars inside it, the bottom panel with the mixer and the instrument panel, and the two splitters
// between them. Positions are pixels in the window's client area; the scroll bars and panels inside
// another child are in that child's coordinates.
//
// The layout keeps the children's places between passes, as the window's controls do: the bottom
// panel's height changes only when the vertical splitter is let go, the mixer's width only when the
// horizontal one is. FormResizeLayout is the whole of Form_Resize's arithmetic; the window computes
// the docked band first (RearrangeToolbar), applies the result to its widgets and redraws.
//
// A size that would come out negative in a very small window is 0.
namespace fl {

struct LayoutRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const LayoutRect&) const = default;
};

struct MainLayout {
  LayoutRect picDocument, VScroll1, HScroll1, picCornerBit;  // the last three inside picDocument
  LayoutRect picBottomBar, picMixTable, VScroll2, picBarFinder, VScroll3;  // inside their parents
  LayoutRect picVSplit, picHSplit;
  bool operator==(const MainLayout&) const = default;
};

// What the layout reads of the window.
struct LayoutSizes {
  int ScaleWidth = 0;   // the client area
  int ScaleHeight = 0;
  // The part of the status bar inside the client area. The main window's status bar lies below it,
  // so the window passes 0.
  int StatusBarHeight = 0;
  int DockedBandHeight = 0;  // what RearrangeToolbar returned
  int VScroll1Width = 17;
  int HScroll1Height = 17;
  int VScroll2Width = 17;
  int VScroll3Width = 17;
  int PianoScaleWidth = 490;  // the piano panel's inner width
};

inline constexpr int kDesignBottomBarHeight = 96;
inline constexpr int kSplitterThickness = 4;
inline constexpr int kMinBottomBarHeight = 32;
inline constexpr int kVSplitHighestTop = 220;  // the vertical splitter steps up only while below this

struct MainWindowLayout {
  MainLayout Rects;
  // The splitters' own places. They move by fractions of a pixel while they are dragged; the
  // children they divide keep their sizes until the release.
  double HSplitLeft = 0;
  double VSplitTop = 0;
  bool HSplitDragging = false;
  bool VSplitDragging = false;
  // Where the last ArrangeBottomBar put the horizontal splitter. A release there (nothing was
  // dragged since) leaves the mixer as it is: the splitter stands 1 pixel left of the mixer's edge,
  // and reading that place as a drop would widen the mixer by a pixel on every layout.
  double HSplitPlacedLeft = 0;
};

// The layout as the window opens: the bottom panel 96 high, the mixer MaxLeft wide (its start
// width), the scroll bars and the corner box their sizes.
MainWindowLayout StartLayout(const LayoutSizes& sizes);

// The mixer's width as the window opens: the horizontal splitter's right-most place, 530 + the
// scroll bar's width + 5.
int StartMixTableWidth(int VScrollWidth);
// The horizontal splitter's limits, computed anew at every use: MaxLeft = 530 + VScroll2's width +
// 5; MinLeft = ScaleWidth − the piano's inner width − VScroll3's width − 10, so that the
// instrument panel keeps room for the piano, its scroll bar and 10 pixels.
int HSplitMaxLeft(const LayoutSizes& sizes);
int HSplitMinLeft(const LayoutSizes& sizes);

// The document view's scroll bars and corner box for the view's size as it stands, then the view
// and the bottom bar.
void ArrangeMainWindow(MainWindowLayout& l, const LayoutSizes& sizes);
// The view below the docked band, as wide as the window, over the bottom panel.
void ArrangeDocumentView(MainWindowLayout& l, const LayoutSizes& sizes);
// The bottom panel below the view, its two panels and their scroll bars, and both splitters.
void ArrangeBottomBar(MainWindowLayout& l, const LayoutSizes& sizes);
// Form_Resize: ArrangeMainWindow twice (the second pass places the scroll bars for the view's new
// size), then the horizontal splitter's release.
void FormResizeLayout(MainWindowLayout& l, const LayoutSizes& sizes);

// The horizontal splitter. A movement steps it a third of its width towards the pointer (X in its
// own pixels): right up to MaxLeft, and not at all while it is within 35 pixels of the window's
// right edge; left while it is right of MinLeft, else to MinLeft. The release gives the mixer
// Left + 2 pixels (exactly MaxLeft at or beyond MaxLeft, where the splitter then stays), the
// instrument panel the rest, and arranges the bottom bar. Movement returns whether the splitter is
// being dragged (the window then repaints).
void picHSplit_MouseDown(MainWindowLayout& l);
bool picHSplit_MouseMove(MainWindowLayout& l, const LayoutSizes& sizes, double X);
void picHSplit_MouseUp(MainWindowLayout& l, const LayoutSizes& sizes);

// The vertical splitter: a movement steps it two thirds of its height towards the pointer (Y in its
// own pixels), down while its Top is above ScaleHeight − 15, up while its Top is below 220. The
// release gives the bottom panel the room from the splitter to the bottom of the client area (at
// least 32 pixels); the window then runs Form_Resize, which gives the view the rest.
void picVSplit_MouseDown(MainWindowLayout& l);
bool picVSplit_MouseMove(MainWindowLayout& l, const LayoutSizes& sizes, double Y);
void picVSplit_MouseUp(MainWindowLayout& l, const LayoutSizes& sizes);

// The provisional form kept for its callers: the layout of a client area with the given band,
// bottom bar and mixer.
struct MainLayoutInput {
  int ScaleWidth = 0;
  int ScaleHeight = 0;
  int DockedBandHeight = 0;
  int StatusBarHeight = 0;
  int BottomBarHeight = kDesignBottomBarHeight;
  int MixTableWidth = 0;
  int VScrollWidth = 17;   // VScroll1, VScroll2 and VScroll3
  int HScrollHeight = 17;  // HScroll1
};
MainLayout ArrangeMainWindow(const MainLayoutInput& in);

}  // namespace fl
