// The metronome window's rules without the window: the file commands with their dialogs and the
// save question, the table's mouse (edit cell, edit panel, edit menu and copy buffer), scrolling,
// and the options panel.
#include <gtest/gtest.h>

#include "metronometesting.h"

namespace fl {
namespace metronome_test {

using test::MetronomeRig;
using SetList = std::vector<BeatSet>;

// A new program's only set: 4/4 at 60 beats per minute for one bar.
const BeatSet kFresh{4, 4, 60, 1};

class MetronomeRules : public MetronomeRig {};

TEST_F(MetronomeRules, OpensOnANewProgram) {
  EXPECT_EQ(c().Caption, "Metronome - [Untitled]");
  EXPECT_EQ(Sets(), SetList{kFresh});
  // Messages read as their own keys. The header shows five keys, then each row shows '+', '_', its
  // number, its timing, its tempo and its bars.
  EXPECT_EQ(TableTexts(), (std::vector<std::string>{"str_Set", "str_Timing", "str_BeatsPerMinute", "str_NumberofBars",
                                                    "str_Edit", "+", "_", " 1 ", "4:4", " 60 ", " 1 "}));
  EXPECT_FALSE(c().picEditVisible);
  EXPECT_FALSE(c().picOptionsVisible);
  EXPECT_TRUE(c().chkLoop);
  EXPECT_EQ(program().IsUntitled, 1);
}

TEST_F(MetronomeRules, SaveOfANewProgramAsksForANameAndWritesTheFile) {
  const std::string path = (root() / "click.k4m").string();
  // The save dialog is scripted to answer with this path.
  ask.answerSaveFile(path);
  m().mnuFileSave_Click();
  ASSERT_EQ(ask.shown().size(), 1u);
  const FileQuestion& q = ask.shown()[0].file;
  EXPECT_EQ(q.Filter, "Fretloom 4.0 Metronome Beats|*.k4m");
  EXPECT_EQ(q.DefaultExtension, "k4m");
  EXPECT_TRUE(q.ConfirmOverwrite);
  EXPECT_EQ(test::ReadFileBytes(path),
            "FL4M\r\n 115 \r\n 90 \r\n 90 \r\n 127 \r\nTrue\r\n 0 \r\n 4 \r\n 4 \r\n 60 \r\n 1 \r\n");
  EXPECT_EQ(c().Caption, "Metronome - [click.k4m]");
  EXPECT_EQ(program().IsUntitled, 0);
  // Saved once, Save writes without a dialog.
  c().chkLoop = false;
  m().mnuFileSave_Click();
  EXPECT_EQ(ask.shown().size(), 1u);
  EXPECT_NE(test::ReadFileBytes(path).find("False"), std::string::npos);
}

TEST_F(MetronomeRules, OpenReplacesTheProgramAndSaveGoesBackToThatFile) {
  const std::string path = (root() / "song.k4m").string();
  test::WriteFileBytes(path, "FL4M\r\n 12 \r\n 70 \r\n 80 \r\n 100 \r\nFalse\r\n 1 \r\n 3 \r\n 8 \r\n 90 \r\n 2 \r\n"
                             " 5 \r\n 4 \r\n 120 \r\n 1 \r\n");
  // The question is asked before Open even though the new program was never changed.
  ask.answer(PromptAnswer::No);  // save the new program first?
  ask.answerOpenFile(path);
  m().mnuFileOpen_Click();
  EXPECT_EQ(Sets(), (SetList{{3, 8, 90, 2}, {5, 4, 120, 1}}));
  EXPECT_EQ(program().BeatInstrument, 12);
  EXPECT_EQ(program().BeatPitch, 70);
  EXPECT_FALSE(c().chkLoop);
  EXPECT_EQ(c().Caption, "Metronome - [song.k4m]");
  EXPECT_EQ(program().IsUntitled, 0);
  // Five header texts plus six texts for each of the two sets.
  EXPECT_EQ(TableTexts().size(), 5u + 2 * 6);

  program().BeatVolume = 33;
  m().mnuFileSave_Click();  // no dialog
  // No scripted answer is left unused and no new prompt was shown, so Save wrote without a dialog.
  EXPECT_EQ(ask.pending(), 0u);
  EXPECT_EQ(ask.shown().size(), 2u);
  EXPECT_NE(test::ReadFileBytes(path).find(" 33 "), std::string::npos);

  // New keeps the file name for the next dialog; Save then asks again.
  ask.answer(PromptAnswer::No);
  m().mnuFileNew_Click();
  EXPECT_EQ(c().Caption, "Metronome - [Untitled]");
  ask.answerSaveFile(std::nullopt);
  m().mnuFileSave_Click();
  // The cancelled dialog was offered the old file's path.
  EXPECT_EQ(ask.shown().back().file.FileName, path);
}

TEST_F(MetronomeRules, ABadFileOrACancelledDialogChangesNothing) {
  const std::string bad = (root() / "bad.k4m").string();
  // The count line holds 2, which is read as three sets; a saved one-set file writes 0 there. Only
  // two values of a set follow, so the open fails.
  test::WriteFileBytes(bad, "FL4M\r\n 115 \r\n 90 \r\n 90 \r\n 127 \r\nTrue\r\n 2 \r\n 3 \r\n 8 \r\n");
  SetSets({{3, 4, 77, 2}});
  // No at the save question, the bad file from the open dialog, then OK for the error box.
  ask.answer(PromptAnswer::No).answerOpenFile(bad).answer(PromptAnswer::OK);
  m().mnuFileOpen_Click();
  EXPECT_EQ(Sets(), (SetList{{3, 4, 77, 2}}));
  EXPECT_EQ(c().Caption, "Metronome - [Untitled]");
  EXPECT_EQ(program().IsUntitled, 1);
  // The failure is told with the file's name and the reason.
  ASSERT_EQ(ask.shown().size(), 3u);
  EXPECT_EQ(ask.shown().back().icon, PromptIcon::Critical);
  // rfind at position 0 checks that the text starts with this prefix.
  EXPECT_EQ(ask.shown().back().text.rfind("The file " + bad + " could not be opened: line 7: the program declares 3 beat sets", 0), 0u) << ask.shown().back().text;

  // A cancelled open dialog also leaves the program untitled.
  ask.answer(PromptAnswer::No).answerOpenFile(std::nullopt);
  m().mnuFileOpen_Click();
  EXPECT_EQ(program().IsUntitled, 1);
  EXPECT_NE(m().ForceOpenFile(bad), "");
  EXPECT_EQ(Sets(), (SetList{{3, 4, 77, 2}}));
}

TEST_F(MetronomeRules, ASaveThatFailsSaysSoAndKeepsTheFileAndItsName) {
  const std::string path = (root() / "click.k4m").string();
  ask.answerSaveFile(path);
  m().mnuFileSave_Click();
  const std::string saved = test::ReadFileBytes(path);
  SetSets({{3, 4, 77, 2}});
  // Save As into a folder that is not there: nothing is written, the program keeps its file.
  const std::string nowhere = (root() / "no such folder" / "other.k4m").string();
  // The folder does not exist, so the save fails, and the OK dismisses the error.
  ask.answerSaveFile(nowhere).answer(PromptAnswer::OK);
  m().mnuFileSaveAs_Click();
  EXPECT_EQ(ask.shown().back().icon, PromptIcon::Critical);
  EXPECT_EQ(ask.shown().back().text.rfind("The file " + nowhere + " could not be saved: ", 0), 0u) << ask.shown().back().text;
  EXPECT_EQ(c().Caption, "Metronome - [click.k4m]");
  // The next Save still goes to the program's own file.
  m().mnuFileSave_Click();
  // The sets changed after the first save, so a different file shows that this save went to the
  // old path.
  EXPECT_NE(test::ReadFileBytes(path), saved);
  EXPECT_EQ(ask.pending(), 0u);
}

TEST_F(MetronomeRules, TheSaveQuestionCanStopNewOpenAndClosing) {
  SetSets({{3, 4, 77, 2}});
  // Yes followed by a cancelled save dialog cancels, as Cancel does.
  ask.answer(PromptAnswer::Yes).answerSaveFile(std::nullopt);
  m().mnuFileNew_Click();
  // Cancel at the question stops Open before its dialog appears.
  ask.answer(PromptAnswer::Cancel);
  m().mnuFileOpen_Click();
  ask.answer(PromptAnswer::Cancel);
  // Form_Unload returns false when closing is refused.
  EXPECT_FALSE(m().Form_Unload());
  ask.answer(PromptAnswer::Yes).answerSaveFile(std::nullopt);
  EXPECT_FALSE(m().Form_Unload());
  EXPECT_EQ(Sets(), (SetList{{3, 4, 77, 2}}));
  // Every scripted answer was used, so no command stopped short of a scripted prompt.
  EXPECT_EQ(ask.pending(), 0u);
  for (const auto& shown : ask.shown()) {
    if (shown.kind != ScriptedPrompter::Kind::Message) continue;
    EXPECT_EQ(shown.text, "str_SaveFile");
    EXPECT_EQ(shown.title, "str_ConfirmationRequired");
    EXPECT_EQ(shown.buttons, PromptButtons::YesNoCancel);
  }
  ask.answer(PromptAnswer::No);
  // No lets the window unload without saving.
  EXPECT_TRUE(m().Form_Unload());
}

TEST_F(MetronomeRules, EditCellInsertsBeforeTheRowAndRemovesTheRowsSet) {
  SetSets({{3, 4, 77, 2}, {5, 8, 99, 3}});
  // Pressing '+' on row 0 inserts a fresh set before that row.
  Add(0);
  EXPECT_EQ(Sets(), (SetList{kFresh, {3, 4, 77, 2}, {5, 8, 99, 3}}));
  RemoveAt(2);
  EXPECT_EQ(Sets(), (SetList{kFresh, {3, 4, 77, 2}}));
  RemoveAt(0);
  EXPECT_EQ(Sets(), (SetList{{3, 4, 77, 2}}));
  ask.answer(PromptAnswer::OK);
  // The last set cannot be removed, so the press shows an information box instead.
  RemoveAt(0);
  EXPECT_EQ(Prompts(), std::vector<std::string>{"str_MustHaveAtLeastOneBeatSet"});
  EXPECT_EQ(ask.shown()[0].title, "str_Error");
  EXPECT_EQ(ask.shown()[0].icon, PromptIcon::Information);
  // The header, and below the last set: only a redraw.
  const int draws = host.draws;
  // A press in the header and a press below the only set change nothing, but both redraw.
  m().picDocument_MouseDown(ColumnX(1), 10);
  m().picDocument_MouseDown(ColumnX(1), RowY(3));
  Add(3);
  EXPECT_EQ(Sets(), (SetList{{3, 4, 77, 2}}));
  EXPECT_FALSE(c().picEditVisible);
  EXPECT_GT(host.draws, draws);
}

TEST_F(MetronomeRules, MovingOverTheEditCellHighlightsItsHalf) {
  const Colour white = RGBColour(0xFF, 0xFF, 0xFF);
  m().picDocument_MouseMove(345, 30);  // the add half
  EXPECT_EQ(host.canvas.PixelAt(340, 23), white);
  m().picDocument_MouseMove(365, 40);  // the remove half: the add half's white edge is gone
  EXPECT_NE(host.canvas.PixelAt(340, 23), white);
  // The remove half's highlight colour; moving off the cell clears it.
  EXPECT_EQ(host.canvas.PixelAt(340, 45), RGBColour(0xFF, 0xC0, 0x80));
  m().picDocument_MouseMove(100, 30);
  EXPECT_NE(host.canvas.PixelAt(340, 45), RGBColour(0xFF, 0xC0, 0x80));
}

TEST_F(MetronomeRules, EditPanelShowsTheRowsSetAndOKStoresIt) {
  SetSets({{3, 8, 90, 2}, {12, 16, 200, 7}});
  OpenPanel(1);
  EXPECT_TRUE(c().picEditVisible);
  // Row 1's panel top: 22 * 2 - 2 = 42.
  EXPECT_EQ(c().picEditTop, 22 * 2 - 2);
  EXPECT_EQ(m().EditSetIndex, 1);
  // Item 11 of the numerator list is '12'.
  EXPECT_EQ(c().cUTS.ListIndex, 11);
  EXPECT_EQ(c().cUTS.Text, "12");
  EXPECT_EQ(c().lUTS.Text, "16");
  EXPECT_EQ(c().vBPM, 200);
  EXPECT_EQ(c().vBTP, 7);
  c().vBPM = 1;
  c().vBTP = 9999;
  // Picking '7' goes through the list's change handler, as a user's pick would.
  m().cUTS_Change("7");
  // Command7 is the panel's OK: it stores all four values and closes the panel.
  m().Command7_Click();
  EXPECT_FALSE(c().picEditVisible);
  EXPECT_EQ(Sets(), (SetList{{3, 8, 90, 2}, {7, 16, 1, 9999}}));
}

TEST_F(MetronomeRules, AnInsertOrRemoveAboveAnOpenPanelClosesItUnsaved) {
  const struct {
    const char* what;
    double x;
  } presses[] = {{"insert", 335}, {"remove", 369}};
  for (const auto& p : presses) {
    SCOPED_TRACE(p.what);
    SetSets({{3, 8, 90, 2}, {12, 16, 200, 7}, {5, 4, 120, 3}});
    // The panel is open on set 2, below the row that is pressed.
    OpenPanel(2);
    ASSERT_TRUE(c().picEditVisible);
    // x 335 hits the insert half of row 0's edit cell, and x 369 hits the remove half.
    m().picDocument_MouseDown(p.x, 22 + 5);  // set 0's edit cell
    EXPECT_FALSE(c().picEditVisible);
    const SetList after = Sets();
    // The OK now reaches no set, because the closed panel's values were dropped.
    m().Command7_Click();
    EXPECT_EQ(Sets(), after) << "no OK of the closed panel reaches a set";
  }
}

TEST_F(MetronomeRules, TypingIntoTheTimeSignatureListsKeepsToTheirItems) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  // Numerators in range are kept. Out-of-range, empty or non-integer text falls back to a fixed
  // '4', not to the previous item: after '32', empty text gives '4'.
  const Case numerators[] = {{"12", "12"}, {"33", "4"}, {"32", "32"}, {"", "4"}, {"1.0", "4"}, {"x", "4"}};
  OpenPanel(0);
  for (const Case& k : numerators) {
    m().cUTS_Change(k.typed);
    EXPECT_EQ(c().cUTS.Text, k.kept) << k.typed;
    // The list always ends up with an item chosen.
    EXPECT_GE(c().cUTS.ListIndex, 0) << k.typed;
  }
  // A typed denominator of the list is taken; other text gives back the one chosen before.
  const Case denominators[] = {{"16", "16"}, {"3", "16"}, {"", "16"}, {"2", "2"}, {"64", "2"}};
  // Traced: '3' after '16' keeps '16', and '64' after '2' keeps '2'.
  for (const Case& k : denominators) {
    m().lUTS_Change(k.typed);
    EXPECT_EQ(c().lUTS.Text, k.kept) << k.typed;
    EXPECT_GE(c().lUTS.ListIndex, 0) << k.typed;
  }
}

TEST_F(MetronomeRules, OKRefusesATimeSignatureThatIsNoNumber) {
  OpenPanel(0);
  // Select(-1) clears the choice, so OK has to read the raw text.
  c().cUTS.Select(-1);
  c().cUTS.Text = "zero";
  c().lUTS.Select(-1);
  c().lUTS.Text = "-2";
  // Two error boxes are expected, one for each part of the time signature.
  ask.answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  m().Command7_Click();
  // Each message wraps the typed values in texts: the first shows only the numerator, the second
  // shows both.
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"str_CantPlay1zerostr_CantPlay2", "str_CantPlay1zero -2str_CantPlay3"}));
  EXPECT_EQ(Sets(), SetList{kFresh});
}

TEST_F(MetronomeRules, OKAfterTheSetWasRemovedChangesNothing) {
  SetSets({{3, 8, 90, 2}, {5, 4, 120, 1}});
  OpenPanel(1);
  c().vBPM = 33;
  RemoveAt(0);  // "_" on another row while the panel is open
  m().Command7_Click();
  // The set that moved to index 0 keeps tempo 120, not the 33 typed for it.
  EXPECT_EQ(Sets(), (SetList{{5, 4, 120, 1}}));
  EXPECT_FALSE(c().picEditVisible);
}

TEST_F(MetronomeRules, CopyCutAndPasteActOnTheScrolledSet) {
  SetSets({{1, 1, 10, 1}, {2, 2, 20, 2}, {3, 4, 30, 3}, {4, 8, 40, 4}, {5, 16, 50, 5}, {6, 32, 60, 6}, {7, 4, 70, 7},
           {8, 4, 80, 8}, {9, 4, 90, 9}, {10, 4, 90, 9}, {11, 4, 90, 9}, {12, 4, 90, 9}});
  // Scrolled by 5, the panel's row 0 is set 5, {6, 32, 60, 6}.
  m().VScroller_Change(5);
  OpenPanel(0);
  EXPECT_EQ(m().EditSetIndex, 5);
  m().Image4_Click();
  EXPECT_TRUE(c().picEditMenuVisible);
  EXPECT_EQ(c().picEditMenuTop, c().picEditTop + 23);
  m().EditMenu_Click(EditMenuImage::Image1);  // Copy: the stored set, then the panel applies
  EXPECT_EQ(m().CopyBuffer, (BeatSet{6, 32, 60, 6}));
  EXPECT_FALSE(c().picEditVisible);

  OpenPanel(0);
  m().EditMenu_Click(EditMenuImage::Image5);  // Paste Below
  EXPECT_EQ(program().At(6), (BeatSet{6, 32, 60, 6}));
  // Paste Below inserted at index 6, so there are now 13 sets.
  EXPECT_EQ(program().Count(), 13);
  EXPECT_FALSE(c().picEditVisible);

  OpenPanel(0);
  m().EditMenu_Click(EditMenuImage::Image2);  // Cut set 5
  EXPECT_EQ(program().Count(), 12);
  EXPECT_EQ(program().At(5), (BeatSet{6, 32, 60, 6}));  // the pasted copy moved up

  OpenPanel(0);
  m().EditMenu_Click(EditMenuImage::Image3);  // Paste Above
  EXPECT_EQ(program().At(5), (BeatSet{6, 32, 60, 6}));
  // Paste Above inserted at index 5 and pushed the other copy down to 6.
  EXPECT_EQ(program().At(6), (BeatSet{6, 32, 60, 6}));

  OpenPanel(1);  // set 6; Paste over asks first
  c().vBPM = 999;
  m().CopyBuffer = BeatSet{9, 9, 9, 9};
  // No at the paste question keeps both the set and the open panel.
  ask.answer(PromptAnswer::No);
  m().EditMenu_Click(EditMenuImage::Image6);
  EXPECT_TRUE(c().picEditVisible);
  EXPECT_EQ(program().At(6), (BeatSet{6, 32, 60, 6}));
  ask.answer(PromptAnswer::Yes);
  m().EditMenu_Click(EditMenuImage::Image6);
  EXPECT_EQ(program().At(6), (BeatSet{9, 9, 9, 9}));  // the panel's typing is dropped
  EXPECT_FALSE(c().picEditVisible);
  // The paste question was the first prompt of the test.
  EXPECT_EQ(ask.shown()[0].title, "str_Paste");
  EXPECT_EQ(ask.shown()[0].buttons, PromptButtons::YesNo);
}

TEST_F(MetronomeRules, PastesNeedACopyAndCutKeepsTheOnlySet) {
  OpenPanel(0);
  // Three OK answers: for two refused pastes and one refused cut.
  ask.answer(PromptAnswer::OK).answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  m().EditMenu_Click(EditMenuImage::Image3);
  m().EditMenu_Click(EditMenuImage::Image6);
  // A refused paste leaves the panel open.
  EXPECT_TRUE(c().picEditVisible);
  c().vBPM = 120;
  m().EditMenu_Click(EditMenuImage::Image2);
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"str_CantPaste", "str_CantPaste", "str_MustHaveAtLeastOneBeatSet"}));
  // The cut is refused, but the panel still stores the typed tempo 120.
  EXPECT_EQ(Sets(), (SetList{{4, 4, 120, 1}}));  // the panel still applies
  // The buffer holds zero bars, since nothing was copied in this test.
  EXPECT_EQ(m().CopyBuffer.Bars, 0);
}

TEST_F(MetronomeRules, PasteIntoAFullProgramInsertsNothing) {
  // Fills the program to kMaxBeatSets, with fresh sets inserted at index 0.
  for (int i = 1; i < kMaxBeatSets; ++i) InsertBeatSet(program(), 0);
  program().Store(0, BeatSet{3, 8, 90, 2});
  OpenPanel(0);
  m().CopyBuffer = BeatSet{7, 8, 70, 7};
  ask.answer(PromptAnswer::OK).answer(PromptAnswer::OK);
  m().EditMenu_Click(EditMenuImage::Image5);
  // The toolbar's Add is refused for the same reason as the paste.
  m().Toolbar1_ButtonClick(kMetronomeButtonAdd);
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"str_NoMoreBeatSets", "str_NoMoreBeatSets"}));
  EXPECT_EQ(program().Count(), kMaxBeatSets);
  EXPECT_EQ(program().At(0), (BeatSet{3, 8, 90, 2}));
  // Index 1 is still a fresh set, so nothing was inserted after index 0.
  EXPECT_EQ(program().At(1), kFresh);
}

TEST_F(MetronomeRules, WheelAndScrollBarMoveOneSetAndStopAtTheEnds) {
  SetSets({{1, 4, 60, 1}, {2, 4, 60, 1}, {3, 4, 60, 1}, {4, 4, 60, 1}, {5, 4, 60, 1}, {6, 4, 60, 1}, {7, 4, 60, 1},
           {8, 4, 60, 1}});
  // Eight sets in six visible rows give a maximum scroll value of 8 - 6 = 2.
  EXPECT_EQ(c().VScrollerMax, 2);  // 8 sets, 6 rows
  OpenPanel(0);
  // -120 moves the table one set down.
  m().MouseWheel(-120);
  EXPECT_EQ(c().VScrollerValue, 1);
  EXPECT_FALSE(c().picEditVisible);  // scrolling closes the panel
  m().MouseWheel(-120);
  m().MouseWheel(-120);
  // The third notch stops at the maximum of 2.
  EXPECT_EQ(c().VScrollerValue, 2);
  // Text 7 is the first visible row's set number, after the five header texts and that row's '+'
  // and '_'. At scroll 2 that row is set 3.
  EXPECT_EQ(TableTexts()[7], " 3 ");
  m().MouseWheel(120);
  m().MouseWheel(120);
  m().MouseWheel(120);
  // Three notches up stop at 0.
  EXPECT_EQ(c().VScrollerValue, 0);
  // Removing sets pulls the scroll value back within the new maximum.
  m().VScroller_Change(2);
  RemoveAt(0);
  RemoveAt(0);
  // Six sets leave a maximum of 0, so the value of 2 is pulled back to 0.
  EXPECT_EQ(c().VScrollerValue, 0);
}

TEST_F(MetronomeRules, OptionsPanelAppliesOnlyOnOK) {
  m().ShowOptions();
  EXPECT_TRUE(c().picOptionsVisible);
  EXPECT_TRUE(c().OptionsPressed);
  EXPECT_EQ(c().lstInstrument.Text, "Woodblock");
  c().vBeatVol = 50;
  m().picDocument_MouseMove(100, 30);  // closes without applying
  EXPECT_FALSE(c().picOptionsVisible);
  EXPECT_FALSE(c().OptionsPressed);
  EXPECT_EQ(program().BeatVolume, 90);
  // The toolbar's Options button reopens the panel with the stored values.
  m().Toolbar1_ButtonClick(kMetronomeButtonOptions);
  EXPECT_EQ(c().vBeatVol, 90);  // the stored value again

  c().vBeatVol = 50;
  c().v1beatVol = 60;
  c().vBeatPitch = 105;  // no question
  // Cello is General MIDI program 43, stored zero-based as 42; Woodblock is stored as 115 in the
  // same way.
  m().lstInstrument_Change("Cello");
  // ApplyOptions is the panel's OK, and only now are the values stored.
  m().ApplyOptions();
  EXPECT_EQ(program().BeatVolume, 50);
  EXPECT_EQ(program().FirstBeatVolume, 60);
  EXPECT_EQ(program().BeatPitch, 105);
  EXPECT_EQ(program().BeatInstrument, 42);
  EXPECT_TRUE(ask.shown().empty());
}

TEST_F(MetronomeRules, HighPitchAsksFirstAndNoKeepsTheOldOne) {
  m().ShowOptions();
  // 106 asks where 105 did not, so the warning starts above 105.
  c().vBeatPitch = 106;
  ask.answer(PromptAnswer::No);
  m().ApplyOptions();
  EXPECT_EQ(program().BeatPitch, 90);
  // No also resets the control to the stored pitch.
  EXPECT_EQ(c().vBeatPitch, 90);
  EXPECT_EQ(ask.shown()[0].text, "str_CantHearThis");
  EXPECT_EQ(ask.shown()[0].title, "str_Warning");
  m().ShowOptions();
  c().vBeatPitch = 120;
  ask.answer(PromptAnswer::Yes);
  m().ApplyOptions();
  EXPECT_EQ(program().BeatPitch, 120);
}

TEST_F(MetronomeRules, InstrumentListFallsBack) {
  m().ShowOptions();
  const int chosen = c().lstInstrument.ListIndex;
  ASSERT_GE(chosen, 0);
  m().lstInstrument_Change("Kazoo");  // typed text of no item: the instrument chosen before
  EXPECT_EQ(c().lstInstrument.ListIndex, chosen);
  // With no item chosen at OK, the instrument falls back to Woodblock, 115.
  c().lstInstrument.Select(-1);
  m().ApplyOptions();
  EXPECT_EQ(program().BeatInstrument, 115);
  EXPECT_EQ(c().lstInstrument.Text, "Woodblock");
}

TEST_F(MetronomeRules, FileCommandsClosePanelsUnapplied) {
  m().ShowOptions();
  OpenPanel(0);
  c().vBPM = 200;
  // A cancelled Save As still closes both panels first.
  ask.answerSaveFile(std::nullopt);
  m().mnuFileSaveAs_Click();
  EXPECT_FALSE(c().picOptionsVisible);
  EXPECT_FALSE(c().picEditVisible);
  // The typed tempo of 200 never reached the set.
  EXPECT_EQ(Sets(), SetList{kFresh});
}

TEST_F(MetronomeRules, HelpOpensThePageInTheDataFolder) {
  m().mnuHelp_Click();
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0], (root() / "Data" / "Help" / "metronome.htm").string());
}

}  // namespace metronome_test
}  // namespace fl
