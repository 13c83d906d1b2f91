#include "samples/metronomesamples.h"

#include <initializer_list>

namespace fl::samples {
namespace {

// A program of these sets in order, made as the window makes one: a new program whose first set is
// replaced, and a set appended for each of the others.
MetronomeProgram MakeProgram(std::initializer_list<BeatSet> sets, std::int16_t instrument) {
  MetronomeProgram program;
  mNewFile(program);
  int index = 0;
  for (const BeatSet& set : sets) {
    if (index > 0) InsertBeatSet(program, index);
    program.Store(index++, set);
  }
  program.BeatInstrument = instrument;
  program.IsUntitled = 0;
  return program;
}

constexpr std::int16_t kWoodblock = 115;
constexpr std::int16_t kSynthDrum = 118;

}  // namespace

std::vector<NamedMetronomeProgram> SampleMetronomePrograms() {
  std::vector<NamedMetronomeProgram> programs;
  struct Speed {
    const char* Name;
    std::int16_t Tempo;
  };
  constexpr Speed kSpeeds[] = {{"Fast", 160}, {"Medium", 100}, {"slow", 60}};
  for (std::int16_t beats : {3, 4, 5}) {
    for (const Speed& speed : kSpeeds) {
      programs.push_back({std::to_string(beats) + "-4 " + speed.Name + ".k4m",
                          MakeProgram({{beats, 4, speed.Tempo, 4}}, kWoodblock), true});
    }
  }
  // Rolls: the same bar of clicks at twice the speed, and twice again, on a drum sound, played once.
  programs.push_back({"Drumroll 1.k4m",
                      MakeProgram({{4, 4, 60, 1}, {4, 4, 120, 1}, {4, 4, 240, 1}, {4, 4, 480, 2}, {1, 4, 60, 1}}, kSynthDrum),
                      false});
  programs.push_back({"Drumroll 2.k4m",
                      MakeProgram({{4, 4, 120, 1}, {8, 8, 240, 1}, {16, 16, 480, 1}, {32, 32, 960, 2}}, kSynthDrum),
                      false});
  // A swell: faster to the middle, then slower again.
  programs.push_back({"Drumroll 3.k4m",
                      MakeProgram({{4, 4, 90, 1}, {4, 4, 180, 1}, {4, 4, 360, 2}, {4, 4, 180, 1}, {4, 4, 90, 1}}, kSynthDrum),
                      false});
  // A short fast roll into the downbeat, over and over.
  programs.push_back({"Drumroll 4.k4m", MakeProgram({{3, 4, 100, 1}, {12, 16, 400, 1}, {1, 4, 100, 1}}, kSynthDrum), true});
  return programs;
}

}  // namespace fl::samples
