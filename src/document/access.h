#pragma once
// Checked access to the tracks, bars and beats of a song by their 16-bit indices. A missing entry
// is an IndexError, raised before the caller has changed anything.
//
// The const forms never unshare a bar's content; MutableBeats and MutableBeatAt do (copy on write),
// so a procedure that only reads uses the const forms even when it holds a non-const song.
#include <cstdint>
#include <string>
#include <vector>

#include "document/beat.h"
#include "document/document.h"
#include "document/errors.h"

namespace fl {

const Track& TrackAt(const Document& doc, std::int16_t track);
Track& TrackAt(Document& doc, std::int16_t track);

// Bar of a track. The non-const form unshares nothing by itself; writing the bar's content through
// it does.
const Bar& BarAt(const Document& doc, std::int16_t track, std::int16_t bar);
Bar& BarAt(Document& doc, std::int16_t track, std::int16_t bar);

const Beat& BeatAt(const Document& doc, std::int16_t track, std::int16_t bar, std::int16_t beat);
Beat& MutableBeatAt(Document& doc, std::int16_t track, std::int16_t bar, std::int16_t beat);

// The beat list of a bar, for writing (unshares the bar's content).
std::vector<Beat>& MutableBeats(Document& doc, std::int16_t track, std::int16_t bar);

const BarInfo& BarInfoAt(const Document& doc, std::int16_t bar);
BarInfo& BarInfoAt(Document& doc, std::int16_t bar);

// A string or percussion line index 0..6.
void CheckStringIndex(std::int16_t string);

}  // namespace fl
