// The chord manager as the main window opens and drives it: its launchers, the document view's
// "More chords like this...", the Chord menu's chord manager, the song's chords followed at every
// redraw, and a chord added to the song kept as an undo step.
#include <QAction>

#include "document/current.h"
#include "editing/editcommands.h"
#include "mainwindow/documentview.h"
#include "mainwindow/keyboard.h"
#include "mainwindow/core/documentview.h"
#include "qtfixture.h"
#include "tools/chords/chordfile.h"
#include "tools/chords/qt/frmchordmanager.h"

namespace fl {
namespace {

// Fixture that opens the main window over a temporary folder holding the built-in chord list, with
// lookups for menu actions and for the open chord manager form.
class ChordForms : public test::MainWindowTest {
 protected:
  ChordForms() {
    // The copy must come before Load(): the manager's first opening writes chords from this file
    // into Data/My Chords, and the tests below count 396 of them.
    std::filesystem::copy_file(std::filesystem::path(FL_MAINWINDOW_SOURCE_DATA) / "BuiltInChords.txt",
                               folder.path() / "Data" / "BuiltInChords.txt");
    Load();
  }
  // findChild returns nullptr when no QAction has that object name, so a renamed menu item fails
  // the test by crashing on the call rather than by an assertion.
  QAction* Item(const char* name) { return window->findChild<QAction*>(name); }
  // dynamic_cast turns a missing form or one of another type into nullptr; the tests check that
  // with ASSERT_NE before they use it.
  frmChordManager* Manager() { return dynamic_cast<frmChordManager*>(window->Forms().Find("frmChordManager")); }
};

TEST_F(ChordForms, TheLaunchersOpenTheChordManagerBesideTheMainWindow) {
  ASSERT_TRUE(Item("mnuToolsChordManager")->isEnabled());
  ASSERT_TRUE(Item("mnuFileChords")->isEnabled());
  Item("mnuToolsChordManager")->trigger();
  frmChordManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->isVisible());
  // The list and the folder must both hold 396 entries, so the built-in file is both written to
  // disk and shown.
  EXPECT_EQ(manager->lstChords().size(), 396u) << "the first opening writes the built-in chords";
  EXPECT_EQ(ListChordFiles(folder.path() / "Data" / "My Chords").size(), 396u);
}

TEST_F(ChordForms, TheChordbookListsTheSongsChordsAndFollowsTheSong) {
  Item("mnuFileChords")->trigger();
  frmChordManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  // Opened from File > Chords, the manager searches the current song; a fresh song has no chords,
  // so the list starts empty.
  EXPECT_TRUE(manager->SearchingCurrentFile());
  EXPECT_TRUE(manager->lstChords().empty());
  Beat& beat = CurrentDocument.Tracks[0].Bars[0].Beats()[0];
  beat.HasChord = kTrue;
  beat.Chord.mut().Name = "D m";
  // The manager follows the song at a redraw; without DrawDocument the list would still be empty
  // after the beat gained a chord.
  window->DrawDocument();
  EXPECT_EQ(manager->lstChords(), std::vector<std::string>{"D m"});
}

TEST_F(ChordForms, MoreChordsLikeThisSearchesTheCursorBeatsFrets) {
  Beat& beat = CurrentDocument.Tracks[0].Bars[0].Beats()[0];
  // Frets go by note slot, and the search boxes run the other way: slot 4's "3" lands in box 2,
  // and slot 5, left empty, shows "?" in box 1.
  beat.Notes[0].Fret = "0";
  beat.Notes[1].Fret = "1";
  beat.Notes[2].Fret = "0";
  beat.Notes[3].Fret = "2";
  beat.Notes[4].Fret = "3";
  // The right-click menu's "More chords like this..." reads the beat under the cursor, so the
  // cursor is put on the beat just filled.
  CurrentEdit.CursorBeat = 0;
  window->View().Core().lblMenu_MouseUp(static_cast<int>(RightMenuItem::MoreChords));
  frmChordManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->mnuSearchTab->isChecked());
  EXPECT_EQ(manager->txtTabSearch[1]->text(), "?") << "no fret on the low E";
  EXPECT_EQ(manager->txtTabSearch[2]->text(), "3");
  EXPECT_NE(std::find(manager->lstChords().begin(), manager->lstChords().end(), "C Maj"), manager->lstChords().end());
}

TEST_F(ChordForms, TheChordMenusChordManagerSearchesByNameFromAnEmptyBox) {
  Item("mnuToolsChordManager")->trigger();
  // A tab search with a fret in the last box leaves the manager in tab mode with a filtered list,
  // so the Chord menu has to switch back to name mode.
  Manager()->SearchByTab({"?", "?", "?", "?", "?", "?", "0"});
  Manager()->txtSearch->setText("sus");
  // The command must check the name search, clear the "sus" typed in the box, and list all 396
  // chords again.
  window->Keyboard().Commands().mnuChordChord_Click();
  EXPECT_TRUE(Manager()->mnuSearchName->isChecked());
  EXPECT_EQ(Manager()->txtSearch->text(), "");
  EXPECT_EQ(Manager()->lstChords().size(), 396u);
}

TEST_F(ChordForms, AChordAddedFromThePopUpIsOneUndoStep) {
  Item("mnuToolsChordManager")->trigger();
  frmChordManager* manager = Manager();
  manager->SearchByName("G Maj");
  // A press in the chord view before the pop-up item is chosen.
  manager->picView_MouseDown(2, 0, 40, 50);
  CurrentEdit.CursorBeat = 0;
  // The snapshot is taken after the cursor is set, so Undo must bring back exactly this document,
  // with no chord on beat 0.
  const Document before = CurrentDocument;
  // Pop-up item 1 writes the chosen chord onto the cursor beat and stores one undo step; the next
  // lines check both.
  manager->lblMenu_Click(1);
  EXPECT_TRUE(IsTrue(CurrentDocument.Tracks[0].Bars[0].Beats()[0].HasChord));
  EXPECT_EQ(CurrentDocument.Tracks[0].Bars[0].Beats()[0].Chord->Name, "G Maj");
  ASSERT_TRUE(Item("mnuEditUndo")->isEnabled());
  Item("mnuEditUndo")->trigger();
  EXPECT_EQ(CurrentDocument, before);
}

}  // namespace
}  // namespace fl
