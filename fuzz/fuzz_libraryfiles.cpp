// The library files a user may edit or be sent: chords, scales, tunings and the rhythm patterns
// (the first byte picks the reader).
#include "common/folders.h"
#include "fuzzsupport.h"
#include "tools/chords/chordfile.h"
#include "tools/rhythm/rhythmpattern.h"
#include "tools/scales/scalefile.h"
#include "tools/tuner/tuningfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes = fl::fuzz::Bytes(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      (void)fl::ReadChordFile(fl::fuzz::ScratchFile(bytes, "chord"));
      break;
    case 1:
      try {
        (void)fl::ReadScaleFile(fl::fuzz::ScratchFile(bytes, "scale"));
      } catch (const fl::ScaleFileError&) {
        // the reader's refusal, with its reason
      }
      break;
    case 2: {
      static const bool folder = [] {
        fl::SetProgramFolder(fl::fuzz::ScratchFile("", "unused").parent_path());
        std::filesystem::create_directories(fl::TuningFolder());
        return true;
      }();
      (void)folder;
      std::ofstream(fl::TuningFolder() / "fuzz", std::ios::binary | std::ios::trunc)
          .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      try {
        (void)fl::LoadTuningFile("fuzz");
      } catch (const fl::TuningFileError&) {
        // the reader's refusal, with its reason
      }
      break;
    }
    default: {
      const auto file = fl::ReadRhythmFile(fl::fuzz::ScratchFile(bytes, "rhythms"));
      if (file) {
        for (const auto& line : file->Lines) {
          const std::string pattern = fl::GetPatternPart(line);
          const int beats = fl::GetBeatCount(pattern);
          for (int i = 0; i < beats && i < 256; ++i) {
            (void)fl::GetBeatLength(pattern, i);
            (void)fl::IsChordBeat(pattern, i);
          }
        }
      }
      break;
    }
  }
  return 0;
}
