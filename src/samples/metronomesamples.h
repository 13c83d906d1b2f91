#pragma once
// The metronome's sample programs: 3/4, 4/4 and 5/4 at three tempi, and four drum rolls whose
// clicks speed up (and, in some, slow down again).
#include <string>
#include <vector>

#include "tools/metronome/metronomeprogram.h"

namespace fl::samples {

struct NamedMetronomeProgram {
  std::string FileName;  // "4-4 Medium.k4m"
  MetronomeProgram Program;
  bool Loop = true;
};

// The 13 programs, in the order the install lists them.
std::vector<NamedMetronomeProgram> SampleMetronomePrograms();

}  // namespace fl::samples
