// flconvert: conversions between every input and output kind, run as the program is run, with
// their exit status, their one line of failure and the result left alone on failure; the counts of
// --describe on a song made for them; the pages --draw writes.
#include "exchange/tools/flconvert.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "docfile/docfile.h"
#include "document/songlists.h"
#include "exchange/printing/pagepass.h"
#include "render/recordingcanvas.h"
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

// The width and height a PNG file's header gives, or -1, -1.
std::pair<int, int> PngSize(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {-1, -1};
  auto word = [&](std::size_t at) {
    int v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {word(16), word(20)};
}

TEST(FlconvertDraw, EveryPageOfEveryTrackAsAPictureOfThePrintersPage) {
#ifndef FLCONVERT_WITH_QT
  GTEST_SKIP() << "this flconvert is built without Qt and draws no pages";
#endif
  Folder folder;
  // Two tracks, the second long enough for more than one page.
  Document doc = texttabtest::Song(2, 120);
  for (int b = 0; b < 120; ++b) doc.Tracks[0].Bars[static_cast<std::size_t>(b)].Beats()[0].Notes[0] = Fret("3");
  ASSERT_TRUE(SaveDocumentFile(doc, folder.Path("song.flm"), DocFileOptions{}).Ok);
  const PrintFrame frame;
  const int pages = PagePass(doc, EditState{}, 0, frame).LastPage() + 1;
  ASSERT_GE(pages, 2);

  const ProgramRun run = Flconvert(folder, {"--draw", folder.Path("song.flm"), folder.Path("pages")});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  std::string listed;
  for (int t = 0; t < 2; ++t) {
    for (int p = 0; p < pages; ++p) {
      const std::string name = "pages/track" + std::to_string(t + 1) + "-page" + std::to_string(p + 1) + ".png";
      listed += folder.Path(name) + "\n";
      SCOPED_TRACE(name);
      EXPECT_EQ(PngSize(Read(folder.Path(name))),
                std::make_pair(frame.Page.PageWidth + 20, frame.Page.PageHeight + 60));
    }
  }
  EXPECT_EQ(run.Out, listed);
  EXPECT_EQ(static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder.Path("pages")), {})),
            static_cast<std::size_t>(2 * pages));
  // A page with notes on it is no blank picture: its file is larger than an empty page's would be.
  EXPECT_GT(Read(folder.Path("pages/track1-page1.png")).size(), 2000u);
}

TEST(FlconvertDraw, AFailureIsOneLineAndLeavesTheFolderAsItWas) {
#ifndef FLCONVERT_WITH_QT
  GTEST_SKIP() << "this flconvert is built without Qt and draws no pages";
#endif
  Folder folder;
  Write(folder.Path("bad.flm"), "this is no document\r\n");
  Write(folder.Path("in.tab"), kTab);
  ASSERT_EQ(Flconvert(folder, {folder.Path("in.tab"), folder.Path("song.flm")}).Status, 0);
  Write(folder.Path("a file"), "not a folder");
  struct Case {
    std::vector<std::string> Args;
    const char* Says;
  };
  const Case cases[] = {
      {{"--draw", folder.Path("bad.flm"), folder.Path("out")}, "bad.flm"},
      {{"--draw", folder.Path("missing.flm"), folder.Path("out")}, "no such file"},
      {{"--draw", folder.Path("song.flm"), folder.Path("a file")}, "cannot be made"},
      {{"--draw", folder.Path("song.flm")}, "--draw takes FILE OUTDIR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Says);
    const ProgramRun run = Flconvert(folder, c.Args);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    ASSERT_FALSE(run.Err.empty());
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
    EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path("out")));
  EXPECT_EQ(Read(folder.Path("a file")), "not a folder");
}

// Pictures kept in memory; saving the one numbered FailAt (from 0) fails.
class MemorySink : public PictureSink {
 public:
  explicit MemorySink(int failAt = -1) : failAt_(failAt) {}
  Canvas& NewPicture(int Width, int Height) override {
    sizes.push_back({Width, Height});
    canvas_ = std::make_unique<RecordingCanvas>(Width, Height);
    return *canvas_;
  }
  std::string SavePicture(const std::filesystem::path& path) override {
    if (static_cast<int>(saved.size()) == failAt_) return "the disk is full";
    Write(path.string(), "picture " + std::to_string(saved.size()) + " with " +
                             std::to_string(canvas_->Calls().size()) + " calls");
    saved.push_back(path);
    return {};
  }
  std::vector<std::pair<int, int>> sizes;
  std::vector<std::filesystem::path> saved;

 private:
  int failAt_;
  std::unique_ptr<RecordingCanvas> canvas_;
};

TEST(FlconvertDraw, PicturesTakeTheirNamesOnlyWhenAllAreWritten) {
  Folder folder;
  const Document doc = texttabtest::Song(3, 1);
  // A run that fails on the third picture leaves the pictures of an earlier run alone.
  std::filesystem::create_directories(folder.Path("out"));
  Write(folder.Path("out/track1-page1.png"), "from before");
  MemorySink failing(2);
  const flconvert::DrawnPages failed = flconvert::DrawPages(doc, folder.Path("out"), failing);
  EXPECT_NE(failed.Failure.find("track3-page1.png: the disk is full"), std::string::npos) << failed.Failure;
  EXPECT_TRUE(failed.Pictures.empty());
  EXPECT_EQ(Read(folder.Path("out/track1-page1.png")), "from before");
  EXPECT_EQ(static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder.Path("out")), {})), 1u);

  MemorySink sink;
  const flconvert::DrawnPages drawn = flconvert::DrawPages(doc, folder.Path("out"), sink);
  ASSERT_EQ(drawn.Failure, "");
  ASSERT_EQ(drawn.Pictures.size(), 3u);
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ(drawn.Pictures[static_cast<std::size_t>(t)], flconvert::PagePicturePath(folder.Path("out"), t, 0));
    EXPECT_EQ(Read(drawn.Pictures[static_cast<std::size_t>(t)].string()).rfind("picture " + std::to_string(t), 0), 0u);
  }
  EXPECT_EQ(flconvert::PagePicturePath("dir", 1, 4), std::filesystem::path("dir/track2-page5.png"));
}

}  // namespace
}  // namespace fl
