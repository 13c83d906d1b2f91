#pragma once
// The metronome's program: a list of beat sets, each a time signature, a tempo and a number of
// bars, played one after the other, and the four options of the click. The beat sets are held in
// four parallel lists of one length, indexed from 0 in playing order; a program always has at
// least one beat set and at most kMaxBeatSets.
//
// The K4M file stores a program as lines of text ended by CR LF: "FL4M", the instrument, the
// pitch, the beat volume, the first-beat volume, the loop flag ("True" or "False"), the index of
// the last beat set, then numerator, denominator, tempo and bars of each set. Numbers are written
// as " 115 " (a blank, or the minus sign, before the digits and a blank after) and read with blanks
// around them ignored; a fraction is rounded to the nearest whole number, halves to even.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

inline constexpr int kMaxBeatSetIndex = 10000;
inline constexpr int kMaxBeatSets = kMaxBeatSetIndex + 1;

// What the window's controls let a beat set hold, and what a file may bring.
inline constexpr int kMaxNumerator = 32;
inline constexpr int kMaxTempo = 9999;
inline constexpr int kMaxBars = 9999;
// The lowest pitch and velocity the options panel takes.
inline constexpr int kMinClickValue = 30;

struct BeatSet {
  std::int16_t Numerator = 4;
  std::int16_t Denominator = 4;
  std::int16_t Tempo = 60;
  std::int16_t Bars = 1;
  bool operator==(const BeatSet&) const = default;
};

struct MetronomeProgram {
  std::vector<std::int16_t> BeatSetNumerator{4};
  std::vector<std::int16_t> BeatSetDenominator{4};
  std::vector<std::int16_t> BeatSetTempo{60};
  std::vector<std::int16_t> BeatSetBars{1};
  std::int16_t BeatPitch = 90;
  std::int16_t BeatInstrument = 115;  // "Woodblock"
  std::int16_t BeatVolume = 90;
  std::int16_t FirstBeatVolume = 127;
  // 1 while the program came from New and has not been saved: Save then asks for a name.
  std::uint8_t IsUntitled = 1;

  int Count() const { return static_cast<int>(BeatSetNumerator.size()); }
  int LastIndex() const { return Count() - 1; }
  BeatSet At(int index) const;
  void Store(int index, const BeatSet& set);
  bool operator==(const MetronomeProgram&) const = default;
};

// A new program: one set 4/4 at tempo 60 for one bar, pitch 90, the woodblock, volumes 90 and 127,
// IsUntitled 1.
void mNewFile(MetronomeProgram& program);

enum class BeatSetEdit { Done, NoMoreBeatSets, MustHaveAtLeastOneBeatSet, OutOfRange };

// A default set (4/4, 60, one bar) at Index, 0 to the number of sets (which appends it); refused
// when the program already has kMaxBeatSets sets.
BeatSetEdit InsertBeatSet(MetronomeProgram& program, int Index);
// Removes the set at Index; refused when it is the only one.
BeatSetEdit RemoveBeatSet(MetronomeProgram& program, int Index);

// Whether a denominator is one the window offers: 1, 2, 4, 8, 16 or 32.
bool IsOfferedDenominator(int denominator);

// The bytes of the K4M file of a program and its loop flag.
std::string WriteK4M(const MetronomeProgram& program, bool loop);

struct K4MContent {
  MetronomeProgram Program;  // IsUntitled is the caller's: it stays 1 here
  bool Loop = true;
};

// Reads K4M bytes. The first line is not looked at. Every value must lie in what the window could
// have written: instrument 0..127, pitch and volumes 30..127, the last index 0..10000, numerators 1..32,
// denominators 1, 2, 4, 8, 16 or 32, tempos 1..9999 and bars 1..9999; the loop flag is "True" or
// "False" in any letter case or a number (0 false). Lines after the last set are ignored. On a
// failure the reason, naming the line.
std::optional<K4MContent> ReadK4M(std::string_view bytes, std::string& error);

// Files: the reason of a failure, or the empty text. A save replaces the file only once the new
// one is complete.
std::string SaveK4MFile(const std::string& path, const MetronomeProgram& program, bool loop);
std::optional<K4MContent> LoadK4MFile(const std::string& path, std::string& error);

inline constexpr const char* kK4MFilter = "Fretloom 4.0 Metronome Beats|*.k4m";

}  // namespace fl
