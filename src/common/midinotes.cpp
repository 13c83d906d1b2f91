/*
 * Converts notes between MIDI numbers, ledger-line counts, black-key tests, the signed names of
 * the tunings library, and track channels. Number texts go through common::ParseNumber, which
 * allows blanks and either decimal separator. RelativeName ties a note name to a string's standard
 * pitch, and the two tuning functions invert each other over the 25 pitches around it.
 * AssignMidiChannels builds on GetMidiChannel.
 */
#include "common/midinotes.h"

#include <array>
#include <cmath>

#include "common/numbertext.h"

namespace fl {

namespace {

// The standard pitch of strings 1..7 at indices 0..6; callers check 1..7 before indexing with
// String − 1.
constexpr std::array<int, 7> kStandardPitch = {64, 59, 55, 50, 45, 40, 35};
constexpr std::array<const char*, 12> kNoteNames = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

std::string RelativeName(int standard, int pitch) {
  // The double modulo keeps negative pitches in 0..11; standard 64 with pitch 52 gives "E", and
  // "-E" because it is lower.
  const char* name = kNoteNames[static_cast<std::size_t>(((pitch % 12) + 12) % 12)];
  if (pitch < standard) return std::string("-") + name;
  if (pitch > standard) return std::string("+") + name;
  return name;
}

}  // namespace

std::int16_t GetLedgerLineCount(int Note, bool Shift) {
  const int n = Shift ? Note + 23 : Note;
  if (n < 23) return 0;
  if (n <= 25) return 8;
  if (n <= 28) return 7;
  if (n <= 32) return 6;
  if (n <= 35) return 5;
  if (n <= 39) return 4;
  if (n <= 42) return 3;
  if (n <= 46) return 2;
  if (n <= 49) return 1;
  if (n <= 71) return 0;
  if (n <= 75) return 1;
  if (n <= 78) return 2;
  if (n <= 82) return 3;
  if (n <= 85) return 4;
  if (n <= 88) return 5;
  if (n <= 92) return 6;
  if (n <= 95) return 7;
  if (n <= 99) return 8;
  if (n <= 102) return 9;
  if (n <= 106) return 10;
  if (n <= 109) return 11;
  if (n <= 112) return 12;
  if (n <= 116) return 13;
  if (n <= 119) return 14;
  if (n <= 123) return 15;
  if (n <= 126) return 16;
  if (n <= 128) return 17;
  return -1;
}

bool IsSharpNote(std::string_view Note) {
  const auto v = common::ParseNumber(Note);
  // Values that are not whole are rejected, not rounded; "61" gives 61 % 12 = 1, a black key.
  if (!v || *v != std::trunc(*v) || *v < 25 || *v > 104) return false;
  switch (static_cast<int>(*v) % 12) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 10:
      return true;
    default:
      return false;
  }
}

std::string TuningNameToPitch(int String, std::string_view Name) {
  if (String < 1 || String > 7) return "0";
  const int standard = kStandardPitch[static_cast<std::size_t>(String - 1)];
  // Each name occurs once among these 25 pitches, because the sign tells apart the two pitches an
  // octave from the standard; string 1 with "+F#" returns 66.
  for (int p = standard - 12; p <= standard + 12; ++p) {
    if (RelativeName(standard, p) == Name) return std::to_string(p);
  }
  return "0";
}

std::string PitchToTuningName(int String, int Pitch) {
  if (String < 1 || String > 7) return "";
  const int standard = kStandardPitch[static_cast<std::size_t>(String - 1)];
  if (Pitch < standard - 12 || Pitch > standard + 12) return "";
  return RelativeName(standard, Pitch);
}

std::int16_t GetMidiChannel(int Number) {
  if (Number < 0) return static_cast<std::int16_t>(Number < -32768 ? -32768 : Number);
  // 9 becomes 10; 15 becomes 16 and then 15; 16 wraps to 0.
  int n = Number % 16;
  if (n >= 9) ++n;
  if (n == 16) n = 15;
  return static_cast<std::int16_t>(n);
}

void AssignMidiChannels(Document& doc) {
  // k counts only melodic tracks, so percussion tracks do not shift the channels of the others.
  int k = 0;
  for (Track& track : doc.Tracks) {
    if (IsTrue(track.IsPercussion)) {
      track.Header.Channel = 9;
      continue;
    }
    const int m = GetMidiChannel(k);
    track.Header.Channel = static_cast<std::int16_t>(std::min(2 * m, 15));
    int effect = std::min(2 * m + 1, 15);
    // 2 × 4 + 1 would put this track's effects on the percussion channel.
    if (effect == 9) effect = 15;
    track.Header.EffectChannel = static_cast<std::int16_t>(effect);
    ++k;
  }
}

bool IsProgramChange(std::string_view Status) {
  const auto v = common::ParseNumber(Status);
  if (!v) return false;
  // A value that is not whole is rounded rather than rejected, so "192.4" counts as 0xC0.
  const double status = std::nearbyint(*v);
  if (status < 0xC0 || status > 0xCF) return false;
  return static_cast<int>(status) != 0xC9;
}

}  // namespace fl
