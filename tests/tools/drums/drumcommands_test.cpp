// The drum machine's file, song, export and print commands, with scripted dialogs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "docfile/atomicfile.h"
#include "drumtesting.h"
#include "render/recordingcanvas.h"
#include "tools/drums/drumfiles.h"
#include "tools/drums/drumkit.h"
#include "tools/drums/drummidi.h"
#include "tools/drums/drumprint.h"

namespace fl {
namespace drumcommands_test {

using test::DrumMachineRig;

// The folder is named by the process id. It is emptied first, so files left from an earlier run
// under the same id do not show up, and it is removed with its contents on destruction.
class TempFolder {
 public:
  TempFolder() : path_(std::filesystem::temp_directory_path() / ("fl_drums_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Any read size up to 64 MiB (1 << 26) is accepted; the result of ReadWholeFile is not checked.
std::string Read(const std::string& path) {
  std::string bytes;
  ReadWholeFile(path, 1u << 26, bytes);
  return bytes;
}

// An untitled beat sends Save through the save dialog. Once saved, the beat is titled and a later
// Save writes silently. Reopening finds the hit at (5, 2), which only the second save wrote. A
// dirty beat asks the Yes/No/Cancel save question before the open dialog.
TEST(DrumMachineFiles, SaveAsThenSaveThenOpen) {
  TempFolder folder;
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  m.Beat.GridHits.Set(4, 2, true);
  rig.ask.answerSaveFile(folder.File("groove.k4d"));
  m.mnuFileSave_Click();  // an untitled beat asks for its name
  ASSERT_EQ(rig.ask.shown().size(), 1u);
  EXPECT_EQ(rig.ask.shown()[0].file.Filter, "Fretloom 4.0 Drumbeats|*.k4d");
  EXPECT_EQ(m.Beat.IsUntitled, 0);
  EXPECT_EQ(m.Controls().Caption, "Drum Machine - [groove.k4d]");
  m.Beat.GridHits.Set(5, 2, true);
  m.mnuFileSave_Click();  // now without a dialog
  EXPECT_EQ(rig.ask.shown().size(), 1u);

  m.ForceNewFile();
  EXPECT_EQ(m.Controls().Caption, "Drum Machine - [Untitled]");
  EXPECT_EQ(m.Beat.IsUntitled, 1);
  rig.ask.answer(PromptAnswer::No).answerOpenFile(folder.File("groove.k4d"));
  m.mnuFileOpen_Click();
  EXPECT_TRUE(m.Beat.GridHits.Get(5, 2));
  EXPECT_EQ(m.Beat.IsUntitled, 0);
  EXPECT_EQ(rig.ask.shown()[1].text, "str_saveFileQ");
  EXPECT_EQ(rig.ask.shown()[1].buttons, PromptButtons::YesNoCancel);

  rig.ask.answerSaveFile(std::nullopt);
  m.mnuFileSaveAs_Click();
  // The dialog is cancelled, and the test only checks that Save As offered the current file as its
  // name.
  EXPECT_EQ(rig.ask.shown().back().file.FileName, folder.File("groove.k4d")) << "Save As proposes the file";
}

// The interval buttons show the beat's own interval after every command that brings a beat with
// its interval: an opened file, a new beat, a beat loaded from the song.
TEST(DrumMachineFiles, TheIntervalButtonsFollowANewOrOpenedBeat) {
  TempFolder folder;
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  DrumBeat saved;
  NewFile(saved);
  saved.BeatInterval = 3;
  ASSERT_EQ(SaveK4DFile(folder.File("three.k4d"), saved), "");
  // Track 0 becomes a one-string percussion track with one hit, so the load from the song has a
  // beat to take.
  rig.doc.Tracks[0].IsPercussion = kTrue;
  rig.doc.Tracks[0].Header.StringCount = 1;
  rig.doc.Tracks[0].Header.PercussionLines[0].DrumNote[2] = 4;
  MutableBeats(rig.doc, 0, 0)[0].Notes[0].Fret = "x";

  struct Case {
    const char* command;
    int pressedBefore;
    std::function<void()> run;
    int interval;
  };
  const Case cases[] = {
      {"open", 6, [&] { rig.ask.answer(PromptAnswer::No).answerOpenFile(folder.File("three.k4d")); m.mnuFileOpen_Click(); }, 3},
      {"new", 7, [&] { rig.ask.answer(PromptAnswer::No); m.mnuFileNew_Click(); }, 4},
      {"from the file named at start", 1, [&] { EXPECT_EQ(m.ForceOpenFile(folder.File("three.k4d")), ""); }, 3},
      {"from the song", 2, [&] { rig.ask.answer(PromptAnswer::Yes); m.mnuLoad_Click(); }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Pressing a different interval first means each command must visibly set the interval, rather
    // than leave the earlier one in place.
    m.Toolbar1_ButtonClick(kButtonIntervalOne + c.pressedBefore - 1);
    ASSERT_EQ(m.Beat.BeatInterval, c.pressedBefore);
    c.run();
    EXPECT_EQ(m.Beat.BeatInterval, c.interval);
    // Exactly one interval button may show as pressed, the one matching the beat's interval.
    for (int k = 1; k <= 7; ++k) {
      EXPECT_EQ(m.Controls().ButtonPressed[static_cast<std::size_t>(kButtonIntervalOne + k - 1)], k == c.interval) << k;
    }
  }
}

// Cancel at the question, or Yes followed by a cancelled save dialog, both stop New and keep the
// hit. In the same two cases Form_Unload returns false, keeping the window open; answering No lets
// New and the unload go ahead.
TEST(DrumMachineFiles, TheSaveQuestionCanStopTheCommand) {
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  m.Beat.GridHits.Set(0, 0, true);
  rig.ask.answer(PromptAnswer::Cancel);
  m.mnuFileNew_Click();
  rig.ask.answer(PromptAnswer::Yes).answerSaveFile(std::nullopt);  // Yes, then cancel the dialog
  m.mnuFileNew_Click();
  EXPECT_TRUE(m.Beat.GridHits.Get(0, 0));
  rig.ask.answer(PromptAnswer::Yes).answerSaveFile(std::nullopt);
  EXPECT_FALSE(m.Form_Unload());
  rig.ask.answer(PromptAnswer::No);
  m.mnuFileNew_Click();
  EXPECT_FALSE(m.Beat.GridHits.Any());
  rig.ask.answer(PromptAnswer::No);
  EXPECT_TRUE(m.Form_Unload());
}

// A file that fails to load, whether bad or missing, returns a non-empty message and leaves the
// beat and FileName as they were.
TEST(DrumMachineFiles, AFileThatDoesNotReadOrWriteLeavesTheBeatAndSaysSo) {
  TempFolder folder;
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  WriteFileAtomically(folder.File("bad.k4d"), "FL4D\r\n 200 \r\n");
  m.Beat.GridHits.Set(1, 1, true);
  const DrumBeat before = m.Beat;
  EXPECT_NE(m.ForceOpenFile(folder.File("bad.k4d")), "");
  EXPECT_NE(m.ForceOpenFile(folder.File("missing.k4d")), "");
  EXPECT_EQ(m.Beat, before);
  EXPECT_EQ(m.FileName, "");

  // From the menu, the failure is said with the file's name and the reason.
  rig.ask.answer(PromptAnswer::No).answerOpenFile(folder.File("bad.k4d")).answer(PromptAnswer::OK);
  m.mnuFileOpen_Click();
  EXPECT_EQ(rig.ask.shown().back().text.rfind("str_TheFile" + folder.File("bad.k4d") + "str_FileError", 0), 0u)
      << rig.ask.shown().back().text;
  EXPECT_EQ(rig.ask.shown().back().icon, PromptIcon::Critical);
  EXPECT_EQ(m.Beat, before);
  // So is a save that fails, as a file that could not be written; the beat stays unsaved.
  const std::string nowhere = folder.File("no such folder/beat.k4d");
  rig.ask.answerSaveFile(nowhere).answer(PromptAnswer::OK);
  m.mnuFileSaveAs_Click();
  EXPECT_EQ(rig.ask.shown().back().text.rfind("str_TheFile" + nowhere + "' could not be written: ", 0), 0u)
      << rig.ask.shown().back().text;
  EXPECT_EQ(m.FileName, "");
  EXPECT_EQ(m.Beat.IsUntitled, 1) << "a save that failed is no save";
}

// Builds an old-format beat: sixteen drum lines, the first given, then sixteen volumes of 127 and
// a "150" line. Then come sixteen rows of 1600 True/False steps, where only row 3, step 2 is True
// when anyHit holds.
std::string FqdBytes(const std::string& firstDrum, bool anyHit) {
  std::string bytes = firstDrum + "\r\n";
  for (int r = 1; r < 16; ++r) bytes += std::to_string(r) + "\r\n";
  for (int r = 0; r < 16; ++r) bytes += "127\r\n";
  bytes += "150\r\n";
  for (int r = 0; r < 16; ++r) {
    for (int s = 0; s < 1600; ++s) bytes += (anyHit && r == 3 && s == 2) ? "True\r\n" : "False\r\n";
  }
  return bytes;
}

TEST(DrumMachineFiles, ImportAnOldBeat) {
  TempFolder folder;
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  WriteFileAtomically(folder.File("old.fqd"), FqdBytes("1", true));
  m.Beat.IsUntitled = 0;
  // The save question first: the imported beat takes the current one's place.
  rig.ask.answer(PromptAnswer::No).answerOpenFile(folder.File("old.fqd"));
  m.mnuImport_Click();
  EXPECT_EQ(rig.ask.shown()[0].text, "str_saveFileQ");
  EXPECT_EQ(rig.ask.shown()[1].file.Filter, "Old Fretloom Drumbeats|*.fqd");
  EXPECT_EQ(m.Beat.Tempo, 160);
  EXPECT_EQ(m.Beat.TrackNames[0], "Bass Drum 1");
  EXPECT_TRUE(m.Beat.GridHits.Get(2, 3));
  EXPECT_EQ(m.Beat.IsUntitled, 1);
  EXPECT_EQ(m.Controls().Caption, "Drum Machine - [old.k4d]");
  rig.ask.answerSaveFile(std::nullopt);
  m.mnuFileSave_Click();
  EXPECT_EQ(rig.ask.shown().back().file.FileName, folder.File("old.k4d")) << "never the old file itself";

  WriteFileAtomically(folder.File("broken.fqd"), FqdBytes("snare", true));
  const DrumBeat before = m.Beat;
  rig.ask.answer(PromptAnswer::No).answerOpenFile(folder.File("broken.fqd")).answer(PromptAnswer::OK);
  m.mnuImport_Click();
  EXPECT_EQ(rig.ask.shown().back().text.rfind("str_TheFile" + folder.File("broken.fqd") + "str_FileErrorline 1", 0), 0u);
  EXPECT_EQ(rig.ask.shown().back().icon, PromptIcon::Critical);
  EXPECT_EQ(m.Beat, before);
  rig.ask.answer(PromptAnswer::No).answerOpenFile(std::nullopt);
  m.mnuImport_Click();
  EXPECT_EQ(m.Beat, before);
  // Cancel at the save question asks for no file.
  const std::size_t asked = rig.ask.shown().size();
  rig.ask.answer(PromptAnswer::Cancel);
  m.mnuImport_Click();
  EXPECT_EQ(rig.ask.shown().size(), asked + 1);
  EXPECT_EQ(m.Beat, before);
}

// ConvertFile writes a .k4d file next to the .fqd file, keeping only the rows that have hits, with
// interval 4. The machine's beat and FileName stay. A file with no hits keeps all 16 rows after
// the str_MustHaveAtLeastOneTrack message. A missing file returns an error.
TEST(DrumMachineFiles, ConvertWritesTheUsedRowsBesideTheOldFile) {
  TempFolder folder;
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  WriteFileAtomically(folder.File("a.fqd"), FqdBytes("0", true));
  m.Beat.GridHits.Set(2, 2, true);
  const DrumBeat mine = m.Beat;
  EXPECT_EQ(m.ConvertFile(folder.File("a.fqd")), "");
  EXPECT_EQ(m.Beat, mine) << "the machine's own beat is not touched";
  DrumBeat written;
  ASSERT_EQ(LoadK4DFile(folder.File("a.k4d"), written), "");
  EXPECT_EQ(written.TrackNames, std::vector<std::string>{GetDrumName(38)});
  EXPECT_EQ(written.BeatInterval, 4);
  EXPECT_EQ(m.FileName, "") << "the window's file stays";

  WriteFileAtomically(folder.File("empty.fqd"), FqdBytes("0", false));
  rig.ask.answer(PromptAnswer::OK);
  EXPECT_EQ(m.ConvertFile(folder.File("empty.fqd")), "");
  ASSERT_EQ(LoadK4DFile(folder.File("empty.k4d"), written), "");
  EXPECT_EQ(written.LastRow(), 15);
  EXPECT_EQ(rig.Prompts(), std::vector<std::string>{"str_MustHaveAtLeastOneTrack"});
  EXPECT_NE(m.ConvertFile(folder.File("missing.fqd")), "");
}

TEST(DrumMachineFiles, GenerateAndBatchOpenTheirWindows) {
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  // With no generator form registered, the command shows nothing.
  m.mnuFileGenerate_Click();
  EXPECT_TRUE(rig.host.shown.empty());
  // The form's script drives the machine's own setters, as the generator window would, and the
  // beat must come out untitled. Volumes of rows kept through ResizeFileTo stay at 127.
  rig.host.forms["frmDrumBeatGenerator"] = [&] {
    m.ClearFile();
    m.ResizeFileTo(7, 0);
    m.SetTrackNameTo(0, "Cowbell");
    m.SetFileStatusTo(2, 0, true);
    for (int c = 0; c < 8; ++c) m.SetTimingStatusTo(c, 3);
    m.FullRefresh();
  };
  m.Beat.IsUntitled = 0;
  m.mnuFileGenerate_Click();
  EXPECT_EQ(rig.host.shown, std::vector<std::string>{"frmDrumBeatGenerator"});
  EXPECT_EQ(m.Beat.IsUntitled, 1);
  EXPECT_EQ(m.Beat.LastColumn(), 7);
  EXPECT_EQ(m.Beat.TrackVolumes[0], 127) << "the row that was there keeps its volume";
  EXPECT_EQ(m.Beat.BeatDuration[7], 3);
  rig.host.forms["frm_BatchDrumImport"] = [] {};
  m.mnuBatchImport_Click();
  EXPECT_EQ(rig.host.shown.back(), "frm_BatchDrumImport");
}

// Each column emits a note-on at delta 0 for each hit, in row order, then a zero event whose delta
// is the column's length. At tempo 120 a quarter lasts 500 ms. So code 4 lasts 125 ms, and the
// dotted code 3 with no hits lasts 0.5 × 1.5 × 500 = 375 ms.
TEST(DrumMachineExport, TheMidiFileOfABeat) {
  DrumBeat beat;
  NewFile(beat);
  ResizeFileTo(beat, 2, 1);
  beat.TrackNames = {"Acoustic Snare", "Bass Drum 1"};
  beat.TrackVolumes = {100, 80};
  beat.BeatDuration = {4, 3, 4};
  beat.BeatDotted[1] = true;
  beat.GridHits.Set(0, 1, true);
  beat.GridHits.Set(0, 0, true);
  beat.GridHits.Set(2, 1, true);
  const std::vector<DrumMidiEvent> events = DrumMidiEvents(beat);
  const std::vector<DrumMidiEvent> expected = {{0, 0x99, 38, 100}, {0, 0x99, 36, 80}, {125, 0x99, 0, 0},
                                               {375, 0x99, 0, 0},  {0, 0x99, 36, 80}, {125, 0x99, 0, 0}};
  EXPECT_EQ(events, expected);
  // Text that is not hexadecimal gives 0.
  EXPECT_EQ(HexToInteger("99"), 153);
  EXPECT_EQ(HexToInteger("zz"), 0);

  // A tuplet column lasts 125 × 2/3 ≈ 83 ms. At tempo 250 a quarter is 240 ms, so code 6 lasts
  // 0.0625 × 240 = 15 ms.
  beat.BeatIsTuplet[0] = true;
  EXPECT_EQ(ColumnMilliseconds(beat, 0), 83);
  beat.Tempo = 250;
  beat.BeatDuration[0] = 6;
  beat.BeatIsTuplet[0] = false;
  EXPECT_EQ(ColumnMilliseconds(beat, 0), 15);
  beat.BeatDuration[0] = 9;
  EXPECT_EQ(ColumnMilliseconds(beat, 0), 1) << "a column keeps at least a millisecond";

  // Read back by the program's own reader: one track of these events, 1 ms a tick.
  const MidiFile file = ParseMidiFile(EncodeMidiFile(DrumMidiFile({{0, 0x99, 38, 100}, {200, 0x99, 0, 0}})));
  EXPECT_EQ(file.Format, 0);
  EXPECT_EQ(file.TicksPerQuarter, 500);
  ASSERT_EQ(file.Tracks.size(), 1u);
  const auto& read = file.Tracks[0].Events;
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].Status, 0x99);
  EXPECT_EQ(read[0].Data1, 38);
  EXPECT_EQ(read[0].Data2, 100);
  EXPECT_EQ(read[1].Delta, 200u);
  EXPECT_EQ(read[1].Data1, 0);
  EXPECT_EQ(read[2].Status, kMidiMetaStatus);
  EXPECT_EQ(read[2].Data1, kMetaEndOfTrack);
}

// Export proposes no file name and writes exactly the encoded events of the beat. The host's busy
// flag goes on and then off around the export.
TEST(DrumMachineExport, TheCommandWritesTheFile) {
  TempFolder folder;
  DrumMachineRig rig;
  rig.machine.Beat.GridHits.Set(0, 0, true);
  rig.ask.answerSaveFile(folder.File("beat.mid"));
  rig.machine.mnuFileExport2_Click();
  EXPECT_EQ(rig.ask.shown()[0].file.Filter, "MIDI Files|*.mid");
  EXPECT_EQ(rig.ask.shown()[0].file.FileName, "");
  EXPECT_EQ(Read(folder.File("beat.mid")), EncodeMidiFile(DrumMidiFile(DrumMidiEvents(rig.machine.Beat))));
  EXPECT_EQ(rig.host.busy, (std::vector<bool>{true, false}));
  // A file that cannot be written is named with the reason, and nothing is left of it.
  const std::string nowhere = folder.File("no folder/beat.mid");
  rig.ask.answerSaveFile(nowhere).answer(PromptAnswer::OK);
  rig.machine.mnuFileExport2_Click();
  EXPECT_EQ(rig.host.busy, (std::vector<bool>{true, false, true, false})) << "usable again after a failure";
  ASSERT_EQ(rig.ask.shown().size(), 3u);
  EXPECT_EQ(rig.ask.shown().back().icon, PromptIcon::Critical);
  EXPECT_EQ(rig.ask.shown().back().text.rfind("str_TheFile" + nowhere + "' could not be written: ", 0), 0u)
      << rig.ask.shown().back().text;
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// On the default 32 × 16 grid, the test expects 33 vertical and 18 horizontal plain lines and 21
// filled rules. Beat numbers restart at " 1" every four columns, one name is drawn for each of the
// 16 rows, and the first call prints the credit line. Coordinates are compared as twips divided by
// 15.
TEST(DrumMachinePrint, OnePageOfNamesGridAndHits) {
  DrumBeat beat;
  NewFile(beat);
  beat.GridHits.Set(0, 0, true);
  beat.GridHits.Set(5, 15, true);
  RecordingCanvas page(772, 1059);
  PrintDrumBeat(page, beat);
  int vertical = 0, horizontal = 0, rules = 0;
  std::vector<std::string> numbers, hits, names;
  for (const CanvasCall& call : page.Calls()) {
    if (call.Op == CanvasCall::Kind::Line && call.Form == LineForm::FilledBox) ++rules;
    if (call.Op == CanvasCall::Kind::Line && call.Form == LineForm::Plain) {
      (call.Args[0] == call.Args[2] ? vertical : horizontal) += 1;
    }
    if (call.Op == CanvasCall::Kind::Print && call.Args[1] == 1200.0 / 15 && call.Args[0] >= 2920.0 / 15) {
      numbers.push_back(call.Text);
    }
    if (call.Op == CanvasCall::Kind::Print && call.Text == "X") hits.push_back(call.ToString());
    if (call.Op == CanvasCall::Kind::Print && call.Args[0] == 500.0 / 15 && call.Args[1] >= 1500.0 / 15) {
      names.push_back(call.Text);
    }
  }
  EXPECT_EQ(vertical, 33);
  EXPECT_EQ(horizontal, 18);
  EXPECT_EQ(rules, 18 + 3);
  ASSERT_EQ(numbers.size(), 32u);
  EXPECT_EQ(numbers[0], " 1");
  EXPECT_EQ(numbers[3], " 4");
  EXPECT_EQ(numbers[4], " 1");
  EXPECT_EQ(names.size(), 16u);
  EXPECT_EQ(names[0], "Crash Cymbal 1");
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NE(hits[0].find("12"), std::string::npos) << hits[0];
  EXPECT_EQ(page.Calls().front().Text, "Printed with Fretloom");

  DrumMachineRig rig;
  // With a printer present, exactly one page goes out and no message is shown.
  rig.machine.mnuFilePrint_Click();
  EXPECT_EQ(rig.host.pages, 1);
  EXPECT_TRUE(rig.ask.shown().empty());
  // Without a printer the command says that nothing was printed.
  rig.host.printerMissing = true;
  // Queues one OK for the single message expected when printing fails.
  rig.OK(1);
  rig.machine.mnuFilePrint_Click();
  EXPECT_EQ(rig.host.pages, 1);
  ASSERT_EQ(rig.ask.shown().size(), 1u);
  EXPECT_EQ(rig.ask.shown()[0].icon, PromptIcon::Critical);
  EXPECT_NE(rig.ask.shown()[0].text.find("not printed"), std::string::npos) << rig.ask.shown()[0].text;
}

// A refused edit lock adds nothing. An accepted one appends the track, moves the cursor to it,
// stores one undo step holding the song as it was, and redraws once. An empty beat gives
// str_NoNeedToAdd and eight used rows give str_CantAdd1. Seven used rows are added as a
// seven-string track.
TEST(DrumMachineSong, AddingTheBeatAsANewTrack) {
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  rig.passwordAnswer = false;
  m.Beat.GridHits.Set(0, 11, true);
  m.mnuAdd_Click();
  EXPECT_EQ(rig.doc.Tracks.size(), 1u) << "the edit lock refused";
  rig.passwordAnswer = true;
  m.mnuAdd_Click();
  ASSERT_EQ(rig.doc.Tracks.size(), 2u);
  EXPECT_EQ(rig.doc.Tracks[1].Header.PercussionLines[0].DrumNote[2], 4);
  EXPECT_EQ(rig.edit.CursorTrack, 1);
  ASSERT_EQ(rig.undoSteps.size(), 1u);
  EXPECT_EQ(rig.undoSteps[0].Snapshot.Tracks.size(), 1u) << "the step is the song before";
  EXPECT_EQ(rig.drawn, 1);

  ClearFile(m.Beat);
  rig.OK(2);
  m.mnuAdd_Click();
  for (int r = 0; r < 8; ++r) m.Beat.GridHits.Set(r, r, true);
  m.mnuAdd_Click();
  EXPECT_EQ(rig.Prompts(), (std::vector<std::string>{"str_NoNeedToAdd", "str_CantAdd1"}));
  EXPECT_EQ(rig.ask.shown()[1].title, "str_AddtoMusicFile");
  EXPECT_EQ(rig.doc.Tracks.size(), 2u);
  m.Beat.GridHits.Set(7, 7, false);
  m.mnuAdd_Click();
  EXPECT_EQ(rig.doc.Tracks.size(), 3u);
  EXPECT_EQ(rig.doc.Tracks[2].Header.StringCount, 7);
}

// The loss warning comes before the percussion check, so a non-percussion track is refused only
// after Yes. Answering No stores no undo step. Yes replaces track 0 in place, stores one undo step
// and redraws once.
TEST(DrumMachineSong, OverwritingTheCurrentTrack) {
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  m.Beat.GridHits.Set(0, 11, true);
  rig.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  m.mnuOver_Click();
  EXPECT_EQ(rig.Prompts(), (std::vector<std::string>{"str_DataWillBeLost", "str_IsNotPercTrack"}));
  rig.doc.Tracks[0].IsPercussion = kTrue;
  rig.ask.answer(PromptAnswer::No);
  m.mnuOver_Click();
  EXPECT_TRUE(rig.undoSteps.empty());
  rig.ask.answer(PromptAnswer::Yes);
  m.mnuOver_Click();
  EXPECT_EQ(rig.doc.Tracks.size(), 1u);
  EXPECT_EQ(rig.doc.Tracks[0].Header.StringCount, 4);
  EXPECT_EQ(rig.doc.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret, "x");
  EXPECT_EQ(rig.undoSteps.size(), 1u);
  EXPECT_EQ(rig.drawn, 1);
}

// A non-percussion track, a No answer or a refused lock each leave the beat and its title
// untouched. A successful load makes the beat untitled and names row 0 from drum note 5, Hand
// Clap. The song is left unchanged.
TEST(DrumMachineSong, LoadingTheCurrentTrack) {
  DrumMachineRig rig;
  DrumMachine& m = rig.machine;
  m.Beat.IsUntitled = 0;
  m.Beat.GridHits.Set(3, 3, true);
  rig.ask.answer(PromptAnswer::OK);
  m.mnuLoad_Click();
  EXPECT_EQ(m.Beat.IsUntitled, 0) << "a refused load leaves the beat tied to its file";
  EXPECT_TRUE(m.Beat.GridHits.Get(3, 3));
  Track& track = rig.doc.Tracks[0];
  track.IsPercussion = kTrue;
  track.Header.StringCount = 4;
  track.Header.PercussionLines[0].DrumNote[2] = 5;
  track.Bars[0].Beats().assign(4, test::MakeBeat(2));
  track.Bars[0].Beats()[1].Notes[0].Fret = "x";
  rig.ask.answer(PromptAnswer::No);
  m.mnuLoad_Click();
  EXPECT_TRUE(m.Beat.GridHits.Get(3, 3));
  EXPECT_EQ(m.Beat.IsUntitled, 0) << "nor does a cancelled one";
  rig.ask.answer(PromptAnswer::Yes);
  m.mnuLoad_Click();
  EXPECT_EQ(m.Beat.IsUntitled, 1);
  EXPECT_EQ(m.Beat.TrackNames, std::vector<std::string>{"Hand Clap"});
  EXPECT_EQ(m.Beat.LastColumn(), 4) << "four quarters and the one beat of bar 1";
  EXPECT_TRUE(m.Beat.GridHits.Get(1, 0));
  EXPECT_EQ(m.Beat.BeatDuration[0], 2);
  EXPECT_EQ(rig.doc.Tracks.size(), 1u);
  EXPECT_TRUE(rig.undoSteps.empty()) << "the song is not changed";
  rig.passwordAnswer = false;
  m.Beat.IsUntitled = 0;
  m.mnuLoad_Click();
  EXPECT_EQ(m.Beat.IsUntitled, 0);
  // A track longer than the grid comes in cut at the column limit, and the load says so.
  rig.passwordAnswer = true;
  // With 32003 beats, the load keeps columns up to kMaxLastColumn, including the hit in the last
  // column. Two prompts follow, the second naming the full beat count.
  track.Bars.assign(1, Bar{});
  track.Bars[0].Beats().assign(kMaxLastColumn + 3, test::MakeBeat(6));
  track.Bars[0].Beats()[kMaxLastColumn].Notes[0].Fret = "x";
  const std::size_t before = rig.ask.shown().size();
  rig.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  m.mnuLoad_Click();
  EXPECT_EQ(m.Beat.LastColumn(), kMaxLastColumn);
  EXPECT_TRUE(m.Beat.GridHits.Get(kMaxLastColumn, 0));
  ASSERT_EQ(rig.ask.shown().size(), before + 2);
  EXPECT_NE(rig.ask.shown().back().text.find("32003 beats"), std::string::npos) << rig.ask.shown().back().text;
}

}  // namespace
}  // namespace fl
