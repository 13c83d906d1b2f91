// The rhythm tools as the main window opens them: the metronome from the Tools menu and from the
// command line, the Music Generator writing into the song as one undo step, and the drum machine's
// beat generator and batch conversion.
#include <QAction>

#include <fstream>

#include "document/current.h"
#include "qtfixture.h"
#include "tools/chords/chordfile.h"
#include "tools/drums/qt/frmdrummachine.h"
#include "tools/metronome/qt/frmmetronome.h"
#include "tools/rhythm/qt/kvex_frmrandombacking.h"

namespace fl {
namespace {

// Each test calls Load itself, so files or command-line arguments can be set up before the window
// reads them.
class RhythmForms : public test::MainWindowTest {
 protected:
  QAction* Item(const char* name) { return window->findChild<QAction*>(name); }
  void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps the "\r\n" line ends exactly as written, and the temporary stream flushes
    // and closes at the end of the statement, before the window reads the file.
    std::ofstream(path, std::ios::binary) << bytes;
  }
};

TEST_F(RhythmForms, ToolsMetronomeShowsTheMetronome) {
  Load();
  ASSERT_TRUE(Item("mnuToolsMetronome")->isEnabled());
  Item("mnuToolsMetronome")->trigger();
  // dynamic_cast gives null when no form has that name or when the form is of another type, and
  // the assertion below stops the test in either case.
  auto* metronome = dynamic_cast<frmMetronome*>(window->Forms().Find("frmMetronome"));
  ASSERT_NE(metronome, nullptr);
  EXPECT_TRUE(metronome->isVisible());
  EXPECT_EQ(metronome->windowTitle().toStdString(), "Metronome - [Untitled]");
}

TEST_F(RhythmForms, AMetronomeFileOnTheCommandLineOpensInTheMetronome) {
  const std::filesystem::path file = folder.path() / "click.k4m";
  // A header line, then values one per line; the last four, 3 8 90 2, come back below as the
  // program's first beat set.
  WriteFile(file, "FL4M\r\n 115 \r\n 90 \r\n 90 \r\n 127 \r\nTrue\r\n 0 \r\n 3 \r\n 8 \r\n 90 \r\n 2 \r\n");
  // The file is the only command-line argument, and Form_Load opens it in the metronome.
  Load({file.string()});
  auto* metronome = dynamic_cast<frmMetronome*>(window->Forms().Find("frmMetronome"));
  ASSERT_NE(metronome, nullptr);
  EXPECT_TRUE(metronome->isVisible());
  EXPECT_EQ(metronome->Rules().Program.At(0), (BeatSet{3, 8, 90, 2}));
  EXPECT_EQ(metronome->windowTitle().toStdString(), "Metronome - [click.k4m]");
  // Opened this way the program stays untitled: its first Save asks for a name.
  EXPECT_EQ(metronome->Rules().Program.IsUntitled, 1);

  WriteFile(file, "FL4M\r\n 115 \r\n");
  // The file is read only while the window loads, so a fresh window is made; errors is emptied so
  // the search below sees only this second load.
  window.reset();
  errors.str("");
  Load({file.string()});
  EXPECT_NE(errors.str().find("click.k4m: the file ends after line 2"), std::string::npos) << errors.str();
}

// Unlike the test below, the chord library holds one chord here, so the generator can open.
TEST_F(RhythmForms, TheMusicGeneratorOpensModallyAndWritesOneUndoStep) {
  Load();
  ASSERT_TRUE(Item("mnuToolsMusicGenerator")->isEnabled());
  ChordRecord chord;
  chord.StringCount = 6;
  chord.Frets = {"0", "2", "2", "2", "0", "x", ""};
  std::filesystem::create_directories(folder.path() / "Data" / "My Chords");
  SaveChord(folder.path() / "Data" / "My Chords", "A Maj", chord);
  // The shipped patterns: every one starts with a chord beat.
  std::filesystem::copy_file(std::filesystem::path(FL_MAINWINDOW_SOURCE_DATA) / "Rhythms.txt",
                             folder.path() / "Data" / "Rhythms.txt");
  Item("mnuToolsMusicGenerator")->trigger();
  // The fixture's modal runner records the form's name and returns 0 without running it, so the
  // form stays loaded for the test to drive.
  ASSERT_EQ(modal, std::vector<std::string>{"kvex_frmRandomBacking"});
  auto* generator = dynamic_cast<kvex_frmRandomBacking*>(window->Forms().Find("kvex_frmRandomBacking"));
  ASSERT_NE(generator, nullptr);
  EXPECT_EQ(generator->txtFromBar->text(), "1");
  generator->Rules().Command3_Click();
  ASSERT_TRUE(generator->Rules().Command1_Click());
  // The first beat of the first bar now holds the chord; Notes[1] gets "2", the chord's second
  // fret entry.
  EXPECT_EQ(CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[1].Fret, "2");
  EXPECT_TRUE(Item("mnuEditUndo")->isEnabled());
  // One undo takes the fret back to empty, so the generator's whole write was a single undo step.
  Item("mnuEditUndo")->trigger();
  EXPECT_EQ(CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[1].Fret, "");
}

TEST_F(RhythmForms, TheMusicGeneratorStaysClosedWhileTheChordLibraryIsEmpty) {
  Load();
  // One OK is queued for the message that refuses to open the generator.
  ask.answer(PromptAnswer::OK);
  Item("mnuToolsMusicGenerator")->trigger();
  // A fresh program folder has no chord files, so the modal runner was never called.
  EXPECT_TRUE(modal.empty());
  ASSERT_EQ(ask.shown().size(), 1u);
  EXPECT_EQ(ask.shown()[0].text, window->str_NeedChordsFirst);
  // Without this check, two empty strings would pass the comparison above.
  EXPECT_FALSE(window->str_NeedChordsFirst.empty());
  EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Critical);
}

TEST_F(RhythmForms, TheDrumMachineOpensItsGeneratorAndBatchConversion) {
  Load();
  Item("mnuToolsDrumMachine")->trigger();
  auto* drums = dynamic_cast<frmDrumMachine*>(window->Forms().Find("frmDrumMachine"));
  ASSERT_NE(drums, nullptr);
  EXPECT_TRUE(drums->mnuFileGenerate->isEnabled());
  EXPECT_TRUE(drums->mnuBatchImport->isEnabled());
  drums->mnuFileGenerate->trigger();
  drums->mnuBatchImport->trigger();
  // Both tool windows went through the modal runner, in the order their items were triggered.
  EXPECT_EQ(modal, (std::vector<std::string>{"frmDrumBeatGenerator", "frm_BatchDrumImport"}));
}

}  // namespace
}  // namespace fl
