#pragma once
// The chord pop-up menu of the chord manager's grid: a panel of three rows (icon and caption) with
// a highlight bar, opened at the pointer. Pixels; the panel's own coordinates inside it.
namespace fl {

inline constexpr int kChordPopUpWidth = 185;
inline constexpr int kChordPopUpHeight = 81;
inline constexpr int kChordPopUpItems = 3;
// Where the highlight bar waits while no row is highlighted: below the panel's visible area.
inline constexpr int kHighlightParked = 960;
inline constexpr int kHighlightWidth = 177;
inline constexpr int kHighlightHeight = 25;

// Row i's caption and icon tops (8 + 24 i); the caption at x 32, the icon at x 5.
int PopUpItemTop(int Item);
// The bar's place for row i: top = its caption's top − 5, left = 32 − 29 = 3.
int PopUpHighlightTop(int Item);
inline constexpr int kHighlightLeft = 3;

struct PopUpPlace {
  int Left = 0;
  int Top = 0;
  bool operator==(const PopUpPlace&) const = default;
};
// The panel's corner for a press at (X, Y) in the grid, whose top stands at GridTop in the window:
// 3 up and left of the press, moved left by its width when it would pass the window's inner width
// and up by its height when it would pass the inner height.
PopUpPlace ChordPopUpPlace(double X, double Y, int GridTop, int ScaleWidth, int ScaleHeight);

// The row a pointer at y in the panel highlights: strictly inside 0..24 row 0, 24..48 row 1,
// 48..100 row 2; −1 (the bar stays) on a boundary or outside.
int PopUpRowAt(double Y);
// The row whose bar place is the bar's top now, or −1 (no row highlighted).
int PopUpHighlightedRow(int HighlightTop);

}  // namespace fl
