#pragma once
// The drums of a percussion track's lines as the line editor shows and stores them, and the
// percussion assistant's labels and window place.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/track.h"
#include "platform/settingsstore.h"

namespace fl {

// The line editor's drum lists: item c names drum code c (common/drumnames.h), "-" for none.
inline constexpr int kDrumCodes = 47;
std::vector<std::string> DrumListItems();

// The item each of the twelve lists of Line shows, hit symbols in PercussionLine order; -1 for a
// stored code no list has (a damaged file), which the list then leaves unchosen.
std::array<int, 12> LineDrumItems(const Track& track, int Line);
// Stores the twelve lists' items into Line; a list without a chosen item keeps its stored code.
// Nothing happens for a line the track record does not have.
void StoreLineDrums(Track& track, int Line, const std::array<int, 12>& Items);
// Tab Tab (1 .. 7) edits line Tab - 1, which the track must have among its StringCount lines.
bool LineEditable(const Track& track, int Tab);

// The percussion assistant's key labels, in the order of its drum labels (launchers.h).
inline constexpr std::array<const char*, 12> kPercussionAssistantKeys = {
    "x", "o", "r", "f", "s", "c", "t", "Shift + X", "Shift + O", "Shift + R", "Shift + F", "Shift + S"};
std::array<std::string, 12> PercussionAssistantCaptions(const std::array<std::int16_t, 12>& DrumNotes);

// Where the assistant stands: section PercTabWindowDetails of the program's settings, keys Left and
// Top, each the text of a number. A missing or unreadable value keeps the place given.
inline constexpr const char* kPercTabSection = "PercTabWindowDetails";
struct WindowPlace {
  double Left = 0;
  double Top = 0;
  bool operator==(const WindowPlace&) const = default;
};
WindowPlace ReadPercTabPlace(const SettingsStore& store, WindowPlace current);
void SavePercTabPlace(SettingsStore& store, WindowPlace place);

}  // namespace fl
