// fl404-playdump: plays a song the way fl404 does, on a virtual clock, and prints every MIDI message
// with its time, or keeps them as a MIDI file, or renders them through the built-in synthesizer to
// a wave file. Also lists the MIDI output devices the program offers.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "docfile/docfile.h"
#include "document/songlists.h"
#include "platform/midioutsystem.h"
#include "platform/settingsstore.h"
#include "playback/offline/offlineplay.h"
#include "playback/offline/playfixtures.h"

namespace {

// Prints the usage text and the fixture names to stderr and returns 2, the exit code main gives
// for an unknown option, an option without its value, or a missing --fixture.
int Usage() {
  std::fprintf(stderr,
               "usage: fl404-playdump --list-devices\n"
               "       fl404-playdump --fixture NAME|FILE.flm [--no-count-in] [--metronome|--no-metronome]\n"
               "                      [--bars FIRST-LAST] [--midi OUT.mid] [--wav OUT.wav]\n"
               "  Without --midi or --wav every message is printed as: ms 0xSTATUS DATA1 DATA2.\n"
               "  Bars count from 1. Fixtures:");
  for (const std::string& name : fl::PlaybackFixtureNames()) std::fprintf(stderr, " %s", name.c_str());
  std::fprintf(stderr, "\n");
  return 2;
}

// Prints one tab-separated line per device with its list index, its ItemData and its name, and
// returns 0 even when the list is empty.
int ListDevices() {
  std::unique_ptr<fl::MidiOut> out = fl::CreateProgramMidiOut();
  std::vector<fl::MidiDeviceEntry> devices;
  out->FillMidiDeviceList(devices);
  for (std::size_t i = 0; i < devices.size(); ++i) {
    std::printf("%zu\t%d\t%s\n", i, devices[i].ItemData, devices[i].Name.c_str());
  }
  return 0;
}

// A tail longer than the text gives false; an empty tail matches any text.
bool EndsWith(const std::string& text, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

std::optional<fl::Document> LoadSong(const std::string& name) {
  if (std::optional<fl::Document> fixture = fl::PlaybackFixture(name)) return fixture;
  if (!EndsWith(name, ".flm") && !EndsWith(name, ".FLM")) {
    std::fprintf(stderr, "fl404-playdump: no fixture named %s\n", name.c_str());
    return std::nullopt;
  }
  fl::Document fresh;
  fl::EditState state;
  fl::MemorySettingsStore settings;
  // The file is read into a freshly made document, and options.State points the reader at the edit
  // state made alongside it.
  fl::NewDocument(fresh, state, settings, "Times New Roman", 22);
  fl::DocFileOptions options;
  options.State = &state;
  const fl::ReadResult result = fl::OpenDocumentFile(name, fresh, options);
  if (result.Outcome != fl::ReadOutcome::Ok) {
    std::fprintf(stderr, "fl404-playdump: %s does not open: %s\n", name.c_str(), fl::ReadErrorDetails(result).c_str());
    return std::nullopt;
  }
  return fresh;
}

}  // namespace

// Options are read left to right. --list-devices ends the run at once wherever it stands, and a
// later --metronome or --no-metronome overrides an earlier one. Exit codes: 2 for usage, 1 for a
// load or write failure, 0 otherwise.
int main(int argc, char** argv) {
  std::string fixture, midiPath, wavPath;
  fl::OfflineOptions options;
  options.Settings.FollowPlayback = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it as an option; false when the option is the last argument.
    const auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (arg == "--list-devices") return ListDevices();
    if (arg == "--fixture") {
      if (!value(fixture)) return Usage();
    } else if (arg == "--midi") {
      if (!value(midiPath)) return Usage();
    } else if (arg == "--wav") {
      if (!value(wavPath)) return Usage();
    } else if (arg == "--no-count-in") {
      options.Settings.CountIn = false;
    } else if (arg == "--no-metronome") {
      options.Settings.MetronomeOn = false;
    } else if (arg == "--metronome") {
      options.Settings.MetronomeOn = true;
    } else if (arg == "--bars") {
      std::string range;
      int first = 0, last = 0;
      // For --bars 3-5, first is 3 and last is 5, stored as 2 and 4 because bars count from 0.
      // Capping last at 32767 keeps last - 1 inside the 16-bit fields.
      if (!value(range) || std::sscanf(range.c_str(), "%d-%d", &first, &last) != 2 || first < 1 || last < first ||
          last > 32767) {
        return Usage();
      }
      options.FirstBar = static_cast<std::int16_t>(first - 1);
      options.LastBar = static_cast<std::int16_t>(last - 1);
    } else {
      return Usage();
    }
  }
  if (fixture.empty()) return Usage();
  const std::optional<fl::Document> song = LoadSong(fixture);
  if (!song) return 1;

  std::string error;
  // The wave file is rendered first; if that fails, the run stops with 1 before any MIDI work.
  if (!wavPath.empty()) {
    if (!fl::RenderSongToWave(*song, options, wavPath, 500'000'000, error)) {
      std::fprintf(stderr, "fl404-playdump: %s\n", error.c_str());
      return 1;
    }
  }
  // Messages are played when --midi is given or when no --wav is given. With both, the wave file
  // and the MIDI file are both written; with neither, the messages are printed.
  if (!midiPath.empty() || wavPath.empty()) {
    fl::ManualClock clock;
    fl::OfflinePlayer player(clock);
    // A cut-off run still writes or prints the messages gathered up to that point.
    if (!player.Play(*song, options)) std::fprintf(stderr, "fl404-playdump: playback did not stop by itself; cut off\n");
    const std::vector<fl::TimedMidiMessage> messages = player.Messages();
    if (!midiPath.empty()) {
      if (!fl::WriteBinaryFile(midiPath, fl::StandardMidiFileOf(messages), error)) {
        std::fprintf(stderr, "fl404-playdump: %s\n", error.c_str());
        return 1;
      }
    } else {
      for (const fl::TimedMidiMessage& m : messages) {
        // Nanoseconds become milliseconds with three decimals: TimeNs 1500000 prints as 1.500,
        // followed by the status as two hex digits.
        std::printf("%.3f 0x%02x %d %d\n", static_cast<double>(m.TimeNs) / 1e6, static_cast<unsigned>(m.Message.Status),
                    m.Message.Data1, m.Message.Data2);
      }
    }
  }
  return 0;
}
