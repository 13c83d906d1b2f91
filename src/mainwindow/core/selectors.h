#pragma once
// The row of selectors above the instrument panels: what the panel marks (display), which scale,
// in which key, and the button that gives the fretboard its next background picture.
//
// The panels read the choice through SelectorChoice; only positions in the lists count, except the
// key, whose text the fretboard compares with note names.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "render/colourscheme.h"

namespace fl {

// Display selector entries by position.
inline constexpr int kDisplayThisChord = 0;
inline constexpr int kDisplayThisChordAndNext = 1;
inline constexpr int kDisplayEntireBar = 2;
inline constexpr int kDisplayThisChordAndScale = 3;  // only here is the scale selector enabled

// The key selector's entries, in list order.
extern const std::array<std::string_view, 12> kKeyEntries;

// The shift of the chosen key above E in semitones (the scale patterns are kept for E): "A" 5,
// "A#" 6, ... "E" 0, ... "G#" 4. No selection (−1), or any other index, gives 0.
int GetKeyOffset(int ListIndex);

// Whether the scale selector is enabled for a display choice.
constexpr bool ScaleSelectorEnabled(int DisplayIndex) { return DisplayIndex == kDisplayThisChordAndScale; }

// The scale library's files (folder Data/My Scales): their names, sorted as the scale manager's
// list sorts them, by name. A missing folder gives none.
std::vector<std::string> ListScaleFiles(const std::filesystem::path& folder);

// What the instrument panels are told to mark.
struct SelectorChoice {
  int Display = kDisplayThisChord;  // cmbPianoDisplay's position, −1 none
  std::string Scale;                // cmbScale's chosen text, empty when none
  std::string Key = "A";            // cmbKey's chosen text
  int KeyOffset = 5;                // GetKeyOffset
  bool operator==(const SelectorChoice&) const = default;
};

// The fretboard's next background picture and the string colour that goes with it: after picture
// 0 comes 1 with white strings, after 1 comes 2, after 2 (or anything else) comes 0, both with
// black strings.
struct FretboardLookChoice {
  std::int16_t Picture = 0;
  Colour StringColour = 0;
  bool operator==(const FretboardLookChoice&) const = default;
};
FretboardLookChoice NextFretboardPicture(std::int16_t current);

}  // namespace fl
