// Find / Replace, the go-to point windows, the batch window and the shortcut-key panel.
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

#include "bardialogtest.h"
#include "dialogs/kvex_frmaddgotopoint.h"
#include "dialogs/kvex_frmbatch.h"
#include "dialogs/kvex_frmfindreplace.h"
#include "dialogs/kvex_frmgotopoints.h"
#include "dialogs/kvex_frmshortcuts.h"
#include "document/truth.h"

namespace fl {
namespace {

using test::Strings;

// Fixture for the find/replace window: one track of two bars, each bar holding two copies of its
// first beat. Fret 5 sits on the first string only at bar 0 beat 0 and bar 1 beat 1, so a search
// for 5 from the start has exactly two hits.
class FindReplaceWindow : public test::BarDialogTest {
 protected:
  FindReplaceWindow() {
    doc = test::MarkedSong(1, 2);
    for (Bar& bar : doc.Tracks[0].Bars) bar.Beats().resize(2, bar.Beats()[0]);
    Fret(0, 0) = "5";
    Fret(1, 1) = "5";
  }
  // Returns a reference into doc, so a test can both set a note's fret and read what the window
  // wrote; string defaults to the first string.
  std::string& Fret(int bar, int beat, int string = 0) {
    return doc.Tracks[0].Bars[static_cast<std::size_t>(bar)].Beats()[static_cast<std::size_t>(beat)].Notes[static_cast<std::size_t>(string)].Fret;
  }
  // Fills the first cells in order; cells past the last text keep what they held.
  void Cells(std::array<QLineEdit*, 7>& cells, std::initializer_list<const char*> texts) {
    std::size_t i = 0;
    for (const char* t : texts) cells[i++]->setText(t);
  }
  // The window's undo callback appends every record to steps, so a test can count steps and read
  // the snapshot taken before each change.
  std::function<void(UndoRecord)> Store() {
    return [this](UndoRecord step) { steps.push_back(std::move(step)); };
  }
  std::vector<UndoRecord> steps;
};

// With four strings only the first four of the seven cells show. Both rows start from the cursor
// beat's frets: 5 on string 0, nothing on string 1.
TEST_F(FindReplaceWindow, OpensOnTheCursorBeatWithTheTracksStrings) {
  doc.Tracks[0].Header.StringCount = 4;
  kvex_frmFindReplace w(nullptr, Context(), Store());
  Shown(w).Form_Load();
  EXPECT_EQ(w.txtFindTab[0]->text(), "5");
  EXPECT_EQ(w.txtReplaceTab[0]->text(), "5");
  EXPECT_EQ(w.txtFindTab[1]->text(), "");
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(w.txtFindTab[i]->isVisible(), i < 4) << i;
  EXPECT_TRUE(w.optDown->isChecked());
  EXPECT_FALSE(w.cmdReplace->isEnabled());
  EXPECT_EQ(w.windowTitle().toStdString(), "Find / Replace");
}

// Command2 matches the cursor beat itself, while cmdFind searches on from it: first 0/0, then 1/1,
// one draw each. A third find has nothing left after 1/1, so it shows a critical box, turns
// Replace off again and leaves the cursor where it was.
TEST_F(FindReplaceWindow, FindMovesTheCursorAndEnablesReplace) {
  kvex_frmFindReplace w(nullptr, Context(), Store());
  Shown(w).Form_Load();
  Click(w.Command2);
  EXPECT_EQ(edit.CursorBar, 0) << "Find finds the cursor beat itself";
  EXPECT_TRUE(w.cmdReplace->isEnabled());
  Click(w.cmdFind);
  EXPECT_EQ(edit.CursorBar, 1);
  EXPECT_EQ(edit.CursorBeat, 1);
  EXPECT_EQ(draws.size(), 2u);
  ask.answer(PromptAnswer::OK);
  Click(w.cmdFind);
  EXPECT_EQ(Boxes(), Strings{w.str_NoMatches});
  EXPECT_EQ(ask.shown()[0].title, "Find / Replace") << "the window's caption";
  EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Critical);
  EXPECT_FALSE(w.cmdReplace->isEnabled());
  EXPECT_EQ(edit.CursorBar, 1) << "the cursor stays";
}

// ' X' is written back into its cell as 'x', and '30' is refused. The edit state stays at its
// default, which shows that no search ran.
TEST_F(FindReplaceWindow, InvalidCellsAreShownNormalisedAndRefused) {
  kvex_frmFindReplace w(nullptr, Context(), Store());
  w.Form_Load();
  Cells(w.txtFindTab, {" X", "30"});
  ask.answer(PromptAnswer::OK);
  Click(w.Command2);
  EXPECT_EQ(Boxes(), Strings{w.str_InvalidData});
  EXPECT_EQ(w.txtFindTab[0]->text(), "x");
  EXPECT_EQ(edit, EditState{}) << "nothing searched";
}

// Replacing with 07 writes 7 into the note and back into the cell, and the undo record still holds
// 5. Replace All with find ? then counts all four beats from 0/0 on, whatever their fret, and
// stores one more step. Run again from bar 1, only the cursor beat is left; its fret is already 9,
// so the count is 1 and no step is stored.
TEST_F(FindReplaceWindow, ReplaceAndReplaceAllLeaveOneStepEach) {
  kvex_frmFindReplace w(nullptr, Context(), Store());
  w.Form_Load();
  Cells(w.txtReplaceTab, {"07", "?"});
  Click(w.Command2);  // Replace waits for a match
  Click(w.cmdReplace);
  EXPECT_EQ(w.txtReplaceTab[0]->text(), "7") << "the number as it is written";
  EXPECT_EQ(Fret(0, 0), "7");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].Snapshot.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret, "5");

  Cells(w.txtFindTab, {"?"});
  Cells(w.txtReplaceTab, {"9"});
  ask.answer(PromptAnswer::OK);
  Click(w.cmdReplaceAll);
  EXPECT_EQ(Boxes(), Strings{"4 " + w.str_termsReplaced}) << "every beat from the cursor on";
  EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Information);
  EXPECT_EQ(Fret(1, 1), "9");
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_EQ(edit.CursorBar, 1) << "the cursor rests on the last replaced beat";

  ask.answer(PromptAnswer::OK);
  Click(w.cmdReplaceAll);
  EXPECT_EQ(ask.shown().back().text, "1 " + w.str_termsReplaced) << "the cursor beat on";
  EXPECT_EQ(steps.size(), 2u) << "nothing changed: no step";
}

using GotoWindows = test::BarDialogTest;

// Cursor 1/2/0 shows one-based as track 2, bar 3, beat 1. A blank name and the existing Solo are
// refused, one queued OK each, and the window stays. ' Solo', with its leading space, is stored
// untrimmed, so the duplicate check compares exact text. The window then closes after one update
// callback and one draw.
TEST_F(GotoWindows, AddShowsThePlaceAndRefusesBadNames) {
  edit = EditState{1, 2, 0};
  doc.Tracks[0].Bars[3].Beats()[0].GotoPoint = "Solo";
  int updates = 0;
  kvex_frmAddGoToPoint w(nullptr, Context(), [&updates] { ++updates; });
  Shown(w).Form_Load();
  EXPECT_EQ(w.lbl->text().toStdString(), w.str_AtTrack + " 2, " + w.str_Bar + " 3, " + w.str_Beat + " 1");
  EXPECT_EQ(w.Text1->maxLength(), 20);
  ask.answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  w.Text1->setText("  ");
  Click(w.Command1);
  w.Text1->setText("Solo");
  Click(w.Command1);
  EXPECT_EQ(Boxes(), (Strings{w.str_PleaseName, w.str_PointExists1 + "Solo" + w.str_PointExists2}));
  EXPECT_EQ(ask.shown()[1].icon, PromptIcon::Exclamation);
  EXPECT_TRUE(w.isVisible());
  w.Text1->setText(" Solo");
  Click(w.Command1);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(doc.Tracks[1].Bars[2].Beats()[0].GotoPoint, " Solo");
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(draws, std::vector<int>{1});
}

// Each cursor lies outside the song: beat 5, bar 9 or track 4. Command1 closes the window without
// changing the song, calling back, drawing or showing a box.
TEST_F(GotoWindows, AddOnACursorPastTheBarsBeatsClosesAndNamesNothing) {
  const EditState off[] = {{0, 0, 5}, {0, 9, 0}, {4, 0, 0}};
  for (const EditState& at : off) {
    edit = at;
    const Document before = doc;
    int updates = 0;
    kvex_frmAddGoToPoint w(nullptr, Context(), [&updates] { ++updates; });
    Shown(w).Form_Load();
    w.Text1->setText("Coda");
    Click(w.Command1);
    EXPECT_FALSE(w.isVisible()) << at.CursorTrack << "/" << at.CursorBar << "/" << at.CursorBeat;
    EXPECT_TRUE(doc == before);
    EXPECT_EQ(updates, 0);
  }
  EXPECT_TRUE(draws.empty());
  EXPECT_TRUE(Boxes().empty());
}

// The list sorts by track before bar, so A, on track 0, comes before B. A click with no row chosen
// jumps to row 0. Jumps record list rows and are checked after the window is destroyed at the end
// of the block.
TEST_F(GotoWindows, TheListJumpsAndDeletesAfterTheQuestion) {
  doc.Tracks[1].Bars[0].Beats()[0].GotoPoint = "B";
  doc.Tracks[0].Bars[2].Beats()[0].GotoPoint = "A";
  std::vector<int> jumps;
  int updates = 0;
  {
    kvex_frmGotoPoints w(nullptr, Context(), [&jumps](std::int16_t i) { jumps.push_back(i); }, [&updates] { ++updates; });
    Shown(w).Form_Load();
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List1->item(0)->text(), "A") << "song order: track 0 first";
    w.List1_Click();
    EXPECT_EQ(jumps, std::vector<int>{0}) << "no choice yet: the first point";
    w.List1->setCurrentRow(1);
    w.List1_Click();
    EXPECT_TRUE(w.isVisible()) << "the window stays for the next jump";

    // One answer for each delete click on row B: No keeps the point, and Yes clears it, drops its
    // row, leaves no row chosen and calls the update. The third click has no row, so it asks
    // nothing.
    ask.answer(PromptAnswer::No).answer(PromptAnswer::Yes);
    Click(w.Command4);
    EXPECT_EQ(doc.Tracks[1].Bars[0].Beats()[0].GotoPoint, "B");
    Click(w.Command4);
    EXPECT_EQ(Boxes(), Strings(2, w.str_ConfirmDeletePoint1 + "B" + w.str_ConfirmDeletePoint2));
    EXPECT_EQ(ask.shown()[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(doc.Tracks[1].Bars[0].Beats()[0].GotoPoint, "");
    EXPECT_EQ(w.List1->count(), 1);
    EXPECT_EQ(w.List1->currentRow(), -1);
    EXPECT_EQ(updates, 1);
    Click(w.Command4);  // no choice: nothing is asked
    Click(w.Command1);
    EXPECT_EQ(updates, 2) << "closing rebuilds the Go menu";
  }
  EXPECT_EQ(jumps, (std::vector<int>{0, 1}));
}

// Fixture for the batch window: every bar of track 0 gets three beats, and the cursor sits on bar
// index 1.
class BatchWindow : public test::BarDialogTest {
 protected:
  BatchWindow() {
    for (Bar& bar : doc.Tracks[0].Bars) bar.Beats().resize(3, bar.Beats()[0]);
    edit.CursorBar = 1;
  }
  // lock is what the lock callback answers. The window is loaded and shown before it is returned,
  // so visibility checks hold.
  std::unique_ptr<kvex_frmBatch> Open(bool lock = true) {
    auto w = std::make_unique<kvex_frmBatch>(
        nullptr, Context(), [lock] { return lock; }, [this](UndoRecord step) { steps.push_back(std::move(step)); });
    w->Form_Load();
    w->show();
    return w;
  }
  std::vector<UndoRecord> steps;
};

// The range opens on the whole cursor bar, one-based: bar 2, chords 1 to 3. Each operation shows
// its own box: entry 0 the boolean box, 2 the volume box, 3 the value list.
TEST_F(BatchWindow, OpensOnTheCursorBarAndShowsTheOperationsList) {
  auto w = Open();
  EXPECT_EQ(w->txtFromBar->text(), "2");
  EXPECT_EQ(w->txtToBar->text(), "2");
  EXPECT_EQ(w->txtFromChord->text(), "1");
  EXPECT_EQ(w->txtToChord->text(), "3");
  EXPECT_EQ(w->cmbOp->currentText(), "Muted");
  EXPECT_TRUE(w->cmbBoolean->isVisible());
  w->cmbOp->setCurrentIndex(2);
  EXPECT_TRUE(w->cmbVolume->isVisible());
  EXPECT_FALSE(w->cmbBoolean->isVisible());
  w->cmbOp->setCurrentIndex(3);
  EXPECT_TRUE(w->cmbValue->isVisible());
  EXPECT_EQ(w->cmbValue->itemText(12), "+1");
}

// Bar 9 lies past the song, so OK shows the bad-data box and the window stays. The range from bar
// 2 chord 1 to bar 3 chord 1 then mutes all of bar index 1 but only beat 0 of bar index 2, with
// one step and one draw.
TEST_F(BatchWindow, OkChecksTheRangeThenAppliesWithOneStepAndCloses) {
  auto w = Open();
  w->txtToBar->setText("9");
  ask.answer(PromptAnswer::OK);
  Click(w->Command1);
  EXPECT_EQ(Boxes(), Strings{w->str_BadData});
  EXPECT_EQ(ask.shown()[0].title, w->str_Error);
  EXPECT_TRUE(w->isVisible());
  w->txtToBar->setText("3");
  w->txtToChord->setText("1");
  Click(w->Command1);
  EXPECT_FALSE(w->isVisible());
  const auto muted = [this](int bar, int beat) {
    return doc.Tracks[0].Bars[static_cast<std::size_t>(bar)].Beats()[static_cast<std::size_t>(beat)].ChordTechnique == 3;
  };
  EXPECT_FALSE(muted(0, 2));
  EXPECT_TRUE(muted(1, 0) && muted(1, 2) && muted(2, 0));
  EXPECT_FALSE(muted(2, 1));
  EXPECT_EQ(steps.size(), 1u);
  EXPECT_EQ(draws, std::vector<int>{1});
}

// With +12, fret 3 becomes 15, but 25 would reach 37, so that note is kept. The only box reports
// it, and the batch still stores one step.
TEST_F(BatchWindow, AValueThatWouldTakeANoteOffTheNeckKeepsTheNoteAndSaysSo) {
  doc.Tracks[0].Bars[1].Beats()[0].Notes[0].Fret = "25";
  doc.Tracks[0].Bars[1].Beats()[1].Notes[0].Fret = "3";
  // Read afresh: the undo step shares the bar until the batch writes it.
  const auto fret = [this](int beat) {
    return std::as_const(doc).Tracks[0].Bars[1].Beats()[static_cast<std::size_t>(beat)].Notes[0].Fret;
  };
  auto w = Open();
  w->cmbOp->setCurrentIndex(3);
  w->cmbValue->setCurrentIndex(w->cmbValue->findText("+12"));
  ask.answer(PromptAnswer::OK);
  Click(w->Command1);
  EXPECT_EQ(fret(0), "25") << "kept, not removed";
  EXPECT_EQ(fret(1), "15");
  ASSERT_EQ(ask.shown().size(), 1u);
  EXPECT_EQ(ask.shown()[0].text.rfind("1 note stays as it was", 0), 0u) << ask.shown()[0].text;
  EXPECT_EQ(steps.size(), 1u);
}

// On a percussion track, OK closes the window with one box. When the lock is refused, nothing is
// asked, muted, stored or drawn.
TEST_F(BatchWindow, ADrumTrackOrARefusedLockChangesNothing) {
  doc.Tracks[0].IsPercussion = kTrue;
  {
    auto w = Open();
    ask.answer(PromptAnswer::OK);
    Click(w->Command1);
    EXPECT_FALSE(w->isVisible()) << "a drum track closes the window";
    ASSERT_EQ(ask.shown().size(), 1u) << "and says that nothing was done";
    EXPECT_NE(ask.shown()[0].text.find("nothing was changed"), std::string::npos);
  }
  doc.Tracks[0].IsPercussion = kFalse;
  auto w = Open(false);
  Click(w->Command1);
  EXPECT_EQ(doc.Tracks[0].Bars[1].Beats()[0].ChordTechnique, 0);
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(draws.empty());
}

// A row's key label and its description send the same pair, here 71/0 twice, and Shift + Del sends
// 46 with shift 1. Play Tab, Space and the footnote send nothing.
TEST(ShortcutPanel, BothLabelsOfARowSendTheKeyAndReadingRowsNothing) {
  std::vector<std::pair<int, int>> keys;
  kvex_frmShortcuts w(nullptr, [&keys](std::int16_t k, std::int16_t s) { keys.emplace_back(k, s); });
  w.show();
  EXPECT_EQ(w.lblTitle.size(), 79u);
  // Returns the first label whose text matches exactly, or null when none does.
  const auto labelOf = [&w](const char* text) -> QLabel* {
    for (const auto& [index, label] : w.lblTitle) {
      if (label->text() == text) return label;
    }
    return nullptr;
  };
  for (const char* text : {"G", "Ghost Note On/Off", "Shift + Del", "Play Tab", "Space", "* = normal tracks only"}) {
    QLabel* label = labelOf(text);
    ASSERT_NE(label, nullptr) << text;
    QTest::mouseClick(label, Qt::LeftButton);
  }
  EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{71, 0}, {71, 0}, {46, 1}}));
  EXPECT_TRUE(w.isVisible()) << "the panel stays open";
  EXPECT_EQ(labelOf("Ghost Note On/Off")->parentWidget(), w.Picture2) << "the left panel";
  EXPECT_EQ(labelOf("Vibrato *")->parentWidget(), w.Picture1);
}

}  // namespace
}  // namespace fl
