#pragma once
// The drum machine's sample beats: one bar of each groove, on the rows of a new beat's kit.
#include <string>
#include <vector>

#include "tools/drums/drumbeat.h"

namespace fl::samples {

struct NamedDrumBeat {
  std::string FileName;  // "8ths Basic.k4d"
  DrumBeat Beat;
};

// The 33 sample beats, in the order the install lists them.
std::vector<NamedDrumBeat> SampleDrumBeats();

}  // namespace fl::samples
