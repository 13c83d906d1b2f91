// Metronome programs (K4M).
#include "fuzzsupport.h"
#include "tools/metronome/metronomeprogram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // ReadK4M fills error on a refusal; both it and the result are ignored.
  std::string error;
  (void)fl::ReadK4M(fl::fuzz::Bytes(data, size), error);
  return 0;
}
