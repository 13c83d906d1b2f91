// Percussion tracks: the hit letters of the tablature staff, the drum toggle of the drum staff and
// the test whether a line carries a drum.
#include <gtest/gtest.h>

#include "editing/percussionentry.h"
#include "editortest.h"

namespace fl {
namespace {

using test::Editor;
using test::Frets;

TEST(PercussionTabKeys, WriteHitLettersByTheMask) {
  struct Case {
    std::int16_t key, mask;
    const char* cell;  // what the cursor cell holds afterwards ("o" before)
    bool step;         // a key that leaves the cell as it was leaves no step
  };
  const Case cases[] = {
      {KeyOfLetter('O'), 0, "o", false}, {KeyOfLetter('X'), 0, "x", true}, {KeyOfLetter('R'), 0, "r", true},
      {KeyOfLetter('F'), 0, "f", true},  {KeyOfLetter('S'), 0, "s", true}, {KeyOfLetter('C'), 0, "c", true},
      {KeyOfLetter('T'), 0, "t", true},  {kKeyDelete, 0, "", true},        {KeyOfLetter('X'), 1, "X", true},
      {KeyOfLetter('O'), 1, "O", true},  {KeyOfLetter('S'), 1, "S", true}, {KeyOfLetter('F'), 1, "F", true},
      {KeyOfLetter('R'), 1, "~", true},  {KeyOfLetter('C'), 1, "o", false}, {KeyOfLetter('O'), 2, "o", false},
      {KeyOfLetter('O'), 3, "o", false}, {KeyOfLetter('X'), 4, "o", false}, {kKeyDelete, 1, "o", false},
      {kKeyInsert, 0, "o", false},       {kKeyInsert, 1, "o", false},      {KeyOfLetter('G'), 0, "o", false},
      {KeyOfLetter('L'), 0, "o", false}, {KeyOfLetter('M'), 1, "o", false}, {KeyOfLetter('N'), 1, "o", false},
      {kKeyMinus, 0, "o", false},        {kKeyEquals, 0, "o", false},      {kKeyPadDecimal, 0, "o", false},
      {kKey0 + 5, 0, "o", false},        {kKey0 + 4, 1, "o", false},       {kKey0 + 8, 1, "o", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " mask " << c.mask);
    Editor e(test::DrumSong());
    e.Beats() = {Frets(2, {{0, "o"}}), Frets(2, {})};
    e.Place(0, 0, 3);  // a line without drums: the letter is stored all the same
    e.Beats()[0].Notes[3].Fret = "o";
    e.Key(c.key, c.mask);
    EXPECT_EQ(e.Fret(0, 0, 3), c.cell);
    EXPECT_EQ(e.Beats().size(), 2u);
    EXPECT_EQ(e.Steps(), c.step ? 1 : 0);
  }
  // Writing the letter the cell holds changes nothing and leaves no second step: the first stays
  // within reach of Undo.
  Editor e(test::DrumSong());
  e.Keys({KeyOfLetter('X'), KeyOfLetter('X')});
  EXPECT_EQ(e.Fret(0, 0, 0), "x");
  EXPECT_EQ(e.Steps(), 1);
  e.Key(KeyOfLetter('Z'));
  EXPECT_EQ(e.Fret(0, 0, 0), "");
}

TEST(PercussionTabKeys, BeatKeys) {
  struct Case {
    const char* name;
    std::int16_t key, mask;
    std::function<bool(const Editor&)> done;
    bool step;
  };
  const Case cases[] = {
      {"keypad minus: shorter", kKeyPadMinus, 0, [](const Editor& e) { return e.BeatAt(0, 0).Duration == 3; }, true},
      {"keypad plus: longer", kKeyPadPlus, 0, [](const Editor& e) { return e.BeatAt(0, 0).Duration == 1; }, true},
      {"period: dotted", kKeyPeriod, 0, [](const Editor& e) { return IsTrue(e.BeatAt(0, 0).Dotted); }, true},
      {"Backspace: the beat goes", kKeyBackspace, 0, [](const Editor& e) { return e.Beats().size() == 1; }, true},
      {"Shift+Backspace does nothing", kKeyBackspace, 1, [](const Editor& e) { return e.Beats().size() == 2; }, false},
      {"Shift+T: the text dialog, closed without a change", KeyOfLetter('T'), 1,
       [](const Editor& e) { return e.window.calls == std::vector<std::string>{"text "}; }, false},
      {"Shift+7: 7-tuplet", kKey0 + 7, 1, [](const Editor& e) { return e.BeatAt(0, 0).TupletKind == 3; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e(test::DrumSong());
    e.Beats() = {Frets(2, {{0, "o"}}), Frets(2, {})};
    e.Key(c.key, c.mask);
    EXPECT_TRUE(c.done(e));
    EXPECT_EQ(e.Steps(), c.step ? 1 : 0);
  }
  for (auto [duration, key] : {std::pair{6, kKeyPadMinus}, std::pair{0, kKeyPadPlus}}) {
    Editor e(test::DrumSong());
    e.Beats()[0].Duration = duration;
    e.Key(key);
    EXPECT_EQ(e.BeatAt(0, 0).Duration, duration);
    EXPECT_EQ(e.Steps(), 0);
  }
}

TEST(PercNoteIsOnThisString, AnyOfTheTwelveEntriesCounts) {
  Document doc = test::DrumSong();
  doc.Tracks[0].Header.PercussionLines[2].DrumNote = {38 - 34, 38, 3, 38, 5, 6, 7, 9, 10, 11, 13, 14};
  EXPECT_TRUE(PercNoteIsOnThisString(doc, 38, 0, 2)) << "two letters share the drum";
  EXPECT_TRUE(PercNoteIsOnThisString(doc, 14, 0, 2));
  EXPECT_FALSE(PercNoteIsOnThisString(doc, 8, 0, 2));
  EXPECT_FALSE(PercNoteIsOnThisString(doc, 0, 0, 2)) << "every letter of line 2 has a drum";
  EXPECT_TRUE(PercNoteIsOnThisString(doc, 0, 0, 3)) << "line 3 leaves letters without one";
  EXPECT_FALSE(PercNoteIsOnThisString(doc, 4, 0, 7));
}

TEST(DrumToggle, EnterTakesTheRowsDrumOffOrPutsItOnAFreeLine) {
  Editor e(test::DrumSong());
  e.edit.CursorInTab = 0;
  e.edit.CursorDrumRow = 4;  // the snare: o on lines 0 and 2
  e.Beats() = {Frets(2, {{0, "o"}, {2, "o"}})};
  e.Key(kKeyEnter);
  EXPECT_EQ(e.Fret(0, 0, 2), "") << "the last line that has it";
  EXPECT_EQ(e.Fret(0, 0, 0), "o");
  e.Key(kKeyEnter);
  EXPECT_EQ(e.Fret(0, 0, 0), "");
  e.Key(kKeyEnter);
  EXPECT_EQ(e.Fret(0, 0, 0), "o") << "back on the first free line that has the drum";
  EXPECT_EQ(e.edit.CursorString, 0);
  // The open hi-hat, 12, is X on line 0: the letter comes from the line's table.
  e.edit.CursorDrumRow = 12;
  e.Beats()[0].Notes[0].Fret.clear();
  e.Key(kKeyEnter);
  EXPECT_EQ(e.Fret(0, 0, 0), "X");
  EXPECT_EQ(e.Steps(), 2) << "each toggle is an edit (levels 1 keeps the last two)";
  // A drum no line carries, or whose lines are taken: nothing.
  for (std::int16_t row : {19, 8}) {
    Editor f(test::DrumSong());
    f.edit.CursorInTab = 0;
    f.edit.CursorDrumRow = row;
    f.Beats() = {Frets(2, {{0, "o"}})};
    const Document before = f.doc;
    f.Key(kKeyEnter);
    EXPECT_EQ(f.doc, before) << row;
    EXPECT_EQ(f.Steps(), 0);
  }
}

}  // namespace
}  // namespace fl
