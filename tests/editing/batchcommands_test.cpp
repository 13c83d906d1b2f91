// Note values stepped for one beat and for a whole track, the string push and pull, the removal of
// rests and the capo check: the commands of the Chord > Length and Operations menus.
#include <gtest/gtest.h>

#include "editortest.h"

namespace fl {
namespace {

using test::Editor;
using test::Frets;

// ShorterDuration moves a code one step toward 6 and LongerDuration one step toward 0, and each
// stops at its end of the range: 6 has nothing shorter and 0 nothing longer. Codes outside 0..6,
// such as -1 and 7, come back unchanged from both.
TEST(Lengths, OneStepWithinWholeToSixtyFourth) {
  struct Case {
    std::int32_t code, shorter, longer;
  };
  // Each case reads as code, shorter, longer. For example, code 2 gives 3 when shortened and 1
  // when lengthened.
  const Case cases[] = {{0, 1, 0}, {1, 2, 0}, {2, 3, 1}, {5, 6, 4}, {6, 6, 5}, {-1, -1, -1}, {7, 7, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ShorterDuration(c.code), c.shorter);
    EXPECT_EQ(LongerDuration(c.code), c.longer);
  }
}

// Chord > Length > Decrease changes only the cursor beat's code. The dotted and triplet marks
// survive the change, and the bar is left short: the neighbours keep their lengths and no rest
// fills the gap.
TEST(Lengths, TheCursorBeatAloneChangesItsValue) {
  Editor e;
  Beat dotted = Frets(2, {{0, "5"}});
  dotted.Dotted = kTrue;
  Beat triplet = Frets(3, {{1, "7"}});
  triplet.IsTuplet = kTrue;
  e.Beats() = {dotted, triplet, Frets(2, {}), Frets(2, {})};
  // The default cursor is bar 0, beat 0, so the dotted code 2 becomes a dotted 3.
  e.commands.mnuChordLengthDecrease_Click();
  EXPECT_EQ(e.BeatAt(0, 0).Duration, 3);
  EXPECT_TRUE(IsTrue(e.BeatAt(0, 0).Dotted)) << "a dotted eighth";
  e.Place(0, 1);
  e.commands.mnuChordLengthDecrease_Click();
  EXPECT_EQ(e.BeatAt(0, 1).Duration, 4);
  EXPECT_TRUE(IsTrue(e.BeatAt(0, 1).IsTuplet)) << "a triplet sixteenth";
  EXPECT_EQ(e.BeatAt(0, 2).Duration, 2) << "the other beats stay, no rest is added";
  EXPECT_EQ(e.Beats().size(), 4u);
  // Each of the two commands leaves its own undo step.
  EXPECT_EQ(e.Steps(), 2);

  // At the end of the range: drawn, no step.
  e.Beats()[1].Duration = 6;
  // The counters are taken before the command so that the no-op can be compared against them.
  const int steps = e.Steps(), draws = e.window.draws;
  // A beat already at 6 cannot shrink: the window is still redrawn once, but no step is stored.
  e.commands.mnuChordLengthDecrease_Click();
  EXPECT_EQ(e.BeatAt(0, 1).Duration, 6);
  EXPECT_EQ(e.window.draws, draws + 1);
  EXPECT_EQ(e.Steps(), steps);
}

// The two whole-track commands ask first. A No leaves the song as it was and does not redraw. A
// Yes changes every beat of the cursor track and then shows a report. Halving turns {2, 6, 0 | 9}
// into {3, 6, 1 | 9}: 6 is already at the end of the range and 9 lies outside it.
TEST(Lengths, TheWholeTrackAfterItsQuestion) {
  struct Case {
    const char* name;
    // A pointer to member lets both commands run through one loop body.
    void (EditCommands::*command)();
    std::vector<std::int32_t> after;
  };
  const Case cases[] = {
      {"halving", &EditCommands::MnuDecreaseLengths_Click, {3, 6, 1, 9}},
      {"doubling", &EditCommands::mnuIncreaseLengths_Click, {1, 5, 0, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e(test::TabSong(2));
    // A copy of track 0 becomes track 1, which must come out unchanged.
    e.doc.Tracks.push_back(e.doc.Tracks[0]);
    e.Beats(0) = {Frets(2, {{0, "5"}}), Frets(6, {}), Frets(0, {})};
    e.Beats(1) = {Frets(9, {})};  // a code outside the range
    // The cursor is put on bar 0, beat 2, string 3. The command must leave it there (checked
    // below).
    e.Place(0, 2, 3);
    const EditState cursor = e.edit;
    const Document before = e.doc;

    // Queued answers are given to the prompts in the order they appear.
    e.ask.answer(PromptAnswer::No);
    (e.commands.*c.command)();
    EXPECT_EQ(e.doc, before);
    EXPECT_EQ(e.window.draws, 0);

    // The second run is answered Yes to the question and OK to the report.
    e.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
    (e.commands.*c.command)();
    std::vector<std::int32_t> codes;
    for (int bar = 0; bar < 2; ++bar) {
      for (const Beat& b : e.Beats(bar)) codes.push_back(b.Duration);
    }
    EXPECT_EQ(codes, c.after);
    EXPECT_EQ(e.doc.Tracks[1], before.Tracks[1]) << "the other track";
    EXPECT_EQ(e.doc.BarInfos, before.BarInfos);
    EXPECT_EQ(e.edit, cursor);
    // shown() collects prompts over both runs: [0] is the first run's question (answered No), [1]
    // the second run's question and [2] its report.
    ASSERT_EQ(e.ask.shown().size(), 3u);
    EXPECT_EQ(e.ask.shown()[1].icon, PromptIcon::Question);
    EXPECT_EQ(e.ask.shown()[2].text, e.texts.str_OpDone);
    // The first run drew nothing, so this single draw belongs to the second run.
    EXPECT_EQ(e.window.draws, 1) << "after the report";
    EXPECT_EQ(e.Steps(), 1);
  }
}

// One bar of four beats on string 2 holding A, B, C, D, the cursor on beat 1.
TEST(StringBatch, PushAndPullMoveTheStringOneBeat) {
  // Each editor is built from a fresh copy of the song. Beats 0 to 3 hold frets 1 to 4 on string
  // 2, and beat 0 also holds fret 9 on string 0.
  const auto song = [] {
    Document doc = test::TabSong();
    std::vector<Beat>& beats = doc.Tracks[0].Bars[0].Beats();
    beats = {Frets(2, {{2, "1"}, {0, "9"}}), Frets(3, {{2, "2"}}), Frets(2, {{2, "3"}}), Frets(3, {{2, "4"}})};
    beats[1].Notes[2].Tie = kTrue;  // B's tie travels with it
    beats[3].Notes[2].Accent = kTrue;
    return doc;
  };
  // Spells string 2 beat by beat, with "-" for an empty fret. The starting song reads "1234".
  const auto frets = [](const Editor& e) {
    std::string s;
    for (std::size_t k = 0; k < e.Beats().size(); ++k) s += (e.Fret(0, static_cast<int>(k), 2).empty() ? "-" : e.Fret(0, static_cast<int>(k), 2));
    return s;
  };

  Editor push(song());
  push.Place(0, 1, 2);
  // Push moves every note on the cursor string, from the cursor beat on, one beat later and
  // empties the cursor beat's fret. D, on the song's last beat, has no beat to go to and is lost,
  // so "1234" becomes "1-23".
  push.commands.mnuBatchPushString_Click();
  EXPECT_EQ(frets(push), "1-23");
  // Only the fret is cleared from the emptied beat, so B's tie stays there, while the note moved
  // to beat 2 carries a tie too.
  EXPECT_TRUE(IsTrue(push.BeatAt(0, 1).Notes[2].Tie)) << "the emptied beat keeps B's other fields";
  EXPECT_TRUE(IsTrue(push.BeatAt(0, 2).Notes[2].Tie)) << "B moved whole";
  EXPECT_EQ(push.BeatAt(0, 1).Duration, 3) << "the beats keep their lengths";
  EXPECT_EQ(push.Fret(0, 0, 0), "9") << "other strings stay";
  EXPECT_EQ(push.Steps(), 1);
  EXPECT_EQ(push.window.draws, 1);

  Editor pull(song());
  pull.Place(0, 1, 2);
  // Pull moves every note after the cursor beat one beat earlier, so B is overwritten by C. The
  // last beat's fret is emptied: "1234" becomes "134-".
  pull.commands.mnuBatchPullString_Click();
  EXPECT_EQ(frets(pull), "134-");
  EXPECT_TRUE(IsTrue(pull.BeatAt(0, 3).Notes[2].Accent)) << "the emptied last beat keeps D's other fields";
  EXPECT_TRUE(IsTrue(pull.BeatAt(0, 2).Notes[2].Accent));
  // Neither command moves the cursor.
  EXPECT_EQ(pull.edit.CursorBeat, 1);
}

// The moves run on into the next bar. Bar 0 holds frets 1 and 2, bar 1 holds 3 and an empty beat,
// and the cursor is on bar 0, beat 1.
TEST(StringBatch, NotesCrossTheBarLines) {
  Editor e(test::TabSong(2));
  e.Beats(0) = {Frets(1, {{0, "1"}}), Frets(1, {{0, "2"}})};
  e.Beats(1) = {Frets(2, {{0, "3"}}), Frets(2, {})};
  e.Place(0, 1);
  e.commands.mnuBatchPushString_Click();
  EXPECT_EQ(e.Fret(0, 0, 0), "1") << "the earlier notes of the cursor bar stay";
  EXPECT_EQ(e.Fret(0, 1, 0), "");
  EXPECT_EQ(e.Fret(1, 0, 0), "2");
  EXPECT_EQ(e.Fret(1, 1, 0), "3");
  // Pull, run on the result of the push, brings back the layout from before the push. Neither
  // command adds or removes beats.
  e.commands.mnuBatchPullString_Click();
  EXPECT_EQ(e.Fret(0, 1, 0), "2") << "beat 0 of the next bar comes back";
  EXPECT_EQ(e.Fret(1, 0, 0), "3");
  EXPECT_EQ(e.Fret(1, 1, 0), "");
  EXPECT_EQ(e.Beats(0).size(), 2u);
  EXPECT_EQ(e.Beats(1).size(), 2u);

  // On the song's last beat both only empty the cursor's fret.
  Editor last;
  last.Beats()[0].Notes[0].Fret = "5";
  last.commands.mnuBatchPushString_Click();
  EXPECT_EQ(last.Fret(0, 0, 0), "");
  last.Beats()[0].Notes[0].Fret = "5";
  last.commands.mnuBatchPullString_Click();
  EXPECT_EQ(last.Fret(0, 0, 0), "");
}

// The command removes every rest from the cursor track. A beat counts as a rest when it has no
// fret on any string, even if it holds text or a go-to point; a dead note "x" counts as a note. A
// bar made only of rests keeps its last one.
TEST(RemoveAllRests, KeepsNotesAndOneRestOfABarOfRests) {
  const Beat r = Frets(2, {}), n = Frets(2, {{0, "5"}});
  Beat dead = Frets(2, {{3, "x"}});
  Beat texted = r;
  texted.Text = "solo";
  texted.GotoPoint = "A";
  struct Case {
    const char* name;
    std::vector<Beat> bar;
    std::vector<Beat> after;
  };
  const Case cases[] = {
      {"rest rest note", {r, r, n}, {n}},
      {"rest note rest", {r, n, r}, {n}},
      {"three rests: the last stays", {r, r, texted}, {texted}},
      {"a single rest stays", {r}, {r}},
      {"a dead note is no rest", {r, dead}, {dead}},
      {"a beat with only a text is a rest", {texted, n}, {n}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e(test::TabSong(2));
    e.doc.Tracks.push_back(e.doc.Tracks[0]);
    // The bar under test, and a bar of the copied track that holds two rests, which the command
    // must not touch.
    e.Beats(1, 0) = c.bar;
    e.Beats(1, 1) = {r, r, n};
    // The cursor starts on the bar's last beat. Removals shrink the bar, so the cursor has to be
    // pulled back onto a beat that still exists.
    e.Place(1, static_cast<int>(c.bar.size()) - 1);
    // Yes confirms the removal and OK closes the report that follows.
    e.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
    e.commands.mnuRemoveAllRests_Click();
    EXPECT_EQ(e.Beats(1, 0), c.after);
    EXPECT_EQ(e.Beats(1, 1).size(), 3u) << "the other track keeps its rests";
    EXPECT_LE(e.edit.CursorBeat, NumberOfBeats(e.doc, 0, 1)) << "the cursor stays on a beat";
    EXPECT_EQ(e.ask.shown().back().text, e.texts.str_OpDone);
    EXPECT_EQ(e.window.draws, 1);
  }
  // Answering No removes nothing and shows no report after the question.
  Editor no;
  no.Beats() = {r, n};
  no.ask.answer(PromptAnswer::No);
  no.commands.mnuRemoveAllRests_Click();
  EXPECT_EQ(no.Beats().size(), 2u);
  EXPECT_EQ(no.ask.shown().size(), 1u) << "no report";
}

// The capo check finds the lowest fret among fretted notes, ignoring dead notes. Here that is 3,
// so it offers a capo on fret 3. A Yes lowers every fret by 3, grace frets included: 3 becomes 0,
// 7 becomes 4, 5 becomes 2 and the grace 4 becomes 1, and the track's Capo is set to 3.
TEST(CapoCheck, OffersTheLowestFretAsCapo) {
  Editor e;
  e.Beats() = {Frets(2, {{0, "3"}, {1, "x"}}), Frets(2, {{2, "7"}}), Frets(2, {{5, "5"}})};
  e.Beats()[1].Notes[2].HasGrace = kTrue;
  e.Beats()[1].Notes[2].Grace.mut().Fret = "4";
  e.ask.answer(PromptAnswer::Yes);
  e.commands.mnuOperationsCapoCheck_Click();
  ASSERT_EQ(e.ask.shown().size(), 1u);
  // The offer names the fret between the two text pieces. After the Yes no further prompt follows.
  EXPECT_EQ(e.ask.shown()[0].text, e.texts.str_AddCapo1 + " 3" + e.texts.str_AddCapo2);
  EXPECT_EQ(e.Fret(0, 0, 0), "0");
  EXPECT_EQ(e.Fret(0, 1, 2), "4");
  EXPECT_EQ(e.Fret(0, 2, 5), "2");
  EXPECT_EQ(e.Fret(0, 0, 1), "x");
  EXPECT_EQ(e.BeatAt(0, 1).Notes[2].Grace->Fret, "1") << "the grace note keeps its pitch over the capo";
  EXPECT_EQ(e.doc.Tracks[0].Header.Capo, 3);
  EXPECT_EQ(e.Steps(), 1);
}

// Grace frets count when finding the lowest fret: the grace 4 sits below the notes 5 and 7, so the
// capo goes on 4. The trill's fret, stored as a number, moves with the notes: 9 becomes 5.
TEST(CapoCheck, GraceNotesAndTrillsKeepTheirPitchAndFindRoomOverTheCapo) {
  Editor e;
  e.Beats() = {Frets(2, {{0, "5"}}), Frets(2, {{1, "7"}})};
  Note& graced = e.Beats()[0].Notes[0];
  graced.HasGrace = kTrue;
  graced.Grace.mut().Fret = "4";  // below every note: the capo can only go on fret 4
  Note& trilled = e.Beats()[1].Notes[1];
  trilled.HasTrill = kTrue;
  trilled.Trill.Fret = 9;
  e.ask.answer(PromptAnswer::Yes);
  e.commands.mnuOperationsCapoCheck_Click();
  EXPECT_EQ(e.doc.Tracks[0].Header.Capo, 4);
  EXPECT_EQ(e.Fret(0, 0, 0), "1");
  EXPECT_EQ(e.BeatAt(0, 0).Notes[0].Grace->Fret, "0");
  EXPECT_EQ(e.Fret(0, 1, 1), "3");
  EXPECT_EQ(e.BeatAt(0, 1).Notes[1].Trill.Fret, 5);
  // Taking the capo off again gives every pitch back.
  e.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::No);
  e.commands.mnuOperationsCapoCheck_Click();
  EXPECT_EQ(e.BeatAt(0, 0).Notes[0].Grace->Fret, "4");
  EXPECT_EQ(e.BeatAt(0, 1).Notes[1].Trill.Fret, 9);
}

// With a capo of 2 already on, the first question offers to take it off. Yes adds 2 to every fret,
// turning 5 and 20 into 7 and 22. The check then looks for a new capo, now lowest fret 7:
// accepting it lowers 7 to 0 and sets Capo to 7. Both changes make one undo step.
TEST(CapoCheck, TakesAnExistingCapoOffFirst) {
  struct Case {
    const char* name;
    std::vector<PromptAnswer> answers;
    const char* lowFret;
    std::int16_t capo;
    int draws;
  };
  const Case cases[] = {
      {"No at the first question", {PromptAnswer::No}, "5", 2, 0},
      {"off, then No at the offer", {PromptAnswer::Yes, PromptAnswer::No}, "7", 0, 1},
      {"off, then on at the new lowest fret", {PromptAnswer::Yes, PromptAnswer::Yes}, "0", 7, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e;
    e.doc.Tracks[0].Header.Capo = 2;
    e.Beats() = {Frets(2, {{0, "5"}, {1, "20"}})};
    const Document before = e.doc;
    for (PromptAnswer a : c.answers) e.ask.answer(a);
    e.commands.mnuOperationsCapoCheck_Click();
    EXPECT_EQ(e.Fret(0, 0, 0), c.lowFret);
    EXPECT_EQ(e.doc.Tracks[0].Header.Capo, c.capo);
    EXPECT_EQ(e.window.draws, c.draws);
    EXPECT_EQ(e.Steps(), c.draws > 0 ? 1 : 0) << "one step for the whole check";
    // A single Undo takes back both the removal and the new capo.
    if (e.Steps() == 1) {
      e.files.mnuEditUndo_Click();
      EXPECT_EQ(e.doc, before);
    }
  }
  // No upper bound when a capo comes off.
  Editor high;
  // Taking the capo off lets 20 + 12 = 32 pass 29. The new lowest fret, 32, is not below 30, so
  // the check reports that a capo is of no use and the capo stays off.
  high.doc.Tracks[0].Header.Capo = 12;
  high.Beats() = {Frets(2, {{0, "20"}})};
  high.ask.answer(PromptAnswer::Yes).answer(PromptAnswer::OK);
  high.commands.mnuOperationsCapoCheck_Click();
  EXPECT_EQ(high.Fret(0, 0, 0), "32");
  EXPECT_EQ(high.ask.shown().back().text, high.texts.str_NoUseForCapo) << "no fret below 30 is left";
  EXPECT_EQ(high.doc.Tracks[0].Header.Capo, 0);
}

// No capo is offered when an open string is played, when no note has a fret, or when every fret is
// 30 or more. Each of these only shows an information prompt and leaves the song as it was.
TEST(CapoCheck, NoCapoForOpenStringsNoFretsOrDrums) {
  struct Case {
    const char* name;
    std::vector<Beat> beats;
  };
  const Case cases[] = {
      {"an open string", {Frets(2, {{0, "3"}, {1, "0"}})}},
      {"no fretted note", {Frets(2, {{0, "x"}})}},
      {"every fret 30 or more", {Frets(2, {{0, "30"}})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editor e;
    e.Beats() = c.beats;
    const Document before = e.doc;
    e.ask.answer(PromptAnswer::OK);
    e.commands.mnuOperationsCapoCheck_Click();
    EXPECT_EQ(e.ask.shown().at(0).icon, PromptIcon::Information);
    EXPECT_EQ(e.doc, before);
  }
  // On a drum song the check shows nothing at all.
  Editor drums(test::DrumSong());
  drums.commands.mnuOperationsCapoCheck_Click();
  EXPECT_TRUE(drums.ask.shown().empty());
}

}  // namespace
}  // namespace fl
