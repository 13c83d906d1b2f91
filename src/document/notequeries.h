#pragma once
// Read-only questions about one beat: is it a rest, the fret texts of a note and of the note after
// it, and which drum sounds a beat of a percussion track plays. Only the track's strings
// 0..StringCount - 1 are scanned. IndexError for a missing track, bar or beat, a string outside
// 0..6, or a scan that reaches past string 6.
#include <cstdint>
#include <string>

#include "document/document.h"

namespace fl {

// The note on string String of a beat, for the scans over a beat's strings: IndexError past string 6.
const Note& ScannedNote(const Beat& beat, int String);

// True when no scanned string holds any text (a blank or an "x" counts as text).
bool BeatIsEmpty(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

// The note's fret text.
std::string GetNoteText(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                        std::int16_t String);

// The fret text on the same string in the following beat (beat 0 of the next bar after a bar's
// last beat), or "0", an open string, after the track's last beat.
std::string GetNextNoteText(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                            std::int16_t String);

// True when some scanned string plays percussion note code Code (GetPercussionNote). Code 0
// matches any string whose text is no hit symbol with a drum, the empty text included.
bool BeatHasPercussionNote(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                           std::int16_t Code);

// The highest scanned string that plays Code, or 0 when none does (0 also for a match on string 0
// alone: ask BeatHasPercussionNote first to tell them apart).
std::int16_t FindPercussionNoteString(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                                      std::int16_t Code);

// The first drum of the priority list (bass drums first, cymbals last) that the beat plays, or 0.
std::int16_t PickPercussionNote(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

// The same over the list in reverse order.
std::int16_t PickPercussionNoteReverse(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

}  // namespace fl
