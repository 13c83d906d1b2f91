/*
 * Gives each staff set a height from the staves chosen, stacks sets down the page from the top in
 * steps of that height plus the separation until the limit is reached, and draws each set at its
 * top across the page width less both margins.
 */
#include "exchange/printing/musicpaper.h"

#include "render/staffframe.h"

namespace fl {

int GetStaffSetHeight(bool ShowTreble, bool ShowBass, bool ShowTab, int Strings) {
  const int tab = 10 * (Strings - 1);
  if (ShowTab) {
    // Treble and bass together put the tablature 123 + 108 = 231 below the treble staff's top;
    // with 6 strings the set is 231 + 50 = 281 high.
    if (ShowTreble && ShowBass) return 231 + tab;
    if (ShowTreble) return 123 + tab;
    if (ShowBass) return 108 + tab;
    return tab;
  }
  if (ShowTreble && ShowBass) return 151;
  if (ShowTreble || ShowBass) return 28;
  return 0;
}

std::vector<int> MusicPaperStaffTops(const MusicPaperOptions& options, int Limit) {
  std::vector<int> tops;
  const int h = GetStaffSetHeight(options.ShowTreble, options.ShowBass, options.ShowTab, options.Strings);
  // A set of no height and no separation would never fill the page.
  if (h + options.Separation <= 0) return tops;
  // Worked: height 28, separation 70, limit 1074 gives steps of 98 at y 0, 98, …, 882, so 10 tops
  // from 70 to 952. The sum is taken in long long so it cannot overflow.
  for (long long y = 0; y + h + options.Separation <= Limit; y += h + options.Separation) {
    tops.push_back(static_cast<int>(y + options.Separation));
  }
  return tops;
}

void DrawMusicPaperPage(Canvas& canvas, const MusicPaperOptions& options, int PageWidth, int PageLeftMargin,
                        int Limit) {
  for (const int top : MusicPaperStaffTops(options, Limit)) {
    DrawMusicPaperStaves(canvas, PageLeftMargin, top, PageWidth - 2 * PageLeftMargin, options.ShowTreble,
                         options.ShowBass, options.ShowTab, options.Strings, options.LineColour);
  }
}

}  // namespace fl
