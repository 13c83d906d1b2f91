// The key dispatcher: which chain a key runs by staff and track kind, playback stopping, the edit
// lock, Undo, the undo steps and the ring, the percussion assistant and the nested Right of Shift+O.
#include <gtest/gtest.h>

#include "editortest.h"

namespace fl {
namespace {

using test::Editor;
using test::Frets;

struct ChainCase {
  const char* name;
  bool drums;
  bool inTab;
  std::int16_t key;
  std::int16_t shift;
  std::int16_t drumRow;
  std::function<bool(const Editor&)> acted;  // the chain's effect on the song
  bool step;
  bool audition;
};

TEST(Dispatcher, RunsTheChainOfTheCursorsStaffAndTrackKind) {
  const auto nothing = [](const Editor& e) { return e.doc == (e.doc.Tracks[0].IsPercussion ? test::DrumSong() : test::TabSong()); };
  const ChainCase cases[] = {
      {"tab staff: a digit is a fret", false, true, kKey0 + 5, 0, 0,
       [](const Editor& e) { return e.Fret(0, 0, 0) == "5"; }, true, true},
      {"tab staff: G on a string without a fret", false, true, KeyOfLetter('G'), 0, 0, nothing, false, false},
      {"tab staff: Shift+T opens the text dialog, which changes nothing here", false, true, KeyOfLetter('T'), 1, 0,
       [](const Editor& e) { return e.window.calls == std::vector<std::string>{"text "}; }, false, false},
      {"notation staff: Enter writes the row's note", false, false, kKeyEnter, 0, 64,
       [](const Editor& e) { return e.Fret(0, 0, 0) == "0"; }, true, true},
      {"notation staff: X marks the cursor string", false, false, KeyOfLetter('X'), 0, 50,
       [](const Editor& e) { return e.Fret(0, 0, 0) == "x"; }, true, true},
      {"notation staff: a digit is no fret, but it sounds", false, false, kKey0 + 5, 0, 64, nothing, false, true},
      {"percussion tab staff: O writes o", true, true, KeyOfLetter('O'), 0, 0,
       [](const Editor& e) { return e.Fret(0, 0, 0) == "o"; }, true, true},
      {"percussion tab staff: R writes r, silently", true, true, KeyOfLetter('R'), 0, 0,
       [](const Editor& e) { return e.Fret(0, 0, 0) == "r"; }, true, false},
      {"percussion tab staff: a digit does nothing", true, true, kKey0 + 5, 0, 0, nothing, false, false},
      {"drum staff: Enter hits the row's drum", true, false, kKeyEnter, 0, 8,
       [](const Editor& e) { return e.Fret(0, 0, 0) == "x"; }, true, false},
      {"drum staff: O is no drum-staff key, yet it sounds", true, false, KeyOfLetter('O'), 0, 4, nothing, false, true},
      {"key 0 on a tablature track sounds the beat", false, true, kKeyNone, 0, 0, nothing, false, true},
      {"key 0 on a percussion track", true, false, kKeyNone, 0, 4, nothing, false, false},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e(c.drums ? test::DrumSong() : test::TabSong());
    e.settings.PlayNotesWhileTyping = true;
    e.edit.CursorInTab = c.inTab ? 1 : 0;
    e.edit.CursorDrumRow = c.drumRow;
    e.Key(c.key, c.shift);
    EXPECT_TRUE(c.acted(e));
    EXPECT_EQ(e.Steps(), c.step ? 1 : 0);
    EXPECT_EQ(!e.rig.Messages().empty(), c.audition);
    EXPECT_EQ(e.window.draws, 1) << "one redraw per key";
  }
}

TEST(Dispatcher, DuringPlaybackOrTheCountInAKeyOnlyStops) {
  for (bool countIn : {false, true}) {
    SCOPED_TRACE(countIn ? "count-in" : "playing");
    Editor e(test::TabSong(4));
    e.doc.Info.HasPassword = kTrue;  // the lock is not even asked
    PlaybackSettings s = test::Rig::Quiet();
    s.CountIn = countIn;
    e.rig.engine.SetSettings(s);
    e.rig.Play(e.doc, 0, 3);
    ASSERT_TRUE(e.rig.engine.IsPlaying());
    const Document before = e.doc;
    std::int16_t code = kKeyPad0 + 5, shift = 0;
    e.keys.picDocument_KeyDown(code, shift);
    EXPECT_FALSE(e.rig.engine.IsPlaying());
    EXPECT_EQ(e.window.calls, std::vector<std::string>{"stop"});
    EXPECT_EQ(code, kKeyPad0 + 5) << "not mapped";
    EXPECT_EQ(e.doc, before);
    EXPECT_EQ(e.window.draws, 0);
  }
}

TEST(Dispatcher, KeypadDigitsAreTheDigitKeys) {
  Editor e;
  std::int16_t code = kKeyPad0 + 5, shift = 0;
  e.keys.picDocument_KeyDown(code, shift);
  EXPECT_EQ(code, kKey0 + 5) << "written back";
  EXPECT_EQ(e.Fret(0, 0, 0), "5");
  e.Keys({kKeyPad0 + 1, kKey0 + 4});
  EXPECT_EQ(e.Fret(0, 0, 0), "14");
}

TEST(Dispatcher, ARefusedLockMovesAndDrawsNothingAndAsksAgain) {
  Editor e;
  e.doc.Info.HasPassword = kTrue;
  e.window.onPassword = [&] { e.PasswordGiven = false; };
  e.Key(kKeyRight);
  e.Key(kKeySpace);
  EXPECT_EQ(e.window.calls, (std::vector<std::string>{"password", "password"}));
  EXPECT_EQ(e.edit.CursorBeat, 0);
  EXPECT_EQ(e.Beats().size(), 1u);
  EXPECT_EQ(e.window.draws, 0);
  EXPECT_FALSE(e.rig.engine.IsPlaying());
  // The right entry: the key goes on at once, and no later key asks.
  e.window.onPassword = [&] { e.PasswordGiven = true; };
  e.Key(kKeyRight);
  e.Key(kKeyLeft);
  EXPECT_EQ(e.window.calls.size(), 3u);
  EXPECT_EQ(e.Beats().size(), 2u);
  EXPECT_EQ(e.window.draws, 2);
}

TEST(Dispatcher, ZUndoesWhateverTheMask) {
  for (std::int16_t mask : {0, 1, 2, 3, 4, 7}) {
    SCOPED_TRACE(mask);
    Editor e;
    e.Key(kKey0 + 7);
    e.Key(KeyOfLetter('Z'), mask);
    EXPECT_EQ(e.Fret(0, 0, 0), "");
    EXPECT_EQ(e.window.calls, std::vector<std::string>{"undo"});
  }
  // On a percussion track Z is no hit letter.
  Editor drums(test::DrumSong());
  drums.Key(KeyOfLetter('O'));
  drums.Key(KeyOfLetter('Z'), 1);
  EXPECT_EQ(drums.Fret(0, 0, 0), "");
}

TEST(Dispatcher, KeyZeroChangesNothingAndLeavesNoStep) {
  for (bool inTab : {true, false}) {
    Editor e;
    e.edit.CursorInTab = inTab ? 1 : 0;
    e.edit.CursorDrumRow = 64;
    e.Key(kKeyNone);
    EXPECT_EQ(e.doc, test::TabSong());
    EXPECT_EQ(e.Steps(), 0);
    EXPECT_EQ(e.window.draws, 1);
  }
}

TEST(Dispatcher, TheRingKeepsTheStepsOfItsLevels) {
  // Levels 2, slots 0 to 2: key A stores into 2, key B into 1; Undo gives the song before B (and
  // Undo stays enabled for A), Undo the song before A, and a third Undo finds a free slot.
  Editor e;
  e.SetUndoLevels(2);
  e.Key(kKey0 + 5);    // A
  e.Key(kKeyDown);     // no step
  e.Key(kKey0 + 7);    // B, on string 1
  ASSERT_EQ(e.Steps(), 2);
  e.Key(KeyOfLetter('Z'));
  EXPECT_EQ(e.Fret(0, 0, 0), "5");
  EXPECT_EQ(e.Fret(0, 0, 1), "");
  EXPECT_EQ(e.edit.CursorString, 1) << "the cursor of before B";
  EXPECT_TRUE(e.window.undoEnabled);
  e.Key(KeyOfLetter('Z'));
  EXPECT_EQ(e.doc, test::TabSong());
  EXPECT_EQ(e.edit.CursorString, 0);
  EXPECT_FALSE(e.window.undoEnabled);
  e.Key(KeyOfLetter('Z'));
  EXPECT_EQ(e.doc, test::TabSong());

  // Levels 1: three edits leave the last two.
  Editor one;
  one.Keys({kKey0 + 5, kKey0 + 6, kKey0 + 7});
  one.Key(KeyOfLetter('Z'));
  EXPECT_EQ(one.Fret(0, 0, 0), "6");
  one.Key(KeyOfLetter('Z'));
  EXPECT_EQ(one.Fret(0, 0, 0), "5");
  one.Key(KeyOfLetter('Z'));
  EXPECT_EQ(one.Fret(0, 0, 0), "5");

  // Levels 0: nothing kept, Undo restores nothing.
  Editor none;
  none.SetUndoLevels(0);
  none.Key(kKey0 + 5);
  none.Key(KeyOfLetter('Z'));
  EXPECT_EQ(none.Fret(0, 0, 0), "5");
}

TEST(Dispatcher, AStepHoldsTheSongAndCursorOfBeforeTheKey) {
  Editor e;
  e.Beats() = {Frets(2, {{0, "3"}}), Frets(2, {{0, "5"}})};
  e.Place(0, 1, 2);
  e.edit.CursorDrumRow = 61;
  const Document before = e.doc;
  e.Key(kKeyBackspace);  // the last beat goes, the cursor steps back
  ASSERT_EQ(e.ring.UndoBuffer().size(), 2u);
  const UndoRecord& step = e.ring.UndoBuffer()[1];
  EXPECT_EQ(step.Snapshot, before);
  EXPECT_EQ((std::array<int, 5>{step.CursorTrack, step.CursorBar, step.CursorBeat, step.CursorString, step.CursorDrumRow}),
            (std::array<int, 5>{0, 0, 1, 2, 61}));
  EXPECT_TRUE(e.window.undoEnabled);
  e.Key(KeyOfLetter('Z'));
  EXPECT_EQ(e.doc, before);
  EXPECT_EQ(e.edit.CursorBeat, 1);
}

TEST(Dispatcher, AKeyLeavesAStepOnlyWhenItsWindowChangedTheSong) {
  // Undo levels 1: a real edit and then keys whose dialogs were closed unchanged. The edit stays
  // within reach of Undo.
  Editor e;
  e.Key(kKey0 + 5);
  e.Key(KeyOfLetter('T'), 1);  // the text dialog, closed without a change
  e.Key(KeyOfLetter('T'), 1);
  EXPECT_EQ(e.Steps(), 1);
  e.window.onText = [&](const std::string&) { e.Beats()[0].Text = "solo"; };
  e.Key(KeyOfLetter('T'), 1);
  EXPECT_EQ(e.Steps(), 2);
  e.Key(KeyOfLetter('Z'));
  EXPECT_EQ(e.Beats()[0].Text, "");
  EXPECT_EQ(e.Fret(0, 0, 0), "5");
}

TEST(Dispatcher, AKeyThatChangedTheSongHasThePagesLaidOutAnew) {
  Editor e;
  e.edit.RelayoutNeeded = 0;
  e.Key(kKeyLeft);
  e.Key(kKeyPadMinus);  // a shorter beat: its bar's width changes, and nothing else asks for a layout
  e.Key(kKeyRight);     // appends a beat
  EXPECT_EQ(e.window.layouts, (std::vector<int>{0, 1, 1}));
}

TEST(Dispatcher, ThePercussionAssistantFollowsTheLine) {
  Document song = test::DrumSong();
  for (int k = 0; k < 12; ++k) song.Tracks[0].Header.PercussionLines[1].DrumNote[static_cast<std::size_t>(k)] =
      static_cast<std::int16_t>(30 + k);
  Editor e(song);
  e.window.assistantVisible = true;
  e.Key(kKeyDown);
  ASSERT_EQ(e.window.assistantStrings.size(), 1u);
  // In the order of the hit symbols x o r f s c t X O ~ F S.
  EXPECT_EQ(e.window.assistantStrings[0], (std::array<std::int16_t, 12>{32, 31, 33, 34, 36, 38, 40, 30, 35, 39, 41, 37}));
  e.Key(kKeyLeft);
  e.Key(KeyOfLetter('O'));
  EXPECT_EQ(e.window.assistantStrings.size(), 1u) << "only Up and Down refresh it";
  EXPECT_TRUE(e.window.calls.empty());
  // Closed, with "Always show percussion assistant" on: any key shows it.
  e.window.assistantVisible = false;
  e.settings.AlwaysShowPercussionAssistant = true;
  e.Key(kKeyLeft);
  EXPECT_EQ(e.window.calls, std::vector<std::string>{"assistant"});
}

TEST(Dispatcher, ShiftODrawsTwiceAndLeavesOneStepForTheShift) {
  Editor e;
  e.SetUndoLevels(3);
  e.Beats() = {Frets(2, {{0, "1"}}), Frets(2, {{0, "2"}})};
  const Document before = e.doc;
  e.Key(KeyOfLetter('O'), 1);
  ASSERT_EQ(e.Beats().size(), 3u);
  EXPECT_EQ(e.Fret(0, 0, 0), "");
  EXPECT_EQ(e.Fret(0, 1, 0), "1");
  EXPECT_EQ(e.edit.CursorBeat, 1) << "the nested Right moved on";
  EXPECT_EQ(e.window.draws, 2);
  EXPECT_EQ(e.Steps(), 1);
  e.Key(KeyOfLetter('Z'));
  EXPECT_EQ(e.doc, before);
  EXPECT_EQ(e.edit.CursorBeat, 0);
}

}  // namespace
}  // namespace fl
