// The note-effect editors on the song: what the trill, grace-note, bend and tremolo-bar dialogs load,
// write, clear and put back, their auditions, and the one undo step of the commands that open them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editing/effecteditors.h"
#include "editortest.h"

namespace fl {
namespace {

using test::Editor;
using test::Frets;
using test::kMs;

// A song whose first beat (a quarter) holds fret 5 on string 1 and fret 7 on string 2; the cursor
// stands on string 1 of it, and nothing asks for a new layout yet.
class EffectsEditor : public Editor {
 public:
  // Clearing RelayoutNeeded after the bar is rebuilt lets the layouts record show only what the
  // editor asked for.
  EffectsEditor() {
    Beats() = {Frets(2, {{1, "5"}, {2, "7"}}), Frets(2, {})};
    Place(0, 0, 1);
    edit.RelayoutNeeded = 0;
  }
  // Editors built over these services act on this fixture's song, cursor and audition key.
  EffectEditorServices Services() { return EffectEditorServices{commands, keys}; }
  Note& Noted(int string = 1) { return Beats()[0].Notes[static_cast<std::size_t>(string)]; }
  Beat& First() { return Beats()[0]; }
  // Pitch-wheel messages sent, on any channel.
  int Wheels() const {
    int n = 0;
    // Masking the status with 0xF0 drops the channel nibble, so pitch-wheel messages on every
    // channel count.
    for (const TimedMidiMessage& m : rig.Messages()) n += (m.Message.Status & 0xF0) == 0xE0 ? 1 : 0;
    return n;
  }
  // Milliseconds from the last note struck to the all-notes-off after it, once every timer ran.
  std::optional<double> StopDelay() {
    // The host runs its timers up to a minute of virtual time past now, so every pending note-off
    // and all-notes-off is sent before the scan.
    rig.host.RunUntilIdle(rig.clock.NowNs() + 60'000 * kMs);
    std::optional<std::int64_t> on;
    std::optional<double> delay;
    for (const TimedMidiMessage& m : rig.Messages()) {
      const int kind = m.Message.Status & 0xF0;
      // A note-on with velocity 0 is a note-off in MIDI, hence Data2 > 0; each new strike resets
      // delay, so the result measures from the last strike.
      if (kind == 0x90 && m.Message.Data2 > 0) {
        on = m.TimeNs;
        delay.reset();
      }
      // Only the first controller-123 message strictly after that strike is taken.
      if (on && !delay && kind == 0xB0 && m.Message.Data1 == 123 && m.TimeNs > *on) {
        delay = static_cast<double>(m.TimeNs - *on) / kMs;
      }
    }
    return delay;
  }
};

// A note that carries a bend, a grace note, a trill and a slide, each record filled.
void GiveEveryEffect(Note& n) {
  // Every flag on, technique 8 and values in each record, so tests can tell that switching one
  // effect on clears the others' flags and technique yet leaves their records untouched.
  n.HasBend = n.HasGrace = n.HasTrill = kTrue;
  n.Technique = 8;
  n.Bend.mut().Amount = 5;
  n.Bend.mut().Curve[3] = 2.5;
  n.Grace.mut().Fret = "3";
  n.Grace.mut().Dynamic = 6;
  n.Trill.Fret = 9;
  n.Trill.Period = 1;
}

// ---- trill ----

TEST(TrillEditor, LoadShowsTheRecordWhetherSwitchedOnOrNot) {
  // Each case stores a trill and its flag; shown is what Form_Load returns as the fret and the
  // period button.
  struct Case {
    const char* name;
    std::int16_t fret;
    std::int32_t period;
    bool on;
    TrillControls shown;
  };
  // A period of 3 or -1 falls back to button 0, and fret 40 passes through unclamped for the box
  // to report.
  const Case cases[] = {
      {"a note that never had a trill", 0, 0, false, {0, 0}},
      {"a cleared trill keeps its values", 7, 2, false, {7, 2}},
      {"sixteenths, switched on", 3, 1, true, {3, 1}},
      {"a period past the last keeps the eighth", 4, 3, true, {4, 0}},
      {"a negative period keeps the eighth", 4, -1, true, {4, 0}},
      {"a fret outside the box's range is handed on", 40, 2, true, {40, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectsEditor e;
    e.Noted().Trill = {c.fret, c.period};
    e.Noted().HasTrill = ToTruth(c.on);
    const Document before = e.doc;
    TrillEditor dialog(e.Services());
    EXPECT_EQ(dialog.Form_Load(), c.shown);
    EXPECT_EQ(e.doc, before) << "loading writes nothing";
  }
}

TEST(TrillEditor, ACursorOnNoStringMovesToTheFirstAndStaysThere) {
  EffectsEditor e;
  e.Beats()[0].Notes[0].Trill = {12, 2};
  // String -1 names no note: loading moves the cursor to string 0 and reads that string's trill,
  // fret 12, period 2.
  e.edit.CursorString = -1;
  TrillEditor dialog(e.Services());
  EXPECT_EQ(dialog.Form_Load(), (TrillControls{12, 2}));
  EXPECT_EQ(e.edit.CursorString, 0) << "even when the dialog is then cancelled";
}

TEST(TrillEditor, OkSetsTheTrillAloneLaysOutDrawsAndSoundsTheBeat) {
  EffectsEditor e;
  e.settings.PlayNotesWhileTyping = false;  // the trill sounds whatever the setting
  GiveEveryEffect(e.Noted());
  const Note was = e.Noted();
  const Note other = e.Noted(2);
  TrillEditor dialog(e.Services());
  dialog.Form_Load();
  // Here OK takes the controls as its argument, with no window: the trill goes on, bend, grace and
  // technique go off, and string 2 is untouched.
  dialog.Command1_Click(TrillControls{11, 2});
  const Note& n = e.Noted();
  EXPECT_TRUE(IsTrue(n.HasTrill));
  EXPECT_FALSE(IsTrue(n.HasBend));
  EXPECT_FALSE(IsTrue(n.HasGrace));
  EXPECT_EQ(n.Technique, 0);
  EXPECT_EQ(n.Trill, (Trill{11, 2}));
  EXPECT_EQ(n.Bend, was.Bend) << "the records switched off keep their values";
  EXPECT_EQ(n.Grace, was.Grace);
  EXPECT_EQ(e.Noted(2), other);
  // layouts holds RelayoutNeeded as each redraw found it: one redraw that found 1.
  EXPECT_EQ(e.window.layouts, std::vector<int>{1}) << "one redraw, laid out anew";
  const std::vector<test::Strike> struck = e.rig.Strikes();
  ASSERT_GE(struck.size(), 2u) << "the whole beat sounds, both strings";
  EXPECT_EQ(struck[0].note + 2, struck[1].note) << "from the last string up: fret 7 on string 2 first";
  // With every timer run, the last all-notes-off is measured from the first strike: at tempo 120 a
  // quarter lasts 500 ms, so twice that is 1000 ms.
  e.rig.host.RunUntilIdle(e.rig.clock.NowNs() + 60'000 * kMs);
  double lastOff = -1;
  for (const TimedMidiMessage& m : e.rig.Messages()) {
    if ((m.Message.Status & 0xF0) == 0xB0 && m.Message.Data1 == 123) lastOff = static_cast<double>(m.TimeNs) / kMs;
  }
  EXPECT_NEAR(lastOff - struck[0].ms, 1000, 0.5) << "silenced after twice the beat's length";
  EXPECT_EQ(e.Steps(), 0) << "the opening command keeps the step";

  // On a string without a fret the note is marked all the same.
  EffectsEditor bare;
  // String 4 of beat 0 has no fret.
  bare.Place(0, 0, 4);
  TrillEditor(bare.Services()).Command1_Click(TrillControls{2, 0});
  EXPECT_TRUE(IsTrue(bare.Noted(4).HasTrill));
}

TEST(TrillEditor, ClearSwitchesTheTrillOffKeepsItsRecordAndPlaysNothing) {
  // Run with the trill on and off: Clear switches HasTrill off either way, keeps fret 6 and period
  // 2, lays out once and strikes no note.
  for (bool had : {true, false}) {
    SCOPED_TRACE(had ? "a trill" : "no trill");
    EffectsEditor e;
    e.Noted().HasTrill = ToTruth(had);
    e.Noted().Trill = {6, 2};
    TrillEditor dialog(e.Services());
    dialog.Form_Load();
    dialog.Command3_Click();
    EXPECT_FALSE(IsTrue(e.Noted().HasTrill));
    EXPECT_EQ(e.Noted().Trill, (Trill{6, 2}));
    EXPECT_EQ(e.window.layouts, std::vector<int>{1});
    EXPECT_TRUE(e.rig.Notes().empty());
  }
}

// ---- grace note ----

TEST(GraceNoteEditor, LoadProposesTheFretAndChoosesTheButtonsOfTheCodes) {
  struct Case {
    const char* name;
    const char* graceFret;
    const char* noteFret;
    std::int32_t length, dynamic, transition;
    GraceNoteControls shown;
  };
  // GraceNoteControls read as dead note, fret, length, dynamic and transition buttons; "2.5"
  // rounds to 2 and "3.5" to 4, "99999" overflows 16 bits and shows 0, and codes out of their
  // groups show length -1, dynamic 3, transition 0.
  const Case cases[] = {
      {"a record never set", "", "", 0, 0, 0, {false, 0, 0, 3, 0}},
      {"a dead grace note", "x", "5", 1, 3, 2, {true, 1, 1, 0, 2}},
      {"a capital X is no dead note and no number", "X", "5", 2, 7, 3, {false, 0, 2, 7, 3}},
      {"its own fret", "5", "9", 0, 0, 0, {false, 5, 0, 3, 0}},
      {"no fret of its own: the note's", "", "7", 0, 4, 1, {false, 7, 0, 4, 1}},
      {"the note's dead fret is no number", "", "x", 0, 0, 0, {false, 0, 0, 3, 0}},
      {"a fraction rounds, a half to even", "2.5", "", 0, 0, 0, {false, 2, 0, 3, 0}},
      {"another half", "3.5", "", 0, 0, 0, {false, 4, 0, 3, 0}},
      {"beyond the 16-bit range", "99999", "", 0, 0, 0, {false, 0, 0, 3, 0}},
      {"beyond the box's range is handed on", "", "30", 0, 0, 0, {false, 30, 0, 3, 0}},
      {"codes outside their groups keep the design", "4", "", 3, 9, 5, {false, 4, -1, 3, 0}},
      {"negative codes too", "4", "", -1, -1, -1, {false, 4, -1, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectsEditor e;
    Note& n = e.Noted();
    n.Fret = c.noteFret;
    // The casts let codes that no enumerator names, such as 3, 5 and -1, be stored.
    n.Grace = {c.graceFret, static_cast<GraceLength>(c.length), c.dynamic, static_cast<GraceTransition>(c.transition)};
    GraceNoteEditor dialog(e.Services());
    EXPECT_EQ(dialog.Form_Load(), c.shown);
  }
}

TEST(GraceNoteEditor, OkStoresTheControlsAndSwitchesTheOtherEffectsOff) {
  struct Case {
    const char* name;
    GraceNoteControls controls;
    GraceNote stored;
  };
  // The record before OK: fret "3", thirty-second, pp (6), bend transition.
  const Case cases[] = {
      {"a dead note, whatever the box holds", {true, 14, 0, 3, 0}, {"x", kGraceSixteenth, 0, kGraceNoTransition}},
      {"fret 0", {false, 0, 2, 0, 1}, {"0", kGraceSixtyFourth, 3, kGraceSlide}},
      {"fret 12", {false, 12, 1, 7, 3}, {"12", kGraceThirtySecond, 7, kGraceHammerPull}},
      {"a fret above the box's range", {false, 30, 0, 4, 0}, {"30", kGraceSixteenth, 4, kGraceNoTransition}},
      {"groups with no button keep their fields", {false, 5, -1, -1, -1}, {"5", kGraceThirtySecond, 6, kGraceBend}},
  };
  // Each case starts from a record unlike the one OK should store, with every other effect on and
  // a grace note on string 2; length buttons 0, 1, 2 store sixteenth, thirty-second, sixty-fourth,
  // and dynamic button 0 stores code 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectsEditor e;
    GiveEveryEffect(e.Noted());
    e.Noted().Grace = {"3", kGraceThirtySecond, 6, kGraceBend};
    e.Noted(2).HasGrace = kTrue;
    e.Noted(2).Grace.mut().Fret = "1";
    const Note was = e.Noted();
    const Note other = e.Noted(2);
    GraceNoteEditor dialog(e.Services());
    // There is no Form_Load here: OK works from the passed controls alone.
    dialog.Command1_Click(c.controls);
    const Note& n = e.Noted();
    EXPECT_EQ(n.Grace, c.stored);
    EXPECT_TRUE(IsTrue(n.HasGrace));
    EXPECT_FALSE(IsTrue(n.HasBend));
    EXPECT_FALSE(IsTrue(n.HasTrill));
    EXPECT_EQ(n.Technique, 0);
    EXPECT_EQ(n.Bend, was.Bend);
    EXPECT_EQ(n.Trill, was.Trill);
    EXPECT_EQ(n.Fret, was.Fret);
    EXPECT_EQ(e.Noted(2), other) << "the other strings keep their grace notes";
    EXPECT_EQ(e.window.layouts, std::vector<int>{1});
    // No MIDI message at all may be sent.
    EXPECT_TRUE(e.rig.Messages().empty()) << "OK plays nothing";
  }
}

TEST(GraceNoteEditor, ClearSwitchesOnlyTheGraceNoteOff) {
  EffectsEditor e;
  Note& n = e.Noted();
  n.HasGrace = kTrue;
  n.HasBend = kTrue;
  n.Grace = {"4", kGraceSixtyFourth, 5, kGraceHammerPull};
  // Clear runs on a temporary editor that was never loaded; only HasGrace changes.
  GraceNoteEditor(e.Services()).Command3_Click();
  EXPECT_FALSE(IsTrue(n.HasGrace));
  EXPECT_TRUE(IsTrue(n.HasBend));
  EXPECT_EQ(n.Grace, (GraceNote{"4", kGraceSixtyFourth, 5, kGraceHammerPull}));
  EXPECT_EQ(e.window.layouts, std::vector<int>{1});
}

// ---- bend ----

TEST(BendEditor, LoadSelectsAmountAndShapeButShowsTheStoredCurve) {
  EffectsEditor e;
  Bend& b = e.Noted().Bend.mut();
  b.Amount = 3;
  b.Shape = 2;
  // The stored curve cycles 0, 1.5, 3; with HasBend off, amount 3 still selects row 8 and shape 2
  // button 2.
  for (int i = 0; i < kBendPoints; ++i) b.Curve[static_cast<std::size_t>(i)] = (i % 3) * 1.5;
  const std::vector<double> stored(b.Curve.begin(), b.Curve.end());
  e.Noted().HasBend = kFalse;  // a cleared bend comes back
  BendEditor dialog(e.Services());
  dialog.Form_Load();
  EXPECT_EQ(dialog.Curve.ListIndex(), 8) << "Full";
  EXPECT_EQ(dialog.Curve.ShapeButton(), 2);
  EXPECT_EQ(dialog.Curve.CurvePoints, stored);
  // SavedBeat is the copy loading takes for Cancel to restore; it equals the beat as loaded.
  EXPECT_EQ(dialog.SavedBeat, e.First());

  // OK with no change writes the same curve back and switches the bend on.
  dialog.Command1_Click();
  EXPECT_EQ(std::vector<double>(b.Curve.begin(), b.Curve.end()), stored);
  EXPECT_EQ(b.Amount, 3);
  EXPECT_EQ(b.Shape, 2);
  EXPECT_TRUE(IsTrue(e.Noted().HasBend));
  EXPECT_EQ(e.window.layouts, std::vector<int>{1});
}

TEST(BendEditor, ANoteThatNeverHadABendOpensOnAQuarterStepAndStoresAFlatCurve) {
  EffectsEditor e;
  e.Place(0, 0, 5);  // no fret there: the bend is set all the same
  BendEditor dialog(e.Services());
  dialog.Form_Load();
  // The flat 26-point curve and row 11; OK then stores a bend equal to a default-constructed one
  // and switches it on.
  EXPECT_EQ(dialog.Curve.ListIndex(), 11);
  EXPECT_EQ(dialog.Curve.ShapeButton(), 0);
  EXPECT_EQ(dialog.Curve.CurvePoints, std::vector<double>(26, 0.0));
  dialog.Command1_Click();
  const Note& n = e.Noted(5);
  EXPECT_TRUE(IsTrue(n.HasBend));
  EXPECT_EQ(n.Bend, Bend{});
}

TEST(BendEditor, AmountsAndShapesTheListsLackSelectNothingAndOkKeepsTheShape) {
  EffectsEditor e;
  Bend& b = e.Noted().Bend.mut();
  // Amount 20 and shape 7 have no row or button, so both read -1.
  b.Amount = 20;
  b.Shape = 7;
  b.Curve[4] = 9;
  BendEditor dialog(e.Services());
  dialog.Form_Load();
  EXPECT_EQ(dialog.Curve.ListIndex(), -1);
  EXPECT_EQ(dialog.Curve.ShapeButton(), -1);
  EXPECT_EQ(dialog.Curve.CurvePoints[4], 9);
  dialog.Command1_Click();
  EXPECT_EQ(b.Shape, 7) << "no button selected: the code stays";
  EXPECT_EQ(b.Amount, 0) << "no entry selected: the smallest is taken";
  EXPECT_EQ(b.Curve[4], 9) << "the curve the editor showed, not the preset the default entry builds";
  EXPECT_EQ(dialog.Curve.ListIndex(), 11);
}

TEST(BendEditor, OkChangesTheCursorNoteOnly) {
  EffectsEditor e;
  GiveEveryEffect(e.Noted());
  e.First().ChordTechnique = kChordWideVibrato;
  const Beat before = e.First();
  BendEditor dialog(e.Services());
  dialog.Form_Load();
  // The amount is 11 minus the row: row 0 stores 11, row 2 gives 9, row 8 gives 3, row 11 gives 0;
  // shape 4 rebuilds the curve with point 0 at 12.
  dialog.Curve.SelectListItem(0);
  dialog.Curve.SelectShapeButton(4);
  dialog.Command1_Click();
  // The expected beat is the old one with only string 1 changed: bend on, grace and trill off,
  // technique 0, and the editor's curve copied point by point; the chord technique stays.
  Beat expected = before;
  Note& n = expected.Notes[1];
  n.HasBend = kTrue;
  n.HasGrace = n.HasTrill = kFalse;
  n.Technique = 0;
  n.Bend.mut().Amount = 11;
  n.Bend.mut().Shape = 4;
  for (int i = 0; i < kBendPoints; ++i) n.Bend.mut().Curve[static_cast<std::size_t>(i)] = dialog.Curve.CurvePoints[static_cast<std::size_t>(i)];
  EXPECT_EQ(e.First(), expected);
  EXPECT_EQ(n.Bend->Curve[0], 12) << "pre-bend and release by three whole steps";
}

TEST(BendEditor, PlayWritesTheBendAuditionsAndCancelPutsTheBeatBack) {
  EffectsEditor e;
  e.settings.PlayNotesWhileTyping = true;
  GiveEveryEffect(e.Noted());
  const Beat before = e.First();
  BendEditor dialog(e.Services());
  dialog.Form_Load();
  dialog.Curve.SelectListItem(8);
  dialog.Curve.SelectShapeButton(0);
  // Play writes the bend, row 8 giving amount 3, and strikes both notes through the audition key;
  // 100 ms of virtual time let the bend timer send pitch-wheel messages.
  dialog.Command4_Click();
  EXPECT_TRUE(IsTrue(e.Noted().HasBend));
  EXPECT_FALSE(IsTrue(e.Noted().HasGrace));
  EXPECT_EQ(e.Noted().Bend->Amount, 3);
  EXPECT_EQ(e.rig.Notes().size(), 2u) << "the beat sounds through the audition key";
  e.rig.host.AdvanceMs(100);
  EXPECT_GT(e.Wheels(), 0) << "with its bend";
  EXPECT_EQ(e.window.layouts, std::vector<int>{0}) << "the key's redraw; Play asks for no layout";
  // Cancel puts SavedBeat back over the beat; the draw count stays at Play's single redraw.
  dialog.Command2_Click();
  EXPECT_EQ(e.First(), before);
  EXPECT_EQ(e.window.draws, 1) << "Cancel does not redraw";
}

TEST(BendEditor, CancelAfterALoadThatFoundNoNoteLeavesTheBeat) {
  // A cursor on no string names no note: the loading keeps no beat, so Cancel must not put an
  // empty one over the cursor beat.
  for (const std::int16_t string : {std::int16_t{-1}, std::int16_t{kMaxStrings}}) {
    SCOPED_TRACE(string);
    EffectsEditor e;
    GiveEveryEffect(e.Noted());
    e.edit.CursorString = string;
    const Beat before = e.First();
    BendEditor dialog(e.Services());
    dialog.Form_Load();
    dialog.Command2_Click();
    EXPECT_EQ(e.First(), before);
  }
}

TEST(BendEditor, ClearAfterPlayKeepsWhatPlayWrote) {
  EffectsEditor e;
  GiveEveryEffect(e.Noted());
  BendEditor dialog(e.Services());
  dialog.Form_Load();
  dialog.Curve.SelectListItem(2);
  dialog.Curve.SelectShapeButton(3);
  dialog.Command4_Click();
  dialog.Command3_Click();
  const Note& n = e.Noted();
  EXPECT_FALSE(IsTrue(n.HasBend));
  EXPECT_EQ(n.Bend->Amount, 9);
  EXPECT_EQ(n.Bend->Shape, 3);
  EXPECT_EQ(n.Bend->Curve[20], 10);
  EXPECT_FALSE(IsTrue(n.HasGrace)) << "what Play switched off stays off";
  EXPECT_EQ(n.Technique, 0);
  EXPECT_EQ(e.window.layouts, (std::vector<int>{0, 1}));
}

struct PlayCase {
  const char* name;
  bool typing;    // PlayNotesWhileTyping
  bool drums;     // a percussion track
  bool playing;   // the song plays when Play is pressed
  // sounds: whether Play strikes new notes; draws: the redraws it causes.
  bool sounds;
  int draws;
};

TEST(BendEditor, PlaySoundsOnlyWhenTheAuditionKeyWould) {
  const PlayCase cases[] = {
      {"typing on", true, false, false, true, 1},
      {"typing off: written and drawn, silent", false, false, false, false, 1},
      {"a percussion track", true, true, false, false, 1},
      {"while the song plays: playback stops, no audition", true, false, true, false, 0},
  };
  // Play always writes the bend and never leaves the song playing; it sounds only with typing on,
  // on a tab track and while nothing plays, and during playback it stops the song without
  // redrawing.
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.name);
    EffectsEditor e;
    if (c.drums) {
      e.doc.Tracks[0].IsPercussion = kTrue;
      e.doc.Tracks[0].Header.Channel = 9;
    }
    e.settings.PlayNotesWhileTyping = c.typing;
    if (c.playing) {
      // The song starts and 10 ms of virtual time pass, so it is under way when Play is pressed.
      e.rig.Play(e.doc, 0, 0);
      e.rig.host.AdvanceMs(10);
    }
    // Notes struck by the playback itself are left out of the comparison.
    const std::size_t struckBefore = e.rig.Notes().size();
    BendEditor dialog(e.Services());
    dialog.Form_Load();
    dialog.Curve.SelectShapeButton(3);
    dialog.Command4_Click();
    EXPECT_TRUE(IsTrue(e.Noted().HasBend));
    EXPECT_EQ(e.rig.Notes().size() > struckBefore, c.sounds);
    EXPECT_EQ(e.window.draws, c.draws);
    EXPECT_FALSE(e.rig.engine.IsPlaying());
  }
}

TEST(BendEditor, PlayStopsTheBendAnEarlierPlayStarted) {
  EffectsEditor e;
  e.settings.PlayNotesWhileTyping = true;
  e.First().Duration = 0;  // a whole note: its bend steps for four seconds
  BendEditor dialog(e.Services());
  dialog.Form_Load();
  dialog.Curve.SelectListItem(0);
  dialog.Curve.SelectShapeButton(0);
  // The first Play starts a timer stepping the bend; the second, with typing off, writes without
  // auditioning but must stop that timer, so no pitch-wheel message follows over the next second.
  dialog.Command4_Click();
  e.rig.host.AdvanceMs(200);
  ASSERT_GT(e.Wheels(), 0);
  e.settings.PlayNotesWhileTyping = false;
  dialog.Command4_Click();
  const int wheels = e.Wheels();
  e.rig.host.AdvanceMs(1000);
  EXPECT_EQ(e.Wheels(), wheels) << "the first timer's bend took no further step";
}

// ---- tremolo bar ----

// The first beat with a tremolo bar of the given depth and a curve of its own.
void GiveTremoloBar(Beat& b, const char* depth, std::int32_t shape = 0) {
  b.TremoloBar.mut().Depth = depth;
  b.TremoloBar.mut().Shape = shape;
  // The curve cycles -1.5, -0.5, 0.5, 1.5, unlike any preset.
  for (int i = 0; i < kTremoloBarPoints; ++i) b.TremoloBar.mut().Curve[static_cast<std::size_t>(i)] = (i % 4) - 1.5;
}

TEST(TremoloBarEditor, LoadSelectsTheDepthOfItsExactTextButShowsTheStoredCurve) {
  struct Case {
    const char* depth;
    std::int16_t entry;
  };
  // Rows run from "6" at row 0 down by half steps to the half-step entry at row 11, so "3" is row
  // 6; only exact texts select, and a decimal point, a trailing space, a leading sign or depth 7
  // selects nothing.
  const Case cases[] = {
      {"3", 6},          {"\u00BD", 11}, {"5\u00BD", 1}, {"6", 0}, {"", -1},
      {"3.5", -1},       {"3 ", -1},     {"\u00B1 3", -1}, {"3\u00BD ", -1}, {"7", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    EffectsEditor e;
    GiveTremoloBar(e.First(), c.depth, 4);
    const std::vector<double> stored(e.First().TremoloBar->Curve.begin(), e.First().TremoloBar->Curve.end());
    TremoloBarEditor dialog(e.Services());
    dialog.Form_Load();
    EXPECT_EQ(dialog.Curve.ListIndex(), c.entry);
    EXPECT_EQ(dialog.Curve.CurvePoints, stored);
    EXPECT_EQ(dialog.Curve.ShapeButton(), 3) << "the button of the stored rise";
    EXPECT_EQ(dialog.SavedBeat, e.First());
  }
}

TEST(TremoloBarEditor, OkWritesCurveShapeDepthAndClearsTheChordTechnique) {
  struct Case {
    const char* name;
    int button;            // -1: as loaded
    std::int16_t entry;    // -1: as loaded
    std::int32_t shape;
    const char* depth;
  };
  // Button and row map as traced here: button 1 stores shape 3, button 2 shape 1, button 5 shape
  // 2; row 8 stores "2", row 3 "4" and a half, row 0 "6"; with no row, OK stores the half step.
  const Case cases[] = {
      {"as loaded, no depth yet", -1, -1, 0, "\u00BD"},
      {"peak", 1, 8, 3, "2"},
      {"dive", 2, 3, 1, "4\u00BD"},
      {"return from below", 5, 0, 2, "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectsEditor e;
    e.First().ChordTechnique = kChordVibrato;
    TremoloBarEditor dialog(e.Services());
    dialog.Form_Load();
    if (c.entry >= 0) dialog.Curve.SelectListItem(c.entry);
    if (c.button >= 0) dialog.Curve.SelectShapeButton(c.button);
    dialog.Curve.picBend_MouseDown(1, 0, 60, 42);  // point 5 to +6 half steps
    // The curve is captured after the click, because selecting a row or button before it rebuilt
    // the curve; OK must store exactly this.
    const std::vector<double> shown = dialog.Curve.CurvePoints;
    dialog.Command1_Click();
    const Beat& b = e.First();
    EXPECT_TRUE(IsTrue(b.HasTremoloBar));
    EXPECT_EQ(b.TremoloBar->Shape, c.shape);
    EXPECT_EQ(b.TremoloBar->Depth, c.depth);
    EXPECT_EQ(std::vector<double>(b.TremoloBar->Curve.begin(), b.TremoloBar->Curve.end()), shown)
        << "the curve the editor showed when OK was pressed";
    EXPECT_EQ(b.ChordTechnique, 0);
    EXPECT_EQ(e.window.layouts, std::vector<int>{1});
  }
}

TEST(TremoloBarEditor, OnlyTheCursorTracksBeatChanges) {
  EffectsEditor e;
  // The second track copies the first and gets its own tremolo bar and palm mute at the same
  // position; OK on track 0 must leave it equal to its copy.
  e.doc.Tracks.push_back(e.doc.Tracks[0]);
  Beat& theirs = e.doc.Tracks[1].Bars[0].Beats()[0];
  theirs.ChordTechnique = kChordPalmMute;
  GiveTremoloBar(theirs, "2");
  theirs.HasTremoloBar = kTrue;
  const Beat kept = theirs;
  TremoloBarEditor dialog(e.Services());
  dialog.Form_Load();
  dialog.Command1_Click();
  EXPECT_EQ(e.doc.Tracks[1].Bars[0].Beats()[0], kept);
}

TEST(TremoloBarEditor, PlayWritesAllButTheChordTechniqueAndCancelPutsItBack) {
  EffectsEditor e;
  e.settings.PlayNotesWhileTyping = true;
  e.First().ChordTechnique = kChordVibrato;
  const Beat before = e.First();
  TremoloBarEditor dialog(e.Services());
  dialog.Form_Load();
  dialog.Curve.SelectShapeButton(3);  // rise by six whole steps: no entry yet, the deepest is taken
  // Command6 flattens the curve and the click raises a point; SetShapeButtonQuietly moves to
  // button 1 without rebuilding, so Play stores shape 3, row 0's depth "6" and the drawn curve.
  dialog.Curve.Command6_Click();
  dialog.Curve.picBend_MouseDown(1, 0, 12, 0);
  const std::vector<double> shown = dialog.Curve.CurvePoints;
  dialog.Curve.SetShapeButtonQuietly(1);
  CurveEditor& curve = dialog.Curve;
  EXPECT_EQ(curve.ListIndex(), 0);
  dialog.Command4_Click();
  const Beat& b = e.First();
  EXPECT_TRUE(IsTrue(b.HasTremoloBar));
  EXPECT_EQ(b.TremoloBar->Shape, 3);
  EXPECT_EQ(b.TremoloBar->Depth, "6");
  EXPECT_EQ(std::vector<double>(b.TremoloBar->Curve.begin(), b.TremoloBar->Curve.end()), shown);
  EXPECT_EQ(b.ChordTechnique, 1) << "Play keeps the vibrato; it plays with the bar";
  // Play asks for no layout: RelayoutNeeded stays 0 and its single redraw found 0.
  EXPECT_EQ(e.edit.RelayoutNeeded, 0);
  EXPECT_EQ(e.window.layouts, std::vector<int>{0});
  EXPECT_GT(e.Wheels(), 0);
  dialog.Command2_Click();
  EXPECT_EQ(e.First(), before);
  EXPECT_EQ(e.window.draws, 1);

  // With no depth selected Play stores a half step, selects it, and keeps the shown curve.
  EffectsEditor f;
  TremoloBarEditor second(f.Services());
  second.Form_Load();
  second.Curve.picBend_MouseDown(1, 0, 120, 0);
  const std::vector<double> drawn = second.Curve.CurvePoints;
  second.Command4_Click();
  EXPECT_EQ(f.First().TremoloBar->Depth, "\u00BD");
  EXPECT_EQ(second.Curve.ListIndex(), 11);
  EXPECT_EQ(std::vector<double>(f.First().TremoloBar->Curve.begin(), f.First().TremoloBar->Curve.end()), drawn);
  EXPECT_NE(second.Curve.CurvePoints, drawn) << "the editor now shows the dip the entry built";
}

TEST(TremoloBarEditor, PlaysTheBeatForTwiceItsLength) {
  struct Case {
    float tempo;
    std::int32_t duration;
    bool dotted;
    double ms;
  };
  // Tempo 120, a quarter: 500 ms, doubled to 1000; tempo 100, duration 3: 600 ms means a 300 ms
  // beat; tempo 90, dotted quarter: 666.7 ms times 1.5 is 1000, doubled to 2000.
  const Case cases[] = {{120, 2, false, 1000}, {100, 3, false, 600}, {90, 2, true, 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tempo);
    EffectsEditor e;
    e.settings.PlayNotesWhileTyping = true;
    e.doc.Info.Tempo = c.tempo;
    e.First().Duration = c.duration;
    e.First().Dotted = ToTruth(c.dotted);
    TremoloBarEditor dialog(e.Services());
    dialog.Form_Load();
    dialog.Command4_Click();
    EXPECT_NEAR(e.StopDelay().value_or(-1), c.ms, 0.5);
  }
}

TEST(TremoloBarEditor, ClearAfterPlayKeepsTheWrittenBarSwitchedOff) {
  EffectsEditor e;
  TremoloBarEditor dialog(e.Services());
  dialog.Form_Load();
  // Row 4 stores depth "4" and button 4 shape 5; Clear switches the written bar off but keeps it,
  // and the layouts show Play's 0 then Clear's 1.
  dialog.Curve.SelectListItem(4);
  dialog.Curve.SelectShapeButton(4);
  dialog.Command4_Click();
  dialog.Command3_Click();
  const Beat& b = e.First();
  EXPECT_FALSE(IsTrue(b.HasTremoloBar));
  EXPECT_EQ(b.TremoloBar->Depth, "4");
  EXPECT_EQ(b.TremoloBar->Shape, 5);
  EXPECT_EQ(b.TremoloBar->Curve[0], 8);
  EXPECT_EQ(e.window.layouts, (std::vector<int>{0, 1}));
}

// ---- the commands that open them ----

struct OpenCase {
  const char* name;
  EditDialog dialog;
  std::function<void(EditCommands&)> run;
};

// The cursor table picks openers by index: 0 trill, 1 grace note, 2 tremolo bar.
const OpenCase kOpeners[] = {
    {"trill", EditDialog::Trill, [](EditCommands& c) { c.mnuNoteEffectsTrill_Click(); }},
    {"grace note", EditDialog::GraceNote, [](EditCommands& c) { c.mnuNoteEffectsGrace_Click(); }},
    {"tremolo bar", EditDialog::TremoloBar, [](EditCommands& c) { c.mnuChordTechniqueTremBar_Click(); }},
};

// Three fixtures per opener: with no window nothing is asked; with a password and a window only
// the prompt runs, and its empty hook gives no password, so nothing opens; without a password the
// dialog opens once.
TEST(EffectCommands, OpenBehindTheLockOnlyWhenTheirWindowExists) {
  for (const OpenCase& c : kOpeners) {
    SCOPED_TRACE(c.name);
    EffectsEditor missing;
    missing.doc.Info.HasPassword = kTrue;
    c.run(missing.commands);
    EXPECT_TRUE(missing.window.calls.empty()) << "no window: nothing is asked";

    EffectsEditor locked;
    locked.doc.Info.HasPassword = kTrue;
    locked.window.available = {c.dialog};
    c.run(locked.commands);
    EXPECT_EQ(locked.window.calls, std::vector<std::string>{"password"}) << "a refused lock opens nothing";

    EffectsEditor open;
    open.window.available = {c.dialog};
    c.run(open.commands);
    EXPECT_EQ(open.window.dialogs, std::vector<EditDialog>{c.dialog});
  }
}

TEST(EffectCommands, TheCursorDecidesWhetherADialogOpens) {
  struct Case {
    const char* name;
    int opener;
    int beat, string;
    bool opens;
  };
  // The trill opens even on no string, the grace note needs a string but not a sounding beat, the
  // tremolo bar needs a sounding beat but no fret, and beat 7 lies past the bar's two beats.
  const Case cases[] = {
      {"trill on no string", 0, 0, -1, true},
      {"grace note on no string", 1, 0, -1, false},
      {"grace note on a rest", 1, 1, 0, true},
      {"tremolo bar on a rest", 2, 1, 0, false},
      {"tremolo bar on a string without a fret of a sounding beat", 2, 0, 5, true},
      {"trill past the bar's beats", 0, 7, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectsEditor e;
    const OpenCase& opener = kOpeners[c.opener];
    e.window.available = {opener.dialog};
    e.Place(0, c.beat, c.string);
    opener.run(e.commands);
    EXPECT_EQ(e.window.dialogs.size(), c.opens ? 1u : 0u);
  }
}

TEST(EffectCommands, OneStepWhenTheDialogChangedTheSongNoneWhenItPutItBack) {
  struct Case {
    const char* name;
    std::function<void(EffectsEditor&)> dialog;
    int steps;
  };
  const Case cases[] = {
      {"trill OK", [](EffectsEditor& e) { TrillEditor(e.Services()).Command1_Click({3, 1}); }, 1},
      {"trill Cancel", [](EffectsEditor&) {}, 0},
      {"tremolo Play then OK",
       [](EffectsEditor& e) {
         TremoloBarEditor d(e.Services());
         d.Form_Load();
         d.Command4_Click();
         d.Command1_Click();
       },
       1},
      {"tremolo Play then Cancel",
       [](EffectsEditor& e) {
         TremoloBarEditor d(e.Services());
         d.Form_Load();
         d.Curve.SelectShapeButton(2);
         d.Command4_Click();
         // Play twice then Cancel: the beat goes back to the copy loading took, so no step is
         // stored.
         d.Command4_Click();
         d.Command2_Click();
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectsEditor e;
    // Four undo levels give the ring room for a step; onDialog runs the case's actions while the
    // command has the window open.
    e.SetUndoLevels(4);
    e.window.available = {EditDialog::Trill, EditDialog::TremoloBar};
    e.window.onDialog = [&](EditDialog) { c.dialog(e); };
    // Names starting with "tremolo" pick the tremolo-bar command; the others pick the trill.
    const bool tremolo = std::string(c.name).rfind("tremolo", 0) == 0;
    tremolo ? e.commands.mnuChordTechniqueTremBar_Click() : e.commands.mnuNoteEffectsTrill_Click();
    EXPECT_EQ(e.Steps(), c.steps);
  }
  // The bend editor, through its own command: Play then Cancel leaves the song and no step.
  EffectsEditor e;
  e.SetUndoLevels(4);
  const Document before = e.doc;
  // The bend command opens its editor through ShowBendEditor, so its actions go in onBend.
  e.window.onBend = [&] {
    BendEditor d(e.Services());
    d.Form_Load();
    d.Curve.SelectShapeButton(1);
    d.Command4_Click();
    d.Command2_Click();
  };
  e.commands.mnuNoteEffectsBend_Click();
  EXPECT_TRUE(SameSong(e.doc, before));
  EXPECT_EQ(e.Steps(), 0);
}

}  // namespace
}  // namespace fl
