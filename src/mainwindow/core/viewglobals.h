#pragma once
// Program-wide values of the main window that the view, the page layout, printing and the edit lock
// read. Start-up sets them (SetDisplayDefaults); nothing here is stored.
#include <cstdint>

#include "render/colourscheme.h"

namespace fl {

// False until start-up lets the view be drawn; DrawDocument does nothing before.
extern bool DrawingEnabled;
// The edit password of the open song has been given; New and a successful open clear it.
extern bool PasswordGiven;

extern std::int32_t PageScaleMode;        // 7 centimetres, 5 inches (page-setup rulers)
extern std::int16_t PageWidth;            // pixels of one page of the view
extern std::int16_t PageHeight;
extern std::int16_t PageLeftMargin;
extern std::int16_t PageReservedHeight;   // the song header's room at the top of a page
// The page setup's choice: the orientation (printing turns the paper) and the entries of its paper
// and unit lists from which PageWidth, PageHeight and PageScaleMode follow.
extern bool PageLandscape;
extern std::int16_t PaperSizeIndex;
extern std::int16_t PageScaleIndex;
extern std::int16_t SongHeaderDetailFontSize;
extern std::int16_t SongHeaderTextLeft;   // offset of the header text from the page's corner
extern std::int16_t SongHeaderTextTop;

// The colours start-up works out once from the desktop's scheme, for windows built later: the
// right-click menu's background and hover box, and the background of the drop-down selectors.
struct DisplayColours {
  Colour RightMenuBack = 0;
  Colour RightMenuHoverFill = 0;
  Colour RightMenuHoverBorder = 0;
  Colour SelectorBack = 0;
  bool operator==(const DisplayColours&) const = default;
};
DisplayColours ComputeDisplayColours(const ColourScheme& scheme);

// The page and header values above, as the window opens: A4 portrait at 96 dots per inch (795 × 1124),
// centimetres, margin 50, header room 210, header text 9 points at (50, 54).
void SetPageDefaults();

}  // namespace fl
