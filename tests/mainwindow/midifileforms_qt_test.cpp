// The main window's MIDI file commands with the program's own windows: File > Export > MIDI writes
// the song under the name it proposes, File > Import > MIDI builds a new song from a file; the
// export window's other panels come with it.
#include <QAction>

#include <gtest/gtest.h>

#include "document/current.h"
#include "exchange/midifile.h"
#include "exchange/qt/kvex_frmmidiimport.h"
#include "mainwindow/frmsplash.h"
#include "qtfixture.h"

namespace fl::midifileforms_tests {

// Before each test, the fixture loads the window and closes its splash. Item finds an action by
// object name anywhere in the window.
class MidiFileCommands : public test::MainWindowTest {
 protected:
  void SetUp() override {
    Load();
    window->Splash()->close();
  }
  QAction* Item(const char* name) { return window->findChild<QAction*>(name); }
};

TEST_F(MidiFileCommands, ExportWritesTheSongUnderTheNameItProposes) {
  EXPECT_TRUE(Item("mnuFileExportMIDI")->isEnabled());
  EXPECT_TRUE(Item("mnuFileExportBitmap")->isEnabled());
  EXPECT_TRUE(Item("mnuFileExportWaveFile")->isEnabled());

  // The export proposes its file name from DocumentPath. Here "riff.flm" becomes "riff.mid" in the
  // same folder, as checked below.
  DocumentPath = (folder.path() / "riff.flm").string();
  CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret = "3";
  const std::string target = (folder.path() / "out.mid").string();
  // The save dialog answers with a name other than the one proposed, so the file must be written
  // where the answer says.
  ask.answerSaveFile(target);
  Item("mnuFileExportMIDI")->trigger();
  EXPECT_EQ(ask.shown().back().file.FileName, (folder.path() / "riff.mid").string());
  EXPECT_TRUE(modal.empty()) << "the export window is never shown";
  const MidiFile file = ReadMidiFile(target);
  ASSERT_EQ(file.Tracks.size(), 2u);
  bool struck = false;
  // Looks in track 1 for a note-on (high nibble 0x9, any channel) with note 67.
  for (const MidiEvent& e : file.Tracks[1].Events) struck = struck || ((e.Status & 0xF0) == 0x90 && e.Data1 == 67);
  EXPECT_TRUE(struck) << "fret 3 on the top string";
  // DocumentPath is global, so it is cleared to keep it out of later tests.
  DocumentPath.clear();
}

TEST_F(MidiFileCommands, ImportBuildsANewSongFromTheChosenFile) {
  MidiFile file;
  file.Tracks.resize(1);
  MidiEvent name;
  name.Status = kMidiMetaStatus;
  name.Data1 = kMetaTrackName;
  name.Text = "Riff";
  MidiEvent on;
  on.Status = 0x90;
  on.Data1 = 69;
  on.Data2 = 100;
  file.Tracks[0].Events = {name, on};
  const std::string source = (folder.path() / "riff.mid").string();
  // An empty string from WriteMidiFile means the file was written.
  ASSERT_EQ(WriteMidiFile(source, file), "");

  ask.answer(PromptAnswer::Yes);
  ask.answerOpenFile(source);
  Item("mnuFileImportMIDI")->trigger();
  // The import window is the only window shown modally.
  EXPECT_EQ(modal, std::vector<std::string>{"kvex_frmMIDIImport"});
  auto* import = dynamic_cast<kvex_frmMIDIImport*>(window->Forms().Find("kvex_frmMIDIImport"));
  ASSERT_NE(import, nullptr);
  EXPECT_EQ(import->MONOMODE, 0);
  ASSERT_EQ(import->TrackList->count(), 1);
  // Cleared so that the check below sees only drawing caused by the import.
  draws.clear();
  import->Command2_Click();
  // The title comes from the file name without its extension: "riff.mid" gives "riff".
  EXPECT_EQ(CurrentDocument.Info.Title, "riff");
  ASSERT_EQ(CurrentDocument.Tracks.size(), 1u);
  EXPECT_EQ(CurrentDocument.Tracks[0].Header.Name, "Riff");
  // Note 69 from the file lands in the first beat as fret "5".
  EXPECT_EQ(CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret, "5");
  EXPECT_FALSE(draws.empty()) << "the song is drawn";
}

TEST_F(MidiFileCommands, ImportLeavesTheOpenSongWhenNoFileIsChosenOrTheWindowIsCancelled) {
  CurrentDocument.Info.Title = "Mine";
  CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret = "3";
  DocumentPath = (folder.path() / "mine.flm").string();
  // A full copy, so each cancelled attempt can be checked against the whole song.
  const Document before = CurrentDocument;

  ask.answer(PromptAnswer::Yes);
  // A missing answer stands for a cancelled file dialog.
  ask.answerOpenFile(std::nullopt);
  Item("mnuFileImportMIDI")->trigger();
  EXPECT_EQ(CurrentDocument, before) << "the file dialog cancelled";
  EXPECT_EQ(DocumentPath, (folder.path() / "mine.flm").string());

  MidiFile file;
  file.Tracks.resize(1);
  MidiEvent on;
  on.Status = 0x90;
  on.Data1 = 69;
  on.Data2 = 100;
  file.Tracks[0].Events = {on};
  const std::string source = (folder.path() / "other.mid").string();
  ASSERT_EQ(WriteMidiFile(source, file), "");
  ask.answer(PromptAnswer::Yes);
  ask.answerOpenFile(source);
  Item("mnuFileImportMIDI")->trigger();
  auto* import = dynamic_cast<kvex_frmMIDIImport*>(window->Forms().Find("kvex_frmMIDIImport"));
  ASSERT_NE(import, nullptr);
  import->Command3_Click();
  // Cancelling the import window leaves both the song and its path as they were.
  EXPECT_EQ(CurrentDocument, before) << "the window cancelled";
  EXPECT_EQ(DocumentPath, (folder.path() / "mine.flm").string());
  DocumentPath.clear();
}

}  // namespace fl::midifileforms_tests
