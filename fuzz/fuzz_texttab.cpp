// Text tablature as found on the web: the import's clean-up and conversion into a track.
#include <exception>

#include "exchange/texttab.h"
#include "exchange/texttabconvert.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fl::Document doc;
  fl::EditState state;
  fl::fuzz::FreshSong(doc, state);
  const fl::TextImportSettings settings;
  try {
    fl::TabText text = fl::NormaliseLineBreaks(fl::TabTextFromBytes(fl::fuzz::Bytes(data, size)));
    fl::PrepareImportTrack(doc, state, 0, settings, text);
    text = fl::CleanTabText(text, settings.AcceptedChars);
    fl::ConvertTabText(doc, state, 0, text, fl::TabConversionSettings{settings.LengthIndex, settings.EnforceLength});
  } catch (const std::exception&) {
    // A refusal with its reason (nothing importable, a song past the budget).
  }
  return 0;
}
