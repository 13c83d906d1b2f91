#pragma once
// Notes in their musical and MIDI forms: ledger lines, black keys, the relative names of the
// tunings library, and the MIDI channels of the tracks.
#include <cstdint>
#include <string>
#include <string_view>

#include "document/document.h"

namespace fl {

// Ledger lines of a MIDI note on the treble staff; Shift adds 23 first (the bass staff). Below the
// staff the number of lines (lines stand at 48, 45, 41, 38, 35, 31, 28, 24); above it the number of
// lines minus one (69..71 → 0, 72..75 → 1, ... 127..128 → 17); 0 for the notes between and below 23,
// −1 above 128.
std::int16_t GetLedgerLineCount(int Note, bool Shift);

// True when the text holds a whole number that is a black key from 25 to 104.
bool IsSharpNote(std::string_view Note);

// The pitch of a relative tuning name of string 1..7 ("-E", "E", "+F#"), as decimal digits; "0" when
// the name is not one of that string's 25 names.
std::string TuningNameToPitch(int String, std::string_view Name);

// The relative name of a pitch within 12 semitones of string 1..7's standard note; empty otherwise.
std::string PitchToTuningName(int String, int Pitch);

// The channel of the k-th melodic track: 0..8, then 10..15, never the percussion channel 9.
std::int16_t GetMidiChannel(int Number);

// Gives every track its channels: percussion tracks channel 9 (effect channel kept); the k-th
// melodic track 2 × GetMidiChannel(k) and one more for effects, each at most 15, the effect channel
// never 9 (that track takes 15).
void AssignMidiChannels(Document& doc);

// True when the decimal status byte is a program change on any channel but 9 (0xC0..0xCF, not 0xC9).
bool IsProgramChange(std::string_view Status);

}  // namespace fl
