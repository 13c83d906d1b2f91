/*
 * Holds the toolbars' docked states and captions, tests where a press falls on a toolbar, and
 * draws the docked and floating looks out of filled boxes. DrawToolbarLook picks the look; the
 * title and edge routines read the canvas size on each call, so they follow a resized toolbar.
 */
#include "common/toolbar.h"

#include "common/helpers.h"

namespace fl {

// Value-initialised; the main window fills both as it starts.
std::array<TruthValue, kToolbarCount> ToolbarDocked{};
std::array<std::string, kToolbarCount> ToolbarCaptions{};

namespace {

// Bottom of the floating title strip: the hit tests need Y strictly below it, and the title fill
// reaches down to it.
constexpr int kTitleStripBottom = 15;

// The gripper and the arrow pass equal y's, so a box here can also be a one-pixel-high line.
void FilledBox(Canvas& canvas, double x1, double y1, double x2, double y2, Colour colour) {
  canvas.Line(x1, y1, x2, y2, colour, LineForm::FilledBox);
}

}  // namespace

bool IsToolbarDocked(int Index) {
  // Out-of-range indices return before the array is read, so it is never indexed outside its
  // bounds.
  if (Index < 0 || Index >= kToolbarCount) return true;
  return IsTrue(ToolbarDocked[static_cast<std::size_t>(Index)]);
}

bool IsOnTitleButtonArea(std::int16_t X, std::int16_t Y, int ScaleWidth, bool docked) {
  // With ScaleWidth 100, X from 76 up counts; X 75 does not, as the test is strictly above 75.
  return X > ScaleWidth - 25 && Y < kTitleStripBottom && !docked;
}

bool IsOnCloseBox(std::int16_t X, std::int16_t Y, int ScaleWidth, bool docked) {
  return X > ScaleWidth - 12 && Y < kTitleStripBottom && !docked;
}

bool IsOnDragArea(std::int16_t X, std::int16_t Y, int ScaleWidth, bool docked) {
  // Checked first, so the left strip starts a drag on any toolbar, even inside the title strip.
  if (X < 10) return true;
  // The title buttons are left out so that a press on the arrow or the "x" is not taken as a drag.
  return Y < kTitleStripBottom && !docked && !IsOnTitleButtonArea(X, Y, ScaleWidth, docked);
}

void DrawToolbarEdge(Canvas& toolbar) {
  const int W = toolbar.ScaleWidth();
  const int H = toolbar.ScaleHeight();
  FilledBox(toolbar, 1, 1, 1, H, kSysButtonHighlight);
  FilledBox(toolbar, 1, 1, W, 1, kSysButtonHighlight);
  FilledBox(toolbar, 1, H - 1, W, H - 1, kSysButtonShadow);
  FilledBox(toolbar, W - 1, 1, W - 1, H - 1, kSysButtonShadow);
}

void DrawToolbarTitle(Canvas& toolbar, std::string_view caption, Colour arrowColour, Colour closeColour) {
  const int W = toolbar.ScaleWidth();
  FilledBox(toolbar, 3, 3, W - 3, kTitleStripBottom, kSysActiveTitle);
  DrawToolbarEdge(toolbar);

  SetFont(toolbar, true, false, "Trebuchet MS", 8, false, kSysTitleText);
  SetCurrentXY(toolbar, 4, 2);
  toolbar.Print(caption);
  SetFont(toolbar, true, false, "Trebuchet MS", 8, false, closeColour);
  SetCurrentXY(toolbar, W - 10, 1);
  toolbar.Print("x");

  // Rows 7, 5, 3 and 1 pixels wide from y 10 up to y 7, each one pixel narrower on each side, make
  // the up-pointing arrow.
  FilledBox(toolbar, W - 20, 10, W - 14, 10, arrowColour);
  FilledBox(toolbar, W - 19, 9, W - 15, 9, arrowColour);
  FilledBox(toolbar, W - 18, 8, W - 16, 8, arrowColour);
  FilledBox(toolbar, W - 17, 7, W - 17, 7, arrowColour);
}

void DrawToolbarGripper(Canvas& toolbar, bool docked) {
  // k = 1 gives y 5 docked or 21 floating; k = 8 gives 19 or 35.
  const int base = docked ? 3 : 19;
  for (int k = 1; k <= 8; ++k) FilledBox(toolbar, 3, base + 2 * k, 5, base + 2 * k, kSysButtonShadow);
}

void DrawToolbarLook(Canvas& toolbar, bool docked, std::string_view caption) {
  // The floating branch gets its edge from DrawToolbarTitle, so only the docked branch calls
  // DrawToolbarEdge itself.
  if (docked) {
    DrawToolbarGripper(toolbar, true);
    DrawToolbarEdge(toolbar);
  } else {
    DrawToolbarTitle(toolbar, caption, kSysTitleText, kSysTitleText);
    DrawToolbarGripper(toolbar, false);
  }
}

}  // namespace fl
