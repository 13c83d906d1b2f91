#pragma once
// The random backing generator's writing: a range of bars of one track rebuilt from a pattern
// string, one beat per step, every beat filled from a chord drawn from the pool, in one of three
// modes: all the chord's strings, its lowest string, or one string chosen at random.
//
// A step is a two-character length code and a chord flag. A "c" draws a new chord for that step and
// the steps after it; each bar starts with a chord of its own. A trailing fragment still counts: a
// lone length code makes a beat of its own, a lone character writes the last beat again. The beats'
// lengths are not fitted to the bar: a long pattern leaves the bar over-full, a short one under-full.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "document/document.h"
#include "document/editstate.h"
#include "tools/chords/chordfile.h"
#include "tools/rhythm/randomsource.h"

namespace fl {

enum class BackingMode { None, Chord, Bassline, Random };

// Draws the next chord; false with the reason when it cannot be had.
using ChordDraw = std::function<bool(ChordRecord& chord, std::string& error)>;

// A chord's fret text without the blanks around it: the chord editor writes an unused string as a
// single blank, which counts as no text.
std::string_view TrimmedFret(std::string_view text);
// The fret text a chord's string gives a note: the text in lower case, so that a muted string
// becomes a dead note; a text that is neither a number nor "x" gives no note.
std::string BackingFretText(const std::string& chordText);

// Writes one beat's notes from the chord by the mode.
void WriteBackingNotes(Beat& beat, const ChordRecord& chord, BackingMode mode, RandomSource& random);

// Clears the bars First..Last of the track to one sixty-fourth each, then fills them from the
// pattern. "" when done; the reason when a chord could not be drawn: the run stops there, the bars
// before it complete and every bar of the range cleared. CursorBeat becomes 0, RelayoutNeeded 1.
std::string WriteBackingBars(Document& doc, EditState& edit, std::int16_t Track, std::int16_t First, std::int16_t Last,
                             std::string_view Pattern, BackingMode mode, const ChordDraw& PickRandomChord,
                             RandomSource& random);

}  // namespace fl
