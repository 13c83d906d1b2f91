// The main window's Note and Chord items and toolbar buttons that open the note-effect dialogs.
#include <QAction>

#include <gtest/gtest.h>

#include "dialogs/kvex_frmbend.h"
#include "dialogs/kvex_frmgracenote.h"
#include "dialogs/kvex_frmtremolo.h"
#include "dialogs/kvex_frmtrill.h"
#include "document/current.h"
#include "mainwindow/frmsplash.h"
#include "mainwindow/keyboard.h"
#include "playback/engine.h"
#include "qtfixture.h"

namespace fl {
namespace {

// A beat of frets on strings.
Beat FretBeat(std::int32_t duration, std::initializer_list<std::pair<int, const char*>> frets) {
  // Each pair is a string number and the fret text put on that string's note; strings left out
  // keep a default note, so an empty list gives the beat with no frets used as a rest at the end
  // of the test.
  Beat b;
  b.Duration = duration;
  // The string number indexes Notes directly, so it must lie inside that array.
  for (const auto& [s, f] : frets) b.Notes[static_cast<std::size_t>(s)].Fret = f;
  return b;
}

class EffectMenus : public test::MainWindowTest {
 protected:
  // Undo is reset after the undo depth is set, so Steps() starts from zero. Beat 0 gets fret 5 on
  // string 1, and the cursor is put on that note, which Cursor() reads back.
  void SetUp() override {
    Load();
    window->Splash()->close();
    window->Options().UndoLevels = 8;
    window->ResetUndoBuffer();
    window->Options().PlayNotesWhileTyping = false;
    CurrentDocument.Tracks[0].Bars[0].Beats()[0] = FretBeat(2, {{1, "5"}});
    CurrentEdit.CursorBar = CurrentEdit.CursorBeat = 0;
    CurrentEdit.CursorString = 1;
  }
  // The bend dialog's Play button can start playback, so each test stops it before the next one.
  void TearDown() override { window->Playback().StopTab(); }
  int Steps() {
    int n = 0;
    // Counts the undo slots in use over 0..UndoLevels inclusive. After two trill edits, two slots
    // are in use and this returns 2.
    for (int s = 0; s <= window->Undo().UndoLevels(); ++s) n += window->Undo().InUse(s) ? 1 : 0;
    return n;
  }
  // The note under the cursor set in SetUp: string 1 of the first beat of the first bar.
  const Note& Cursor() { return CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[1]; }
};

TEST_F(EffectMenus, TheItemsAndButtonsOpenAFreshDialogEachTime) {
  // Every action must exist and be enabled before any dialog is opened through it.
  for (const char* item : {"mnuNoteEffectsTrill", "mnuNoteEffectsGrace", "mnuNoteEffectsBend", "mnuChordTechniqueTremBar"}) {
    SCOPED_TRACE(item);
    QAction* action = window->findChild<QAction*>(item);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());
  }
  std::vector<std::string> seen;
  int fret = 3;
  int shown = 0;  // the fret the trill dialog should show, read afresh from the note
  // The runner stands in for showing each dialog modally. It records the dialog's object name,
  // then presses that dialog's buttons the way a user would.
  window->Forms().SetModalRunner([&](QWidget& form) {
    seen.push_back(form.objectName().toStdString());
    if (auto* trill = dynamic_cast<kvex_frmTrill*>(&form)) {
      // The first trill dialog expects 0 because the note has no trill yet. The second expects 3,
      // the fret the first one wrote, which shows that the dialog reads the note again when it
      // opens.
      EXPECT_EQ(trill->valBox1->Value(), shown) << "loaded afresh from the note";
      trill->valBox1->SetValue(static_cast<std::int16_t>(fret));
      trill->Command1_Click();
    } else if (auto* grace = dynamic_cast<kvex_frmGraceNote*>(&form)) {
      grace->Command1_Click();
    } else if (auto* bend = dynamic_cast<kvex_frmBend*>(&form)) {
      // Play first, then Cancel, so the bend dialog leaves the note as it found it.
      bend->Command4_Click();
      bend->Command2_Click();
    } else if (auto* tremolo = dynamic_cast<kvex_frmTremolo*>(&form)) {
      tremolo->Command1_Click();
    }
    return 0;
  });
  window->Menus().Action("mnuNoteEffectsTrill")->trigger();
  EXPECT_EQ(Cursor().Trill.Fret, 3);
  fret = 4;
  shown = 3;
  // Toolbar button 112 opens the same trill dialog as the menu item.
  window->picToolbarButton_Click(112);  // the trill button
  EXPECT_EQ(Cursor().Trill.Fret, 4);
  EXPECT_EQ(Steps(), 2) << "one step each";
  EXPECT_EQ(window->Forms().Find("kvex_frmTrill"), nullptr) << "unloaded after it closed";

  window->Menus().Action("mnuNoteEffectsGrace")->trigger();
  EXPECT_TRUE(IsTrue(Cursor().HasGrace));
  EXPECT_FALSE(IsTrue(Cursor().HasTrill));
  window->Menus().Action("mnuNoteEffectsBend")->trigger();
  EXPECT_FALSE(IsTrue(Cursor().HasBend)) << "Play, then Cancel";
  window->Menus().Action("mnuChordTechniqueTremBar")->trigger();
  EXPECT_TRUE(IsTrue(CurrentDocument.Tracks[0].Bars[0].Beats()[0].HasTremoloBar));
  // Four steps: two trill edits, the grace note and the tremolo bar. The cancelled bend dialog
  // adds none.
  EXPECT_EQ(Steps(), 4) << "no step for the bend dialog that put the beat back";
  EXPECT_EQ(seen, (std::vector<std::string>{"kvex_frmTrill", "kvex_frmTrill", "kvex_frmGraceNote", "kvex_frmBend",
                                            "kvex_frmTremolo"}));

  // The tremolo bar does not open on a rest.
  CurrentEdit.CursorBeat = 1;
  CurrentDocument.Tracks[0].Bars[0].Beats().push_back(FretBeat(2, {}));
  // On the empty beat the action opens no dialog, so the runner records nothing new and seen stays
  // at five.
  window->Menus().Action("mnuChordTechniqueTremBar")->trigger();
  EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
}  // namespace fl
