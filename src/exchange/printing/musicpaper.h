#pragma once
// Blank music paper: staff sets of the chosen staves laid out under each other on a page, as many as
// the page holds, each as wide as the page less its margins.
#include <cstdint>
#include <vector>

#include "render/canvas.h"

namespace fl {

struct MusicPaperOptions {
  bool ShowTreble = true;
  bool ShowBass = false;
  bool ShowTab = true;
  int Strings = 6;       // tablature lines, 4 to 7; 0 when no string count is chosen
  int Separation = 70;   // pixels from one staff set's bottom to the next one's top
  Colour LineColour = 0;
};

// The height of one staff set as the music-paper staves are drawn: a five-line staff 28; the next
// staff starts 123 below the treble staff's top, the tablature 108 below the bass staff's top;
// tablature lines 10 apart.
int GetStaffSetHeight(bool ShowTreble, bool ShowBass, bool ShowTab, int Strings);

// The tops of the staff sets on one page: the first Separation below the top, each next one
// Separation below the bottom of the one before, while the set's bottom plus Separation stays
// within Limit. The preview stops at PageHeight − 50, printing at PageHeight − Separation.
std::vector<int> MusicPaperStaffTops(const MusicPaperOptions& options, int Limit);
inline int PreviewPaperLimit(int PageHeight) { return PageHeight - 50; }
inline int PrintPaperLimit(int PageHeight, int Separation) { return PageHeight - Separation; }

// Draws those staff sets on canvas from x PageLeftMargin, PageWidth − 2 × PageLeftMargin wide.
void DrawMusicPaperPage(Canvas& canvas, const MusicPaperOptions& options, int PageWidth, int PageLeftMargin,
                        int Limit);

}  // namespace fl
