// The editing commands of the Note and Chord menus, run as the menus run them: what each changes,
// whether it redraws, and that it leaves exactly one undo step when it changed the song.
#include <gtest/gtest.h>

#include "editortest.h"

namespace fl {
namespace {

using test::Editor;
using test::Frets;

// One row of a menu command test. setup adjusts the default editor, run fires the command, and
// done checks its effect. draws is the number of redraws expected.
struct CommandCase {
  const char* name;
  std::function<void(Editor&)> setup;
  std::function<void(EditCommands&)> run;
  std::function<bool(const Editor&)> done;
  int draws;
  int steps;  // 1 for a command that changed the song
};

// Read the note on a given string of bar 0, beat 0. Nm is the writable form, used by setups.
const Note& N(const Editor& e, int string = 0) { return e.BeatAt(0, 0).Notes[static_cast<std::size_t>(string)]; }
Note& Nm(Editor& e, int string = 0) { return e.Beats()[0].Notes[static_cast<std::size_t>(string)]; }
const Beat& B(const Editor& e) { return e.BeatAt(0, 0); }

// Each case starts from one beat with fret 5 on string 0. A case with one step must come back to
// the start after a single Undo, and a case with no step must change nothing. Cases with two steps
// skip both of these checks.
void RunCases(std::span<const CommandCase> cases) {
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e;
    // A setup may replace these beats or move the cursor before the starting song is recorded.
    e.Beats() = {Frets(2, {{0, "5"}})};
    if (c.setup) c.setup(e);
    const Document before = e.doc;
    c.run(e.commands);
    EXPECT_TRUE(c.done(e));
    EXPECT_EQ(e.window.draws, c.draws);
    EXPECT_EQ(e.Steps(), c.steps) << "one step per run, and only for a change";
    if (c.steps > 0) {
      // Every change asks for a fresh page layout before the redraw.
      EXPECT_EQ(e.window.layouts.back(), 1) << "the pages are laid out anew";
    }
    if (c.steps == 1) {
      e.files.mnuEditUndo_Click();
      EXPECT_EQ(e.doc, before);
    } else if (c.steps == 0) {
      EXPECT_EQ(e.doc, before);
    }
  }
}

// Dotted, the strokes and the chord techniques each toggle. Up Stroke on an up stroke gives 0, and
// on any other value it gives 1. Technique item i stores i + 1, and stores 0 when that value is
// already set, so item 2 gives 3 and clears an existing 3.
TEST(ChordCommands, BeatAttributes) {
  const CommandCase cases[] = {
      {"Dotted", nullptr, [](EditCommands& c) { c.mnuChordDotted_Click(); },
       [](const Editor& e) { return IsTrue(B(e).Dotted); }, 1, 1},
      {"Dotted twice", nullptr, [](EditCommands& c) { c.mnuChordDotted_Click(); c.mnuChordDotted_Click(); },
       [](const Editor& e) { return !IsTrue(B(e).Dotted); }, 2, 2},
      {"Up Stroke on a down stroke", [](Editor& e) { e.Beats()[0].Stroke = kStrokeDown; },
       [](EditCommands& c) { c.mnuChordUpStroke_Click(); }, [](const Editor& e) { return B(e).Stroke == 1; }, 1, 1},
      {"Up Stroke on an up stroke", [](Editor& e) { e.Beats()[0].Stroke = kStrokeUp; },
       [](EditCommands& c) { c.mnuChordUpStroke_Click(); }, [](const Editor& e) { return B(e).Stroke == 0; }, 1, 1},
      {"Down Stroke", nullptr, [](EditCommands& c) { c.mnuChordDownStroke_Click(); },
       [](const Editor& e) { return B(e).Stroke == 2; }, 1, 1},
      {"Palm Mute on vibrato", [](Editor& e) { e.Beats()[0].ChordTechnique = kChordVibrato; },
       [](EditCommands& c) { c.mnuChordTechniques_Click(2); }, [](const Editor& e) { return B(e).ChordTechnique == 3; }, 1,
       true},
      {"Palm Mute on palm mute", [](Editor& e) { e.Beats()[0].ChordTechnique = kChordPalmMute; },
       [](EditCommands& c) { c.mnuChordTechniques_Click(2); }, [](const Editor& e) { return B(e).ChordTechnique == 0; }, 1,
       true},
      {"a chord technique leaves every note", [](Editor& e) { e.Place(0, 0, 3); },
       [](EditCommands& c) { c.mnuChordTechniques_Click(6); },
       [](const Editor& e) { return B(e).ChordTechnique == 7 && B(e).Notes == Frets(2, {{0, "5"}}).Notes; }, 1, 1},
      {"Chord Manager on a beat with a diagram", [](Editor& e) {
         e.Beats()[0].HasChord = kTrue;
         e.Beats()[0].Chord.mut().Name = "Am";
       },
       [](EditCommands& c) { c.mnuChordChord_Click(); },
       [](const Editor& e) { return !IsTrue(B(e).HasChord) && B(e).Chord->Name == "Am" && e.window.calls.empty(); }, 1,
       true},
      {"Chord Manager on a beat without one", nullptr, [](EditCommands& c) { c.mnuChordChord_Click(); },
       [](const Editor& e) { return e.window.calls == std::vector<std::string>{"chords"}; }, 0, 0},
  };
  RunCases(cases);
}

// Tuplet item i marks the beat as a tuplet and sets TupletKind to i. Choosing the kind the beat
// already has removes the mark but keeps the kind. A kind left over without the mark does not
// count as chosen. Item 9 lies past the last and only redraws.
TEST(ChordCommands, Tuplets) {
  const CommandCase cases[] = {
      {"a plain beat becomes a triplet", nullptr, [](EditCommands& c) { c.mnuChordXTuplets_Click(0); },
       [](const Editor& e) { return IsTrue(B(e).IsTuplet) && B(e).TupletKind == 0; }, 1, 1},
      {"the same item again takes the mark away, the kind stays",
       [](Editor& e) {
         e.Beats()[0].IsTuplet = kTrue;
         e.Beats()[0].TupletKind = 0;
       },
       [](EditCommands& c) { c.mnuChordXTuplets_Click(0); },
       [](const Editor& e) { return !IsTrue(B(e).IsTuplet) && B(e).TupletKind == 0; }, 1, 1},
      {"a triplet becomes a 5-tuplet",
       [](Editor& e) {
         e.Beats()[0].IsTuplet = kTrue;
         e.Beats()[0].TupletKind = 0;
       },
       [](EditCommands& c) { c.mnuChordXTuplets_Click(1); },
       [](const Editor& e) { return IsTrue(B(e).IsTuplet) && B(e).TupletKind == 1; }, 1, 1},
      {"a beat that left a triplet becomes one again", [](Editor& e) { e.Beats()[0].TupletKind = 0; },
       [](EditCommands& c) { c.mnuChordXTuplets_Click(0); }, [](const Editor& e) { return IsTrue(B(e).IsTuplet); }, 1,
       true},
      {"13-tuplet", nullptr, [](EditCommands& c) { c.mnuChordXTuplets_Click(8); },
       [](const Editor& e) { return B(e).TupletKind == 8; }, 1, 1},
      {"an item past the last changes nothing, and redraws", nullptr,
       [](EditCommands& c) { c.mnuChordXTuplets_Click(9); }, [](const Editor& e) { return !IsTrue(B(e).IsTuplet); }, 1,
       false},
  };
  RunCases(cases);
}

// The text dialog receives the beat's current text. Here the test's dialog handler stands in for
// an OK on an emptied box. That handler does its own redraw; the command adds no redraw of its own
// but still stores one step.
TEST(ChordCommands, TextGoesThroughItsDialog) {
  Editor e;
  e.Beats()[0].Text = "old";
  e.window.onText = [&](const std::string&) {
    e.Beats()[0].Text = "";  // OK on an emptied box
    e.edit.RelayoutNeeded = 1;
    e.window.DrawDocument();
  };
  e.commands.mnuChordText_Click();
  EXPECT_EQ(e.window.calls, std::vector<std::string>{"text old"});
  EXPECT_EQ(B(e).Text, "");
  EXPECT_EQ(e.window.draws, 1) << "the dialog's own";
  EXPECT_EQ(e.Steps(), 1);
  e.files.mnuEditUndo_Click();
  EXPECT_EQ(B(e).Text, "old");
  // Cancel: no change, no step, no redraw.
  Editor cancel;
  cancel.commands.mnuChordText_Click();
  EXPECT_EQ(cancel.Steps(), 0);
  EXPECT_EQ(cancel.window.draws, 0);
}

// +1 Semitone and -1 Semitone step a fret within 0..29. At either end they redraw without storing
// a step. A dead note or an empty string gets not even a redraw. Shift Up and Shift Down move a
// note to the next string and change its fret by 5 to keep the pitch, so fret 3 on string 0
// becomes 8 on string 1. When the target string is taken or the fret would leave 0..29, only the
// cursor moves.
TEST(NoteCommands, FretsStringsAndTies) {
  const CommandCase cases[] = {
      {"+1 Semitone: 28 gives 29", [](Editor& e) { Nm(e).Fret = "28"; }, [](EditCommands& c) { c.mnuNoteUp_Click(); },
       [](const Editor& e) { return N(e).Fret == "29"; }, 1, 1},
      {"+1 Semitone: 9 gives 10", [](Editor& e) { Nm(e).Fret = "9"; }, [](EditCommands& c) { c.mnuNoteUp_Click(); },
       [](const Editor& e) { return N(e).Fret == "10"; }, 1, 1},
      {"+1 Semitone stops at 29 and redraws", [](Editor& e) { Nm(e).Fret = "29"; },
       [](EditCommands& c) { c.mnuNoteUp_Click(); }, [](const Editor& e) { return N(e).Fret == "29"; }, 1, 0},
      {"+1 Semitone on a dead note: not even a redraw", [](Editor& e) { Nm(e).Fret = "x"; },
       [](EditCommands& c) { c.mnuNoteUp_Click(); }, [](const Editor& e) { return N(e).Fret == "x"; }, 0, 0},
      {"-1 Semitone: 5 gives 4", nullptr, [](EditCommands& c) { c.mnuNoteDown_Click(); },
       [](const Editor& e) { return N(e).Fret == "4"; }, 1, 1},
      {"-1 Semitone: 1 gives 0", [](Editor& e) { Nm(e).Fret = "1"; }, [](EditCommands& c) { c.mnuNoteDown_Click(); },
       [](const Editor& e) { return N(e).Fret == "0"; }, 1, 1},
      {"-1 Semitone stops at 0 and redraws", [](Editor& e) { Nm(e).Fret = "0"; },
       [](EditCommands& c) { c.mnuNoteDown_Click(); }, [](const Editor& e) { return N(e).Fret == "0"; }, 1, 0},
      {"-1 Semitone on no note", [](Editor& e) { e.Place(0, 0, 2); }, [](EditCommands& c) { c.mnuNoteDown_Click(); },
       [](const Editor& e) { return N(e, 2).Fret.empty(); }, 0, 0},
      {"Tie on an empty string", [](Editor& e) { e.Place(0, 0, 4); }, [](EditCommands& c) { c.mnuNoteLinkNote_Click(); },
       [](const Editor& e) { return IsTrue(N(e, 4).Tie); }, 1, 1},
      {"Shift Down keeps the pitch a fourth lower", [](Editor& e) { Nm(e).Fret = "3"; },
       [](EditCommands& c) { c.mnuNoteShiftDown_Click(); },
       [](const Editor& e) { return N(e, 0).Fret.empty() && N(e, 1).Fret == "8" && e.edit.CursorString == 1; }, 1, 1},
      {"Shift Down onto an occupied string moves the cursor only", [](Editor& e) { Nm(e, 1).Fret = "2"; },
       [](EditCommands& c) { c.mnuNoteShiftDown_Click(); },
       [](const Editor& e) { return N(e, 0).Fret == "5" && N(e, 1).Fret == "2" && e.edit.CursorString == 1; }, 1, 0},
      {"Shift Up on string 0 changes nothing", nullptr, [](EditCommands& c) { c.mnuNoteShiftUp_Click(); },
       [](const Editor& e) { return N(e).Fret == "5" && e.edit.CursorString == 0; }, 1, 0},
      {"Shift Down on the last string changes nothing", [](Editor& e) {
         e.Place(0, 0, 5);
         Nm(e, 5).Fret = "3";
       },
       [](EditCommands& c) { c.mnuNoteShiftDown_Click(); },
       [](const Editor& e) { return N(e, 5).Fret == "3" && e.edit.CursorString == 5; }, 1, 0},
      {"Shift Up of fret 2 over a fourth would leave 0..29: the cursor moves", [](Editor& e) {
         e.Place(0, 0, 1);
         Nm(e, 1).Fret = "2";
         Nm(e, 0).Fret = "";
       },
       [](EditCommands& c) { c.mnuNoteShiftUp_Click(); },
       [](const Editor& e) { return N(e, 1).Fret == "2" && e.edit.CursorString == 0; }, 1, 0},
  };
  RunCases(cases);
}

// Insert puts an empty beat at the cursor and pushes the rest of the bar one beat right, go-to
// point included. It refuses only a bar that is already full or over-full. Delete removes the
// cursor beat and leaves the cursor on the same index, or on the new last beat when the last beat
// was removed.
TEST(NoteCommands, InsertAndDeleteBeats) {
  const CommandCase cases[] = {
      {"Insert on an under-full bar, cursor on its second beat",
       [](Editor& e) {
         e.Beats() = {Frets(3, {{0, "1"}}), Frets(3, {{0, "2"}})};
         e.Beats()[1].GotoPoint = "solo";
         e.Place(0, 1);
       },
       [](EditCommands& c) { c.mnuNoteInsertBeat_Click(); },
       [](const Editor& e) {
         return e.Beats().size() == 3 && e.Fret(0, 1, 0).empty() && e.Fret(0, 2, 0) == "2" && e.edit.CursorBeat == 1 &&
                e.BeatAt(0, 1).GotoPoint->empty() && e.BeatAt(0, 2).GotoPoint == "solo";
       },
       1, true},
      {"Insert into a bar without room for the beat leaves it over-full", [](Editor& e) {
         e.Beats() = {Frets(1, {}), Frets(2, {}), Frets(3, {})};  // 56 of 64; the new beat takes 16
       },
       [](EditCommands& c) { c.mnuNoteInsertBeat_Click(); },
       [](const Editor& e) { return e.Beats().size() == 4 && e.ask.shown().empty(); }, 1, 1},
      {"Delete beat 1 of four", [](Editor& e) {
         e.Beats() = {Frets(4, {{0, "0"}}), Frets(4, {{0, "1"}}), Frets(4, {{0, "2"}}), Frets(4, {{0, "3"}})};
         e.Place(0, 1);
       },
       [](EditCommands& c) { c.mnuNoteDeleteBeat_Click(); },
       [](const Editor& e) { return e.Beats().size() == 3 && e.Fret(0, 1, 0) == "2" && e.edit.CursorBeat == 1; }, 1,
       true},
      {"Delete the last of three beats", [](Editor& e) {
         e.Beats() = {Frets(4, {{0, "0"}}), Frets(4, {{0, "1"}}), Frets(4, {{0, "2"}})};
         e.Place(0, 2);
       },
       [](EditCommands& c) { c.mnuNoteDeleteBeat_Click(); },
       [](const Editor& e) { return e.Beats().size() == 2 && e.edit.CursorBeat == 1; }, 1, 1},
      {"Delete the only beat of bar 0", nullptr, [](EditCommands& c) { c.mnuNoteDeleteBeat_Click(); },
       [](const Editor& e) { return e.Beats().size() == 1 && e.commands.UndoSnapshotDue; }, 1, 0},
  };
  RunCases(cases);

  // Code 0 fills the bar by itself; code -1 adds a second beat after it, making the bar over-full.
  for (std::int32_t duration : {0, -1}) {
    SCOPED_TRACE(duration == 0 ? "a full bar" : "an over-full bar");
    Editor e;
    e.Beats() = {Frets(0, {})};
    if (duration < 0) e.Beats().push_back(Frets(2, {}));
    e.ask.answer(PromptAnswer::OK);
    const Document before = e.doc;
    e.commands.mnuNoteInsertBeat_Click();
    ASSERT_EQ(e.ask.shown().size(), 1u);
    // The refusal is an error prompt with the text "full".
    EXPECT_EQ(e.ask.shown()[0].text, "full");
    EXPECT_EQ(e.ask.shown()[0].title, "Error");
    EXPECT_EQ(e.ask.shown()[0].icon, PromptIcon::Exclamation);
    EXPECT_EQ(e.doc, before);
    EXPECT_TRUE(e.commands.UndoSnapshotDue) << "asked for before the test";
    EXPECT_EQ(e.window.draws, 0);
  }
}

// Deleting the only beat of bar 3 moves the later bars down one, so fret 4 moves to bar 3. The
// cursor goes to the last beat of bar 2, which has two beats. With one track the bar count drops
// to 4; with two tracks it stays at 5 and track 1 is left unchanged.
TEST(NoteCommands, DeletingTheOnlyBeatOfABarRemovesTheBarFromThatTrackOnly) {
  for (int tracks : {1, 2}) {
    SCOPED_TRACE(tracks);
    Document song = test::TabSong(5);
    if (tracks == 2) song.Tracks.push_back(song.Tracks[0]);
    for (int b = 0; b < 5; ++b) song.Tracks[0].Bars[static_cast<std::size_t>(b)].Beats()[0].Notes[0].Fret = std::to_string(b);
    song.Tracks[0].Bars[2].Beats().push_back(Frets(2, {{0, "22"}}));
    Editor e(song);
    e.Place(3, 0);
    e.commands.mnuNoteDeleteBeat_Click();
    EXPECT_EQ(e.Fret(3, 0, 0), "4") << "the later bars move down";
    EXPECT_EQ(e.edit.CursorBar, 2);
    EXPECT_EQ(e.edit.CursorBeat, 1);
    EXPECT_EQ(e.doc.Tracks[0].Bars.size(), tracks == 1 ? 4u : 5u);
    if (tracks == 2) {
      EXPECT_EQ(e.doc.Tracks[1], song.Tracks[1]);
    }
  }
}

// Accentuate, Let Ring and the harmonics toggle, and switching one on clears the other two.
// Switching one off touches nothing else. A harmonic item i stores i + 1. Technique item 0 stores
// 1, while items 7, 8 and 9 store 10, 9 and 11. A technique clears the trill, bend and grace flags
// but keeps their records.
TEST(NoteCommands, Effects) {
  // Accent, let ring and harmonic, packed so that each case can compare all three at once.
  const auto flags = [](const Note& n) {
    return std::array<int, 3>{IsTrue(n.Accent), IsTrue(n.LetRing), n.Harmonic};
  };
  const CommandCase cases[] = {
      {"Ghost Note", nullptr, [](EditCommands& c) { c.mnuNoteEffectsGhostNote_Click(); },
       [](const Editor& e) { return IsTrue(N(e).Ghost); }, 1, 1},
      {"Ghost Note on a string without a note", [](Editor& e) { e.Place(0, 0, 3); },
       [](EditCommands& c) { c.mnuNoteEffectsGhostNote_Click(); }, [](const Editor& e) { return IsTrue(N(e, 3).Ghost); },
       1, true},
      {"Accentuate on let ring and a harmonic", [](Editor& e) {
         Nm(e).LetRing = kTrue;
         Nm(e).Harmonic = 3;
       },
       [](EditCommands& c) { c.mnuNoteEffectsAccentuate_Click(); },
       [flags](const Editor& e) { return flags(N(e)) == std::array<int, 3>{1, 0, 0}; }, 1, 1},
      {"Accentuate twice on let ring: nothing comes back", [](Editor& e) { Nm(e).LetRing = kTrue; },
       [](EditCommands& c) { c.mnuNoteEffectsAccentuate_Click(); c.mnuNoteEffectsAccentuate_Click(); },
       [flags](const Editor& e) { return flags(N(e)) == std::array<int, 3>{0, 0, 0}; }, 2, 2},
      {"the accent switched off changes nothing else", [](Editor& e) {
         Nm(e).Accent = kTrue;
         Nm(e).LetRing = kTrue;  // as a file may hold it
         Nm(e).Harmonic = 2;
       },
       [](EditCommands& c) { c.mnuNoteEffectsAccentuate_Click(); },
       [flags](const Editor& e) { return flags(N(e)) == std::array<int, 3>{0, 1, 2}; }, 1, 1},
      {"Let Ring on an accent and harmonic 7", [](Editor& e) {
         Nm(e).Accent = kTrue;
         Nm(e).Harmonic = 7;
       },
       [](EditCommands& c) { c.mnuNoteEffectsLetRing_Click(); },
       [flags](const Editor& e) { return flags(N(e)) == std::array<int, 3>{0, 1, 0}; }, 1, 1},
      {"Let Ring on a string without a fret, the others untouched", [](Editor& e) { e.Place(0, 0, 6); },
       [](EditCommands& c) { c.mnuNoteEffectsLetRing_Click(); },
       [](const Editor& e) {
         Beat expected = Frets(2, {{0, "5"}});
         expected.Notes[6].LetRing = kTrue;
         return B(e) == expected;
       },
       1, true},
      {"Natural Harmonic on accent and let ring", [](Editor& e) {
         Nm(e).Accent = kTrue;
         Nm(e).LetRing = kTrue;
       },
       [](EditCommands& c) { c.mnuNoteEffectsHarmonics_Click(0); },
       [flags](const Editor& e) { return flags(N(e)) == std::array<int, 3>{0, 0, 1}; }, 1, 1},
      {"Natural Harmonic again clears it", [](Editor& e) { Nm(e).Harmonic = 1; },
       [](EditCommands& c) { c.mnuNoteEffectsHarmonics_Click(0); },
       [flags](const Editor& e) { return flags(N(e)) == std::array<int, 3>{0, 0, 0}; }, 1, 1},
      {"Tapped Harmonic replaces a natural one", [](Editor& e) { Nm(e).Harmonic = 1; },
       [](EditCommands& c) { c.mnuNoteEffectsHarmonics_Click(4); }, [](const Editor& e) { return N(e).Harmonic == 5; }, 1,
       true},
      {"harmonic 2 twice on an accent", [](Editor& e) { Nm(e).Accent = kTrue; },
       [](EditCommands& c) { c.mnuNoteEffectsHarmonics_Click(1); c.mnuNoteEffectsHarmonics_Click(1); },
       [flags](const Editor& e) { return flags(N(e)) == std::array<int, 3>{0, 0, 0}; }, 2, 2},
      {"a technique switches off trill, bend and grace, keeping their records", [](Editor& e) {
         Nm(e).HasTrill = Nm(e).HasBend = Nm(e).HasGrace = kTrue;
         Nm(e).Trill.Fret = 7;
         Nm(e).Bend.mut().Amount = 3;
         Nm(e).Grace.mut().Fret = "4";
       },
       [](EditCommands& c) { c.mnuNoteEffectsTechniques_Click(0); },
       [](const Editor& e) {
         const Note& n = N(e);
         return n.Technique == 1 && !IsTrue(n.HasTrill) && !IsTrue(n.HasBend) && !IsTrue(n.HasGrace) &&
                n.Trill.Fret == 7 && n.Bend->Amount == 3 && n.Grace->Fret == "4";
       },
       1, true},
      {"the same technique again clears it", [](Editor& e) { Nm(e).Technique = 1; },
       [](EditCommands& c) { c.mnuNoteEffectsTechniques_Click(0); }, [](const Editor& e) { return N(e).Technique == 0; },
       1, true},
      {"Slide Into Down stores 10", nullptr, [](EditCommands& c) { c.mnuNoteEffectsTechniques_Click(7); },
       [](const Editor& e) { return N(e).Technique == 10; }, 1, 1},
      {"Slide Into Up stores 9", nullptr, [](EditCommands& c) { c.mnuNoteEffectsTechniques_Click(8); },
       [](const Editor& e) { return N(e).Technique == 9; }, 1, 1},
      {"Hammer On / Pull Off stores 11", nullptr, [](EditCommands& c) { c.mnuNoteEffectsTechniques_Click(9); },
       [](const Editor& e) { return N(e).Technique == 11; }, 1, 1},
      {"an item past the last technique", nullptr, [](EditCommands& c) { c.mnuNoteEffectsTechniques_Click(10); },
       [](const Editor& e) { return N(e).Technique == 0; }, 1, 0},
  };
  RunCases(cases);
}

// Only the effects that change the sound play the cursor note, and only when notes are played as
// they are typed. Ghost Note and Dotted stay silent. Either way, each command redraws once.
TEST(NoteCommands, EffectsThatChangeTheSoundAuditionOnce) {
  struct Case {
    const char* name;
    std::function<void(EditCommands&)> run;
    bool sounds;
  };
  const Case cases[] = {
      {"Let Ring", [](EditCommands& c) { c.mnuNoteEffectsLetRing_Click(); }, true},
      {"Accentuate", [](EditCommands& c) { c.mnuNoteEffectsAccentuate_Click(); }, true},
      {"a harmonic", [](EditCommands& c) { c.mnuNoteEffectsHarmonics_Click(0); }, true},
      {"a technique", [](EditCommands& c) { c.mnuNoteEffectsTechniques_Click(4); }, true},
      {"a chord technique", [](EditCommands& c) { c.mnuChordTechniques_Click(0); }, true},
      {"Ghost Note", [](EditCommands& c) { c.mnuNoteEffectsGhostNote_Click(); }, false},
      {"Dotted", [](EditCommands& c) { c.mnuChordDotted_Click(); }, false},
  };
  for (const Case& c : cases) {
    for (bool typing : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.name << (typing ? "" : ", not playing notes as they are typed"));
      Editor e;
      e.settings.PlayNotesWhileTyping = typing;
      e.Beats() = {Frets(2, {{0, "5"}})};
      c.run(e.commands);
      EXPECT_EQ(e.rig.Notes(), typing && c.sounds ? std::vector<int>{69} : std::vector<int>{});
      EXPECT_EQ(e.window.draws, 1);
      // Its stop is armed as an audition's: the note does not hang.
      const std::int64_t start = e.rig.clock.NowNs();
      e.rig.host.RunUntilIdle(start + 10'000 * test::kMs);
      bool stopped = false;
      for (const TimedMidiMessage& m : e.rig.Messages()) {
        stopped = stopped || (m.TimeNs == start + 1000 * test::kMs && m.Message.Data1 == 123);
      }
      EXPECT_EQ(stopped, typing && c.sounds);
    }
  }
}

// An edit on a song with a password first asks for it. A pass, whether the song has no password,
// the password was given before, or the entry was right, sets PasswordGiven, so later edits of the
// same song do not ask again. A refusal leaves it false, and the next command asks again.
TEST(EditLock, AsksOncePerSongAndOnlyForAProtectedOne) {
  struct Case {
    const char* name;
    bool protectedSong;
    bool given;
    bool entryRight;
    bool passes;
    int prompts;
  };
  const Case cases[] = {
      {"no password: yes at once", false, false, false, true, 0},
      {"given before: yes at once", true, true, false, true, 0},
      {"the right entry", true, false, true, true, 1},
      {"a wrong entry or Cancel", true, false, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e;
    e.doc.Info.HasPassword = ToTruth(c.protectedSong);
    e.PasswordGiven = c.given;
    // The handler stands in for the password window: a right entry sets PasswordGiven.
    e.window.onPassword = [&] { e.PasswordGiven = c.entryRight; };
    const Document before = e.doc;
    e.commands.mnuChordDotted_Click();
    EXPECT_EQ(e.doc != before, c.passes);
    EXPECT_EQ(e.window.draws, c.passes ? 1 : 0);
    EXPECT_EQ(static_cast<int>(e.window.calls.size()), c.prompts);
    EXPECT_EQ(e.PasswordGiven, c.passes);
    e.commands.mnuNoteLinkNote_Click();
    EXPECT_EQ(static_cast<int>(e.window.calls.size()), c.prompts + (c.passes ? 0 : 1)) << "a refusal asks again";
  }
  // File > New: the next protected song asks again.
  Editor e;
  e.doc.Info.HasPassword = kTrue;
  e.PasswordGiven = true;
  // No answers File > New's prompt. The new song starts with PasswordGiven false.
  e.ask.answer(PromptAnswer::No);
  e.files.mnuFileNew_Click();
  EXPECT_FALSE(e.PasswordGiven);
  e.doc.Info.HasPassword = kTrue;
  e.commands.mnuChordDotted_Click();
  EXPECT_EQ(e.window.calls, std::vector<std::string>{"password"});
  // A password set after an edit of the same song is not asked for.
  Editor later;
  // This edit passes without a password and sets PasswordGiven. The password added afterwards is
  // therefore never asked for.
  later.commands.mnuChordDotted_Click();
  later.doc.Info.HasPassword = kTrue;
  later.commands.mnuChordDotted_Click();
  EXPECT_TRUE(later.window.calls.empty());
}

// When the password is refused, each command changes nothing, plays nothing, draws nothing and
// keeps the cursor on string 1, so even the Shift commands leave it. The password window is the
// only call.
TEST(EditLock, RefusedCommandsChangeShowAndDrawNothing) {
  const std::function<void(EditCommands&)> commands[] = {
      [](EditCommands& c) { c.mnuChordDotted_Click(); },          [](EditCommands& c) { c.mnuChordText_Click(); },
      [](EditCommands& c) { c.mnuChordTechniques_Click(0); },     [](EditCommands& c) { c.mnuChordUpStroke_Click(); },
      [](EditCommands& c) { c.mnuChordDownStroke_Click(); },      [](EditCommands& c) { c.mnuChordChord_Click(); },
      [](EditCommands& c) { c.mnuChordXTuplets_Click(0); },       [](EditCommands& c) { c.mnuNoteInsertBeat_Click(); },
      [](EditCommands& c) { c.mnuNoteDeleteBeat_Click(); },       [](EditCommands& c) { c.mnuNoteLinkNote_Click(); },
      [](EditCommands& c) { c.mnuNoteUp_Click(); },               [](EditCommands& c) { c.mnuNoteDown_Click(); },
      [](EditCommands& c) { c.mnuNoteShiftUp_Click(); },          [](EditCommands& c) { c.mnuNoteShiftDown_Click(); },
      [](EditCommands& c) { c.mnuNoteEffectsGhostNote_Click(); }, [](EditCommands& c) { c.mnuNoteEffectsBend_Click(); },
      [](EditCommands& c) { c.mnuNoteEffectsLetRing_Click(); },   [](EditCommands& c) { c.mnuNoteEffectsAccentuate_Click(); },
      [](EditCommands& c) { c.mnuNoteEffectsHarmonics_Click(0); }, [](EditCommands& c) { c.mnuNoteEffectsTechniques_Click(0); },
  };
  int i = 0;
  for (const auto& run : commands) {
    SCOPED_TRACE(i++);
    Editor e;
    // Playing is switched on, so a sound let through before the check would show up as a message.
    e.settings.PlayNotesWhileTyping = true;
    e.doc.Info.HasPassword = kTrue;
    e.Beats() = {Frets(3, {{0, "5"}}), Frets(3, {{0, "6"}})};
    e.Place(0, 0, 1);
    const Document before = e.doc;
    run(e.commands);
    EXPECT_EQ(e.doc, before);
    EXPECT_EQ(e.window.calls, std::vector<std::string>{"password"});
    EXPECT_EQ(e.window.draws, 0);
    EXPECT_TRUE(e.rig.Messages().empty());
    EXPECT_EQ(e.edit.CursorString, 1);
  }
}

// The period and L keys each run a command inside them. Each key still leaves one step and one
// redraw. Four undo levels keep both steps.
TEST(Commands, AKeyLeavesOneStepThoughItsCommandRanInside) {
  Editor e;
  e.SetUndoLevels(4);
  e.Key(kKeyPeriod);
  e.Key(KeyOfLetter('L'));
  EXPECT_EQ(e.Steps(), 2);
  EXPECT_EQ(e.window.draws, 2) << "one redraw per key";
}

// A cursor on bar 3 or string 9 lies outside the one-bar default song. Menu commands and keys then
// leave the song as it was.
TEST(Commands, ACursorOutsideTheSongMakesThemDoNothing) {
  Editor e;
  e.Place(3, 0, 9);
  const Document before = e.doc;
  e.commands.mnuChordDotted_Click();
  e.commands.mnuNoteEffectsGhostNote_Click();
  e.commands.mnuNoteInsertBeat_Click();
  e.Place(0, 0, 9);
  e.commands.mnuNoteUp_Click();
  e.commands.mnuNoteEffectsHarmonics_Click(1);
  e.Key(KeyOfLetter('X'));
  e.Key(kKey0 + 3);
  EXPECT_EQ(e.doc, before);
}

// Undo takes the song and the cursor back to where the change began, not to where the cursor
// stands when Undo is chosen; whichever way the change came.
TEST(Commands, UndoBringsBackTheSongAndTheCursorOfBeforeTheChange) {
  struct Case {
    const char* name;
    std::function<void(Editor&)> change;
  };
  const Case cases[] = {
      {"a menu command that moves the cursor", [](Editor& e) { e.commands.mnuNoteShiftDown_Click(); }},
      {"a key", [](Editor& e) { e.Key(kKey0 + 7); }},
      {"a window opened from a menu", [](Editor& e) {
         e.window.available.insert(EditDialog::TimeSignature);
         e.window.onDialog = [&e](EditDialog) {
           e.Beats()[0].Notes[2].Fret = "9";
           e.Place(0, 0, 2);
           e.edit.RelayoutNeeded = 1;
           e.window.DrawDocument();
         };
         e.commands.mnuBarTimeSignature_Click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e;
    // The cursor is on bar 0, beat 1, string 0, drum row 3: the values Undo must restore.
    e.Beats() = {Frets(2, {{0, "3"}}), Frets(2, {{0, "4"}})};
    e.Place(0, 1, 0);
    e.edit.CursorDrumRow = 3;
    const Document before = e.doc;
    c.change(e);
    ASSERT_EQ(e.Steps(), 1);
    EXPECT_NE(e.doc, before);
    // The cursor is moved away after the change, so that Undo has to bring back the stored
    // position.
    e.Place(0, 0, 5);
    e.edit.CursorDrumRow = 8;
    e.files.mnuEditUndo_Click();
    EXPECT_EQ(e.doc, before);
    const EditState& x = e.edit;
    EXPECT_EQ((std::vector<int>{x.CursorTrack, x.CursorBar, x.CursorBeat, x.CursorString, x.CursorDrumRow}),
              (std::vector<int>{0, 0, 1, 0, 3}));
  }
}

}  // namespace
}  // namespace fl
