// The batch conversion on a folder of small files: every kind end to end, the file list, the
// question, stopping, and files that do not convert.
#include "exchange/batchconvert.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <algorithm>
#include <cctype>

#include "docfile/docfile.h"
#include "document/songlists.h"
#include "exchange/midifile.h"
#include "texttabtesting.h"

namespace fl {
namespace {

using texttabtest::Folder;
using texttabtest::Read;
using texttabtest::Write;
using Names = std::vector<std::string>;

// Records each call the batch makes to its window, so tests can check the order and count of
// enables, progress steps, file lists and closes without any real widget.
class RecordingBatchWindow : public BatchConvertWindow {
 public:
  void EnableBatchControls(bool Enabled) override { enabled.push_back(Enabled); }
  void ProcessPendingInput() override {
    // onInput gets the count before it is incremented, so the first call passes 0.
    if (onInput) onInput(inputs);
    ++inputs;
  }
  void ShowBatchProgress(int Percent) override { progress.push_back(Percent); }
  void ShowFileList(const std::string& Pattern, const Names& names) override { lists.emplace_back(Pattern, names); }
  void CloseWindow() override { ++closes; }

  std::vector<bool> enabled;
  std::vector<int> progress;
  std::vector<std::pair<std::string, Names>> lists;
  int closes = 0;
  int inputs = 0;
  std::function<void(int input)> onInput;  // before file number input (from 0) of the batch
};

// "convert?" is the opening question with "Confirm" as its title, and "Error" is the title of each
// failure message. Tests compare Messages() against these strings.
kvex_frmBatchConvertMessages Texts() {
  kvex_frmBatchConvertMessages t;
  t.str_WillLoseCurrFile = "convert?";
  t.str_ConfirmationRequired = "Confirm";
  t.str_NoFiles = "no files";
  t.str_Error = "Error";
  return t;
}

// A window's batch on a folder of its own.
struct Batch {
  // The prompter's callback turns any failure it reports into a test failure. The "Error
  // importing: " prefix gives failed text imports a reason the tests can search for.
  Batch() : ask([](const std::string& why) { ADD_FAILURE() << why; }), context{store, "Arial", 10, {}, {}, {}} {
    context.ImportTexts.str_ErrorImporting = "Error importing: ";
  }
  // Runs a batch of the kind, answering the question with answer and then oks messages with OK.
  // Further answers (to the question about replacing files) come between the two.
  void Run(int kind, PromptAnswer answer = PromptAnswer::Yes, int oks = 0, std::vector<PromptAnswer> more = {}) {
    // Answers are consumed in the order given: the opening question, then `more` (such as the
    // replace question), then one OK per failure or notice message.
    ask.answer(answer);
    for (const PromptAnswer a : more) ask.answer(a);
    for (int i = 0; i < oks; ++i) ask.answer(PromptAnswer::OK);
    // The whole batch runs inside this call; the window's callbacks are made from within it.
    batch.Command1_Click(folder.path(), kind, options, context);
  }
  std::string Path(const std::string& name) const { return folder.Path(name); }
  Names Files() const {
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no particular order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& shown : ask.shown()) texts.push_back(shown.text);
    return texts;
  }

  Folder folder;
  MemorySettingsStore store;
  ScriptedPrompter ask;
  kvex_frmBatchConvertMessages texts = Texts();
  RecordingBatchWindow window;
  // batch takes window, ask and texts by reference, so those three are declared above it and built
  // first.
  BatchConversion batch{window, ask, texts};
  BatchOptions options;
  BatchContext context;
};

Document NewSong() {
  Document doc;
  EditState state;
  MemorySettingsStore store;
  NewDocument(doc, state, store, "Arial", 10);
  return doc;
}

// Indexes the first note of the first beat without checks, so the default document must already
// hold a beat with a note.
Document SongWithFret(const std::string& title, const char* fret) {
  Document doc = NewSong();
  doc.Info.Title = title;
  doc.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret = fret;
  return doc;
}

void WriteSong(const std::string& path, const std::string& title, const char* fret) {
  ASSERT_TRUE(SaveDocumentFile(SongWithFret(title, fret), path, DocFileOptions{}).Ok) << path;
}

// A failed read is reported with its details, but the document is still returned so the caller's
// own checks run.
Document OpenSong(const std::string& path) {
  Document doc = NewSong();
  const ReadResult read = OpenDocumentFile(path, doc, DocFileOptions{});
  EXPECT_TRUE(read.Ok()) << path << ": " << ReadErrorDetails(read);
  return doc;
}

// Writes one track with a single note-on of key 64 at velocity 100 and its note-off 480 ticks
// later. WriteMidiFile returns an empty string on success.
void WriteMidi(const std::string& path) {
  MidiFile file;
  MidiTrack track;
  track.Events.push_back(MidiEvent{});
  track.Events.back().Status = 0x90;
  track.Events.back().Data1 = 64;  // the open high E string
  track.Events.back().Data2 = 100;
  MidiEvent off;
  off.Delta = 480;
  off.Status = 0x80;
  off.Data1 = 64;
  track.Events.push_back(off);
  file.Tracks.push_back(track);
  ASSERT_EQ(WriteMidiFile(path, file), "");
}

// rfind with position 0 can only match at the start, so this is a prefix test.
bool StartsWith(const std::string& text, std::string_view start) { return text.rfind(start, 0) == 0; }

TEST(BatchConversion, EveryKindWritesItsResultBesideTheSourceAndLeavesTheSource) {
  const struct {
    int kind;
    const char* source;  // written by the row's kind of source
    const char* output;
    const char* starts;  // the result's first bytes; nullptr: a document with fret 7 (or 0 from MIDI)
    // Kind 4 from "Song.htm" expects no close: its last pass looks for ".html" and finds none.
    // "Song.HTML" checks that the extension matches in any case.
    int closes = 1;      // pages of ".htm" alone leave the window open: the last run found none
  } rows[] = {
      {0, "Song.flm", "Song.txt", nullptr},     {1, "Song.flm", "Song.tab", nullptr},
      {2, "Song.flm", "Song.pdf", "%PDF-1.2"},  {3, "Song.flm", "Song.htm", nullptr},
      {4, "Song.htm", "Song.flm", nullptr, 0},  {4, "Song.HTML", "Song.flm", nullptr},
      {5, "Song.txt", "Song.flm", nullptr},     {6, "Song.TAB", "Song.flm", nullptr},
      {7, "Song.mid", "Song.flm", nullptr},     {8, "Song.flm", "Song.mid", "MThd"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(kBatchKinds[row.kind].ItemText) + " " + row.source);
    Batch b;
    const std::string source = b.Path(row.source);
    const BatchPass& pass = kBatchKinds[row.kind].Passes[0];
    // The source is built by the kind's first pass: a saved song with fret 7 for document sources,
    // a <pre> page of tab for text imports, and otherwise a one-note MIDI file.
    if (pass.Routine == BatchRoutine::FLMToText || pass.Routine == BatchRoutine::FLMToMIDI) {
      WriteSong(source, "Riff", "7");
    } else if (pass.Routine == BatchRoutine::TextToFLM) {
      Write(source, "<pre>\n" + texttabtest::Staff("e|--7--|") + "</pre>\n");
    } else {
      WriteMidi(source);
    }
    const std::string before = Read(source);
    b.Run(row.kind);
    EXPECT_EQ(b.Messages(), Names{"convert?"});
    Names expected{row.output, row.source};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(b.Files(), expected);
    EXPECT_EQ(Read(source), before) << "the source is kept as it was";
    EXPECT_EQ(b.batch.Converted(), 1u);
    EXPECT_EQ(b.window.closes, row.closes);
    const std::string result = Read(b.Path(row.output));
    if (row.starts != nullptr) {
      EXPECT_TRUE(StartsWith(result, row.starts)) << result.substr(0, 20);
    } else if (std::string(row.output).ends_with(".flm")) {
      const Document doc = OpenSong(b.Path(row.output));
      const std::string fret = doc.Tracks.at(0).Bars.at(0).Beats().at(0).Notes[0].Fret;
      // The MIDI file's only note is key 64, so the imported document is expected to have fret 0
      // there.
      EXPECT_EQ(fret, pass.Routine == BatchRoutine::MIDIToFLM ? "0" : "7");
    } else {
      // Text, tab and web outputs are checked by content: the title "Riff" is expected in
      // capitals, and fret 7 followed by a dash.
      EXPECT_NE(result.find("RIFF"), std::string::npos) << "the title line";
      EXPECT_NE(result.find("7-"), std::string::npos) << result;
    }
  }
}

TEST(BatchConversion, TheFileListTakesTheExtensionInAnyCaseAndOnlyVisibleFiles) {
  Folder folder;
  for (const char* name : {"b.flm", "A.FLM", "c.Flm", ".hidden.flm", "d.flm.txt", "e.fl", "page.html", "page.htm"}) {
    Write(folder.Path(name), "x");
  }
  std::filesystem::create_directory(folder.Path("folder.flm"));
  std::filesystem::create_symlink(folder.Path("b.flm"), folder.Path("link.flm"));
  // Matching ignores case and skips hidden files and the directory named "folder.flm", but keeps a
  // link to a file. The names come back sorted, and a missing folder yields an empty list.
  EXPECT_EQ(BatchSourceFiles(folder.path(), ".flm"), (Names{"A.FLM", "b.flm", "c.Flm", "link.flm"}));
  EXPECT_EQ(BatchSourceFiles(folder.path(), ".htm"), Names{"page.htm"}) << "a pattern does not reach longer endings";
  EXPECT_EQ(BatchSourceFiles(folder.path(), ".html"), Names{"page.html"});
  EXPECT_EQ(BatchSourceFiles(folder.Path("missing"), ".flm"), Names{});
}

TEST(BatchConversion, NamesAndProgress) {
  // The count is the length of the extension to drop; a name no longer than that, such as ".flm"
  // or "ab", yields an empty string.
  EXPECT_EQ(StripExtension("Song.html", 5), "Song");
  EXPECT_EQ(StripExtension("Song.flm", 4), "Song");
  EXPECT_EQ(StripExtension(".flm", 4), "");
  EXPECT_EQ(StripExtension("ab", 4), "");
  const struct {
    std::size_t i, N;
    int percent;
  } rows[] = {{0, 3, 33}, {1, 3, 67}, {2, 3, 100}, {0, 8, 12}, {2, 8, 38}, {0, 1, 100}, {0, 200, 0}};
  for (const auto& row : rows) EXPECT_EQ(BatchProgressPercent(row.i, row.N), row.percent) << row.i << "/" << row.N;
}

TEST(BatchConversion, ThreeFilesShowTheirProgressAndReplaceAnOldResult) {
  Batch b;
  for (const char* name : {"a.flm", "b.flm", "c.flm"}) WriteSong(b.Path(name), name, "3");
  Write(b.Path("b.txt"), "old");
  // The extra Yes answers the replace question, which the old b.txt triggers. Its wording is
  // singular for one file.
  b.Run(0, PromptAnswer::Yes, 0, {PromptAnswer::Yes});
  EXPECT_EQ(b.Messages()[1], "1 file of the folder will be replaced by its converted file. Replace it?");
  EXPECT_EQ(b.window.progress, (std::vector<int>{33, 67, 100}));
  // Controls are disabled once for the whole batch and re-enabled once at its end, not per file.
  EXPECT_EQ(b.window.enabled, (std::vector<bool>{false, true}));
  ASSERT_EQ(b.window.lists.size(), 1u);
  EXPECT_EQ(b.window.lists[0], (std::pair<std::string, Names>{"*.flm", {"a.flm", "b.flm", "c.flm"}}));
  EXPECT_NE(Read(b.Path("b.txt")), "old");
  EXPECT_EQ(b.window.closes, 1);
}

TEST(BatchConversion, OneQuestionBeforeResultsReplaceFilesAndNoConvertsNothing) {
  for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
    Batch b;
    for (const char* name : {"a.flm", "b.flm", "c.flm", "d.FLM"}) WriteSong(b.Path(name), name, "3");
    Write(b.Path("a.txt"), "old a");
    Write(b.Path("c.txt"), "old c");
    // "d.txt" would be a source's result too, but a folder of that name is not replaced by it.
    std::filesystem::create_directory(b.Path("d.txt"));
    EXPECT_EQ(ExistingBatchResults(b.folder.path(), 0), 2u);
    std::filesystem::remove(b.Path("d.txt"));
    b.Run(0, PromptAnswer::Yes, 0, {answer});
    ASSERT_EQ(b.ask.shown().size(), 2u);
    EXPECT_EQ(b.ask.shown()[1].text, "2 files of the folder will be replaced by their converted files. Replace them?");
    EXPECT_EQ(b.ask.shown()[1].buttons, PromptButtons::YesNo);
    // No to the replace question converts nothing at all, not even b.flm, whose result would
    // replace nothing, and the window stays open.
    if (answer == PromptAnswer::No) {
      EXPECT_EQ(Read(b.Path("a.txt")), "old a");
      EXPECT_EQ(Read(b.Path("c.txt")), "old c");
      EXPECT_FALSE(std::filesystem::exists(b.Path("b.txt")));
      EXPECT_EQ(b.batch.Converted(), 0u);
      EXPECT_EQ(b.window.closes, 0) << "the window stays open";
    } else {
      EXPECT_NE(Read(b.Path("a.txt")), "old a");
      EXPECT_NE(Read(b.Path("c.txt")), "old c");
      EXPECT_EQ(b.batch.Converted(), 4u);
    }
  }
  // A source of the batch is never a result, so it is not counted: ".htm" pages beside ".html"
  // ones of the same name give one result, counted once.
  Batch b;
  Write(b.Path("x.htm"), "<pre>\n" + texttabtest::Staff("e|--1--|") + "</pre>");
  Write(b.Path("x.html"), "<pre>\n" + texttabtest::Staff("e|--2--|") + "</pre>");
  Write(b.Path("x.flm"), "old");
  // Both pages map to x.flm, and that one existing result is counted once. For kind 8, x.flm is a
  // source, so nothing counts.
  EXPECT_EQ(ExistingBatchResults(b.folder.path(), 4), 1u);
  EXPECT_EQ(ExistingBatchResults(b.folder.path(), 8), 0u) << "x.flm is the source of FLM -> MIDI";
}

TEST(BatchConversion, AFileThatGivesNothingIsListedAsFailed) {
  Batch b;
  Write(b.Path("lyrics.txt"), "Title: Song 2\nG  C  D7\nverse 1, 2 times\n");
  Write(b.Path("riff.txt"), texttabtest::Staff("e|--5--|"));
  MidiFile silent;
  silent.Tracks.emplace_back();
  ASSERT_EQ(WriteMidiFile(b.Path("silent.mid"), silent), "");
  // Kind 5 reads only ".txt", so silent.mid is ignored. The one OK answers the failure message for
  // lyrics.txt, which has no tab in it, while riff.txt converts.
  b.Run(5, PromptAnswer::Yes, 1);
  EXPECT_EQ(b.batch.Converted(), 1u);
  ASSERT_EQ(b.batch.Failures().size(), 1u);
  EXPECT_EQ(b.batch.Failures()[0].FileName, "lyrics.txt");
  EXPECT_NE(b.batch.Failures()[0].Reason.find("no tab"), std::string::npos) << b.batch.Failures()[0].Reason;
  EXPECT_FALSE(std::filesystem::exists(b.Path("lyrics.flm")));
  Batch m;
  ASSERT_EQ(WriteMidiFile(m.Path("silent.mid"), silent), "");
  // A MIDI file with one empty track gives no document, and its failure reason mentions that there
  // is no note.
  m.Run(7, PromptAnswer::Yes, 1);
  ASSERT_EQ(m.batch.Failures().size(), 1u);
  EXPECT_NE(m.batch.Failures()[0].Reason.find("no note"), std::string::npos) << m.batch.Failures()[0].Reason;
  EXPECT_FALSE(std::filesystem::exists(m.Path("silent.flm")));
}

TEST(BatchConversion, AFileThatDoesNotConvertIsNamedWithItsReasonAndTheBatchGoesOn) {
  const struct {
    int kind;
    const char* bad;      // the file that fails
    const char* content;  // its bytes; nullptr: a good source whose result cannot be written
    const char* reason;   // a part of its reason
  } rows[] = {
      {0, "b.flm", "not a song", "not a Fretloom document"},
      {0, "b.flm", "Fretloom 3.7\r\n", "ends"},  // an old-format document cut after its version line
      {0, "b.flm", "Fretloom 3.7\r3\r", "ends"},  // the same with the lone CR line end of old files
      {5, "b.txt", "3--<5--", "Error importing: "},
      {7, "b.mid", "MThd", "MIDI"},
      {5, "b.txt", nullptr, "b.flm cannot be written: "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.bad);
    Batch b;
    const BatchPass& pass = kBatchKinds[row.kind].Passes[0];
    const std::string extension(pass.SourceExtension);
    // Good files a and c surround the bad b. This shows that a failure in the middle stops neither
    // the progress nor the conversions after it.
    for (const char* base : {"a", "c"}) {
      const std::string name = base + extension;
      if (pass.Routine == BatchRoutine::FLMToText) WriteSong(b.Path(name), name, "2");
      if (pass.Routine == BatchRoutine::TextToFLM) Write(b.Path(name), texttabtest::Staff("e|--2--|"));
      if (pass.Routine == BatchRoutine::MIDIToFLM) WriteMidi(b.Path(StripExtension(name, 4) + ".mid"));
    }
    if (row.content != nullptr) {
      Write(b.Path(row.bad), row.content);
    } else {
      Write(b.Path(row.bad), texttabtest::Staff("e|--2--|"));
      // The bad file's content converts, but its result path is a directory. Only the write fails,
      // with a reason naming b.flm.
      std::filesystem::create_directory(b.Path("b.flm"));  // the result's name is taken by a folder
    }
    b.Run(row.kind, PromptAnswer::Yes, 1);
    EXPECT_EQ(b.batch.Converted(), 2u) << "the files after the failure are converted too";
    ASSERT_EQ(b.batch.Failures().size(), 1u);
    EXPECT_EQ(b.batch.Failures()[0].FileName, row.bad);
    EXPECT_NE(b.batch.Failures()[0].Reason.find(row.reason), std::string::npos) << b.batch.Failures()[0].Reason;
    ASSERT_EQ(b.ask.shown().size(), 2u);
    // Each failure is shown as "name: reason" in a critical message titled "Error", answered by
    // the single OK queued in Run.
    EXPECT_EQ(b.ask.shown()[1].text, std::string(row.bad) + ": " + b.batch.Failures()[0].Reason);
    EXPECT_EQ(b.ask.shown()[1].title, "Error");
    EXPECT_EQ(b.ask.shown()[1].icon, PromptIcon::Critical);
    // For example, "b.txt" with kind 5's target gives "b" + ".flm" = "b.flm".
    const std::string badResult = StripExtension(row.bad, 4) + std::string(pass.TargetExtension);
    if (row.content != nullptr) {
      EXPECT_FALSE(std::filesystem::exists(b.Path(badResult))) << "nothing is written for a file that failed";
    }
    EXPECT_EQ(b.window.progress, (std::vector<int>{33, 67, 100}));
    EXPECT_EQ(b.window.closes, 1);
  }
}

TEST(BatchConversion, AResultIsNeverWrittenOverASourceThroughALink) {
  Batch b;
  WriteSong(b.Path("b.flm"), "B", "1");
  WriteSong(b.Path("c.flm"), "C", "2");
  const std::string c = Read(b.Path("c.flm"));
  // b.txt is a link to the source c.flm. Converting b.flm must fail rather than write through it,
  // so c.flm keeps its bytes and c.txt is written as a regular file.
  std::filesystem::create_symlink(b.Path("c.flm"), b.Path("b.txt"));
  b.Run(0, PromptAnswer::Yes, 1);
  ASSERT_EQ(b.batch.Failures().size(), 1u);
  EXPECT_EQ(b.batch.Failures()[0].FileName, "b.flm");
  EXPECT_EQ(Read(b.Path("c.flm")), c);
  EXPECT_TRUE(std::filesystem::is_regular_file(b.Path("c.txt")));
}

TEST(BatchConversion, AResultIsNotReplacedByAnotherFileOfTheSameBatch) {
  const struct {
    int kind;
    const char* first;   // converted: its result stays
    // The second source maps to the same result name as the first. Its failure reason is expected
    // to name the first source.
    const char* second;  // the same result's name: not converted
    const char* output;
  } rows[] = {
      {0, "a.FLM", "a.flm", "a.txt"},        // one name in two letter cases
      {4, "Song.htm", "Song.html", "Song.flm"},  // a page as ".htm" and as ".html"
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.second);
    Batch b;
    if (row.kind == 0) {
      WriteSong(b.Path(row.first), "First", "1");
      WriteSong(b.Path(row.second), "Second", "2");
    } else {
      Write(b.Path(row.first), "<pre>\n" + texttabtest::Staff("e|--1--|") + "</pre>\n");
      Write(b.Path(row.second), "<pre>\n" + texttabtest::Staff("e|--2--|") + "</pre>\n");
    }
    b.Run(row.kind, PromptAnswer::Yes, 1);
    EXPECT_EQ(b.batch.Converted(), 1u);
    ASSERT_EQ(b.batch.Failures().size(), 1u);
    EXPECT_EQ(b.batch.Failures()[0].FileName, row.second);
    EXPECT_NE(b.batch.Failures()[0].Reason.find(std::string("converted from ") + row.first), std::string::npos)
        << b.batch.Failures()[0].Reason;
    if (row.kind == 0) {
      std::string text = Read(b.Path(row.output));
      // The output is lowered before the search, since the title may appear in a different letter
      // case in the text result.
      std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
      EXPECT_NE(text.find("first"), std::string::npos) << "the first file's result stays";
      EXPECT_EQ(text.find("second"), std::string::npos);
    } else {
      EXPECT_EQ(OpenSong(b.Path(row.output)).Tracks[0].Bars[0].Beats()[0].Notes[0].Fret, "1");
    }
    EXPECT_EQ(b.window.closes, 1);
  }
}

TEST(BatchConversion, OKDuringABatchStartsNoSecondOne) {
  Batch b;
  for (const char* name : {"a.flm", "b.flm"}) WriteSong(b.Path(name), name, "3");
  // The prompter fails the test on a question it was not given an answer for.
  b.window.onInput = [&](int) { b.batch.Command1_Click(b.folder.path(), 0, b.options, b.context); };
  b.Run(0);
  EXPECT_EQ(b.Messages(), Names{"convert?"});
  EXPECT_EQ(b.batch.Converted(), 2u);
  EXPECT_EQ(b.window.enabled, (std::vector<bool>{false, true}));
  EXPECT_EQ(b.window.closes, 1);
}

TEST(BatchConversion, TheTextOptionsReachTheImport) {
  const struct {
    bool details, enforce;
    int length;
    const char* title;      // nullptr: the new song's own
    std::int32_t duration;  // of the first beat
  } rows[] = {
      {true, true, 2, " Riff", 2},    // quarters, the title read from the text
      {false, true, 5, nullptr, 5},   // thirty-seconds
      {true, true, -1, " Riff", 3},   // no length chosen: eighths
  };
  for (const auto& row : rows) {
    Batch b;
    Write(b.Path("riff.tab"), "Title: Riff\n\n" + texttabtest::Staff("e|--5-7--|"));
    // BatchOptions takes the detail flag, the enforce flag and the length index in that order. A
    // length of -1 is expected to give eighths (duration 3), and a title read from the text keeps
    // its leading space.
    b.options = BatchOptions{row.details, row.enforce, row.length};
    b.Run(6);
    const Document doc = OpenSong(b.Path("riff.flm"));
    EXPECT_EQ(doc.Info.Title, row.title != nullptr ? row.title : NewSong().Info.Title);
    ASSERT_FALSE(doc.Tracks[0].Bars[0].Beats().empty());
    EXPECT_EQ(doc.Tracks[0].Bars[0].Beats()[0].Duration, row.duration) << row.length;
    EXPECT_EQ(doc.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret, "5");
  }
}

TEST(BatchConversion, AFolderWithoutSourcesSaysSoExceptForWebPages) {
  {
    Batch b;
    Write(b.Path("a.txt"), "e|--1--|\n");
    // Kind 0 with only a .txt file finds no source. The test expects a critical "no files"
    // message, no close and an unchanged folder.
    b.Run(0, PromptAnswer::Yes, 1);
    EXPECT_EQ(b.Messages(), (Names{"convert?", "no files"}));
    EXPECT_EQ(b.ask.shown()[1].icon, PromptIcon::Critical);
    EXPECT_EQ(b.window.closes, 0) << "the window stays open";
    EXPECT_EQ(b.Files(), Names{"a.txt"});
  }
  {
    Batch b;
    // Kind 4 on an empty folder shows no message at all beyond the opening question, and the
    // window stays open.
    b.Run(4);
    EXPECT_EQ(b.Messages(), Names{"convert?"});
    EXPECT_EQ(b.window.closes, 0);
  }
  {
    // Pages of ".htm" alone: converted, and the window stays open, as the last run found none.
    Batch b;
    Write(b.Path("page.htm"), "<pre>\n" + texttabtest::Staff("e|--1--|") + "</pre>");
    b.Run(4);
    EXPECT_EQ(b.Messages(), Names{"convert?"});
    EXPECT_EQ(b.Files(), (Names{"page.flm", "page.htm"}));
    // Kind 4 lists files twice, once per pass; the second list, "*.html", is empty. That empty
    // last pass is why the window is expected to stay open.
    ASSERT_EQ(b.window.lists.size(), 2u);
    EXPECT_EQ(b.window.lists[1].first, "*.html");
    EXPECT_EQ(b.window.closes, 0);
  }
}

TEST(BatchConversion, NoToTheQuestionChangesNothing) {
  Batch b;
  WriteSong(b.Path("a.flm"), "A", "1");
  b.Run(0, PromptAnswer::No);
  EXPECT_EQ(b.Files(), Names{"a.flm"});
  // No to the opening question happens before the controls are touched, so there is no disable, no
  // list and no close.
  EXPECT_TRUE(b.window.enabled.empty());
  EXPECT_EQ(b.window.closes, 0);
  EXPECT_EQ(b.ask.shown()[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(b.ask.shown()[0].title, "Confirm");
}

TEST(BatchConversion, CancelStopsBeforeTheNextFileAndClosesAfterTheBatch) {
  for (const bool closeBox : {false, true}) {
    Batch b;
    for (const char* name : {"a.flm", "b.flm", "c.flm"}) WriteSong(b.Path(name), name, "3");
    // Input 1 comes just before the second file, after a.flm is converted and 33% shown. The
    // close-box row only calls CloseRequested and expects false, and both rows expect the batch to
    // stop there and close once.
    b.window.onInput = [&](int input) {
      if (input != 1) return;
      if (closeBox) {
        EXPECT_FALSE(b.batch.CloseRequested()) << "the window may not go while a file converts";
      } else {
        b.batch.Command2_Click();
      }
      EXPECT_EQ(b.window.closes, 0);
    };
    b.Run(0);
    EXPECT_EQ(b.Files(), (Names{"a.flm", "a.txt", "b.flm", "c.flm"}));
    EXPECT_EQ(b.window.progress, std::vector<int>{33});
    EXPECT_EQ(b.window.enabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(b.window.closes, 1);
  }
}

TEST(BatchConversion, CancelWithoutABatchClosesAtTheSecondPressAndABatchClearsIt) {
  Batch b;
  b.batch.Command2_Click();
  // The first Cancel with no batch running only sets StopRequested to 1; the second one closes the
  // window.
  EXPECT_EQ(b.batch.StopRequested, 1);
  EXPECT_EQ(b.window.closes, 0);
  b.batch.Command2_Click();
  EXPECT_EQ(b.window.closes, 1);
  EXPECT_TRUE(b.batch.CloseRequested());

  Batch c;
  WriteSong(c.Path("a.flm"), "A", "1");
  // The earlier Cancel press is cleared by the run, so StopRequested is back to 0 and the single
  // file still converts.
  c.batch.Command2_Click();
  c.Run(0);
  EXPECT_EQ(c.batch.StopRequested, 0);
  EXPECT_EQ(c.batch.Converted(), 1u);
}

}  // namespace
}  // namespace fl
