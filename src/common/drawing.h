#pragma once
// The repeated figures of the program's own graphics on any canvas (staff lines, grids, bordered
// boxes), colour blending, and the looks of the main window's toolbar buttons.
#include "render/canvas.h"

namespace fl {

// count horizontal filled-box lines from (X, Y + i × Spacing) to (X + Width, Y + i × Spacing);
// nothing when Count < 1.
void DrawStaffLines(Canvas& canvas, double X, double Y, int Count, double Spacing, double Width, Colour colour);

// Columns vertical lines at X + i × ColumnSpacing from Y to Y + (Rows − 1) × RowSpacing, then Rows
// horizontal lines at Y + j × RowSpacing from X to X + (Columns − 1) × ColumnSpacing, all as filled
// boxes; the positions are handed to the canvas unrounded.
void DrawGrid(Canvas& canvas, double X, double Y, int Rows, int Columns, double ColumnSpacing, double RowSpacing,
              Colour colour);

// A box filled with fill and framed by a one-pixel line of border: a filled box (X, Y)-(X + Width,
// Y + Height) in border, then (X + 1, Y + 1)-(X + Width − 1, Y + Height − 1) in fill. Note the
// order of the arguments: the height before the width.
void DrawBorderedBox(Canvas& canvas, double X, double Y, double Height, double Width, Colour border, Colour fill);

// The mix of two colours, system colours resolved through scheme: each channel is
// (a × Weight + b × (255 − Weight)) / 255 rounded, kept within 0..255 (a weight outside 0..255 could
// otherwise spill into the next channel). Weight 255 gives a, 0 gives b.
Colour BlendColors(Colour a, Colour b, int Weight, const ColourScheme& scheme = ColourScheme::Fixed());

// The toolbar buttons' hover look: fill and border. Until SetButtonHoverColours runs they hold the
// fixed scheme's values.
extern Colour ButtonHoverFill;    // BlendColors(highlight, window background, 70)
extern Colour ButtonHoverBorder;  // the highlight, 0x8000000D

// Sets both from the screen's scheme; the main window calls it once while it starts.
void SetButtonHoverColours(const ColourScheme& scheme);

// The three looks of a toolbar button, on its whole surface: the background (BackColor) first, then
// a box outline from (0, 0) to (ScaleWidth − 1, ScaleHeight − 1).
void DrawButtonHover(Canvas& button);    // ButtonHoverFill, outline ButtonHoverBorder
void DrawButtonChecked(Canvas& button);  // BlendColors(button face, window, 50), outline button shadow
void DrawButtonPressed(Canvas& button);  // BlendColors(highlight, window, 150), outline ButtonHoverBorder

}  // namespace fl
