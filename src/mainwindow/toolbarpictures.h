#pragma once
// The toolbar buttons' pictures on screen: the icon theme's standard icon where the button has one
// and the theme offers it, else the program's own drawing (core/toolbaricons.h), painted as vectors
// at the screen's pixel ratio so that a scaled screen shows them sharp.
#include <QPainter>

#include "common/widgets/picturebox.h"
#include "render/colourscheme.h"

namespace fl {

// True when the desktop's icon theme has the button's standard icon (or its symbolic form).
bool ToolbarButtonHasThemeIcon(int Button);

// Paints the picture of Button over what the painter's device holds, on the 22 × 22 logical square
// at the painter's origin; system colours are resolved through scheme. It keeps off the square's
// outermost pixels, where a face draws its outline. UseTheme false draws the program's own picture
// even where the theme has an icon.
void PaintToolbarButtonPicture(QPainter& painter, int Button, const ColourScheme& scheme, bool UseTheme = true);

// The picture of Button over the button's face as it stands.
void PaintToolbarButtonPicture(PictureBox& button, int Button);

}  // namespace fl
