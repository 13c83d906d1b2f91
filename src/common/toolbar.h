#pragma once
// The eighteen toolbars of the main window: their docked states and captions, where on a toolbar the
// mouse is, and the two looks a toolbar is drawn in.
//
// A docked toolbar sits in a band of the main window: a raised strip with a gripper, its buttons 2
// from the top. A floating one looks like a small window: a title strip with the caption, a dock
// arrow and a close "x", the gripper below it, its buttons 18 from the top.
//
// Coordinates are pixels on the toolbar's own surface. The drawing takes the toolbar's size from
// the canvas: a toolbar has no border, so its outer Width and Height are its ScaleWidth and
// ScaleHeight.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/truth.h"
#include "render/canvas.h"

namespace fl {

inline constexpr int kToolbarCount = 18;

// Indexed by the toolbar's Index, 0 to 17. The main window fills both as it starts: the docked
// states from the settings file, the captions from its language texts.
extern std::array<TruthValue, kToolbarCount> ToolbarDocked;
extern std::array<std::string, kToolbarCount> ToolbarCaptions;

// Whether the toolbar of that Index is docked; an Index outside 0..17 counts as docked, the look
// without a title strip.
bool IsToolbarDocked(int Index);

// Where a press on a toolbar falls; X and Y are the mouse position cut to whole pixels, ScaleWidth
// the toolbar's inner width. All comparisons are strict.
// The title-button area (dock arrow and close box): a floating toolbar, Y < 15, X > ScaleWidth − 25.
bool IsOnTitleButtonArea(std::int16_t X, std::int16_t Y, int ScaleWidth, bool docked);
// The close box: a floating toolbar, Y < 15, X > ScaleWidth − 12.
bool IsOnCloseBox(std::int16_t X, std::int16_t Y, int ScaleWidth, bool docked);
// Where a drag begins: X < 10 on any toolbar; on a floating one also the title strip (Y < 15)
// outside the title-button area.
bool IsOnDragArea(std::int16_t X, std::int16_t Y, int ScaleWidth, bool docked);

// The top of a toolbar's buttons: 2 docked, 18 floating (below the title strip).
constexpr int ToolbarButtonTop(bool docked) { return docked ? 2 : 18; }

// The floating look's title: the strip from (3, 3) to (Width − 3, 15) in the active title bar
// colour, the raised edge, the caption at (4, 2) and an "x" at (Width − 10, 1), both in
// "Trebuchet MS" 8 bold (the caption in the title-bar text colour, the "x" in closeColour), and the
// dock arrow, a small up-pointing triangle with its tip at (Width − 17, 7), in arrowColour.
void DrawToolbarTitle(Canvas& toolbar, std::string_view caption, Colour arrowColour, Colour closeColour);

// The gripper: eight short lines from x 3 to x 5 in the button shadow colour, at y 5, 7, ... 19
// docked and at y 21, 23, ... 35 floating.
void DrawToolbarGripper(Canvas& toolbar, bool docked);

// The raised edge: button highlight along the left (x 1) and the top (y 1), button shadow along
// the bottom (y Height − 1) and the right (x Width − 1).
void DrawToolbarEdge(Canvas& toolbar);

// The whole look on a canvas that was just cleared: floating, the title (arrow and "x" in the
// title-bar text colour) and the gripper; docked, the gripper and the edge. The buttons are not
// drawn here; they are widgets of their own placed at ToolbarButtonTop.
void DrawToolbarLook(Canvas& toolbar, bool docked, std::string_view caption);

}  // namespace fl
