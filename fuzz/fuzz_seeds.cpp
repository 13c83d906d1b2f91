// Writes seed inputs for the fuzz targets whose file kinds the repository holds no files of: each
// made by the program's own writers (or laid out line by line as the tests build them), so that the
// fuzzers start from files the readers accept. A target that reads several kinds takes the kind
// from its first byte, which each seed here starts with. scripts/fuzz runs it once before fuzzing:
//   fuzz_seeds FOLDER     writes FOLDER/<target>/<name>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "docfile/docfile.h"
#include "document/current.h"
#include "document/songlists.h"
#include "exchange/midiexport.h"
#include "exchange/midifile.h"
#include "install/installmanifest.h"
#include "mainwindow/core/inifile.h"
#include "platform/dataprotector.h"
#include "platform/settingsstore.h"
#include "tools/chords/chordfile.h"
#include "tools/drums/drumfiles.h"
#include "tools/metronome/metronomeprogram.h"
#include "tools/practice/banddiary.h"
#include "tools/scales/scalefile.h"
#include "tools/tuner/tuningfile.h"

namespace {

namespace fs = std::filesystem;
fs::path out;

void Seed(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(out / target);
  std::ofstream(out / target / name, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Selected(char kind, const std::string& bytes) { return std::string(1, kind) + bytes; }

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file a writer left in a folder, as seeds of one kind.
void SeedFolder(const fs::path& folder, const std::string& target, char kind, std::size_t most) {
  std::size_t n = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (n++ == most) break;
    Seed(target, entry.path().filename().string(), Selected(kind, FileBytes(entry.path())));
  }
}

class NoKey : public fl::DataProtector {
 public:
  std::optional<std::string> Protect(std::string_view) override { return std::nullopt; }
  std::optional<std::string> Unprotect(std::string_view) override { return std::nullopt; }
};

// A song of two tracks with notes in its first bar.
fl::Document Song() {
  fl::Document doc;
  fl::EditState state;
  fl::MemorySettingsStore settings;
  fl::NewDocument(doc, state, settings, "Arial", 10);
  fl::AppendBar(doc, state);
  doc.Tracks.push_back(doc.Tracks[0]);
  doc.Info.Title = "Seed";
  return doc;
}

// An FL4 document, one value a line: header, one track of one bar of one quarter rest.
std::string Fl4() {
  std::vector<std::string> lines = {"Fretloom 3.6", "notes", "album", "artist", "author", "(c) 1999", "la la",
                                    "False", "32", "Title", "", "0"};
  for (const char* v : {"0", "0", "29", "Lead", "0", "100", "64", "59", "55", "50", "45", "40", "35"}) lines.push_back(v);
  for (const char* v : {"0", "4", "4", "False", "0"}) lines.push_back(v);
  std::vector<std::string> beat(26);
  for (std::size_t s = 0; s < 7; ++s) beat[7 + s] = "3";
  beat[0] = "5";
  beat[21] = "4";
  beat[22] = "0";
  beat[25] = "0";
  lines.insert(lines.end(), beat.begin(), beat.end());
  return Lines(lines);
}

std::string Fqd() {
  std::vector<std::string> lines;
  for (int r = 0; r < 16; ++r) lines.push_back(std::to_string(r + 1));
  for (int r = 0; r < 16; ++r) lines.push_back("127");
  lines.push_back("150");
  for (int r = 0; r < 16; ++r) {
    for (int s = 0; s < 1600; ++s) lines.push_back(r == 3 && s == 2 ? "True" : "False");
  }
  return Lines(lines);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
    return 2;
  }
  out = argv[1];
  const fs::path scratch = out / ".scratch";
  fs::create_directories(scratch);

  const fl::Document song = Song();
  fl::DocFileOptions options;
  if (const fl::WriteResult written = fl::WriteDocumentFile(song, options); written.Ok) {
    Seed("flm", "song.flm", written.Bytes);
  }
  Seed("fl4", "song.fl4", Fl4());
  Seed("midi", "song.mid", fl::EncodeMidiFile(fl::BuildMidiExport(song, fl::MidiExportSettings{})));
  Seed("texttab", "tab.txt",
       "Title: Seed\r\nArtist: The Band\r\n<fl_res_text='More'><fl_res_addr='http://example.org/'>\r\n"
       "e|--0--3h5--|\r\nB|--1-------|\r\nG|--0--(7)--|\r\nD|--2--7b9--|\r\nA|--3--5/7--|\r\nE|---------|\r\n");

  NoKey protector;
  Seed("ini", "default.ini", fl::EncodeINISettings(fl::Settings{}, protector));

  fl::DrumBeat beat;
  fl::NewFile(beat);
  beat.GridHits.Set(0, 0, true);
  beat.GridHits.Set(4, 2, true);
  Seed("drumbeat", "beat.k4d", Selected('\0', fl::WriteK4D(beat)));
  Seed("drumbeat", "old.fqd", Selected('\1', Fqd()));

  fl::MetronomeProgram program;
  fl::InsertBeatSet(program, 0);
  Seed("metronome", "program.k4m", fl::WriteK4M(program, true));

  // Chords, scales and tunings: kinds 0 to 2 (3, rhythm patterns, come from the shipped file).
  const fs::path chords = scratch / "chords";
  fs::create_directories(chords);
  (void)fl::WriteBuiltInChord(chords, 6, "C", false, {0, 1, 0, 2, 3, 0}, 0);
  (void)fl::WriteBuiltInChord(chords, 6, "F barre", true, {1, 1, 2, 3, 3, 1}, 1);
  SeedFolder(chords, "libraryfiles", '\0', 8);
  const fs::path scales = scratch / "scales";
  fs::create_directories(scales);
  (void)fl::WriteBuiltInScalesInto(scales);
  SeedFolder(scales, "libraryfiles", '\1', 8);
  const fs::path tunings = scratch / "tunings";
  fs::create_directories(tunings);
  (void)fl::WriteBuiltInTuningsInto(tunings);
  SeedFolder(tunings, "libraryfiles", '\2', 8);
  // The rhythm patterns come from the shipped Data/Rhythms.txt (scripts/fuzz).

  fl::InstallManifest manifest("/home/user/.local/share/fretloom");
  manifest.AddFolder("/home/user/.local/share/fretloom");
  manifest.AddFile("/home/user/.local/share/fretloom/fl404", std::string(64, 'a'));
  Seed("manifest", "install.manifest", manifest.ToText());

  // Diary entries, the reminder's reading of them, and a lesson page: kinds 0 to 2.
  const std::string entry = fl::DiaryEntryFileText(fl::DiaryEntry{4, 11, "2003", "Rehearsal"});
  Seed("practice", "entry", Selected('\0', entry));
  Seed("practice", "reminder", Selected('\1', entry));
  Seed("practice", "lesson.rtf",
       Selected('\2', "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                      "\\f0\\fs24 Lesson \\b one\\b0\\par \\cf1 caf\\'e9 \\u8364?\\par}"));

  fs::remove_all(scratch);
  return 0;
}
