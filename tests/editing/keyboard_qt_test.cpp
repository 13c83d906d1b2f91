// The main window's keyboard: Qt's key events as key codes, keys typed into the document view, the
// edit lock's password prompt, and the Note and Chord menu items that run the commands keys run.
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include "dialogs/kvex_frmpassword.h"
#include "dialogs/kvex_frmtext.h"
#include "document/current.h"
#include "editing/keycodes.h"
#include "editing/password.h"
#include "mainwindow/core/viewglobals.h"
#include "mainwindow/frmsplash.h"
#include "mainwindow/keyboard.h"
#include "playback/engine.h"
#include "qtfixture.h"

namespace fl {
namespace {

struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  std::uint32_t scan;  // X key code; 0 as offscreen gives
  std::optional<TranslatedKey> expected;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kPad = Qt::KeypadModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

TEST(TranslateKey, GivesTheKeyCodeOfTheKeyNotOfItsSymbol) {
  const KeyCase cases[] = {
      // Letters: one code, the case in the mask.
      {"a", Qt::Key_A, kNone, 38, TranslatedKey{65, 0}},
      {"Shift+z", Qt::Key_Z, kShift, 52, TranslatedKey{90, 1}},
      {"Ctrl+Alt+z", Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier, 52, TranslatedKey{90, 6}},
      {"Shift+Ctrl+Alt+x", Qt::Key_X, kShift | Qt::ControlModifier | Qt::AltModifier, 53, TranslatedKey{88, 7}},
      // The keys of the main block.
      {"Backspace", Qt::Key_Backspace, kNone, 22, TranslatedKey{8, 0}},
      {"Return", Qt::Key_Return, kNone, 36, TranslatedKey{13, 0}},
      {"keypad Enter", Qt::Key_Enter, kPad, 104, TranslatedKey{13, 0}},
      {"Space", Qt::Key_Space, kNone, 65, TranslatedKey{32, 0}},
      {"Left", Qt::Key_Left, kNone, 113, TranslatedKey{37, 0}},
      {"Shift+Up", Qt::Key_Up, kShift, 111, TranslatedKey{38, 1}},
      {"Right", Qt::Key_Right, kNone, 114, TranslatedKey{39, 0}},
      {"Down", Qt::Key_Down, kNone, 116, TranslatedKey{40, 0}},
      {"Insert", Qt::Key_Insert, kNone, 118, TranslatedKey{45, 0}},
      {"Delete", Qt::Key_Delete, kNone, 119, TranslatedKey{46, 0}},
      // Num Lock on: the keypad's digits and signs, the keypad flag not in the mask.
      {"keypad 7", Qt::Key_7, kPad, 79, TranslatedKey{103, 0}},
      {"keypad 0", Qt::Key_0, kPad, 90, TranslatedKey{96, 0}},
      {"Shift+keypad 5 offscreen", Qt::Key_5, kPad | kShift, 0, TranslatedKey{101, 1}},
      {"keypad plus", Qt::Key_Plus, kPad, 86, TranslatedKey{107, 0}},
      {"keypad minus", Qt::Key_Minus, kPad, 82, TranslatedKey{109, 0}},
      {"keypad decimal", Qt::Key_Period, kPad, 91, TranslatedKey{110, 0}},
      {"keypad decimal writing a comma", Qt::Key_Comma, kPad, 91, TranslatedKey{110, 0}},
      // Num Lock off: the keypad's arrows, Insert and Delete are the main block's.
      {"keypad Left", Qt::Key_Left, kPad, 83, TranslatedKey{37, 0}},
      {"keypad Down", Qt::Key_Down, kPad, 88, TranslatedKey{40, 0}},
      {"keypad Insert", Qt::Key_Insert, kPad, 90, TranslatedKey{45, 0}},
      {"keypad Delete", Qt::Key_Delete, kPad, 91, TranslatedKey{46, 0}},
      {"keypad Home has no code", Qt::Key_Home, kPad, 79, std::nullopt},
      // The main row's signs against the keypad's.
      {"period", Qt::Key_Period, kNone, 60, TranslatedKey{190, 0}},
      {"minus", Qt::Key_Minus, kNone, 20, TranslatedKey{189, 0}},
      {"Shift+minus", Qt::Key_Underscore, kShift, 20, TranslatedKey{189, 1}},
      {"equals", Qt::Key_Equal, kNone, 21, TranslatedKey{187, 0}},
      {"Shift+equals", Qt::Key_Plus, kShift, 21, TranslatedKey{187, 1}},
      {"the German plus key", Qt::Key_Plus, kNone, 35, TranslatedKey{187, 0}},
      // The digit row by its scan code, whatever the layout writes with Shift.
      {"1", Qt::Key_1, kNone, 10, TranslatedKey{49, 0}},
      {"0", Qt::Key_0, kNone, 19, TranslatedKey{48, 0}},
      {"US Shift+3", Qt::Key_NumberSign, kShift, 12, TranslatedKey{51, 1}},
      {"German Shift+3", Qt::Key_section, kShift, 12, TranslatedKey{51, 1}},
      {"German Shift+7", Qt::Key_Slash, kShift, 16, TranslatedKey{55, 1}},
      {"French 2", Qt::Key_Eacute, kNone, 11, TranslatedKey{50, 0}},
      // Without a scan code, the US symbols.
      {"offscreen 5", Qt::Key_5, kNone, 0, TranslatedKey{53, 0}},
      {"offscreen Shift+3", Qt::Key_NumberSign, kShift, 0, TranslatedKey{51, 1}},
      {"offscreen Shift+0", Qt::Key_ParenRight, kShift, 0, TranslatedKey{48, 1}},
      {"offscreen German Shift+3", Qt::Key_section, kShift, 0, std::nullopt},
      {"a number sign of its own key", Qt::Key_NumberSign, kNone, 51, std::nullopt},
      // Keys without a code.
      {"Tab", Qt::Key_Tab, kNone, 23, std::nullopt},
      {"F2", Qt::Key_F2, kNone, 68, std::nullopt},
      {"Shift alone", Qt::Key_Shift, kShift, 50, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TranslateKey(c.key, c.modifiers, c.scan), c.expected);
    // The event's own fields give the same.
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.scan, 0, 0);
    EXPECT_EQ(TranslateKey(event), c.expected);
  }
}

// The main window as the program runs it, on fakes; the new song: six strings in standard tuning,
// one quarter, the cursor on string 0 of the tablature staff.
class Keyboard : public test::MainWindowTest {
 protected:
  void SetUp() override {
    Load();
    window->Splash()->close();
    window->Options().UndoLevels = 8;
    window->ResetUndoBuffer();
    window->Options().PlayNotesWhileTyping = false;
    draws.clear();
  }
  void TearDown() override { window->Playback().StopTab(); }
  void Type(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target, key, modifiers);
  }
  std::string Fret(int beat = 0, int string = 0) const {
    return CurrentDocument.Tracks[0].Bars[0].Beats()[static_cast<std::size_t>(beat)].Notes[static_cast<std::size_t>(string)].Fret;
  }
  QAction* Item(const char* name) { return window->findChild<QAction*>(name); }
  // The modal runner types into the password prompt and presses OK.
  void AnswerPasswordWith(const std::string& entry) {
    window->Forms().SetModalRunner([this, entry](QWidget& form) {
      modal.push_back(form.objectName().toStdString());
      if (auto* prompt = dynamic_cast<kvex_frmPassword*>(&form)) {
        QTest::keyClicks(prompt->Text1, QString::fromStdString(entry));
        QTest::mouseClick(prompt->Command1, Qt::LeftButton);
      }
      return 0;
    });
  }
};

TEST_F(Keyboard, KeysTypedIntoTheViewRunTheDispatcher) {
  Type(window->picDocument, Qt::Key_1);
  Type(window->picDocument, Qt::Key_5);
  EXPECT_EQ(Fret(), "15");
  EXPECT_EQ(draws.size(), 2u) << "one redraw a key";
  Type(window->picDocument, Qt::Key_Z);
  EXPECT_EQ(Fret(), "1") << "Z undoes the 5";
  Type(window->picDocument, Qt::Key_7, Qt::KeypadModifier);
  EXPECT_EQ(Fret(), "17") << "keypad 7 composes";
  // The arrows move the cursor, also when a scroll bar holds the focus.
  Type(window->VScroll1, Qt::Key_Right);
  EXPECT_EQ(CurrentEdit.CursorBeat, 1) << "the under-full bar took a beat";
  const int scrolled = window->VScroll1->value();
  Type(window->VScroll1, Qt::Key_Down);
  EXPECT_EQ(CurrentEdit.CursorString, 1);
  EXPECT_EQ(window->VScroll1->value(), scrolled);
  // A key without a code goes past the dispatcher.
  draws.clear();
  Type(window->picDocument, Qt::Key_F5);
  EXPECT_TRUE(draws.empty());
}

TEST_F(Keyboard, OneSpaceTogglesPlaybackOnceWhereverItIsTyped) {
  Type(window->picDocument, Qt::Key_Space);
  EXPECT_TRUE(window->Playback().IsPlaying());
  Type(window->picDocument, Qt::Key_Space);
  EXPECT_FALSE(window->Playback().IsPlaying());
  // A key the view does not take reaches the window's own key handler.
  Type(window->picMixTable, Qt::Key_Space);
  EXPECT_TRUE(window->Playback().IsPlaying());
  Type(window->picMixTable, Qt::Key_Space);
  EXPECT_FALSE(window->Playback().IsPlaying());
}

TEST_F(Keyboard, AProtectedSongAsksForItsPasswordOnce) {
  CurrentDocument.Info.HasPassword = kTrue;
  CurrentDocument.Info.Password = MakePasswordDigest("riff");
  PasswordGiven = false;
  const Document before = CurrentDocument;

  AnswerPasswordWith("Riff");
  ask.answer(PromptAnswer::OK);
  Type(window->picDocument, Qt::Key_5);
  EXPECT_EQ(modal, std::vector<std::string>{"kvex_frmPassword"});
  ASSERT_EQ(ask.shown().size(), 1u);
  EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Critical);
  EXPECT_EQ(CurrentDocument, before) << "refused";
  EXPECT_TRUE(draws.empty());

  AnswerPasswordWith("riff");
  ask.answer(PromptAnswer::OK);
  Type(window->picDocument, Qt::Key_5);
  EXPECT_EQ(ask.shown().back().icon, PromptIcon::Information);
  EXPECT_EQ(Fret(), "5") << "the key goes on at once";
  // No later command asks; the Undo that a protected song used to refuse works.
  Type(window->picDocument, Qt::Key_7);
  Item("mnuEditUndo")->trigger();
  EXPECT_EQ(Fret(), "5");
  EXPECT_EQ(modal.size(), 2u);
  CurrentDocument.Info.HasPassword = kFalse;
}

TEST_F(Keyboard, TheNoteAndChordItemsRunTheCommandsAndLeaveOneStepEach) {
  // The note items are enabled for a fretted note under the cursor; the new song starts on a rest.
  Type(window->picDocument, Qt::Key_3);
  for (const char* control : {"mnuNoteInsertBeat", "mnuNoteDeleteBeat", "mnuNoteEffectsGhostNote", "mnuNoteEffectsLetRing",
                              "mnuNoteEffectsAccentuate", "mnuNoteEffectsBend", "mnuNoteLinkNote", "mnuNoteUp",
                              "mnuNoteDown", "mnuNoteShiftUp", "mnuNoteShiftDown", "mnuChordDotted", "mnuChordText",
                              "mnuChordUpStroke", "mnuChordDownStroke", "mnuChordChord", "mnuNoteEffectsHarmonics_0",
                              "mnuNoteEffectsTechniques_0", "mnuChordXTuplets_0", "mnuChordTechniques_0"}) {
    SCOPED_TRACE(control);
    ASSERT_NE(Item(control), nullptr);
    EXPECT_TRUE(Item(control)->isEnabled()) << "the item comes alive";
  }
  const Document typed = CurrentDocument;
  const auto steps = [this] {
    int n = 0;
    for (int s = 0; s <= window->Undo().UndoLevels(); ++s) n += window->Undo().InUse(s) ? 1 : 0;
    return n;
  };
  const int before = steps();
  draws.clear();
  Item("mnuChordDotted")->trigger();
  Item("mnuNoteUp")->trigger();
  Item("mnuNoteEffectsHarmonics_2")->trigger();
  EXPECT_EQ(steps(), before + 3);
  EXPECT_EQ(Fret(), "4");
  EXPECT_TRUE(IsTrue(CurrentDocument.Tracks[0].Bars[0].Beats()[0].Dotted));
  EXPECT_EQ(CurrentDocument.Tracks[0].Bars[0].Beats()[0].Notes[0].Harmonic, 3);
  EXPECT_EQ(draws, (std::vector<int>{1, 1, 1})) << "each command redraws, laid out anew";

  // Chord > Text... opens the text dialog on the beat.
  window->Forms().SetModalRunner([this](QWidget& form) {
    modal.push_back(form.objectName().toStdString());
    if (auto* dialog = dynamic_cast<kvex_frmText*>(&form)) {
      QTest::keyClicks(dialog->Text1, "Intro");
      QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    }
    return 0;
  });
  Item("mnuChordText")->trigger();
  EXPECT_EQ(modal.back(), "kvex_frmText");
  EXPECT_EQ(CurrentDocument.Tracks[0].Bars[0].Beats()[0].Text, "Intro");
  EXPECT_EQ(steps(), before + 4);

  for (int undo = 0; undo < 4; ++undo) Item("mnuEditUndo")->trigger();
  EXPECT_EQ(CurrentDocument, typed);
}

}  // namespace
}  // namespace fl
