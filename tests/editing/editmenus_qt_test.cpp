// The Bar, Track, Go, Operations and Import items of the main window, run as the menus run them:
// which come alive, which wait for their window, and what the window does for the commands.
#include <QAction>
#include <QDialog>
#include <QMenu>

#include <gtest/gtest.h>

#include "common/launcherwindows.h"
#include "document/current.h"
#include "document/songlists.h"
#include "mainwindow/frmsplash.h"
#include "mainwindow/keyboard.h"
#include "playback/engine.h"
#include "qtfixture.h"

namespace fl {
namespace {

// Closes the splash, uses eight undo levels with an emptied buffer, turns note audition off and
// forgets the draws made while loading, so each test counts only its own.
class EditMenus : public test::MainWindowTest {
 protected:
  void SetUp() override {
    Load();
    window->Splash()->close();
    window->Options().UndoLevels = 8;
    window->ResetUndoBuffer();
    window->Options().PlayNotesWhileTyping = false;
    draws.clear();
  }
  // Playback is stopped in case a command started it.
  void TearDown() override { window->Playback().StopTab(); }
  QAction* Item(const char* name) { return window->findChild<QAction*>(name); }
  // The loop runs through UndoLevels inclusive, so eight levels scan nine slots; four commands
  // give 4.
  int Steps() {
    int n = 0;
    for (int s = 0; s <= window->Undo().UndoLevels(); ++s) n += window->Undo().InUse(s) ? 1 : 0;
    return n;
  }
};

// A stand-in for a window of another part of the program: it records how it was prepared.
class FakeWindow : public QDialog, public BarClipboardWindow, public MidiImportWindow, public AddressImportWindow {
 public:
  // The log is held by reference and must outlive the window; the object name is how the modal
  // list and Forms().Find report it.
  explicit FakeWindow(QWidget* owner, const char* name, std::vector<std::string>& log) : QDialog(owner), log_(log) {
    setObjectName(name);
  }
  void CutMode() override { log_.push_back("cut"); }
  void CopyMode() override { log_.push_back("copy"); }
  void PasteMode() override { log_.push_back("paste"); }
  // For example, true and true log "import one browse", while false and false log "import all".
  void SetImportFlags(bool SingleTrackImport, bool BrowseOnLoad) override {
    log_.push_back(std::string("import ") + (SingleTrackImport ? "one" : "all") + (BrowseOnLoad ? " browse" : ""));
  }
  void ImportHTTP() override { log_.push_back("web"); }
  // The address is ignored and nothing is logged.
  void SetImportAddress(const std::string&) override {}

 private:
  std::vector<std::string>& log_;
};

TEST_F(EditMenus, ItemsComeAliveAndWindowItemsWaitForTheirWindow) {
  // The note items are enabled for a fretted note under the cursor; the new song starts on a rest.
  CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret = "3";
  window->DrawDocument();
  for (const char* control :
       {"mnuBarClear", "mnuBarFirst", "mnuBarPrev", "mnuBarNext", "mnuBarLast", "mnuBarRepeatOpen", "mnuBarRepeatClose",
        "mnuTrackFirst", "mnuTrackPrevious", "mnuTrackNext", "mnuTrackLast", "mnuTrackDelete", "mnuTrackMoveUp",
        "mnuTrackMoveDown", "mnuRemoveAllRests", "mnuIncreaseLengths", "MnuDecreaseLengths", "mnuBatchPushString",
        "mnuBatchPullString", "mnuOperationsCheckBar", "mnuFixAllBars", "mnuFixThisBar", "mnuOperationsCapoCheck",
        "mnuNoteVolumesWholeChord", "mnuChordLengthIncrease", "mnuChordLengthDecrease", "mnuNoteLHFS_0", "mnuNoteRHFS_4",
        "mnuNoteVolumes_7",
        // Their windows register with the main window.
        "mnuBarCut", "mnuBarCopy", "mnuBarPaste", "mnuBarInsert", "mnuRemoveBar", "mnuBarTimeSignature",
        "mnuBarKeySignature", "mnuBarCoda", "mnuGoAddGotoPoint", "mnuGoShowPoints", "mnuOperationsBatchMute",
        "mnuOperationsTranspose", "mnuTrackAdd", "mnuTrackProperties"}) {
    SCOPED_TRACE(control);
    // ASSERT stops the test before a missing item could be dereferenced.
    ASSERT_NE(Item(control), nullptr);
    EXPECT_TRUE(Item(control)->isEnabled());
  }
  // Every window of these items is registered now. A window registered again takes the place of
  // the first, and the item opens it modally.
  std::vector<std::string> log;
  // The fake replaces the registered transpose window, and the trigger records its name in modal.
  window->Forms().Register("kvex_frmTranspose", [&log](QWidget& owner) {
    return std::make_unique<FakeWindow>(&owner, "kvex_frmTranspose", log);
  });
  EXPECT_TRUE(Item("mnuOperationsTranspose")->isEnabled());
  Item("mnuOperationsTranspose")->trigger();
  EXPECT_EQ(modal, std::vector<std::string>{"kvex_frmTranspose"});
}

TEST_F(EditMenus, WindowsArePreparedForTheirCommand) {
  std::vector<std::string> log;
  // Each factory captures its own form name, so every fake reports the window it replaces.
  for (const char* form : {"kvex_frmCutCopyPaste", "kvex_frmMIDIImport", "kvex_frmASCIIImport", "kvex_frmBatch"}) {
    window->Forms().Register(form, [&log, form](QWidget& owner) { return std::make_unique<FakeWindow>(&owner, form, log); });
  }
  Item("mnuBarCut")->trigger();
  Item("mnuBarPaste")->trigger();
  Item("mnuImportMIDITrack")->trigger();
  Item("mnuImportTabFromWeb")->trigger();
  // Cut and Paste open the same window in different modes; Tab from Web goes through the ASCII
  // import window.
  EXPECT_EQ(log, (std::vector<std::string>{"cut", "paste", "import one browse", "web"}));
  EXPECT_EQ(modal, (std::vector<std::string>{"kvex_frmCutCopyPaste", "kvex_frmCutCopyPaste", "kvex_frmMIDIImport",
                                             "kvex_frmASCIIImport"}));
  // Note Settings stays open beside the main window.
  Item("mnuOperationsBatchMute")->trigger();
  // The batch window opens without being modal, so the modal list stays at four.
  EXPECT_EQ(modal.size(), 4u);
  ASSERT_NE(window->Forms().Find("kvex_frmBatch"), nullptr);
  EXPECT_TRUE(window->Forms().Find("kvex_frmBatch")->isVisible());
}

TEST_F(EditMenus, CommandsLeaveOneStepAndRedraw) {
  CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret = "5";
  const Document before = CurrentDocument;
  Item("mnuNoteRHFS_2")->trigger();
  Item("mnuNoteVolumes_0")->trigger();
  Item("mnuChordLengthDecrease")->trigger();
  Item("mnuBarRepeatOpen")->trigger();
  const Note& n = CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[0];
  // The item numbered 2 stores a right finger of 3.
  EXPECT_EQ(n.RightFinger, 3);
  EXPECT_EQ(n.Volume, 3);
  EXPECT_EQ(CurrentDocument.Tracks[0].Bars[0].Beats()[0].Duration, 3);
  EXPECT_TRUE(IsTrue(CurrentDocument.BarInfos[0].RepeatOpen));
  EXPECT_TRUE(Item("mnuBarRepeatOpen")->isChecked());
  EXPECT_EQ(Steps(), 4);
  EXPECT_EQ(draws.size(), 4u);
  // Four Undos take back the four steps in reverse order.
  for (int k = 0; k < 4; ++k) Item("mnuEditUndo")->trigger();
  EXPECT_TRUE(SameSong(CurrentDocument, before));
}

TEST_F(EditMenus, GoToItemsJumpToTheirPoint) {
  AppendBar(CurrentDocument, CurrentEdit);
  // The ampersand must come back as a plain character in the point's name.
  CurrentDocument.Tracks[0].Bars[1].Beats()[0].GotoPoint = "Verse & Chorus";
  // The Go menu items are rebuilt from the points in the song.
  window->UpdateGotoPoints();
  ASSERT_TRUE(Item("mnuGoGoTos_0")->isEnabled());
  Item("mnuGoGoTos_0")->trigger();
  EXPECT_EQ(CurrentEdit.CursorBar, 1) << "the caption's doubled '&' names the point";
  // A jump moves only the cursor, so no undo step is left.
  EXPECT_EQ(Steps(), 0);
}

TEST_F(EditMenus, TrackCommandsBringTheWindowInLineWithTheTrack) {
  // The copied track is marked as percussion, so the capo check must turn off while the cursor is
  // on it.
  CurrentDocument.Tracks.push_back(CurrentDocument.Tracks[0]);
  Track& drums = CurrentDocument.Tracks[1];
  drums.IsPercussion = kTrue;
  drums.ShowTab = kTrue;
  drums.Header.Name = "Drums";
  Item("mnuTrackNext")->trigger();
  EXPECT_EQ(CurrentEdit.CursorTrack, 1);
  EXPECT_FALSE(Item("mnuOperationsCapoCheck")->isEnabled()) << "no capo on a drum track";
  Item("mnuTrackPrevious")->trigger();
  EXPECT_TRUE(Item("mnuOperationsCapoCheck")->isEnabled());

  // The prompter answers Yes, and the delete prompt must name the track between its two texts; the
  // cursor then falls back to track 0, and Undo restores the deleted track.
  ask.answer(PromptAnswer::Yes);
  CurrentEdit.CursorTrack = 1;
  Item("mnuTrackDelete")->trigger();
  EXPECT_EQ(ask.shown().back().text, window->str_ConfirmDeleteTrack1 + "Drums" + window->str_ConfirmDeleteTrack2);
  EXPECT_EQ(CurrentDocument.Tracks.size(), 1u);
  EXPECT_EQ(CurrentEdit.CursorTrack, 0);
  Item("mnuEditUndo")->trigger();
  EXPECT_EQ(CurrentDocument.Tracks.size(), 2u);
}

TEST_F(EditMenus, CheckBarReportsTheCursorBarsFill) {
  // The new song's single quarter rest leaves the 4/4 bar short, so an information box is
  // expected.
  ask.answer(PromptAnswer::OK);
  Item("mnuOperationsCheckBar")->trigger();
  ASSERT_EQ(ask.shown().size(), 1u);
  EXPECT_EQ(ask.shown()[0].title, window->str_BarIncomplete) << "a quarter rest in a 4/4 bar";
  EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Information);
}

}  // namespace
}  // namespace fl
