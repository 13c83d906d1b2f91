/*
 * Converts between a percussion track's drum codes and the line editor's twelve drum lists, builds
 * the percussion assistant's labels, and reads and writes the assistant's window place in the
 * settings. LineDrumItems and StoreLineDrums are meant as a pair. The first turns each stored code
 * into a list item, or -1 when the code has no item. The second writes back only real items, so a
 * code that showed as -1 survives a round trip unchanged.
 */
#include "editing/percussionlines.h"

#include <cmath>
#include <limits>

#include "common/drumnames.h"
#include "document/numbers.h"
#include "document/songlists.h"

namespace fl {

std::vector<std::string> DrumListItems() {
  std::vector<std::string> items;
  for (int code = 0; code < kDrumCodes; ++code) items.push_back(GetDrumString(static_cast<std::int16_t>(code)));
  return items;
}

// For a line the track record lacks, all twelve items come back as 0. For a stored code of 47 the
// item is -1, and for code 5 it is 5.
std::array<int, 12> LineDrumItems(const Track& track, int Line) {
  std::array<int, 12> items{};
  items.fill(0);
  if (Line < 0 || Line >= static_cast<int>(track.Header.PercussionLines.size())) return items;
  const auto& notes = track.Header.PercussionLines[static_cast<std::size_t>(Line)].DrumNote;
  for (std::size_t k = 0; k < items.size(); ++k) items[k] = notes[k] >= 0 && notes[k] < kDrumCodes ? notes[k] : -1;
  return items;
}

// An item outside 0 .. kDrumCodes - 1, such as the -1 of an unchosen list, leaves that slot's
// stored code as it was.
void StoreLineDrums(Track& track, int Line, const std::array<int, 12>& Items) {
  if (Line < 0 || Line >= static_cast<int>(track.Header.PercussionLines.size())) return;
  auto& notes = track.Header.PercussionLines[static_cast<std::size_t>(Line)].DrumNote;
  for (std::size_t k = 0; k < Items.size(); ++k) {
    if (Items[k] >= 0 && Items[k] < kDrumCodes) notes[k] = static_cast<std::int16_t>(Items[k]);
  }
}

// Both limits apply: with StringCount 5 and seven line records, Tab 6 is refused.
bool LineEditable(const Track& track, int Tab) {
  return Tab >= 1 && Tab <= static_cast<int>(track.Header.PercussionLines.size()) && Tab <= track.Header.StringCount;
}

std::array<std::string, 12> PercussionAssistantCaptions(const std::array<std::int16_t, 12>& DrumNotes) {
  std::array<std::string, 12> captions;
  for (std::size_t k = 0; k < captions.size(); ++k) captions[k] = GetDrumString(DrumNotes[k]);
  return captions;
}

namespace {

// A missing or unreadable key keeps the current value, and so does a value of 2e6.
double PlaceValue(const SettingsStore& store, const char* key, double current) {
  const auto value = ParseNumber(store.get(kSettingsApplication, kPercTabSection, key, ""));
  // A place is a window coordinate: a value no screen has is not one.
  if (!value || std::fabs(*value) > 1e6) return current;
  return *value;
}

}  // namespace

WindowPlace ReadPercTabPlace(const SettingsStore& store, WindowPlace current) {
  current.Left = PlaceValue(store, "Left", current.Left);
  current.Top = PlaceValue(store, "Top", current.Top);
  return current;
}

// Each coordinate is narrowed to single precision before it is turned into text.
void SavePercTabPlace(SettingsStore& store, WindowPlace place) {
  store.set(kSettingsApplication, kPercTabSection, "Left", FormatNumber(static_cast<float>(place.Left)));
  store.set(kSettingsApplication, kPercTabSection, "Top", FormatNumber(static_cast<float>(place.Top)));
}

}  // namespace fl
