// The Bar menu's clipboard window and the insert and remove windows: what their buttons do to the
// song, the boxes of their checks, and when they close.
#include <QTest>

#include <gtest/gtest.h>

#include "bardialogtest.h"
#include "dialogs/kvex_frmcutcopypaste.h"
#include "dialogs/kvex_frminsertbar.h"
#include "dialogs/kvex_frmremovebar.h"
#include "document/truth.h"

namespace fl {
namespace {

using test::Marks;
using test::Strings;

// Replaces the base song with two tracks of four bars and puts the cursor on bar index 1 of track
// index 1, so each mode's lists open with those entries ticked.
class ClipboardWindow : public test::BarDialogTest {
 protected:
  ClipboardWindow() {
    doc = test::MarkedSong(2, 4);
    edit.CursorBar = 1;
    edit.CursorTrack = 1;
  }
  // Calls the mode member through the pointer before showing, so the right panel and caption are
  // set up first. It shows the window without a modal loop, so a test can read isVisible after a
  // click. The window has no parent, and the caller owns it.
  std::unique_ptr<kvex_frmCutCopyPaste> Open(void (kvex_frmCutCopyPaste::*mode)()) {
    auto window = std::make_unique<kvex_frmCutCopyPaste>(nullptr, Context(), clipboard);
    ((*window).*mode)();
    window->show();
    return window;
  }
  // One store is shared by every window Open makes in a test, so bars copied earlier, even
  // straight through CopyBars, are what a paste window reads.
  BarClipboardStore clipboard;
};

TEST_F(ClipboardWindow, EachModeShowsItsPanelWithTheCursorTicked) {
  struct Case {
    void (kvex_frmCutCopyPaste::*mode)();
    const char* panel;
  };
  // Each case pairs a mode with the object name of the only panel it should leave visible.
  for (const Case& c : {Case{&kvex_frmCutCopyPaste::CutMode, "picCut"}, Case{&kvex_frmCutCopyPaste::CopyMode, "picCopy"},
                        Case{&kvex_frmCutCopyPaste::PasteMode, "picPaste"}}) {
    auto w = Open(c.mode);
    SCOPED_TRACE(c.panel);
    for (QWidget* panel : {w->picCut, w->picCopy, w->picPaste}) {
      // A panel must be visible exactly when its object name matches the case, so a mode that
      // shows two panels fails as well.
      EXPECT_EQ(panel->isVisible(), panel->objectName() == c.panel);
    }
    const std::string caption = w->windowTitle().toStdString();
    // The expected caption is picked by comparing member pointers: Cut, then Copy, and otherwise
    // Paste.
    EXPECT_EQ(caption, c.mode == &kvex_frmCutCopyPaste::CutMode    ? w->str_Cut
                       : c.mode == &kvex_frmCutCopyPaste::CopyMode ? w->str_Copy
                                                                   : w->str_Paste);
    // Without this, three empty word strings would make the equality above pass trivially.
    EXPECT_FALSE(caption.empty()) << "the English words are loaded";
  }
  auto cut = Open(&kvex_frmCutCopyPaste::CutMode);
  // The bar list has one entry per bar (four here), and only index 1, the cursor bar, is ticked.
  // The track list has one entry per track.
  EXPECT_EQ(TicksOf(*cut->List3), (Ticks{false, true, false, false})) << "the cursor bar";
  EXPECT_EQ(TicksOf(*cut->List4), (Ticks{false, true})) << "the cursor track";
  // Entries are numbered from 1, so index 3 reads "Bar 4".
  EXPECT_EQ(cut->List3->item(3)->text(), "Bar 4");
  EXPECT_EQ(cut->List4->item(0)->text(), "Track 1");
  Click(cut->Command4);
  EXPECT_EQ(TicksOf(*cut->List3), Ticks(4, true)) << "Select All";
  // In paste mode, Option1 starts checked and the count box reads "1".
  auto paste = Open(&kvex_frmCutCopyPaste::PasteMode);
  EXPECT_TRUE(paste->Option1->isChecked());
  EXPECT_EQ(paste->txtNum->text(), "1");
}

TEST_F(ClipboardWindow, CopyTakesTheTickedBarsAndClosesWithoutARedraw) {
  auto w = Open(&kvex_frmCutCopyPaste::CopyMode);
  // Unticking index 1 leaves no bar ticked, because only the cursor bar was ticked when the window
  // opened.
  Tick(*w->List2, {1}, false);
  // The prompter answers boxes from this queue, so each expected box needs its answer queued
  // before the click.
  ask.answer(PromptAnswer::OK);
  Click(w->Command5);
  ASSERT_EQ(ask.shown().size(), 1u);
  EXPECT_EQ(ask.shown()[0].text, w->str_SelectAtLeastOneBarToCopy);
  EXPECT_EQ(ask.shown()[0].title, w->str_Copy);
  EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Information);
  EXPECT_TRUE(w->isVisible()) << "the window stays open";
  // With bars 0 and 3 ticked, the store gets one entry per track. Entry 1's second bar is bar
  // index 3 of track 1, marked "1.3".
  Tick(*w->List2, {0, 3});
  Click(w->Command5);
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(clipboard.BarClipboardFull);
  ASSERT_EQ(clipboard.BarClipboard.size(), 2u);
  EXPECT_EQ(clipboard.BarClipboard[1].Bars[1].Beats()[0].Text, "1.3");
  // A copy leaves the song alone, so the redraw callback is never called.
  EXPECT_TRUE(draws.empty());
}

TEST_F(ClipboardWindow, CutRefusesInOrderThenCutsAndRedraws) {
  auto w = Open(&kvex_frmCutCopyPaste::CutMode);
  Tick(*w->List4, {1}, false);
  // One answer is queued for each of the two refusals that follow.
  ask.answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  // The only track is unticked, so the first press fails on the track check. After Command10 and
  // Command4, the second press gets past that check and fails on the every-bar check.
  Click(w->Command8);
  Click(w->Command10);
  Click(w->Command4);
  Click(w->Command8);
  ASSERT_EQ(ask.shown().size(), 2u);
  EXPECT_EQ(ask.shown()[0].text, w->str_SelectAtLeastOneTrackToCutFrom);
  EXPECT_EQ(ask.shown()[1].text, w->str_CantCutEveryBar);
  EXPECT_EQ(ask.shown()[1].title, w->str_Error);
  EXPECT_EQ(ask.shown()[1].icon, PromptIcon::Exclamation);
  EXPECT_TRUE(w->isVisible());
  // This leaves only bar index 1 ticked. Track 0 ends up with three bars and no empty bar at its
  // end, so the bar was cut from every track and the song shortened.
  Tick(*w->List3, {0, 2, 3}, false);
  Click(w->Command8);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(Marks(doc, 0), (Strings{"0.0", "0.2", "0.3"}));
  // One redraw happens, made while the relayout request is 1.
  EXPECT_EQ(draws, std::vector<int>{1});
}

TEST_F(ClipboardWindow, PasteChecksTheClipboardAndTheCountThenPastes) {
  auto w = Open(&kvex_frmCutCopyPaste::PasteMode);
  ask.answer(PromptAnswer::OK);
  // Nothing has been copied yet, so the paste is refused with a critical box.
  Click(w->Command1);
  EXPECT_EQ(Boxes(), Strings{w->str_MustChooseSomethingFirst});
  EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Critical);

  // This fills the shared store with bar index 0 of each track, without the window.
  ASSERT_TRUE(CopyBars(doc, edit, {true, false, false, false}, clipboard));
  // ReadPastings rejects "0", "" and "two". "-2" reads as a number, but PasteBars refuses counts
  // below one, and all four show the same message.
  for (const char* count : {"0", "", "two", "-2"}) {
    ask.answer(PromptAnswer::OK);
    w->txtNum->setText(count);
    Click(w->Command1);
    EXPECT_EQ(ask.shown().back().text, w->str_InvalidPastings) << '"' << count << '"';
  }
  EXPECT_TRUE(w->isVisible());
  // Track 1 still has its four bars: none of the refused pastes changed the song.
  EXPECT_EQ(Marks(doc, 1).size(), 4u);
  // No track ticked: told, and the song gains no empty bars.
  for (int k = 0; k < w->List1->count(); ++k) w->List1->item(k)->setCheckState(Qt::Unchecked);
  w->txtNum->setText("1");
  ask.answer(PromptAnswer::OK);
  Click(w->Command1);
  // This message is compared as a literal, not as a member string of the window.
  EXPECT_EQ(ask.shown().back().text, "Please tick a track to paste the bars into.");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(Marks(doc, 0).size(), 4u);

  // Track 1 turned into a drum track: its pasting is refused once per pass.
  doc.Tracks[1].IsPercussion = kTrue;
  Click(w->Command3);
  w->Option2->setChecked(true);
  w->txtNum->setText("2");
  ask.answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  // The total of eight boxes is one empty-clipboard box, four invalid counts, one no-track box and
  // two wrong-type boxes, one per pass.
  Click(w->Command1);
  EXPECT_EQ(ask.shown().size(), 8u);
  EXPECT_EQ(ask.shown().back().text, w->str_WrongTrackType);
  // Option2 pastes after cursor bar 1, twice: 0.0, 0.1, then two copies of 0.0, then 0.2, 0.3. The
  // skipped drum track gains two empty bars at its end.
  EXPECT_EQ(Marks(doc, 0), (Strings{"0.0", "0.1", "0.0", "0.0", "0.2", "0.3"})) << "after the cursor bar";
  EXPECT_EQ(Marks(doc, 1), (Strings{"1.0", "1.1", "1.2", "1.3", "", ""}));
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(draws, std::vector<int>{1});
}

TEST_F(ClipboardWindow, CancelButtonsChangeNothing) {
  for (void (kvex_frmCutCopyPaste::*mode)() : {&kvex_frmCutCopyPaste::CutMode, &kvex_frmCutCopyPaste::CopyMode,
                                                &kvex_frmCutCopyPaste::PasteMode}) {
    auto w = Open(mode);
    // Each mode has its own cancel button, found by which panel is showing: Command9 for cut,
    // cmdCancel for copy, Command2 for paste.
    QPushButton* cancel = w->picCut->isVisible() ? w->Command9 : w->picCopy->isVisible() ? w->cmdCancel : w->Command2;
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_EQ(cancel->text(), "Cancel");
    Click(cancel);
    EXPECT_FALSE(w->isVisible());
  }
  // After cancelling all three modes, the store is still empty and the song equals a freshly made
  // one.
  EXPECT_FALSE(clipboard.BarClipboardFull);
  EXPECT_EQ(doc, test::MarkedSong(2, 4));
}

using BarWindows = test::BarDialogTest;

TEST_F(BarWindows, InsertAsksForATrackThenInsertsOnTheTickedOnes) {
  edit.CursorBar = 2;
  kvex_frmInsertBar w(nullptr, Context());
  Shown(w).Form_Load();
  // The track list opens with only the cursor track ticked; the cursor track is index 0 in the
  // fixture's default edit state.
  EXPECT_EQ(TicksOf(*w.List1), (Ticks{true, false}));
  Tick(*w.List1, {0}, false);
  ask.answer(PromptAnswer::OK);
  Click(w.Command1);
  // Unticking that track leaves none, so Command1 shows one error box and the window stays open.
  EXPECT_EQ(Boxes(), Strings{w.str_SelectAtLeastOneTrack});
  EXPECT_EQ(ask.shown()[0].title, w.str_Error);
  EXPECT_TRUE(w.isVisible());
  Click(w.Command3);
  Click(w.Command1);
  EXPECT_FALSE(w.isVisible());
  // After Command3, track 1 gets an empty bar at index 2, the cursor bar, and its later bars move
  // up one.
  EXPECT_EQ(Marks(doc, 1), (Strings{"1.0", "1.1", "", "1.2", "1.3"}));
  EXPECT_EQ(draws, std::vector<int>{1});
}

TEST_F(BarWindows, RemoveRefusesTheOnlyBarAndRemovesFromTheTickedTracks) {
  {
    doc = test::MarkedSong(2, 1);
    kvex_frmRemoveBar w(nullptr, Context());
    // This window is loaded but never shown, so only the box and the unchanged one-bar song are
    // checked.
    w.Form_Load();
    ask.answer(PromptAnswer::OK);
    Click(w.Command1);
    EXPECT_EQ(Boxes(), Strings{w.str_CantRemoveOnlyBar});
    EXPECT_EQ(doc, test::MarkedSong(2, 1));
  }
  doc = test::MarkedSong(2, 3);
  edit.CursorBar = 1;
  edit.CursorTrack = 1;
  kvex_frmRemoveBar w(nullptr, Context());
  Shown(w).Form_Load();
  // Only the cursor track, index 1, is ticked, so not all tracks are chosen.
  EXPECT_FALSE(w.AllTracksChosen());
  Click(w.Command1);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Marks(doc, 0), (Strings{"0.0", "0.1", "0.2"}));
  // Only track 1 loses bar index 1 and is padded with an empty bar, so the song keeps three bars.
  // The cursor bar moves from 1 to 0, and the cursor track stays 1.
  EXPECT_EQ(Marks(doc, 1), (Strings{"1.0", "1.2", ""}));
  EXPECT_EQ(edit.CursorBar, 0);
  EXPECT_EQ(edit.CursorTrack, 1);
}

}  // namespace
}  // namespace fl
