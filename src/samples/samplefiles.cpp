/*
 * Makes the three sample folders below one folder, then writes the demo songs, the Fur Elise MIDI
 * file and text tab, each drum beat and each metronome program into them. Every path ends up
 * either in Written or as a failure sentence, and Ok() is true only when nothing failed.
 */
#include "samples/samplefiles.h"

#include <exception>
#include <system_error>

#include "docfile/atomicfile.h"
#include "docfile/docfile.h"
#include "exchange/midiexport.h"
#include "samples/demosongs.h"
#include "samples/drumsamples.h"
#include "samples/metronomesamples.h"
#include "tools/drums/drumfiles.h"

namespace fl::samples {

namespace fs = std::filesystem;

SampleWriteResult WriteSamples(const fs::path& folder) {
  SampleWriteResult result;
  // A writer's empty reason means success; any other text becomes a failure that names the path.
  auto note = [&result](const fs::path& path, const std::string& failure) {
    if (failure.empty()) result.Written.push_back(path);
    else result.Failures.push_back(path.string() + " was not written: " + failure);
  };
  for (const char* sub : {kSongFolder, kDrumBeatFolder, kMetronomeFolder}) {
    std::error_code ec;
    fs::create_directories(folder / sub, ec);
    if (ec) result.Failures.push_back("the folder " + (folder / sub).string() + " could not be made: " + ec.message());
  }
  // A missing folder would make every write below it fail, so no file is tried until all three
  // folders exist.
  if (!result.Ok()) return result;

  const fs::path songs = folder / kSongFolder;
  const std::pair<const char*, Document (*)()> demos[] = {
      {"demo1.flm", DemoSaints}, {"demo2.flm", DemoRisingSun}, {"demo3.flm", DemoGreensleeves}};
  for (const auto& [name, make] : demos) {
    const fs::path path = songs / name;
    // Each demo has its own try, so a song that throws while being built or saved is reported and
    // the other demos are still written.
    try {
      const SaveResult saved = SaveDocumentFile(make(), path.string(), DocFileOptions{});
      note(path, saved.Ok ? std::string() : saved.Reason);
    } catch (const std::exception& e) {
      note(path, e.what());
    }
  }
  // One document serves both the MIDI file and the text tab; if building it throws, neither file
  // is written and a single failure is recorded.
  try {
    const Document elise = FurElise();
    const fs::path mid = songs / "fur_elise.mid";
    note(mid, MakeMIDIFile(elise, MidiExportSettings{}, mid.string()));
    const fs::path txt = songs / "fur_elise.txt";
    note(txt, WriteFileAtomically(txt.string(), FurEliseTextTab(elise)));
  } catch (const std::exception& e) {
    result.Failures.push_back(std::string("Fur Elise was not written: ") + e.what());
  }

  for (const NamedDrumBeat& beat : SampleDrumBeats()) {
    const fs::path path = folder / kDrumBeatFolder / beat.FileName;
    note(path, SaveK4DFile(path.string(), beat.Beat));
  }
  for (const NamedMetronomeProgram& program : SampleMetronomePrograms()) {
    const fs::path path = folder / kMetronomeFolder / program.FileName;
    note(path, SaveK4MFile(path.string(), program.Program, program.Loop));
  }
  return result;
}

}  // namespace fl::samples
