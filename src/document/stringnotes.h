#pragma once
// Open-string pitches, the drum codes of percussion hit symbols and the drums a percussion line plays.
#include <cstdint>
#include <optional>
#include <string_view>

#include "document/document.h"

namespace fl {

// The MIDI base note of each string in standard tuning, string 0 the highest.
inline constexpr std::int16_t kStringBaseNotes[7] = {64, 59, 55, 50, 45, 40, 35};

// 64, 59, 55, 50, 45, 40 or 35 for strings 0..6; nothing for any other string.
std::optional<std::int16_t> GetDefaultStringNote(std::int16_t String);

// The open pitch of a string of a track: its tuning offset plus the base note, without the capo.
// Nothing for a string outside 0..6. IndexError for a missing track, OverflowError for a sum
// outside 16 bits.
std::optional<std::int16_t> GetOpenStringNote(const Document& doc, std::int16_t Track, std::int16_t String);

// The place 0..11 of a hit symbol in "X o x r f O s S c ~ t F", compared exactly (letter case
// counts); nothing for any other text.
std::optional<int> HitSymbolIndex(std::string_view letter);

// The percussion note code that hit symbol Letter plays on line String of the track (the line's
// DrumNote entry for it), 0 for a text that is no hit symbol. IndexError for a missing track or a
// line outside 0..6.
std::int16_t GetPercussionNote(const Document& doc, std::int16_t Track, std::int16_t String, std::string_view Letter);

// True when one of the twelve hit letters of line StringIndex of the track plays drum NoteCode (all
// twelve entries count alike, also two letters that share a drum). Code 0 matches a line that leaves a
// letter without a drum. IndexError for a missing track; false for a line outside 0..6.
bool PercNoteIsOnThisString(const Document& doc, std::int16_t NoteCode, std::int16_t Track, std::int16_t StringIndex);

}  // namespace fl
