#pragma once
// The pictures of the 117 toolbar buttons: which standard icon of the desktop's icon theme a
// button shows where the theme has one, and the picture the program draws itself, from one table, on
// the button's 22 × 22 square (also in place of a theme icon the theme lacks).
//
// Each drawn picture is a short drawing text, commands separated by ';', coordinates in the
// button's logical pixels (a line's coordinates are pixel centres). The window draws the steps as
// vectors at the screen's pixel ratio, so they stay sharp on a scaled screen:
//   K c                  colour: 0 black, 1 white, 2 red, 3 blue, 4 button shadow
//   F x1 y1 x2 y2        filled box, both corners included (a line when flat)
//   R x1 y1 x2 y2        box outline
//   L x1 y1 x2 y2        line
//   P x1 y1 x2 y2 ...    line through two or more points
//   Q x1 y1 cx cy x2 y2  curve from (x1, y1) to (x2, y2) bent towards (cx, cy): ties, slurs
//   B x1 y1 cx cy x2 y2  the same curve with an arrow head at its end: the bend arrow
//   A x1 y1 x2 y2        line with an arrow head at (x2, y2)
//   C x y r              disc; O x y r circle outline
//   D x y r              diamond outline, the harmonic note head
//   H x y / h x y        filled / hollow note head centred on (x, y)
//   N x y k              note of value k (0 whole to 6 sixty-fourth) with its head on (x, y):
//                        stem up on the head's right, the flags hanging from its top
//   > < ^ v  x1 y1 x2 y2 a filled triangle in the box, pointing right, left, up or down
//   T text               the text centred, bold 7-point "Arial"
//   S pt x y text        the text centred on (x, y), bold "Arial" of pt points
//   I text               a dynamic mark centred, bold italic "Times New Roman", as large as fits
//   J pt x y text        bold italic "Times New Roman" of pt points centred on (x, y)
#include <string>
#include <string_view>
#include <vector>

#include "render/canvas.h"

namespace fl {

// The drawing text of button k; empty for the hidden button and indexes outside 0..116.
std::string_view ToolbarButtonPicture(int Button);

// The icon theme's name for the standard action a button stands for ("document-new", "edit-cut",
// "media-playback-start"); empty for the buttons the program always draws itself.
std::string_view ToolbarThemeIconName(int Button);

// One command of a drawing text, with the colour in force.
struct PictureStep {
  char Op = 0;
  Colour Ink = 0;
  std::vector<double> N;
  std::string Text;
  bool operator==(const PictureStep&) const = default;
};

// The commands of a drawing text, in order, each with the colour set before it. A command with the
// wrong number of values, an unknown one or a colour command is left out (a colour changes Ink).
std::vector<PictureStep> PictureSteps(std::string_view picture);

// The colour of a K code.
Colour PictureColour(int code);

}  // namespace fl
