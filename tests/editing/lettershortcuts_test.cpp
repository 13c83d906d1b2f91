// The letter shortcuts of tablature tracks, in the tablature staff and in the notation staff.
#include <gtest/gtest.h>

#include "editortest.h"

namespace fl {
namespace {

using test::Editor;
using test::Frets;

// Bar 0: a quarter with fret 5 on string 1; a sixteenth rest; a half with fret 9 on string 0, a
// text, a bend and a go-to point. Bar 1: a quarter on string 3 with a go-to point of its own.
Document LetterSong() {
  // Durations count from long to short: the cases below read 1 as a half, 2 as a quarter, 3 as an
  // eighth and 4 as a sixteenth.
  Document doc = test::TabSong(2);
  Beat named = Frets(1, {{0, "9"}});
  named.Text = "t";
  named.GotoPoint = "P0";
  // Both the bend's amount and the HasBend flag are set; the R case compares the whole copied
  // beat, so it checks them too.
  named.Notes[0].Bend.mut().Amount = 2;
  named.Notes[0].HasBend = kTrue;
  doc.Tracks[0].Bars[0].Beats() = {Frets(2, {{1, "5"}}), Frets(4, {}), named};
  // Bar 1's own go-to point lets the R case show that the copy keeps mine instead of taking P0.
  Beat mine = Frets(2, {{3, "2"}});
  mine.GotoPoint = "mine";
  doc.Tracks[0].Bars[1].Beats() = {mine};
  return doc;
}

// Cursor position, key code and modifier mask; done checks the editor after the key, and step says
// whether exactly one undo step must follow. Masks follow the key translation: 1 is Shift, 2 Ctrl,
// 4 Alt, so 3 is Ctrl+Shift.
struct LetterCase {
  const char* name;
  int bar, beat, string;
  std::int16_t key, mask;
  std::function<bool(const Editor&)> done;
  bool step;
};

TEST(LetterShortcuts, OneTableOfKeysMasksAndConditions) {
  const Document base = LetterSong();
  // A key that acts on nothing must leave the song equal to the base and call no window; every
  // case that uses this check also expects no step.
  const auto untouched = [base](const Editor& e) { return e.doc == base && e.window.calls.empty(); };
  // Both lambdas read the note and the beat at the cursor after the key, so a key that moves the
  // cursor is checked where the cursor ends.
  const auto note = [](const Editor& e) -> const Note& { return e.CursorNote(); };
  const auto beat = [](const Editor& e) -> const Beat& { return e.Cursor(); };
  // The cursor places matter: beat 0 has fret 5 on string 1 and nothing on strings 0 and 2, and
  // beat 1 is the rest, so B, G, T and D are each tried both where they act and where they must
  // not. Shift with keypad minus or plus moves the fret 5 to 4 or 6.
  const LetterCase cases[] = {
      // The windows below change nothing here: the key leaves no step (a real change would).
      {"B on a fret: the bend editor", 0, 0, 1, KeyOfLetter('B'), 0,
       [](const Editor& e) { return e.window.calls == std::vector<std::string>{"bend"}; }, false},
      {"B on a string without a fret", 0, 0, 0, KeyOfLetter('B'), 0, untouched, false},
      {"H: hammer-on", 0, 0, 1, KeyOfLetter('H'), 0, [note](const Editor& e) { return note(e).Technique == 11; }, true},
      {"S: legato slide", 0, 0, 1, KeyOfLetter('S'), 0, [note](const Editor& e) { return note(e).Technique == 8; }, true},
      {"G: ghost note", 0, 0, 1, KeyOfLetter('G'), 0, [note](const Editor& e) { return IsTrue(note(e).Ghost); }, true},
      {"G on a string without a fret, other strings sounding", 0, 0, 2, KeyOfLetter('G'), 0, untouched, false},
      {"T on a beat with notes: tapping", 0, 0, 0, KeyOfLetter('T'), 0,
       [beat](const Editor& e) { return beat(e).ChordTechnique == 4; }, true},
      {"T on a rest", 0, 1, 0, KeyOfLetter('T'), 0, untouched, false},
      {"V: vibrato", 0, 0, 0, KeyOfLetter('V'), 0, [beat](const Editor& e) { return beat(e).ChordTechnique == 1; }, true},
      {"U: up stroke", 0, 0, 0, KeyOfLetter('U'), 0, [beat](const Editor& e) { return beat(e).Stroke == 1; }, true},
      {"D: down stroke", 0, 0, 0, KeyOfLetter('D'), 0, [beat](const Editor& e) { return beat(e).Stroke == 2; }, true},
      {"D on a rest", 0, 1, 0, KeyOfLetter('D'), 0, untouched, false},
      {"C: the chord manager", 0, 1, 0, KeyOfLetter('C'), 0,
       [](const Editor& e) { return e.window.calls == std::vector<std::string>{"chords"}; }, false},
      {"L: tie, fret or not", 0, 0, 0, KeyOfLetter('L'), 0, [note](const Editor& e) { return IsTrue(note(e).Tie); }, true},
      {"keypad minus: an eighth", 0, 0, 0, kKeyPadMinus, 0, [beat](const Editor& e) { return beat(e).Duration == 3; }, true},
      {"keypad plus: a half", 0, 0, 0, kKeyPadPlus, 0, [beat](const Editor& e) { return beat(e).Duration == 1; }, true},
      {"main-row minus does nothing", 0, 0, 1, kKeyMinus, 0, untouched, false},
      {"main-row plus does nothing", 0, 0, 1, kKeyEquals, 0, untouched, false},
      {"keypad decimal does nothing", 0, 0, 1, kKeyPadDecimal, 0, untouched, false},
      {"period: dotted", 0, 0, 0, kKeyPeriod, 0, [beat](const Editor& e) { return IsTrue(beat(e).Dotted); }, true},
      {"R: the previous bar's last beat, but for the go-to point", 1, 0, 0, KeyOfLetter('R'), 0,
       [base](const Editor& e) {
         // R copies bar 0's last beat, the half with the text and the bend, over bar 1's beat 0,
         // but the target keeps its go-to point mine, and the cursor must stay where it was.
         Beat expected = base.Tracks[0].Bars[0].Beats()[2];
         expected.GotoPoint = "mine";
         return e.Cursor() == expected && e.edit.CursorBar == 1 && e.edit.CursorBeat == 0;
       },
       true},
      {"R on the song's first beat", 0, 0, 1, KeyOfLetter('R'), 0, untouched, false},
      {"Shift+keypad minus: a semitone down", 0, 0, 1, kKeyPadMinus, 1,
       [note](const Editor& e) { return note(e).Fret == "4"; }, true},
      {"Shift+keypad plus: a semitone up", 0, 0, 1, kKeyPadPlus, 1, [note](const Editor& e) { return note(e).Fret == "6"; },
       true},
      {"Shift+R: let ring", 0, 0, 1, KeyOfLetter('R'), 1, [note](const Editor& e) { return IsTrue(note(e).LetRing); }, true},
      {"Shift+T: the text dialog, on a rest too", 0, 1, 0, KeyOfLetter('T'), 1,
       [](const Editor& e) { return e.window.calls == std::vector<std::string>{"text "}; }, false},
      {"Shift+3: triplet", 0, 0, 0, kKey0 + 3, 1,
       [beat](const Editor& e) { return IsTrue(beat(e).IsTuplet) && beat(e).TupletKind == 0; }, true},
      {"Shift+9: 9-tuplet", 0, 0, 0, kKey0 + 9, 1,
       [beat](const Editor& e) { return IsTrue(beat(e).IsTuplet) && beat(e).TupletKind == 4; }, true},
      {"Shift+4 does nothing", 0, 0, 1, kKey0 + 4, 1, untouched, false},
      {"Shift+8 does nothing", 0, 0, 1, kKey0 + 8, 1, untouched, false},
      {"Shift+M moves the beat right", 0, 0, 1, KeyOfLetter('M'), 1,
       [](const Editor& e) { return e.Fret(0, 1, 1) == "5" && e.edit.CursorBeat == 1; }, true},
      {"Ctrl+B does nothing", 0, 0, 1, KeyOfLetter('B'), 2, untouched, false},
      {"Alt+T does nothing", 0, 0, 1, KeyOfLetter('T'), 4, untouched, false},
      {"Ctrl+Shift+M does nothing", 0, 0, 1, KeyOfLetter('M'), 3, untouched, false},
  };
  // Each case gets a fresh editor on the same base, so no edit and no window call carries into the
  // next.
  for (const LetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e(base);
    e.Place(c.bar, c.beat, c.string);
    e.Key(c.key, c.mask);
    EXPECT_TRUE(c.done(e));
    EXPECT_EQ(e.Steps(), c.step ? 1 : 0);
  }
  // The length keys stop at their ends and ask for no step.
  for (auto [duration, key] : {std::pair{6, kKeyPadMinus}, std::pair{0, kKeyPadPlus}}) {
    Editor e(base);
    e.Beats()[0].Duration = duration;
    e.Key(key);
    EXPECT_EQ(e.Cursor().Duration, duration);
    EXPECT_EQ(e.Steps(), 0);
  }
}

TEST(LetterShortcuts, InTheNotationStaffBHSGActOnTheStringThatSoundsTheRow) {
  // In the notation staff, the row's pitch picks the string: beat 0 has string 0 at fret 9,
  // sounding 64 + 9 = 73, so only string 1 matches row 64.
  Editor e(LetterSong());
  e.edit.CursorInTab = 0;
  e.edit.CursorDrumRow = 64;  // string 1, fret 5
  e.Key(KeyOfLetter('G'));
  EXPECT_TRUE(IsTrue(e.BeatAt(0, 0).Notes[1].Ghost));
  EXPECT_FALSE(IsTrue(e.BeatAt(0, 0).Notes[0].Ghost));
  EXPECT_EQ(e.edit.CursorString, 1) << "the cursor goes to the note edited";
  // A row that no string of the beat sounds: B, H, S and G do nothing; the other keys act.
  Editor none(LetterSong());
  none.edit.CursorInTab = 0;
  // Row 70 falls between the beat's 64 and 73, so no note on the beat sounds it.
  none.edit.CursorDrumRow = 70;
  // Each of these four letters needs a note that sounds the row, so together they must leave the
  // song unchanged and call no window.
  for (char k : {'B', 'H', 'S', 'G'}) none.Key(KeyOfLetter(k));
  EXPECT_EQ(none.doc, LetterSong());
  EXPECT_TRUE(none.window.calls.empty());
  // T works on the whole beat and Shift+R on the cursor string, so neither depends on the row.
  none.Key(KeyOfLetter('T'));
  EXPECT_EQ(none.Cursor().ChordTechnique, 4);
  none.Key(KeyOfLetter('R'), 1);
  EXPECT_TRUE(IsTrue(none.BeatAt(0, 0).Notes[0].LetRing)) << "on the cursor string";
}

}  // namespace
}  // namespace fl
