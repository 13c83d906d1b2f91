// Language files: encodings and line ends.
#include "common/languagefile.h"
#include "fuzzsupport.h"

// Reads every line and two past the last, to exercise out-of-range indices; capped at 64 lines per
// input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fl::LanguageFile file = fl::LanguageFile::FromBytes(fl::fuzz::Bytes(data, size));
  for (std::size_t n = 0; n <= file.lineCount() + 1 && n < 64; ++n) (void)file.line(n);
  return 0;
}
