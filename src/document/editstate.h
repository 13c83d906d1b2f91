#pragma once
// The editing cursor and the view's relayout request: the state that goes with the open song.
#include <cstdint>

namespace fl {

struct EditState {
  std::int16_t CursorTrack = 0;
  std::int16_t CursorBar = 0;
  std::int16_t CursorBeat = 0;
  std::int16_t CursorString = 0;   // 0 the highest string, or the percussion line
  std::int16_t CursorDrumRow = 0;  // the notation-staff row the cursor stands on
  std::uint8_t CursorInTab = 1;    // 1: the cursor is in the tablature staff, 0: in notation
  std::uint8_t RelayoutNeeded = 0; // 1: the view must be laid out anew before it is drawn
  bool operator==(const EditState&) const = default;
};

}  // namespace fl
