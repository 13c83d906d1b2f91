/*
 * Defines the main window's shared page, header and edit-lock values. It also works out the
 * right-click menu's and selectors' colours once from the desktop scheme.
 */
#include "mainwindow/core/viewglobals.h"

#include "common/drawing.h"

namespace fl {

bool DrawingEnabled = false;
bool PasswordGiven = false;
std::int32_t PageScaleMode = 0;
std::int16_t PageWidth = 0;
std::int16_t PageHeight = 0;
std::int16_t PageLeftMargin = 0;
std::int16_t PageReservedHeight = 0;
bool PageLandscape = false;
std::int16_t PaperSizeIndex = 0;
std::int16_t PageScaleIndex = 0;
std::int16_t SongHeaderDetailFontSize = 0;
std::int16_t SongHeaderTextLeft = 0;
std::int16_t SongHeaderTextTop = 0;

DisplayColours ComputeDisplayColours(const ColourScheme& scheme) {
  DisplayColours c;
  // Both backgrounds and the hover fill are blends of two scheme colours through BlendColors; the
  // hover border takes the highlight colour as it is.
  c.RightMenuBack = BlendColors(kSysButtonHighlight, 0xFFFFFF, 90, scheme);
  c.RightMenuHoverFill = BlendColors(kSysHighlight, kSysWindow, 70, scheme);
  c.RightMenuHoverBorder = kSysHighlight;
  c.SelectorBack = BlendColors(kSysButtonFace, kSysWindow, 30, scheme);
  return c;
}

// Sets the sizes and the page setup's list indices together, so the portrait A4 values and the
// first list entries go back at the same time.
void SetPageDefaults() {
  PageScaleMode = 7;
  PageWidth = 795;
  PageHeight = 1124;
  SongHeaderDetailFontSize = 9;
  SongHeaderTextLeft = 50;
  SongHeaderTextTop = 54;
  PageLeftMargin = 50;
  PageReservedHeight = 210;
  PageLandscape = false;
  PaperSizeIndex = 0;
  PageScaleIndex = 0;
}

}  // namespace fl
