// The options dialog as the main window opens it: its pages, Apply, the effect values, the device
// list, the defaults, the statistics reset, the language switch and the hidden command box.
#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include "document/current.h"
#include "languageconformance.h"
#include "mainwindow/frmoptions.h"
#include "mainwindow/frmsplash.h"
#include "qtfixture.h"

namespace fl {
namespace {

using test::MainWindowTest;

TEST(frmOptionsLanguage, TakesItsTextsFromTheLanguageFile) {
  // The factory lambda captures nothing, so the dialog's dependencies are function statics, which
  // it can name without a capture and which outlive every dialog the check builds.
  static Settings settings = DefaultSettings();
  static MidiOut midi;
  static test::TestPrompter ask;
  static MemorySettingsStore store;
  static Document song = test::RiffSong();
  static EditState edit;
  ExpectLanguageConformance("frmOptions", [] {
    // The six trailing members are value-initialised with {}; only the references listed before
    // them feed the dialog here.
    frmOptionsContext context{settings, midi, ask, store, song, edit, {}, {}, {}, {}, {}, {}};
    auto window = std::make_unique<frmOptions>(nullptr, std::move(context));
    // Form_Load runs before the widget is handed back, so the conformance check sees the dialog
    // with its texts already set; release() passes ownership on as a plain QWidget.
    window->Form_Load();
    return std::unique_ptr<QWidget>(window.release());
  });
}

class Options : public MainWindowTest {
 protected:
  // Load() builds the main window; its startup splash is closed at once so each test starts with
  // only the main window up.
  void SetUp() override {
    Load();
    window->Splash()->close();
  }
  // Tools > Options; the dialog is shown (the fixture records modal windows instead of running
  // them).
  frmOptions& Open() {
    window->findChild<QAction*>("mnuOptions")->trigger();
    auto* dialog = dynamic_cast<frmOptions*>(window->Forms().Find("frmOptions"));
    EXPECT_NE(dialog, nullptr);
    // The recorded modal call never displayed the dialog, so it is shown by hand for the
    // visibility and click checks that follow.
    dialog->show();
    return *dialog;
  }
  // Selecting all first makes the keys replace the old value: typing "7" into a box holding "6"
  // leaves "7", not "67".
  static void Type(QLineEdit* box, const char* text) {
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  // Looks an effect box up by object name; the result is null when no child has that name.
  QLineEdit* Effect(frmOptions& d, const char* name) { return d.findChild<QLineEdit*>(name); }
};

TEST_F(Options, TheMenuOpensItModalWithTheFirstPageAndApplyDisabled) {
  frmOptions& d = Open();
  // Exactly one recorded entry: the menu opened the dialog modally, and only once.
  EXPECT_EQ(modal, std::vector<std::string>{"frmOptions"});
  EXPECT_EQ(d.windowTitle(), "Options");
  EXPECT_EQ(d.TabStrip1->currentIndex(), 0);
  // Command5 is the Apply button the test name refers to.
  EXPECT_FALSE(d.Command5->isEnabled());
  // Each page shows its own controls and the buttons; the Tag decides.
  const struct {
    // The page index to switch to, and the controls that must and must not be visible on it.
    int tab;
    std::vector<QWidget*> shown, hidden;
  } rows[] = {
      {0, {d.Picture1, d.CheckBox("chkScaleReverb"), d.Command3, d.Command1}, {d.Picture4, d.lstDevices, d.CheckBox("Check13")}},
      {1, {d.Picture4, d.lstDevices, d.Check1, Effect(d, "txtBend"), d.Command7}, {d.Picture1, d.Command3}},
      {2, {d.Picture6, d.lstLanguages, d.Command6, d.Command5}, {d.Picture5, d.ValueBoxes[0]}},
      {3, {d.Picture5, d.CheckBox("chkAutoStretch"), d.ValueBoxes[3], d.Command2}, {d.Picture6, d.lstLanguages}},
  };
  // Buttons belong to pages too (Command3 shows on page 0 and hides on page 1), so each row
  // switches the tab first; the message carries the tab and object name so a failure points at the
  // control.
  for (const auto& r : rows) {
    d.TabStrip1->setCurrentIndex(r.tab);
    for (QWidget* c : r.shown) EXPECT_TRUE(c->isVisibleTo(&d)) << r.tab << " " << c->objectName().toStdString();
    for (QWidget* c : r.hidden) EXPECT_FALSE(c->isVisibleTo(&d)) << r.tab << " " << c->objectName().toStdString();
  }
  EXPECT_EQ(d.TabStrip1->tabText(3), "General");
  EXPECT_EQ(d.lblMisc[0]->text(), d.Label1->text()) << "one line names both reset labels";
  EXPECT_TRUE(d.Picture7->isVisibleTo(&d));
  // A 17x17 square in the bottom-left corner: x is 0 and y is height minus 17, so a 300-pixel-high
  // dialog puts its top at 283.
  EXPECT_EQ(d.Picture7->geometry(), QRect(0, d.height() - 17, 17, 17));
}

TEST_F(Options, EveryKindOfControlEnablesApply) {
  const struct {
    const char* kind;
    std::function<void(frmOptions&)> change;
  } rows[] = {
      {"check box", [](frmOptions& d) { d.CheckBox("chkAutoStretch")->click(); }},
      {"Check1", [](frmOptions& d) { d.Check1->click(); }},
      {"text box", [this](frmOptions& d) { Type(Effect(d, "txtVibratoCount"), "7"); }},
      {"value box", [](frmOptions& d) {
         // Even End, which only moves the caret in the value box's text, must enable Apply.
         QTest::keyClick(d.ValueBoxes[3]->Text1, Qt::Key_End);
       }},
      {"device list", [](frmOptions& d) { d.lstDevices->setCurrentRow(0); }},
  };
  for (const auto& r : rows) {
    // Each row gets a freshly opened dialog, so one row's change cannot leave Apply enabled for
    // the next.
    frmOptions& d = Open();
    ASSERT_FALSE(d.Command5->isEnabled()) << r.kind;
    r.change(d);
    EXPECT_TRUE(d.Command5->isEnabled()) << r.kind;
    d.Command5->click();
    EXPECT_FALSE(d.Command5->isEnabled()) << r.kind << ": Apply disables itself";
    // Command2 closes the dialog before the next row opens it again.
    d.Command2->click();
  }
}

TEST_F(Options, AnInvalidEffectValueShowsTheMessageAndTheOtherChangesApply) {
  // Both "1" and "50" are refused for the bend; each run checks that the other two changes still
  // apply despite the error.
  for (const char* bad : {"1", "50"}) {
    // Count In starts on, so unticking Check7 shows the change really lands.
    window->Options().CountIn = true;
    frmOptions& d = Open();
    Type(Effect(d, "txtBend"), bad);
    Type(Effect(d, "txtWideVibratoBend"), "20");
    d.CheckBox("Check7")->click();  // Count In off
    // The prompter is primed with OK for the single error message the click must raise.
    ask.answer(PromptAnswer::OK);
    d.Command1->click();
    ASSERT_EQ(ask.shown().size(), 1u) << bad;
    EXPECT_EQ(ask.shown()[0].text, d.str_InvalidData);
    EXPECT_EQ(ask.shown()[0].title, d.str_Error);
    EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Critical);
    // The refused bend leaves BendCoefficient at 7.9.
    EXPECT_FLOAT_EQ(window->Options().BendCoefficient, 7.9f) << bad;
    EXPECT_EQ(window->Options().WideVibratoBend, 20) << bad;
    EXPECT_FALSE(window->Options().CountIn) << bad;
    // A fresh prompter makes the next iteration's shown() count start from zero.
    ask = test::TestPrompter();
  }
  // Text that is not a number at all, on Apply rather than OK: the box gets its old value back and
  // the option is unchanged.
  frmOptions& d = Open();
  Type(Effect(d, "txtVibratoCount"), "abc");
  ask.answer(PromptAnswer::OK);
  d.Command5->click();
  EXPECT_EQ(Effect(d, "txtVibratoCount")->text(), "6") << "the old value is back in the box";
  EXPECT_EQ(window->Options().VibratoCount, 6);
}

TEST_F(Options, AlternatePlaybackShowsAndKeeps127) {
  window->Options().OutputProgram = 127;
  frmOptions& d = Open();
  // An OutputProgram of 127 shows as a ticked Check1, and OK keeps 127; unticking it and pressing
  // OK stores 128.
  EXPECT_TRUE(d.Check1->isChecked());
  d.Command1->click();
  EXPECT_EQ(window->Options().OutputProgram, 127);
  frmOptions& again = Open();
  again.Check1->click();
  again.Command1->click();
  EXPECT_EQ(window->Options().OutputProgram, 128);
}

TEST_F(Options, ADeviceOpensAtOnceEvenWhenTheDialogIsCancelled) {
  // Both recorders are emptied so only what this dialog does is seen.
  devices->opened.clear();
  draws.clear();
  frmOptions& d = Open();
  ASSERT_EQ(d.lstDevices->count(), 2);
  EXPECT_EQ(d.lstDevices->item(0)->text(), "Synth");
  EXPECT_EQ(d.lstDevices->currentRow(), -1) << "no entry selected";
  d.lstDevices->setCurrentRow(1);
  EXPECT_EQ(devices->opened, std::vector<std::int32_t>{0}) << "the entry's device id";
  EXPECT_TRUE(midi->IsOpen());
  d.Command2->click();
  // Cancel does not take the selection back: the option still holds 1.
  EXPECT_EQ(window->Options().OutputDeviceId, 1);
  ASSERT_FALSE(draws.empty()) << "closing redraws the document";
  EXPECT_EQ(draws.back(), 1);
  // Closing the main window asks to save; No lets it close, which writes the settings file checked
  // below with its exact padding and CRLF ending.
  ask.answer(PromptAnswer::No);
  window->close();
  const std::string ini = test::ReadBytes(Ini());
  EXPECT_NE(ini.find("Output Device ID:                          |1\r\n"), std::string::npos);
}

TEST_F(Options, DefaultShowsAndDocksEveryToolbarAndDropsTheUndoSteps) {
  // All toolbars are hidden and one undo step is stored, so the defaults have something to show
  // and to drop.
  window->findChild<QAction*>("mnuViewToolbarsNone")->trigger();
  window->Options().UndoLevels = 5;
  window->ResetUndoBuffer();
  UndoRecord step;
  step.Snapshot = CurrentDocument;
  window->Commands().StoreUndoStep(step);
  frmOptions& d = Open();
  // Command7 asks first; No leaves UndoLevels at 5.
  ask.answer(PromptAnswer::No);
  d.Command7->click();
  EXPECT_EQ(window->Options().UndoLevels, 5) << "No changes nothing";
  ask.answer(PromptAnswer::Yes);
  d.Command7->click();
  EXPECT_EQ(ask.shown().back().text, d.str_AllOptionsWillReset);
  EXPECT_EQ(ask.shown().back().title, d.str_Warning);
  EXPECT_EQ(ask.shown().back().buttons, PromptButtons::YesNo);
  EXPECT_EQ(window->Options().UndoLevels, 1);
  // Two entries remain in the buffer, yet nothing can be undone.
  EXPECT_EQ(window->Undo().UndoBuffer().size(), 2u);
  EXPECT_FALSE(window->Undo().CanUndo());
  for (int i = 0; i < kSettingsToolbarCount; ++i) {
    EXPECT_TRUE(window->FloatBar[static_cast<std::size_t>(i)]->isVisible()) << i;
    EXPECT_TRUE(window->Options().Toolbars[static_cast<std::size_t>(i)].Docked) << i;
  }
  // The dialog reloads its boxes, so value box 3 now shows the default 1.
  EXPECT_EQ(d.ValueBoxes[3]->Value(), 1) << "the dialog shows the defaults";
}

TEST_F(Options, BothResetsWriteTheGamesStatistics) {
  frmOptions& d = Open();
  ask.answer(PromptAnswer::No);
  d.Command3->click();
  EXPECT_FALSE(store.contains("Fretloom4", "Tools", "FBTotalRounds")) << "No writes nothing";
  // Answers are taken in order: Yes and OK for Command3, then Yes and OK for Command4; shown()[0]
  // is the declined question, so [1] and [2] are the first confirmed reset's question and its done
  // message.
  ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK).answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  d.Command3->click();
  d.Command4->click();
  EXPECT_EQ(ask.shown()[1].text, d.str_WillResetAllTraining);
  EXPECT_EQ(ask.shown()[1].title, d.str_ConfirmationRequired);
  EXPECT_EQ(ask.shown()[2].text, d.str_ResetDone);
  EXPECT_EQ(ask.shown()[2].icon, PromptIcon::Information);
  int tools = 0;
  for (const char* game : {"FB", "PP"}) {
    for (const char* key : {"TotalRounds", "CorrectAttempts", "TotalAttempts", "FailedAttempts", "RoundsWon",
                            "RoundsLost", "SkillLevel", "Category"}) {
      tools += store.contains("Fretloom4", "Tools", std::string(game) + key) ? 1 : 0;
    }
  }
  // Two games times eight keys gives 16 entries under Tools.
  EXPECT_EQ(tools, 16);
  EXPECT_EQ(store.get("Fretloom4", "Tools", "PPCategory", ""), "Absolute Novice");
}

TEST_F(Options, LoadCopiesTheChosenLanguageAndClosesTheProgram) {
  // A German language file is made from the current one by changing only the dialog's caption.
  const std::filesystem::path languages = folder.path() / "Data" / "Languages";
  std::filesystem::create_directories(languages);
  std::string german = test::ReadBytes(folder.path() / "Data" / "CurrentLanguage.txt");
  const std::string english = german;
  // Line 894, the dialog's caption.
  std::size_t at = 0;
  for (int line = 1; line < 894; ++line) at = german.find('\n', at) + 1;
  german.replace(at, std::string("Options").size(), "Optionen");
  test::WriteBytes(languages / "Deutsch.txt", german);
  frmOptions& d = Open();
  // One file in Languages gives one list entry.
  ASSERT_EQ(d.lstLanguages->count(), 1);
  d.Command6->click();
  EXPECT_TRUE(ask.shown().empty()) << "nothing chosen: nothing happens";

  // A name that leaves the folder is refused: nothing is copied, the program stays.
  d.lstLanguages->addItem("../x");
  // A real file is placed where "../x" leads, so the refusal cannot come from a missing file.
  test::WriteBytes(folder.path() / "Data" / "x", "outside\n");
  d.lstLanguages->setCurrentRow(1);
  ask.answer(PromptAnswer::OK);
  d.Command6->click();
  EXPECT_EQ(ask.shown().back().title, d.str_Error);
  EXPECT_EQ(test::ReadBytes(folder.path() / "Data" / "CurrentLanguage.txt"), english);
  EXPECT_TRUE(window->isVisible());

  // The real one: copied, announced, then the shutdown's save question; Cancel keeps the program.
  d.lstLanguages->setCurrentRow(0);
  // OK for the announcement, Cancel for the shutdown's save question.
  ask.answer(PromptAnswer::OK).answer(PromptAnswer::Cancel);
  d.Command6->click();
  // shown()[0] is the error from the refused name, so [1] and [2] belong to this load.
  ASSERT_GE(ask.shown().size(), 3u);
  EXPECT_EQ(ask.shown()[1].text, d.str_LangAppliedMustReset);
  EXPECT_EQ(ask.shown()[1].title, "Fretloom");
  EXPECT_EQ(ask.shown()[1].icon, PromptIcon::Information);
  EXPECT_EQ(ask.shown()[2].title, window->str_ConfirmationRequired) << "the save question";
  EXPECT_EQ(test::ReadBytes(folder.path() / "Data" / "CurrentLanguage.txt"), german);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Fretloom 4 - [Unsaved.flm]") << "the open window keeps its texts";
  d.Command2->click();
  // A newly opened dialog reads the copied file and shows the changed caption.
  EXPECT_EQ(Open().windowTitle(), "Optionen") << "a dialog opened afterwards takes the new language";
}

TEST_F(Options, TheHiddenCommandBoxAsksTheLockAndLeavesAnUndoStep) {
  frmOptions& d = Open();
  const auto press = [&](Qt::MouseButton button, Qt::KeyboardModifiers keys) {
    QTest::mouseClick(d.Picture7, button, keys, QPoint(8, 8));
  };
  // Ctrl+Shift with the right button and Shift with the left do not count; only Shift with the
  // right button does.
  press(Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
  press(Qt::LeftButton, Qt::ShiftModifier);
  for (int i = 0; i < 10; ++i) press(Qt::RightButton, Qt::ShiftModifier);
  EXPECT_TRUE(ask.shown().empty()) << "ten presses only count";
  // An unknown command leaves the song as it was.
  ask.answerInput("something else");
  press(Qt::RightButton, Qt::ShiftModifier);
  ASSERT_EQ(ask.shown().size(), 1u);
  EXPECT_TRUE(ask.shown()[0].isInput);
  EXPECT_EQ(ask.shown()[0].text, "Specify command:");
  EXPECT_EQ(ask.shown()[0].title, "Fretloom");
  EXPECT_FALSE(IsTrue(CurrentDocument.Tracks[0].IsPercussion));

  // A locked song: the command changes nothing.
  CurrentDocument.Info.HasPassword = kTrue;
  PasswordGiven = false;
  // The count starts over after each prompt, so each command needs another ten presses first.
  for (int i = 0; i < 10; ++i) press(Qt::RightButton, Qt::ShiftModifier);
  ask.answerInput("ncurrenttrack=drumtrack");
  press(Qt::RightButton, Qt::ShiftModifier);
  EXPECT_FALSE(IsTrue(CurrentDocument.Tracks[0].IsPercussion));
  // The refused command leaves no undo step either.
  EXPECT_FALSE(window->Undo().CanUndo());

  CurrentDocument.Info.HasPassword = kFalse;
  draws.clear();
  for (int i = 0; i < 10; ++i) press(Qt::RightButton, Qt::ShiftModifier);
  ask.answerInput("ncurrenttrack=drumtrack");
  press(Qt::RightButton, Qt::ShiftModifier);
  EXPECT_TRUE(IsTrue(CurrentDocument.Tracks[0].IsPercussion));
  // One redraw, with the value 1.
  EXPECT_EQ(draws, std::vector<int>{1}) << "a relayout redraw";
  ASSERT_TRUE(window->Undo().CanUndo());
  // Undo through the menu restores the track.
  window->findChild<QAction*>("mnuEditUndo")->trigger();
  EXPECT_FALSE(IsTrue(CurrentDocument.Tracks[0].IsPercussion)) << "Undo takes the change back";
}

}  // namespace
}  // namespace fl
