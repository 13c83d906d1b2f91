#pragma once
// The primitives that change the shape of a bar's beat list and of a track's bar list. Each checks
// its indices first: a call outside its valid input is an IndexError (a beat list that cannot
// grow, an OverflowError) and changes nothing.
#include <cstdint>

#include "document/document.h"
#include "document/editstate.h"

namespace fl {

// Removes beat Beat (or, for a Beat past the last, the last beat). The bar must have at least two
// beats: a bar is removed, not emptied, through DeleteLastBeat.
void DeleteBeat(Document& doc, EditState& state, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

// Inserts a beat at Beat (0..the number of beats), reset by InitBeat from the beat that stood there:
// it keeps that beat's duration, tuplet kind, go-to point name and stored effect settings. At the
// end, the new beat is a whole-note rest.
void InsertBeat(Document& doc, EditState& state, std::int16_t Track, std::int16_t Bar, std::int16_t Beat);

// Drops the bar's last beat. A bar of one beat is removed instead (bar 0 never is) and the cursor
// steps back to the last beat of the bar before. In a one-track song the bar goes from the song
// with its BarInfos entry, so the later bars keep their own time signatures and repeats; with more
// tracks it goes from this track only, which then ends in a blank bar.
void DeleteLastBeat(Document& doc, EditState& state, std::int16_t Track, std::int16_t Bar);

// Leaves one beat, reset by InitBeat (it keeps the former first beat's duration); CursorBeat = 0.
void ClearBar(Document& doc, EditState& state, std::int16_t Track, std::int16_t Bar);

// Moves this track's later bars down one place and clears the last; the bar count stays.
void RemoveBar(Document& doc, EditState& state, std::int16_t Track, std::int16_t Bar);

// Stores the duration code as it is, without a range test.
void SetBeatDuration(Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat, std::int32_t Code);

}  // namespace fl
