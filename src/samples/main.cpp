// flsamples FOLDER: writes the sample songs, drum beats and metronome programs into the three
// sample folders below FOLDER.
#include <cstdio>

#include "samples/samplefiles.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: flsamples FOLDER\n");
    return 2;
  }
  const fl::samples::SampleWriteResult result = fl::samples::WriteSamples(argv[1]);
  for (const std::string& failure : result.Failures) std::fprintf(stderr, "flsamples: %s\n", failure.c_str());
  return result.Ok() ? 0 : 1;
}
