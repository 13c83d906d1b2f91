// flconvert: conversions between every input and output kind, run as the program is run, with
// their exit status, their one line of failure and the result left alone on failure; and the
// counts of --describe on a song made for them.
#include "exchange/tools/flconvert.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "docfile/docfile.h"
#include "document/songlists.h"
#include "texttabtesting.h"

namespace fl {
namespace {

using texttabtest::Folder;
using texttabtest::Read;
using texttabtest::Write;

struct ProgramRun {
  int Status = -1;
  std::string Out, Err;
};

// Runs flconvert with the arguments (paths in a test folder need no quoting but for spaces).
ProgramRun Flconvert(const Folder& folder, const std::vector<std::string>& args) {
  std::string command = std::string("'") + FLCONVERT_PROGRAM + "'";
  for (const std::string& a : args) command += " '" + a + "'";
  command += " >'" + folder.Path("stdout.log") + "' 2>'" + folder.Path("stderr.log") + "'";
  const int status = std::system(command.c_str());
  ProgramRun run;
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Out = Read(folder.Path("stdout.log"));
  run.Err = Read(folder.Path("stderr.log"));
  std::filesystem::remove(folder.Path("stdout.log"));
  std::filesystem::remove(folder.Path("stderr.log"));
  return run;
}

// One system of six strings: a three-note chord, a two-note beat and a single note.
constexpr const char* kTab =
    "Title: Plain\r\n"
    "\r\n"
    "e|--0--3--5--|\r\n"
    "B|--1--0-----|\r\n"
    "G|--0--------|\r\n"
    "D|-----------|\r\n"
    "A|-----------|\r\n"
    "E|-----------|\r\n";

std::string NotesOf(const std::string& json) {
  const std::size_t at = json.find("\"notes\": ");
  return at == std::string::npos ? std::string() : json.substr(at + 9, json.find(',', at) - at - 9);
}

TEST(Flconvert, EveryOutputKindIsWrittenAndTheSongComesBackFromTheReadableOnes) {
  Folder folder;
  Write(folder.Path("in.tab"), kTab);
  // A song of this program's own format to convert from, and its MIDI file.
  ASSERT_EQ(Flconvert(folder, {folder.Path("in.tab"), folder.Path("song.flm")}).Status, 0);
  ASSERT_EQ(Flconvert(folder, {folder.Path("song.flm"), folder.Path("song.mid")}).Status, 0);
  struct Case {
    const char* In;
    const char* Out;
    const char* Starts;  // what the result begins with
  };
  const Case cases[] = {
      {"in.tab", "a.flm", ""},     {"song.flm", "b.mid", "MThd"}, {"song.mid", "c.flm", ""},
      {"song.flm", "d.txt", ""},   {"song.flm", "e.htm", "<"},    {"song.flm", "f.HTML", "<"},
      {"song.flm", "g.pdf", "%PDF"}, {"song.mid", "h.txt", ""},   {"in.tab", "i.mid", "MThd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.In) + " -> " + c.Out);
    const ProgramRun run = Flconvert(folder, {folder.Path(c.In), folder.Path(c.Out)});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const std::string bytes = Read(folder.Path(c.Out));
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(0, std::string(c.Starts).size()), c.Starts);
  }
  // Six notes in, six notes in every song read back, whatever way it went.
  for (const char* name : {"in.tab", "song.flm", "song.mid", "a.flm", "b.mid", "c.flm", "i.mid"}) {
    SCOPED_TRACE(name);
    const ProgramRun run = Flconvert(folder, {"--describe", folder.Path(name)});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(NotesOf(run.Out), "6") << run.Out;
  }
}

TEST(Flconvert, AFailureIsOneLineAndLeavesTheResultAsItWas) {
  Folder folder;
  Write(folder.Path("in.tab"), kTab);
  Write(folder.Path("bad.flm"), "this is no document\r\n");
  Write(folder.Path("bad.mid"), "MThd\x00\x00");
  Write(folder.Path("old.flm"), "the old result");
  struct Case {
    std::vector<std::string> Args;
    const char* Says;  // a part of the line on standard error
  };
  const Case cases[] = {
      {{folder.Path("missing.tab"), folder.Path("new.flm")}, "no such file"},
      {{folder.Path("in.tab"), folder.Path("new.doc")}, "not a kind of file flconvert writes"},
      {{folder.Path("in.doc"), folder.Path("new.flm")}, "not a kind of file flconvert reads"},
      {{folder.Path("bad.flm"), folder.Path("new.mid")}, "bad.flm"},
      {{folder.Path("bad.mid"), folder.Path("new.flm")}, "bad.mid"},
      {{folder.Path("in.tab"), folder.Path("no/such/folder/new.flm")}, "cannot be written"},
      {{folder.Path("bad.flm"), folder.Path("old.flm")}, "bad.flm"},
      {{folder.Path("in.tab")}, "usage"},
      {{"--describe"}, "--describe takes FILE"},
      {{"--no-such-mode", "x"}, "no option --no-such-mode"},
      {{"--describe", folder.Path("bad.flm")}, "bad.flm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Says);
    const ProgramRun run = Flconvert(folder, c.Args);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    ASSERT_FALSE(run.Err.empty());
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
    EXPECT_EQ(run.Err.rfind("flconvert: ", 0), 0u) << run.Err;
    EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path("new.flm")));
  EXPECT_FALSE(std::filesystem::exists(folder.Path("new.mid")));
  EXPECT_FALSE(std::filesystem::exists(folder.Path("new.doc")));
  EXPECT_EQ(Read(folder.Path("old.flm")), "the old result");
  // Nothing but the files written above and the old result: no temporary file stays behind.
  EXPECT_EQ(folder.Count(), 4u);
}

Note Fret(const char* text) {
  Note n;
  n.Fret = text;
  return n;
}

TEST(Flconvert, DescribeCountsNotesChordsRestsFretsAndBars) {
  Document doc = texttabtest::Song(1, 2);
  EditState state;
  doc.Info.Title = "A \"quoted\" title";
  doc.Info.Tempo = 92.5f;
  doc.BarInfos[1].TimeSigNumerator = 3;
  doc.BarInfos[1].TimeSigDenominator = 4;
  std::vector<Beat>& bar0 = doc.Tracks[0].Bars[0].Beats();
  bar0.assign(4, Beat{});
  for (Beat& b : bar0) b.Duration = 2;  // four quarters
  // A chord of an open string and frets 3 and 7, the 7 tied into the next beat: span 4, three
  // sounding notes.
  bar0[0].Notes[0] = Fret("0");
  bar0[0].Notes[1] = Fret("3");
  bar0[0].Notes[2] = Fret("7");
  bar0[0].Notes[2].Tie = kTrue;
  // The 7 held on and a new 12, tied into the next beat: one sounding note, span 5.
  bar0[1].Notes[2] = Fret("7");
  bar0[1].Notes[3] = Fret("12");
  bar0[1].Notes[3].Tie = kTrue;
  // bar0[2] is empty, but the 12 is held through it: no rest, as the beats after a tied note are
  // written.
  // A dead note alone: no sounding fret, yet no rest either.
  bar0[3].Notes[4] = Fret("x");
  doc.Tracks[0].Bars[1].Key() = 19;  // a minor key of four sharps, stored fifteen higher
  std::vector<Beat>& bar1 = doc.Tracks[0].Bars[1].Beats();
  bar1.assign(1, Beat{});
  bar1[0].Duration = 1;  // a half rest in 3/4: under-full

  Track drums = doc.Tracks[0];
  drums.Header.Name = "Drums";
  drums.IsPercussion = kTrue;
  drums.Header.PercussionLines[0].DrumNote[0] = 1;  // "X" on line 0 plays a drum
  drums.Header.PercussionLines[1].DrumNote[0] = 0;  // line 1 has none for it
  std::vector<Beat>& hits = drums.Bars[0].Beats();
  hits.assign(2, Beat{});
  hits[0].Duration = 0;
  hits[0].Notes[0] = Fret("X");
  hits[0].Notes[1] = Fret("X");
  hits[1].Duration = 2;
  drums.Bars[1].Beats().assign(1, Beat{});  // a whole rest in 3/4: over-full
  drums.Bars[1].Key() = -3;
  doc.Tracks.push_back(drums);

  EXPECT_EQ(flconvert::DescribeSong(doc),
            "{\"title\": \"A \\\"quoted\\\" title\", \"tempo\": 92.5, \"tracks\": ["
            "{\"name\": \"" + doc.Tracks[0].Header.Name + "\", \"strings\": 6, \"percussion\": false, \"notes\": 4, "
            "\"chords\": 1, \"rests\": 1, \"max_fret\": 12, \"max_chord_span\": 5, \"bars\": ["
            "{\"time\": \"4/4\", \"key\": 0, \"length64\": 64, \"fill64\": 64}, "
            "{\"time\": \"3/4\", \"key\": 4, \"length64\": 48, \"fill64\": 32}]}, "
            "{\"name\": \"Drums\", \"strings\": 6, \"percussion\": true, \"notes\": 1, \"chords\": 0, \"rests\": 2, "
            "\"max_fret\": 0, \"max_chord_span\": 0, \"bars\": ["
            "{\"time\": \"4/4\", \"key\": 0, \"length64\": 64, \"fill64\": 80}, "
            "{\"time\": \"3/4\", \"key\": -3, \"length64\": 48, \"fill64\": 64}]}]}");

  // A half and three triplet eighths fill 3/4, although their sum in floating point is a hair over.
  Document triplets = texttabtest::Song(1, 1);
  triplets.BarInfos[0].TimeSigNumerator = 3;
  std::vector<Beat>& beats = triplets.Tracks[0].Bars[0].Beats();
  beats.assign(4, Beat{});
  beats[0].Duration = 1;
  for (int k = 1; k < 4; ++k) {
    beats[static_cast<std::size_t>(k)].Duration = 3;
    beats[static_cast<std::size_t>(k)].IsTuplet = kTrue;
  }
  EXPECT_NE(flconvert::DescribeSong(triplets).find("\"length64\": 48, \"fill64\": 48}"), std::string::npos)
      << flconvert::DescribeSong(triplets);
}

}  // namespace
}  // namespace fl
