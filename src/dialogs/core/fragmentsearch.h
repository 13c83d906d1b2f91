#pragma once
// Find and replace of one-beat tablature fragments in the cursor track.
//
// A fragment is one cell of text per string (seven cells; those from the track's string count on
// are not shown but still checked). After NormaliseFragment every cell is trimmed and in lower case,
// and it is valid when it is:
//   - empty: in the find column, no note on that string; in the replace column, the note removed;
//   - "x": a dead note (on a percussion track, the hit symbol x);
//   - "?": any fret text to find; the string left as it is by a replacement;
//   - a number from 0 to 29: compared as text by the search (so "07" never finds the fret 7), and
//     written as the whole part of its value by a replacement ("07" writes 7, "2.5" writes 2).
// Only fret texts are read and written; every other field of the notes and beats stays.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "document/document.h"
#include "document/editstate.h"

namespace fl {

using TabFragment = std::array<std::string, 7>;

// Trims and lowers both columns, every cell (there is no early stop); true when all fourteen cells
// are valid.
bool ValidateFragments(TabFragment& Find, TabFragment& Replace);
bool IsValidFragmentCell(const std::string& cell);

// Whether beat (Bar, Beat) of the track matches the find column on the track's strings: a cell
// other than "?" must equal the string's fret text exactly.
bool BeatMatchesFragment(const Document& doc, std::int16_t Track, std::int16_t Bar, std::int16_t Beat,
                         const TabFragment& Find);

struct BeatPosition {
  std::int16_t Bar = 0;
  std::int16_t Beat = 0;
  bool operator==(const BeatPosition&) const = default;
};

// The first matching beat of the cursor track from the cursor beat (or, FromNext, from the beat
// next to it) towards the end of the track (Down) or its start; the search never wraps.
std::optional<BeatPosition> FindFragment(const Document& doc, const EditState& edit, const TabFragment& Find,
                                         bool Down, bool FromNext);

// The replace cells as a replacement writes them: a number becomes the whole part of its value.
void RewriteReplaceNumbers(TabFragment& Replace);
// Writes the replace column into the cursor beat's fret texts, "?" cells leaving their string as it
// is. The cells must have been validated and rewritten.
void ReplaceCursorBeat(Document& doc, const EditState& edit, const TabFragment& Replace);

// Replace All: from the cursor beat on (Down) or back, every matching beat replaced in turn; each
// search after a replacement starts next to the replaced beat, so a replacement that still matches
// is not visited again. The cursor is left on the last replaced beat. The number of replacements.
int ReplaceAllFragments(Document& doc, EditState& edit, const TabFragment& Find, TabFragment& Replace, bool Down);

}  // namespace fl
