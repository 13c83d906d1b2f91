#pragma once
// The pictures of the 117 toolbar buttons, drawn by the program from one table on a button's
// 22 × 22 canvas.
//
// Each picture is a short drawing text, commands separated by ';', coordinates in the button's
// pixels:
//   K c              colour: 0 black, 1 white, 2 red, 3 blue, 4 button shadow
//   F x1 y1 x2 y2    filled box, both corners included (a line when flat)
//   R x1 y1 x2 y2    box outline
//   L x1 y1 x2 y2    line, the end pixel left out
//   C x y r          disc; O x y r circle outline
//   > < ^ v  x1 y1 x2 y2   a filled triangle in the box, pointing right, left, up or down
//   T text           the text centred, bold 7-point "Arial"
#include <string_view>

#include "render/canvas.h"

namespace fl {

// The drawing text of button k; empty for the hidden button and indexes outside 0..116.
std::string_view ToolbarButtonPicture(int Button);

// The plain face: the canvas cleared in the button-face colour, then the picture.
void DrawToolbarButtonFace(Canvas& button, int Button);
// The picture alone, over what the canvas holds (a face's back colour); it keeps off the button's
// outermost pixels, where a face draws its outline.
void DrawToolbarButtonPicture(Canvas& button, int Button);

}  // namespace fl
