#pragma once
// What the percussion lines of a track can play, for entering drums at the cursor.
#include <cstdint>

#include "document/document.h"

namespace fl {

// True when one of the twelve hit letters of line StringIndex of the track plays drum NoteCode (all
// twelve entries count alike, also two letters that share a drum). Code 0 matches a line that leaves a
// letter without a drum. IndexError for a missing track; false for a line outside 0..6.
bool PercNoteIsOnThisString(const Document& doc, std::int16_t NoteCode, std::int16_t Track, std::int16_t StringIndex);

}  // namespace fl
