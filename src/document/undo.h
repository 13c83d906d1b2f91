#pragma once
// One undo step: a whole copy of the song, the five cursor values, and whether the slot of the undo
// ring holds a step. Bars share their content with the song until one side writes, so taking a step
// is cheap.
#include <cstdint>

#include "document/document.h"

namespace fl {

struct UndoRecord {
  Document Snapshot;
  std::int16_t CursorDrumRow = 0;
  std::int16_t CursorString = 0;
  std::int16_t CursorBeat = 0;
  std::int16_t CursorBar = 0;
  std::int16_t CursorTrack = 0;
  std::uint8_t InUse = 0;  // 1: the slot holds a step
  bool operator==(const UndoRecord&) const = default;
};

}  // namespace fl
