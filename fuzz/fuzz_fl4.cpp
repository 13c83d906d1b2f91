// FL4 documents of the program's older versions.
#include "exchange/legacyreader.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fl::Document doc;
  fl::EditState state;
  fl::fuzz::FreshSong(doc, state);
  (void)fl::ReadLegacyDocument(fl::fuzz::Bytes(data, size), doc, state);
  return 0;
}
