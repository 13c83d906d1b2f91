/*
 * Fixed geometry and captions for the nine-item right-click menu, plus the chord-search boxes
 * filled from the cursor beat's frets.
 */
#include "mainwindow/core/rightmenu.h"

#include "document/access.h"

namespace fl {

namespace {
constexpr int kLabelTops[kRightMenuItems] = {8, 32, 56, 80, 112, 136, 160, 192, 216};
constexpr int kBandBottoms[kRightMenuItems - 1] = {24, 48, 72, 104, 128, 152, 184, 208};
constexpr const char* kCaptions[kRightMenuItems] = {"Cut",          "Copy",          "Paste",
                                                     "Clear",        "Insert Bar",    "Remove Bar",
                                                     "Add Chord...", "Play this Bar", "More chords like this..."};
}  // namespace

int RightMenuLabelTop(int Item) { return Item >= 0 && Item < kRightMenuItems ? kLabelTops[Item] : 0; }

const char* RightMenuDesignCaption(int Item) { return Item >= 0 && Item < kRightMenuItems ? kCaptions[Item] : ""; }

// The first item whose band bottom is at least Y wins, so y 100 gives item 3 (bottom 104) and y 24
// still gives item 0.
int RightMenuItemAt(double Y) {
  for (int i = 0; i < kRightMenuItems - 1; ++i) {
    if (Y <= kBandBottoms[i]) return i;
  }
  return kRightMenuItems - 1;
}

// Each axis flips on its own: a press at (300, 50) in a 400 × 600 view gives left 297 - 161 = 136
// and top 47.
MenuPlace RightMenuPlace(int X, int Y, int ViewScaleWidth, int ViewScaleHeight) {
  MenuPlace p{X - 3, Y - 3};
  if (p.Left + kRightMenuWidth > ViewScaleWidth) p.Left -= kRightMenuWidth;
  if (p.Top + kRightMenuHeight > ViewScaleHeight) p.Top -= kRightMenuHeight;
  return p;
}

int RightMenuHighlightTop(int Item) { return RightMenuLabelTop(Item) - 5; }

std::array<std::string, 7> ChordSearchBoxes(const Document& doc, const EditState& edit) {
  std::array<std::string, 7> boxes;
  boxes.fill("?");
  const Track& t = TrackAt(doc, edit.CursorTrack);
  const Beat& beat = BeatAt(doc, edit.CursorTrack, edit.CursorBar, edit.CursorBeat);
  const int count = t.Header.StringCount;
  for (int s = 0; s < count && s < kMaxStrings; ++s) {
    // On six strings, string 0 fills box 6 and string 5 box 1, leaving box 0 "?"; an empty fret
    // text also stays "?".
    const int box = count >= 7 ? 6 - s : count - s;
    if (box < 0 || box > 6) continue;
    const std::string& fret = beat.Notes[static_cast<std::size_t>(s)].Fret;
    boxes[static_cast<std::size_t>(box)] = fret.empty() ? "?" : fret;
  }
  return boxes;
}

}  // namespace fl
