// The Bar menu and the bar fixing of the Operations menu, run as the menus run them.
#include <gtest/gtest.h>

#include "editortest.h"

namespace fl {
namespace {

using test::Editor;
using test::Frets;

// A rest of a duration code.
Beat Rest(std::int32_t duration, bool dotted = false) {
  // A beat built from no fret texts, so it is a rest of the given duration code.
  Beat b = Frets(duration, {});
  b.Dotted = ToTruth(dotted);
  return b;
}

// The duration code of each beat, in order, so that a bar can be compared with one vector.
std::vector<std::int32_t> Durations(const std::vector<Beat>& beats) {
  std::vector<std::int32_t> d;
  for (const Beat& b : beats) d.push_back(b.Duration);
  return d;
}

// The cursor starts on beat 1 of the given bar. Every command lands on beat 0. The song is
// password protected, yet no prompt must appear, and no undo step is recorded.
TEST(BarMenu, NavigationMovesTheCursorWithoutTheLockOrAStep) {
  struct Case {
    const char* name;
    int bar, beat;
    void (EditCommands::*command)();
    int expectBar;
  };
  const Case cases[] = {
      {"First Bar", 2, 1, &EditCommands::mnuBarFirst_Click, 0},
      {"Previous Bar", 2, 1, &EditCommands::mnuBarPrev_Click, 1},
      {"Previous Bar on bar 0 stays", 0, 1, &EditCommands::mnuBarPrev_Click, 0},
      {"Next Bar", 0, 1, &EditCommands::mnuBarNext_Click, 1},
      {"Next Bar on the last bar stays", 2, 1, &EditCommands::mnuBarNext_Click, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e(test::TabSong(3));
    e.Beats(c.bar) = {Rest(3), Rest(3)};
    e.Place(c.bar, c.beat);
    e.doc.Info.HasPassword = kTrue;  // a protected song: navigation does not ask
    (e.commands.*c.command)();
    // Previous Bar stays on bar 0 and Next Bar stays on bar 2, the last of the three bars, instead
    // of moving past either end.
    EXPECT_EQ(e.edit.CursorBar, c.expectBar);
    EXPECT_EQ(e.edit.CursorBeat, 0) << "beat 0 in every case";
    EXPECT_EQ(e.window.draws, 1);
    EXPECT_TRUE(e.window.calls.empty()) << "no password prompt";
    EXPECT_EQ(e.Steps(), 0);
  }
}

// The cursor starts on beat 5 of bar 0. Bar 3 holds a single beat, so the cursor's beat must be
// brought back to 0.
TEST(BarMenu, LastBarScrollsToTheEndTwiceWithANewLayout) {
  Editor e(test::TabSong(4));
  e.Beats(0) = {Rest(3), Rest(3), Rest(3), Rest(3), Rest(3), Rest(3)};
  e.Place(0, 5);
  e.commands.mnuBarLast_Click();
  EXPECT_EQ(e.edit.CursorBar, 3);
  EXPECT_EQ(e.edit.CursorBeat, 0) << "the last bar holds one beat";
  // One pass scrolls to the end and then to bar 3. The whole pass is expected twice, with a new
  // page layout each time.
  const std::vector<std::string> pass = {"scroll to end", "scroll to bar 3"};
  std::vector<std::string> twice = pass;
  twice.insert(twice.end(), pass.begin(), pass.end());
  EXPECT_EQ(e.window.calls, twice);
  EXPECT_EQ(e.window.layouts, (std::vector<int>{1, 1})) << "each pass lays the pages out anew";
}

TEST(BarMenu, ClearEmptiesTheCursorTracksBarOnly) {
  Editor e(test::TabSong(2));
  // The second track is a copy, so the test can show that Clear touches only the cursor's track.
  e.doc.Tracks.push_back(e.doc.Tracks[0]);
  e.Beats(1, 0) = {Frets(3, {{0, "5"}}), Frets(3, {{1, "7"}})};
  e.Beats(1, 1) = {Frets(3, {{2, "2"}})};
  e.doc.BarInfos[1].RepeatOpen = kTrue;
  e.doc.BarInfos[1].RepeatCount = 2;
  // The cursor is on bar 1, beat 1 of track 0.
  e.Place(1, 1);
  const Document before = e.doc;
  e.commands.mnuBarClear_Click();
  // The cleared bar holds a single empty beat that keeps the first beat's duration code 3. The
  // cursor moves to beat 0.
  ASSERT_EQ(e.Beats(1, 0).size(), 1u);
  EXPECT_TRUE(BeatIsEmpty(e.doc, 0, 1, 0));
  EXPECT_EQ(e.Beats(1, 0)[0].Duration, 3) << "the first beat's length stays";
  EXPECT_EQ(e.Beats(1, 1), before.Tracks[1].Bars[1].Beats()) << "the other track's bar";
  EXPECT_EQ(e.doc.BarInfos, before.BarInfos) << "the shared bar marks";
  EXPECT_EQ(e.edit.CursorBeat, 0);
  EXPECT_EQ(e.window.draws, 1);
  // The clear is one undo step, and undoing it restores the whole document.
  EXPECT_EQ(e.Steps(), 1);
  e.files.mnuEditUndo_Click();
  EXPECT_EQ(e.doc, before);
}

TEST(BarMenu, RepeatMarks) {
  Editor e(test::TabSong(2));
  e.Place(1, 0);
  e.commands.mnuBarRepeatOpen_Click();
  EXPECT_TRUE(IsTrue(e.doc.BarInfos[1].RepeatOpen));
  e.commands.mnuBarRepeatOpen_Click();
  EXPECT_FALSE(IsTrue(e.doc.BarInfos[1].RepeatOpen)) << "twice: as before";
  // Each toggle records the menu check mark it set and draws once.
  EXPECT_EQ(e.window.checks, (std::vector<std::pair<std::string, bool>>{{"mnuBarRepeatOpen", true},
                                                                         {"mnuBarRepeatOpen", false}}));
  EXPECT_EQ(e.window.draws, 2);

  // A bar that closes a repeat loses it at once, without the count window.
  e.window.checks.clear();
  // The end-repeat window exists, but a bar whose repeat count is non-zero has its count cleared
  // without opening it.
  e.window.available = {EditDialog::EndRepeat};
  e.doc.BarInfos[1].RepeatCount = 3;
  const Document closed = e.doc;
  e.commands.mnuBarRepeatClose_Click();
  EXPECT_EQ(e.doc.BarInfos[1].RepeatCount, 0);
  EXPECT_TRUE(e.window.dialogs.empty());
  EXPECT_EQ(e.window.checks, (std::vector<std::pair<std::string, bool>>{{"mnuBarRepeatClose", false}}));
  // Undo restores the count of 3.
  e.files.mnuEditUndo_Click();
  EXPECT_EQ(e.doc, closed);

  // Any other bar gets the count window, which writes the count on OK.
  e.doc.BarInfos[1].RepeatCount = 0;
  // The window's OK is simulated by writing a count of 4.
  e.window.onDialog = [&](EditDialog) { e.doc.BarInfos[1].RepeatCount = 4; };
  e.commands.mnuBarRepeatClose_Click();
  EXPECT_EQ(e.window.dialogs, std::vector<EditDialog>{EditDialog::EndRepeat});
  EXPECT_EQ(e.doc.BarInfos[1].RepeatCount, 4);
}

// Each window command: nothing at all while its window does not exist (not even the lock's
// question); else the lock, the window, and one step when the window changed the song.
TEST(BarMenu, WindowCommandsOpenTheirWindowBehindTheLock) {
  struct Case {
    void (EditCommands::*command)();
    EditDialog dialog;
  };
  const Case cases[] = {
      {&EditCommands::mnuBarCut_Click, EditDialog::CutBars},
      {&EditCommands::mnuBarCopy_Click, EditDialog::CopyBars},
      {&EditCommands::mnuBarPaste_Click, EditDialog::PasteBars},
      {&EditCommands::mnuBarInsert_Click, EditDialog::InsertBar},
      {&EditCommands::mnuBarTimeSignature_Click, EditDialog::TimeSignature},
      {&EditCommands::mnuBarKeySignature_Click, EditDialog::KeySignature},
      {&EditCommands::mnuBarCoda_Click, EditDialog::Coda},
      {&EditCommands::mnuGoAddGotoPoint_Click, EditDialog::AddGotoPoint},
      {&EditCommands::mnuGoShowPoints_Click, EditDialog::GotoPoints},
      {&EditCommands::mnuOperationsBatchMute_Click, EditDialog::NoteSettings},
      {&EditCommands::mnuOperationsTranspose_Click, EditDialog::Transpose},
      {&EditCommands::mnuTrackAdd_Click, EditDialog::AddTrack},
      {&EditCommands::mnuTrackProperties_Click, EditDialog::TrackProperties},
      {&EditCommands::mnuImportMIDITrack_Click, EditDialog::MidiTrackImport},
      {&EditCommands::mnuImportTabFromWeb_Click, EditDialog::WebTabImport},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.dialog));
    Editor e;
    // A protected song, so every command that opens a window must first pass the password lock.
    e.doc.Info.HasPassword = kTrue;
    (e.commands.*c.command)();
    // With no window available, nothing is called, not even the password prompt.
    EXPECT_TRUE(e.window.calls.empty()) << "no window: nothing is asked";

    e.window.available = {c.dialog};
    // The lock refuses, so no window opens.
    e.window.onPassword = [&] { e.PasswordGiven = false; };
    (e.commands.*c.command)();
    EXPECT_TRUE(e.window.dialogs.empty()) << "the lock refused";

    e.window.onPassword = [&] { e.PasswordGiven = true; };
    // The window opens and closes without changing the song, so no step is recorded.
    e.window.onDialog = [&](EditDialog) {};  // Cancel
    (e.commands.*c.command)();
    EXPECT_EQ(e.window.dialogs, std::vector<EditDialog>{c.dialog});
    EXPECT_EQ(e.Steps(), 0) << "nothing changed";

    const Document before = e.doc;
    // The window changes a beat's text, asks for a new layout and draws. The step is found from
    // the song's content, so undo brings back the text.
    e.window.onDialog = [&](EditDialog) {
      e.Beats()[0].Text = "changed";
      e.edit.RelayoutNeeded = 1;
      e.window.DrawDocument();
      // The view lays the bars out as it draws: that is no change of the song.
      e.doc.Tracks[0].Bars[0].Left = 99;
    };
    (e.commands.*c.command)();
    EXPECT_EQ(e.Steps(), 1);
    e.files.mnuEditUndo_Click();
    EXPECT_EQ(e.Beats()[0].Text, before.Tracks[0].Bars[0].Beats()[0].Text);
  }
}

TEST(BarMenu, KeySignatureOnADrumTrackIsRefused) {
  Editor e(test::DrumSong());
  e.window.available = {EditDialog::KeySignature};
  // The answer is queued so that the warning can be dismissed.
  e.ask.answer(PromptAnswer::OK);
  e.commands.mnuBarKeySignature_Click();
  ASSERT_EQ(e.ask.shown().size(), 1u);
  // A single warning with the exclamation icon, and the key signature window is never opened.
  EXPECT_EQ(e.ask.shown()[0].icon, PromptIcon::Exclamation);
  EXPECT_TRUE(e.window.dialogs.empty());
}

TEST(BarMenu, RemoveChecksTheCodasAndTheGotoPointsOnlyWhenABarWent) {
  // Cancelled: an incomplete coda system (as an import brings one) keeps its marks.
  Editor e(test::TabSong(3));
  e.window.available = {EditDialog::RemoveBar};
  e.doc.BarInfos[0].Segno = kTrue;
  e.doc.BarInfos[1].Coda = kTrue;
  e.commands.mnuRemoveBar_Click();  // the window cancelled
  EXPECT_EQ(e.window.calls, std::vector<std::string>{"dialog"});
  EXPECT_TRUE(e.window.followUps.empty());
  EXPECT_TRUE(e.ask.shown().empty());
  EXPECT_TRUE(IsTrue(e.doc.BarInfos[0].Segno));
  EXPECT_TRUE(IsTrue(e.doc.BarInfos[1].Coda));
  EXPECT_EQ(e.window.draws, 1);
  EXPECT_EQ(e.Steps(), 0);

  // A bar removed: the marks are checked and cleared, the go-to points follow.
  e.window.onDialog = [&](EditDialog) { e.doc.Tracks[0].Bars.pop_back(); };
  // The answer for the coda warning is queued.
  e.ask.answer(PromptAnswer::OK);
  e.commands.mnuRemoveBar_Click();
  EXPECT_EQ(e.window.followUps, std::vector<std::string>{"goto points"});
  EXPECT_EQ(e.ask.shown().at(0).text, e.texts.str_WillRemoveCodas);
  EXPECT_FALSE(IsTrue(e.doc.BarInfos[0].Segno));
  EXPECT_FALSE(IsTrue(e.doc.BarInfos[1].Coda));
  EXPECT_EQ(e.Steps(), 1);

  // A bar removed from some tracks only: the bar count stays, the Go menu loses the bar's point.
  Editor some(test::TabSong(3));
  some.doc.Tracks.push_back(some.doc.Tracks[0]);
  some.window.available = {EditDialog::RemoveBar};
  some.Beats(1, 0)[0].GotoPoint = "Solo";
  // RemoveBar takes bar 1 from one track only, so track 0 keeps its three bars. The go-to point
  // named "Solo" on that bar still triggers the follow-up.
  some.window.onDialog = [&](EditDialog) { RemoveBar(some.doc, some.edit, 0, 1); };
  some.commands.mnuRemoveBar_Click();
  ASSERT_EQ(some.doc.Tracks[0].Bars.size(), 3u);
  EXPECT_EQ(some.window.followUps, std::vector<std::string>{"goto points"});
  EXPECT_EQ(some.Steps(), 1);
}

TEST(BarMenu, CheckCodasClearsOnlyAnIncompleteSet) {
  struct Case {
    const char* name;
    bool segno, dsAlCoda, toCoda, coda;
    bool cleared;
  };
  // Only a complete set of all four marks is kept. An incomplete set is cleared after one prompt,
  // and no marks at all need no prompt.
  const Case cases[] = {
      {"none", false, false, false, false, false},
      {"all four", true, true, true, true, false},
      {"coda and to coda", false, false, true, true, true},
      {"segno alone", true, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e(test::TabSong(4));
    // The marks on different bars, and time signatures and repeats that must stay.
    e.doc.BarInfos[0].Segno = ToTruth(c.segno);
    e.doc.BarInfos[1].DSAlCoda = ToTruth(c.dsAlCoda);
    e.doc.BarInfos[2].ToCoda = ToTruth(c.toCoda);
    e.doc.BarInfos[3].Coda = ToTruth(c.coda);
    e.doc.BarInfos[3].RepeatCount = 2;
    e.doc.BarInfos[3].TimeSigNumerator = 3;
    const Document before = e.doc;
    // The answer is queued only when a prompt is expected.
    if (c.cleared) e.ask.answer(PromptAnswer::OK);
    e.commands.CheckCodas();
    EXPECT_EQ(e.ask.shown().size(), c.cleared ? 1u : 0u);
    // After the call, a bar keeps a mark only in the "all four" row, the only row with segno set
    // that is not cleared.
    for (const BarInfo& info : e.doc.BarInfos) {
      EXPECT_EQ(IsTrue(info.Segno) || IsTrue(info.DSAlCoda) || IsTrue(info.ToCoda) || IsTrue(info.Coda),
                !c.cleared && c.segno);
    }
    // Clearing the marks leaves the repeat count and the time signature on the same bar alone, and
    // draws nothing.
    EXPECT_EQ(e.doc.BarInfos[3].RepeatCount, 2);
    EXPECT_EQ(e.doc.BarInfos[3].TimeSigNumerator, 3);
    EXPECT_EQ(e.window.draws, 0);
  }
}

// Duration code 1 is a half and 2 is a quarter in these rows. For example, a half and a quarter
// fill three quarters of the bar, so one quarter rest is added: {1, 2, 2}.
TEST(BarFixing, ThisBarFillsOrTrimsTheCursorBar) {
  struct Case {
    const char* name;
    std::vector<Beat> beats;
    std::vector<std::int32_t> after;
    int keptNotes;  // the beats at the front that still hold their notes
    bool told;      // "needs no fixing"
  };
  const Beat q = Frets(2, {{0, "3"}});
  // In the dotted-half row, four quarters already fill the bar, so the trailing dotted half is
  // removed. In the last row, the half after three quarters does not fit, so it is removed and a
  // quarter rest takes its place.
  const Case cases[] = {
      {"a half and a quarter get a quarter rest", {Frets(1, {{0, "3"}}), q}, {1, 2, 2}, 2, false},
      {"five quarters: the fifth goes, the fourth fits and stays", {q, q, q, q, q}, {2, 2, 2, 2}, 4, false},
      {"four quarters and a dotted half: the dotted half goes", {q, q, q, q, Rest(1, true)}, {2, 2, 2, 2}, 4, false},
      {"three quarters and a half: the half goes, a rest fills", {q, q, q, Frets(1, {{0, "3"}})}, {2, 2, 2, 2}, 3, false},
      {"an exactly full bar is told and kept", {q, q, q, q}, {2, 2, 2, 2}, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e(test::TabSong(2));
    e.Beats(0) = c.beats;
    e.Place(0, 1);
    if (c.told) e.ask.answer(PromptAnswer::OK);
    e.commands.mnuFixThisBar_Click();
    EXPECT_EQ(Durations(e.Beats(0)), c.after);
    // The first keptNotes beats must still hold notes. Every beat after them must be empty.
    for (int k = 0; k < static_cast<int>(e.Beats(0).size()); ++k) {
      EXPECT_EQ(!BeatIsEmpty(e.doc, 0, 0, static_cast<std::int16_t>(k)), k < c.keptNotes) << "beat " << k;
    }
    EXPECT_EQ(e.ask.shown().size(), c.told ? 1u : 0u);
    EXPECT_EQ(e.window.draws, 1) << "drawn in every case";
    // A bar that is already full gets the "needs no fixing" prompt and records no step. Every
    // other row records one step.
    EXPECT_EQ(e.Steps(), c.told ? 0 : 1);
  }
}

// In a 2/4 bar, a single beat with duration code 0 is too long. It is still kept with its fret,
// and fixing all bars does not remove it either.
TEST(BarFixing, ABarWhoseOnlyBeatIsTooLongKeepsIt) {
  Editor e;
  e.doc.BarInfos[0].TimeSigNumerator = 2;
  e.doc.BarInfos[0].TimeSigDenominator = 4;
  e.Beats(0) = {Frets(0, {{0, "5"}})};
  e.commands.mnuFixThisBar_Click();
  EXPECT_EQ(Durations(e.Beats(0)), std::vector<std::int32_t>{0});
  EXPECT_EQ(e.Fret(0, 0, 0), "5");
  e.commands.mnuFixAllBars_Click();
  EXPECT_EQ(e.Beats(0).size(), 1u);
}

// Only track 0 is fixed. Bar 0 is already full and is skipped. Bar 1, a single quarter, is filled
// to {2, 1, 2}. Bar 2, five quarters, is trimmed to four.
TEST(BarFixing, AllBarsFixesTheCursorTrackOnly) {
  Editor e(test::TabSong(3));
  e.doc.Tracks.push_back(e.doc.Tracks[0]);
  const Beat q = Frets(2, {{0, "3"}});
  e.Beats(0, 0) = {q, q, q, q};     // full: passed over
  e.Beats(1, 0) = {q};              // under-full
  e.Beats(2, 0) = {q, q, q, q, q};  // over-full
  e.Beats(1, 1) = {q};
  e.Place(0, 2);
  e.commands.mnuFixAllBars_Click();
  EXPECT_EQ(Durations(e.Beats(0, 0)), (std::vector<std::int32_t>{2, 2, 2, 2}));
  EXPECT_EQ(Durations(e.Beats(1, 0)), (std::vector<std::int32_t>{2, 1, 2}));
  EXPECT_EQ(Durations(e.Beats(2, 0)), (std::vector<std::int32_t>{2, 2, 2, 2}));
  EXPECT_EQ(e.Beats(1, 1).size(), 1u) << "the other track";
  // Because one bar was over-full, the cursor moves from beat 2 to beat 0. No prompt is shown, and
  // the whole fix is a single undo step.
  EXPECT_EQ(e.edit.CursorBeat, 0) << "an over-full bar puts the cursor on beat 0";
  EXPECT_TRUE(e.ask.shown().empty());
  EXPECT_EQ(e.Steps(), 1);

  // Nothing over-full: the cursor stays.
  Editor full(test::TabSong(2));
  full.Beats(0) = {q, q, q, q};
  full.Place(0, 3);
  full.commands.mnuFixAllBars_Click();
  EXPECT_EQ(full.edit.CursorBeat, 3);
  EXPECT_EQ(full.window.draws, 1);
}

}  // namespace
}  // namespace fl
