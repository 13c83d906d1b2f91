// The keys of the three staves: frets typed as digits, dead notes and clearing on the tablature
// staff, beat keys on the notation staff, and the drum staff's keys in their order of tests.
#include <gtest/gtest.h>

#include "editortest.h"

namespace fl {
namespace {

using test::Editor;
using test::Frets;

// Each case starts from the text in the note, types digits on string 0 and expects the final fret.
// A digit is added after a note holding exactly "1" or "2" and replaces any other text: "" then 1,
// 2, 3 gives "1", "12" and then "3", because "12" is neither. "29" then 2 gives "2" the same way.
TEST(FretDigits, ComposeByTheTextInTheNoteAlone) {
  struct Case {
    const char* start;
    std::vector<std::int16_t> digits;
    const char* fret;
  };
  const Case cases[] = {
      {"", {7}, "7"},          {"", {7, 5}, "5"},    {"", {1, 2}, "12"},  {"", {1, 2, 3}, "3"},
      {"", {2, 9}, "29"},      {"", {2, 0}, "20"},   {"", {1, 0}, "10"},  {"", {1, 1}, "11"},
      {"", {1, 1, 1}, "1"},    {"x", {4}, "4"},      {"1", {5}, "15"},    {"0", {3}, "3"},
      {"3", {1}, "1"},         {"29", {2}, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("from '") + c.start + "'");
    Editor e;
    e.SetUndoLevels(8);
    e.Beats()[0].Notes[0].Fret = c.start;
    // The digit keys run from kKey0 + 0 to kKey0 + 9.
    for (std::int16_t d : c.digits) e.Key(static_cast<std::int16_t>(kKey0 + d));
    EXPECT_EQ(e.Fret(0, 0, 0), c.fret);
    // Every digit leaves one undo step, even one that replaces the whole text.
    EXPECT_EQ(e.Steps(), static_cast<int>(c.digits.size())) << "every digit leaves a step";
    EXPECT_EQ(e.edit.CursorString, 0);
  }
  // A digit replacing the same digit is still a step; a cursor moved away and back does not matter.
  Editor e;
  e.Beats()[0].Notes[0].Fret = "1";
  // Down and Up move off string 0 and back again, and the "1" still takes the 5.
  e.Keys({kKeyDown, kKeyUp, kKey0 + 5});
  EXPECT_EQ(e.Fret(0, 0, 0), "15");
  // The note now holds "15", so "a" replaces it whole.
  e.keys.EnterFretDigit("a");
  EXPECT_EQ(e.Fret(0, 0, 0), "a") << "only after 1 or 2 is a second character looked at";
}

// Strings 0 to 6 of a beat with effects everywhere, a stroke, a tremolo bar and a chord technique.
Beat EffectBeat(std::initializer_list<std::pair<int, const char*>> frets) {
  Beat b = Frets(2, frets);
  for (Note& n : b.Notes) {
    n.Accent = n.Ghost = n.HasBend = n.HasGrace = n.HasTrill = n.LetRing = n.Tie = kTrue;
    n.Harmonic = 3;
    n.Technique = 6;
    n.LeftFinger = 2;
    n.RightFinger = 1;
    n.Volume = 5;
    n.Bend.mut().Amount = 4;
  }
  b.HasTremoloBar = kTrue;
  b.Stroke = kStrokeDown;
  b.ChordTechnique = kChordPalmMute;
  return b;
}

// Checks only the effects that Delete clears; Tie, Volume and the bend record stay in place, so
// they are left out.
bool EffectsCleared(const Note& n) {
  return !IsTrue(n.Accent) && !IsTrue(n.Ghost) && !IsTrue(n.HasBend) && !IsTrue(n.HasGrace) && !IsTrue(n.HasTrill) &&
         !IsTrue(n.LetRing) && n.Harmonic == 0 && n.Technique == 0 && n.LeftFinger == 0 && n.RightFinger == 0;
}

TEST(TabStaffKeys, DeadNotesAndDelete) {
  {
    SCOPED_TRACE("X makes a dead note that keeps its bend, tie and volume");
    Editor e;
    e.Beats() = {EffectBeat({{0, "5"}})};
    // A copy of the note, so the dead note can be compared with every field except the fret.
    const Note before = e.BeatAt(0, 0).Notes[0];
    e.Key(KeyOfLetter('X'));
    Note expected = before;
    expected.Fret = "x";
    EXPECT_EQ(e.BeatAt(0, 0).Notes[0], expected);
    EXPECT_EQ(e.Steps(), 1);
  }
  {
    SCOPED_TRACE("Delete on one of two notes clears that string only; the beat's marks stay");
    Editor e;
    e.Beats() = {EffectBeat({{0, "5"}, {1, "7"}})};
    e.Key(kKeyDelete);
    const Beat& b = e.BeatAt(0, 0);
    EXPECT_EQ(b.Notes[0].Fret, "");
    EXPECT_TRUE(EffectsCleared(b.Notes[0]));
    EXPECT_TRUE(IsTrue(b.Notes[0].Tie)) << "a fret typed later is still tied";
    EXPECT_EQ(b.Notes[0].Volume, 5);
    EXPECT_EQ(b.Notes[0].Bend->Amount, 4) << "the record stays behind its flag";
    EXPECT_FALSE(EffectsCleared(b.Notes[1]));
    // The beat's tremolo bar, stroke and chord technique still read as EffectBeat set them.
    EXPECT_EQ((std::array<int, 3>{b.HasTremoloBar, b.Stroke, b.ChordTechnique}), (std::array<int, 3>{-1, 2, 3}));
  }
  {
    SCOPED_TRACE("a beat of dead notes only is no rest");
    Editor e;
    // Delete on a beat whose notes are all "x" acts as on a beat with notes: string 1 and the
    // stroke are left alone.
    e.Beats() = {EffectBeat({{0, "x"}, {3, "x"}})};
    e.Key(kKeyDelete);
    EXPECT_FALSE(EffectsCleared(e.BeatAt(0, 0).Notes[1]));
    EXPECT_EQ(e.BeatAt(0, 0).Stroke, 2);
  }
  {
    SCOPED_TRACE("Delete on a rest clears the sounding strings and the beat's marks");
    Editor e;
    e.Beats() = {EffectBeat({})};
    // The cursor is placed on string 2 of a beat with no frets, which is a rest.
    e.Place(0, 0, 2);
    e.Key(kKeyDelete);
    const Beat& b = e.BeatAt(0, 0);
    for (int s = 0; s < 6; ++s) EXPECT_TRUE(EffectsCleared(b.Notes[static_cast<std::size_t>(s)])) << s;
    EXPECT_FALSE(EffectsCleared(b.Notes[6])) << "string 6 is no string of a six-string track";
    EXPECT_EQ((std::array<int, 3>{b.HasTremoloBar, b.Stroke, b.ChordTechnique}), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(e.edit.CursorString, 2);
    EXPECT_EQ(e.Steps(), 1);
  }
}

// From two beats of a half-full bar: Backspace deletes only without a modifier and Delete only
// with one; Insert needs a modifier.
TEST(TabStaffKeys, BeatDeletionAndInsertionByTheMask) {
  struct Case {
    std::int16_t key, mask;
    std::size_t beats;  // after the key, from two beats of a half-full bar
  };
  const Case cases[] = {
      {kKeyBackspace, 0, 1}, {kKeyDelete, 1, 1}, {kKeyDelete, 2, 1},    {kKeyDelete, 4, 1}, {kKeyBackspace, 1, 2},
      {kKeyBackspace, 2, 2}, {kKeyInsert, 0, 2}, {kKeyInsert, 1, 3},    {kKeyInsert, 2, 3}, {kKeyInsert, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " mask " << c.mask);
    Editor e;
    e.Beats() = {Frets(3, {{0, "1"}}), Frets(3, {{0, "2"}})};
    e.Key(c.key, c.mask);
    EXPECT_EQ(e.Beats().size(), c.beats);
    // A step is left exactly when the number of beats changed.
    EXPECT_EQ(e.Steps(), c.beats == 2 ? 0 : 1);
  }
  // A modifier with a digit or X changes no fret here.
  for (std::int16_t mask : {1, 2, 4}) {
    Editor e;
    e.Beats() = {Frets(2, {{0, "3"}})};
    // HandleTabStaffKey is called directly; with a modifier neither the digit nor X changes the
    // fret, and no undo snapshot is left pending.
    e.keys.HandleTabStaffKey(kKey0 + 5, mask);
    e.keys.HandleTabStaffKey(KeyOfLetter('X'), mask);
    EXPECT_EQ(e.Fret(0, 0, 0), "3");
    EXPECT_FALSE(e.commands.UndoSnapshotDue);
  }
}

TEST(TabStaffKeys, InsertOnAFullBarShowsItsWarningAndLeavesNoStep) {
  // One slot of undo beside the real edit: a refused Insert must not push that edit out.
  Editor e;
  // Frets(0, ...) gives a beat that fills the bar, so any Insert is refused.
  e.Beats() = {Frets(0, {{0, "1"}})};
  // The digit 3 after "1" makes "13", the step that must survive.
  e.Key(kKey0 + 3);
  e.ask.answer(PromptAnswer::OK);
  e.Key(kKeyInsert, 1);
  ASSERT_EQ(e.ask.shown().size(), 1u);
  EXPECT_EQ(e.ask.shown()[0].text, "full");
  EXPECT_EQ(e.ask.shown()[0].icon, PromptIcon::Exclamation);
  EXPECT_EQ(e.Beats().size(), 1u);
  EXPECT_EQ(e.Steps(), 1) << "the fret's step alone";
  // Z is undo here and gives back "1", showing that the refused Insert did not take the only undo
  // slot.
  e.Key(KeyOfLetter('Z'));
  EXPECT_EQ(e.Fret(0, 0, 0), "1") << "Undo still gives back the fret";
}

// On the notation staff the beat keys take other modifiers than on the tab staff, and X marks the
// cursor string.
TEST(NotationStaffKeys, BeatKeysAndTheRest) {
  struct Case {
    const char* name;
    std::int16_t key, mask;
    std::size_t beats;
    const char* fret;  // string 0 (the cursor string) after the key
  };
  const Case cases[] = {
      {"Delete alone is no beat deletion", kKeyDelete, 0, 2, "5"},
      {"Shift+Delete deletes", kKeyDelete, 1, 1, "7"},
      {"Ctrl+Delete goes to the letter shortcuts", kKeyDelete, 2, 2, "5"},
      {"Shift+Insert inserts", kKeyInsert, 1, 3, ""},
      {"Ctrl+Insert goes to the letter shortcuts", kKeyInsert, 2, 2, "5"},
      {"Backspace deletes", kKeyBackspace, 0, 1, "7"},
      {"Ctrl+Backspace deletes", kKeyBackspace, 2, 1, "7"},
      {"Shift+Backspace does not", kKeyBackspace, 1, 2, "5"},
      {"X marks the cursor string", KeyOfLetter('X'), 0, 2, "x"},
      {"Ctrl+X marks it too", KeyOfLetter('X'), 2, 2, "x"},
      {"Shift+X goes to the letter shortcuts", KeyOfLetter('X'), 1, 2, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e;
    e.edit.CursorInTab = 0;
    // Row 67 belongs to string 1's note, yet X still marks string 0.
    e.edit.CursorDrumRow = 67;  // the row of string 1's note, not of the cursor string's
    Beat first = Frets(3, {{0, "5"}, {1, "8"}});
    // A ghost mark shows that X keeps the note's effects.
    first.Notes[0].Ghost = kTrue;
    e.Beats() = {first, Frets(3, {{0, "7"}})};
    e.Key(c.key, c.mask);
    EXPECT_EQ(e.Beats().size(), c.beats);
    EXPECT_EQ(e.Fret(0, 0, 0), c.fret);
    if (std::string(c.fret) == "x") {
      EXPECT_TRUE(IsTrue(e.BeatAt(0, 0).Notes[0].Ghost)) << "the note keeps its effects";
    }
    // String 1 holds "8" only while the first beat is unchanged; one beat left is the old second
    // beat, and three beats start with the new empty one.
    EXPECT_EQ(e.Fret(0, 0, 1), c.beats == 1 ? "" : c.beats == 3 ? "" : "8");
  }
}

// Each key runs on two beats of hits with the cursor on row 0; untouched checks that nothing
// changed, and a step is expected only when the key did something.
TEST(DrumStaffKeys, FollowTheirOrderOfTests) {
  struct Case {
    const char* name;
    std::int16_t key, mask;
    std::function<bool(const Editor&)> done;
    bool step;
  };
  // The first beat keeps its hit, length 2, and has no ghost, dot, tie or tuplet.
  const auto untouched = [](const Editor& e) {
    return e.Beats().size() == 2 && e.Fret(0, 0, 0) == "o" && !IsTrue(e.BeatAt(0, 0).Notes[0].Ghost) &&
           e.BeatAt(0, 0).Duration == 2 && !IsTrue(e.BeatAt(0, 0).Dotted) && !IsTrue(e.BeatAt(0, 0).Notes[0].Tie) &&
           !IsTrue(e.BeatAt(0, 0).IsTuplet);
  };
  const Case cases[] = {
      {"Shift+Delete deletes the beat", kKeyDelete, 1, [](const Editor& e) { return e.Beats().size() == 1; }, true},
      {"Delete alone does nothing", kKeyDelete, 0, untouched, false},
      {"Ctrl+Delete does nothing", kKeyDelete, 2, untouched, false},
      {"Shift+Insert inserts a beat", kKeyInsert, 1, [](const Editor& e) { return e.Beats().size() == 3; }, true},
      {"Backspace deletes", kKeyBackspace, 0, [](const Editor& e) { return e.Beats().size() == 1; }, true},
      {"Ctrl+Backspace deletes", kKeyBackspace, 2, [](const Editor& e) { return e.Beats().size() == 1; }, true},
      {"Shift+Backspace does nothing", kKeyBackspace, 1, untouched, false},
      {"X replaces the symbol", KeyOfLetter('X'), 0, [](const Editor& e) { return e.Fret(0, 0, 0) == "x"; }, true},
      {"Alt+X too", KeyOfLetter('X'), 4, [](const Editor& e) { return e.Fret(0, 0, 0) == "x"; }, true},
      {"Shift+X does nothing", KeyOfLetter('X'), 1, untouched, false},
      {"G on a hit: ghost", KeyOfLetter('G'), 0,
       [](const Editor& e) { return IsTrue(e.BeatAt(0, 0).Notes[0].Ghost); }, true},
      {"Shift+G does nothing", KeyOfLetter('G'), 1, untouched, false},
      {"Ctrl+G does nothing", KeyOfLetter('G'), 2, untouched, false},
      {"L ties", KeyOfLetter('L'), 0, [](const Editor& e) { return IsTrue(e.BeatAt(0, 0).Notes[0].Tie); }, true},
      {"Shift+L does nothing", KeyOfLetter('L'), 1, untouched, false},
      {"keypad minus: an eighth", kKeyPadMinus, 0, [](const Editor& e) { return e.BeatAt(0, 0).Duration == 3; }, true},
      {"keypad plus: a half", kKeyPadPlus, 0, [](const Editor& e) { return e.BeatAt(0, 0).Duration == 1; }, true},
      {"period: dotted", kKeyPeriod, 0, [](const Editor& e) { return IsTrue(e.BeatAt(0, 0).Dotted); }, true},
      {"T alone does nothing", KeyOfLetter('T'), 0, untouched, false},
      {"Shift+T: the text dialog, closed without a change", KeyOfLetter('T'), 1,
       [](const Editor& e) { return e.window.calls == std::vector<std::string>{"text "}; }, false},
      {"Shift+5: quintuplet", kKey0 + 5, 1,
       [](const Editor& e) { return IsTrue(e.BeatAt(0, 0).IsTuplet) && e.BeatAt(0, 0).TupletKind == 1; }, true},
      {"Shift+4 does nothing", kKey0 + 4, 1, untouched, false},
      {"Shift+M moves the beat right", KeyOfLetter('M'), 1,
       [](const Editor& e) { return e.Fret(0, 1, 0) == "o" && e.edit.CursorBeat == 1; }, true},
      {"Shift+O opens a beat", KeyOfLetter('O'), 1,
       [](const Editor& e) { return e.Beats().size() == 3 && e.Fret(0, 1, 0) == "o"; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e(test::DrumSong());
    e.edit.CursorInTab = 0;
    e.edit.CursorDrumRow = 0;
    e.Beats() = {Frets(2, {{0, "o"}}), Frets(2, {{1, "o"}})};
    e.Key(c.key, c.mask);
    EXPECT_TRUE(c.done(e));
    EXPECT_EQ(e.Steps(), c.step ? 1 : 0);
  }
  // G on a line without a hit does nothing; the length keys stop at their ends.
  Editor e(test::DrumSong());
  e.edit.CursorInTab = 0;
  e.Place(0, 0, 2);
  e.Key(KeyOfLetter('G'));
  EXPECT_FALSE(IsTrue(e.BeatAt(0, 0).Notes[2].Ghost));
  // Length 6 with keypad minus and length 0 with keypad plus are at the ends; neither key changes
  // the length or leaves a step.
  e.Beats()[0].Duration = 6;
  e.Key(kKeyPadMinus);
  e.Beats()[0].Duration = 0;
  e.Key(kKeyPadPlus);
  EXPECT_EQ(e.BeatAt(0, 0).Duration, 0);
  EXPECT_EQ(e.Steps(), 0);
}

}  // namespace
}  // namespace fl
