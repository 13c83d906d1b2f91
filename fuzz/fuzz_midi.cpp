// Standard MIDI files: the file reader, then the full import of every track.
#include <exception>
#include <vector>

#include "exchange/midifile.h"
#include "exchange/midiimport.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fl::MidiFile file;
  try {
    file = fl::ParseMidiFile(fl::fuzz::Bytes(data, size));
  } catch (const std::exception&) {
    return 0;  // refused with a reason: what a bad file should give
  }
  fl::Document doc;
  fl::EditState state;
  fl::fuzz::FreshSong(doc, state);
  const std::vector<bool> selected(file.Tracks.size(), true);
  try {
    (void)fl::FullImport(doc, state, file, "fuzz.mid", selected, fl::MidiImportOptions{});
  } catch (const std::exception&) {
    // The import's own refusals (a song past the budget) are reasons, not faults.
  }
  return 0;
}
