// The bar dialogs run from the main window's menus: each item opens its window, a window that
// changes the song leaves one undo step that Edit > Undo takes back, and every opening is fresh.
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "dialogs/kvex_frmbatch.h"
#include "dialogs/kvex_frmcutcopypaste.h"
#include "dialogs/kvex_frmendrepeat.h"
#include "dialogs/kvex_frmfindreplace.h"
#include "dialogs/kvex_frminsertbar.h"
#include "dialogs/kvex_frmshortcuts.h"
#include "document/songlists.h"
#include "editing/editcommands.h"
#include "mainwindow/frmsplash.h"
#include "qtfixture.h"

namespace fl {
namespace {

// SetUp gives undo eight levels and empties it, so Steps counts only what the test does, and turns
// off note playback. Its modal runner does not block: it records each form's object name in modal,
// runs act on the form if set, and returns 0.
class BarDialogForms : public test::MainWindowTest {
 protected:
  void SetUp() override {
    Load();
    window->Splash()->close();
    window->Options().UndoLevels = 8;
    window->ResetUndoBuffer();
    window->Options().PlayNotesWhileTyping = false;
    window->Forms().SetModalRunner([this](QWidget& form) {
      modal.push_back(form.objectName().toStdString());
      if (act) act(form);
      return 0;
    });
  }
  void TearDown() override { window->Playback().StopTab(); }
  QAction* Item(const char* name) { return window->Menus().Action(name); }
  // Checks slots 0 through UndoLevels inclusive, nine with eight levels, and counts those in use;
  // each command that changes the song fills one.
  int Steps() {
    int n = 0;
    for (int s = 0; s <= window->Undo().UndoLevels(); ++s) n += window->Undo().InUse(s) ? 1 : 0;
    return n;
  }
  // Lets the windows that closed go, as the event loop does after a command.
  static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  std::function<void(QWidget&)> act;
};

// The loop asserts that each item is enabled before triggering it, with the two appended bars as
// the song state.
TEST_F(BarDialogForms, EachItemOpensItsWindow) {
  AppendBar(CurrentDocument, CurrentEdit);
  AppendBar(CurrentDocument, CurrentEdit);
  const std::pair<const char*, const char*> items[] = {
      {"mnuBarCut", "kvex_frmCutCopyPaste"},          {"mnuBarCopy", "kvex_frmCutCopyPaste"},
      {"mnuBarPaste", "kvex_frmCutCopyPaste"},        {"mnuBarInsert", "kvex_frmInsertBar"},
      {"mnuRemoveBar", "kvex_frmRemoveBar"},          {"mnuBarTimeSignature", "kvex_frmBarTimeSig"},
      {"mnuBarKeySignature", "kvex_frmBarKeySig"},    {"mnuBarCoda", "kvex_frmCoda"},
      {"mnuBarRepeatClose", "kvex_frmEndRepeat"},     {"mnuGoAddGotoPoint", "kvex_frmAddGoToPoint"},
      {"mnuGoShowPoints", "kvex_frmGotoPoints"},      {"mnuEditFindReplace", "kvex_frmFindReplace"},
  };
  // Every window is closed as soon as it opens, so no item changes the song and Steps must stay 0.
  act = [](QWidget& form) { form.close(); };
  for (const auto& [item, form] : items) {
    SCOPED_TRACE(item);
    ASSERT_TRUE(Item(item)->isEnabled());
    modal.clear();
    Item(item)->trigger();
    EXPECT_EQ(modal, std::vector<std::string>{form});
    // A closed window is deleted only when its deferred delete is processed, so Find can return
    // null only after Settle.
    Settle();
    EXPECT_EQ(window->Forms().Find(form), nullptr) << "closed, the window goes";
  }
  EXPECT_EQ(Steps(), 0) << "closing changes nothing";
  // The two windows beside the main window.
  Item("mnuOperationsBatchMute")->trigger();
  Item("mnuViewShortCutKeys")->trigger();
  EXPECT_TRUE(dynamic_cast<kvex_frmBatch*>(window->Forms().Find("kvex_frmBatch"))->isVisible());
  EXPECT_TRUE(dynamic_cast<kvex_frmShortcuts*>(window->Forms().Find("kvex_frmShortcuts"))->isVisible());
  EXPECT_TRUE(modal.back() == "kvex_frmFindReplace") << "neither is modal";
}

TEST_F(BarDialogForms, CopyAndPasteGoThroughFreshWindowsAndUndoStepByStep) {
  AppendBar(CurrentDocument, CurrentEdit);
  CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret = "7";
  // Command5 on the cut/copy/paste window does the copy here; it changes no song and leaves no
  // undo step.
  act = [](QWidget& form) { dynamic_cast<kvex_frmCutCopyPaste&>(form).Command5_Click(); };
  Item("mnuBarCopy")->trigger();
  EXPECT_EQ(Steps(), 0) << "a copy changes no song";
  Settle();
  // A new window must start with its count at "1", not whatever the copy window held; setting "2"
  // pastes the copied bar twice.
  act = [](QWidget& form) {
    auto& w = dynamic_cast<kvex_frmCutCopyPaste&>(form);
    EXPECT_EQ(w.txtNum->text(), "1") << "a fresh window";
    w.txtNum->setText("2");
    w.Command1_Click();
  };
  Item("mnuBarPaste")->trigger();
  // After one AppendBar and a paste of two, there are four bars, and the copied fret "7" is in the
  // second bar.
  ASSERT_EQ(CurrentDocument.Tracks[0].Bars.size(), 4u);
  EXPECT_EQ(CurrentDocument.Tracks[0].Bars[1].Beats()[0].Notes[0].Fret, "7");
  EXPECT_EQ(Steps(), 1);
  Settle();
  act = [](QWidget& form) {
    auto& w = dynamic_cast<kvex_frmInsertBar&>(form);
    w.Command1_Click();
  };
  Item("mnuBarInsert")->trigger();
  EXPECT_EQ(CurrentDocument.Tracks[0].Bars.size(), 5u);
  EXPECT_EQ(Steps(), 2);
  // Each undo takes back one window's step: 5 bars to 4 undoes the insert, then 4 to 2 undoes both
  // pasted bars at once.
  Item("mnuEditUndo")->trigger();
  EXPECT_EQ(CurrentDocument.Tracks[0].Bars.size(), 4u);
  Item("mnuEditUndo")->trigger();
  EXPECT_EQ(CurrentDocument.Tracks[0].Bars.size(), 2u);
}

// The first use opens the count window, sets repeat 4 and checks the item; the second use, on a
// checked item, removes the repeat with no window. Each use leaves one step, so there are 2.
TEST_F(BarDialogForms, RepeatCloseOpensTheCountAndThenTakesTheRepeatAway) {
  act = [](QWidget& form) {
    auto& w = dynamic_cast<kvex_frmEndRepeat&>(form);
    w.valBox1->SetValue(4);
    w.Command1_Click();
  };
  Item("mnuBarRepeatClose")->trigger();
  EXPECT_EQ(CurrentDocument.BarInfos[0].RepeatCount, 4);
  EXPECT_TRUE(Item("mnuBarRepeatClose")->isChecked());
  Settle();
  modal.clear();
  Item("mnuBarRepeatClose")->trigger();
  EXPECT_TRUE(modal.empty()) << "the second use needs no window";
  EXPECT_EQ(CurrentDocument.BarInfos[0].RepeatCount, 0);
  EXPECT_EQ(Steps(), 2);
}

TEST_F(BarDialogForms, ACodaForAShortSongEndsBeforeItsWindowShows) {
  // The answer is queued first because the coda command shows one critical prompt and stops before
  // it opens or registers the window.
  ask.answer(PromptAnswer::OK);
  Item("mnuBarCoda")->trigger();
  ASSERT_EQ(ask.shown().size(), 1u);
  EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Critical);
  EXPECT_TRUE(modal.empty());
  EXPECT_EQ(window->Forms().Find("kvex_frmCoda"), nullptr);
}

TEST_F(BarDialogForms, FindReplaceAndTheBatchWindowEachKeepTheirStep) {
  CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[1].Fret = "3";
  // The answer is set before cmdReplaceAll_Click, so any prompt it raises is answered with OK.
  act = [this](QWidget& form) {
    auto& w = dynamic_cast<kvex_frmFindReplace&>(form);
    w.txtReplaceTab[1]->setText("5");
    ask.answer(PromptAnswer::OK);
    w.cmdReplaceAll_Click();
    w.Command1_Click();
  };
  Item("mnuEditFindReplace")->trigger();
  EXPECT_EQ(CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[1].Fret, "5");
  EXPECT_EQ(Steps(), 1);

  // The batch window stays open without the modal runner, so its command is clicked directly on
  // the registered window.
  Item("mnuOperationsBatchMute")->trigger();
  auto* batch = dynamic_cast<kvex_frmBatch*>(window->Forms().Find("kvex_frmBatch"));
  ASSERT_NE(batch, nullptr);
  batch->Command1_Click();
  EXPECT_EQ(CurrentDocument.Tracks[0].Bars[0].Beats()[0].ChordTechnique, 3);
  EXPECT_EQ(Steps(), 2);
  // Undo goes newest first: the batch's chord technique goes back to 0, then the find and replace
  // fret goes back to "3".
  Item("mnuEditUndo")->trigger();
  EXPECT_EQ(CurrentDocument.Tracks[0].Bars[0].Beats()[0].ChordTechnique, 0);
  Item("mnuEditUndo")->trigger();
  EXPECT_EQ(CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[1].Fret, "3");
}

TEST_F(BarDialogForms, AShortcutRowActsAsItsKeyInTheView) {
  CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret = "5";
  Item("mnuViewShortCutKeys")->trigger();
  auto* panel = dynamic_cast<kvex_frmShortcuts*>(window->Forms().Find("kvex_frmShortcuts"));
  ASSERT_NE(panel, nullptr);
  // The row is found by its label text rather than a fixed index; clicking it applies that key to
  // the note at the cursor.
  for (const auto& [index, label] : panel->lblTitle) {
    if (label->text() == "Ghost Note On/Off") panel->lblTitle_Click(index);
  }
  EXPECT_TRUE(IsTrue(CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[0].Ghost));
  // Exactly one step, the same as the key press itself would leave.
  EXPECT_EQ(Steps(), 1) << "the key's own step";
}

}  // namespace
}  // namespace fl
