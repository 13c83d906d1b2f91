// FLM documents: the cipher, the header and every tag of the reader.
#include "docfile/docfile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fl::Document doc;
  fl::EditState state;
  fl::fuzz::FreshSong(doc, state);
  fl::DocFileOptions options;
  options.State = &state;
  (void)fl::ReadDocumentFile(std::string(fl::fuzz::Bytes(data, size)), doc, options);
  return 0;
}
