#include "editing/percussionentry.h"

#include <algorithm>

#include "document/access.h"

namespace fl {

bool PercNoteIsOnThisString(const Document& doc, std::int16_t NoteCode, std::int16_t Track, std::int16_t StringIndex) {
  const TrackHeader& header = TrackAt(doc, Track).Header;
  if (StringIndex < 0 || StringIndex >= static_cast<std::int16_t>(header.PercussionLines.size())) return false;
  const auto& drums = header.PercussionLines[static_cast<std::size_t>(StringIndex)].DrumNote;
  return std::find(drums.begin(), drums.end(), NoteCode) != drums.end();
}

}  // namespace fl
