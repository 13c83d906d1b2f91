// Drum-machine beats: the K4D format, and the fqd format of older versions (the first byte picks).
#include "fuzzsupport.h"
#include "tools/drums/drumfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fl::DrumBeat beat;
  const std::string_view bytes = fl::fuzz::Bytes(data + 1, size - 1);
  if (data[0] & 1) {
    (void)fl::ReadFQD(bytes, beat);
  } else {
    (void)fl::ReadK4D(bytes, beat);
  }
  return 0;
}
