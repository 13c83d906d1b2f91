#pragma once
// The document view's own right-click menu: its place, its hover bands, its items, and the boxes of
// the chord manager's tablature search that "More chords like this..." fills.
#include <array>
#include <cstdint>
#include <string>

#include "document/document.h"
#include "document/editstate.h"

namespace fl {

inline constexpr int kRightMenuWidth = 161;
inline constexpr int kRightMenuHeight = 241;
inline constexpr int kRightMenuItems = 9;

enum class RightMenuItem { Cut, Copy, Paste, Clear, InsertBar, RemoveBar, AddChord, PlayBar, MoreChords };

// The label tops of the nine items (8, 32, 56, 80, 112, 136, 160, 192, 216) and their design
// captions; the language file replaces the first eight.
int RightMenuLabelTop(int Item);
const char* RightMenuDesignCaption(int Item);

// The item whose band holds a pointer y of the menu (above the menu item 0, below it item 8).
int RightMenuItemAt(double Y);

struct MenuPlace {
  int Left = 0;
  int Top = 0;
  bool operator==(const MenuPlace&) const = default;
};
// The menu's top-left corner for a press at (X, Y) in a view of that inner size: 3 up and left of
// the press, flipped to the left or above it when it would pass the view's right or bottom edge.
MenuPlace RightMenuPlace(int X, int Y, int ViewScaleWidth, int ViewScaleHeight);

// The highlight's top for item k: its label's top less 5 (left 3).
int RightMenuHighlightTop(int Item);

// The seven boxes of the chord manager's tablature search (index 0..6 labelled B, E, A, D, G, b, e)
// for the cursor beat: "?" where the beat has no fret. String s goes to box StringCount − s; on a
// seven-string track to box 6 − s, since that rule would name a box 7.
std::array<std::string, 7> ChordSearchBoxes(const Document& doc, const EditState& edit);

}  // namespace fl
