// The one entry point that changes the song: the undo step, the relayout, the redraw and the lock.
#include "document/songchange.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "document/model.h"
#include "songbuilder.h"

namespace fl {
namespace {

// A window as a change reaches it: the steps it keeps, its redraws (with the relayout flag each
// found) and its lock.
class SongWindow : public ::testing::Test {
 protected:
  // A song of two tracks and three bars with fret 3 at track 0, bar 1, beat 0, string 0. The
  // cursor is put at nonzero places so a step's cursor can be checked. RelayoutNeeded is cleared
  // so each redraw records whether the change set it.
  void SetUp() override {
    doc = test::SongOf(2, 3);
    test::SetFrets(test::BeatOf(doc, 0, 1, 0), {{0, "3"}});
    edit.CursorTrack = 1;
    edit.CursorBar = 2;
    edit.CursorBeat = 0;
    edit.CursorString = 4;
    edit.CursorDrumRow = 5;
    edit.RelayoutNeeded = 0;
  }

  SongChangeTarget Target(bool keepSteps = true, bool locked = false) {
    // The redraw callback records RelayoutNeeded at the moment of drawing. The store and lock
    // slots start empty, so by default no password is asked for.
    SongChangeTarget t{doc, edit, {}, [this] { draws.push_back(edit.RelayoutNeeded); }, {}};
    // With StoreUndoStep left empty, ChangeSong has nowhere to keep a step.
    if (keepSteps) t.StoreUndoStep = [this](UndoRecord step) { steps.push_back(std::move(step)); };
    if (locked) {
      // The lock counts each time it is asked and opens as lockOpens says.
      t.PasswordCorrect = [this] {
        ++lockAsked;
        return lockOpens;
      };
    }
    return t;
  }

  std::string& Fret() { return test::BeatOf(doc, 0, 1, 0).Notes[0].Fret; }
  const std::string& StepFret(std::size_t k) const {
    return steps[k].Snapshot.Tracks[0].Bars[1].Beats()[0].Notes[0].Fret;
  }

  Document doc;
  EditState edit;
  std::vector<UndoRecord> steps;
  std::vector<int> draws;
  int lockAsked = 0;
  bool lockOpens = true;
};

TEST_F(SongWindow, AChangeKeepsOneStepOfTheSongAndCursorBeforeItThenLaysOutAndDraws) {
  const Document before = doc;
  const bool changed = ChangeSong(Target(), [&] {
    Fret() = "5";
    test::BeatOf(doc, 1, 2, 0).Notes[1].Fret = "7";
    edit.CursorBar = 0;  // a change may move the cursor: Undo brings back the old place
    return SongChanged::Yes;
  });
  EXPECT_TRUE(changed);
  ASSERT_EQ(steps.size(), 1u) << "one step, however much the change wrote";
  EXPECT_TRUE(SameSong(steps[0].Snapshot, before));
  EXPECT_EQ(StepFret(0), "3");
  EXPECT_EQ(Fret(), "5");
  const UndoRecord& s = steps[0];
  // The step's cursor is SetUp's 1, 2, 0, 4, 5, not the bar 0 the change moved to.
  EXPECT_EQ((std::vector<int>{s.CursorTrack, s.CursorBar, s.CursorBeat, s.CursorString, s.CursorDrumRow}),
            (std::vector<int>{1, 2, 0, 4, 5}));
  EXPECT_EQ(draws, std::vector<int>{1}) << "drawn once, with the pages to be laid out anew";
}

// What each verdict leaves: the steps kept, the relayout flag at the redraw, and the redraws.
TEST_F(SongWindow, EachVerdictDecidesTheStepTheRelayoutAndTheRedraw) {
  struct Case {
    const char* name;
    bool write;  // the change writes a new fret
    SongChanged verdict;
    bool changed;
    std::size_t steps;
    std::vector<int> draws;
  };
  // Yes keeps a step without comparing. No keeps none but still draws, without relayout. IfDiffers
  // keeps a step only when the song differs. Refused neither keeps a step nor draws.
  const std::vector<Case> cases = {
      {"yes", true, SongChanged::Yes, true, 1, {1}},
      {"no", false, SongChanged::No, false, 0, {0}},
      {"compared, written", true, SongChanged::IfDiffers, true, 1, {1}},
      {"compared, nothing", false, SongChanged::IfDiffers, false, 0, {0}},
      {"refused", false, SongChanged::Refused, false, 0, {}},
  };
  for (const Case& c : cases) {
    // The fixture runs SetUp once per test, so each case calls it again to start from the same
    // song and cursor.
    SetUp();
    steps.clear();
    draws.clear();
    EXPECT_EQ(ChangeSong(Target(), [&] {
                if (c.write) Fret() = "9";
                return c.verdict;
              }),
              c.changed)
        << c.name;
    EXPECT_EQ(steps.size(), c.steps) << c.name;
    EXPECT_EQ(draws, c.draws) << c.name;
  }
}

TEST_F(SongWindow, AValueWrittenOverWithItselfLeavesNoStep) {
  // A command that rewrites what the song holds changed nothing: the step would push a real edit
  // out of a small undo ring.
  ChangeSong(Target(), [&] {
    Fret() = "3";
    edit.CursorBeat = 0;
    return SongChanged::IfDiffers;
  });
  // Fret 3 written over fret 3 and an unchanged cursor beat compare equal, so IfDiffers keeps no
  // step and draws without relayout.
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(draws, std::vector<int>{0});
}

TEST_F(SongWindow, WithoutAnUndoRingAChangeIsStillLaidOutAndDrawn) {
  for (SongChanged verdict : {SongChanged::Yes, SongChanged::IfDiffers}) {
    draws.clear();
    // The flag is cleared each round so the recorded draw shows this change's relayout alone.
    edit.RelayoutNeeded = 0;
    // No step to compare with: a change that may have changed the song counts as one.
    EXPECT_TRUE(ChangeSong(Target(false), [&] { return verdict; }));
    EXPECT_EQ(draws, std::vector<int>{1});
  }
  EXPECT_TRUE(steps.empty());
}

TEST_F(SongWindow, ALockThatStaysShutRunsNothing) {
  // A shut lock stops everything before the change runs: the song keeps fret 3, and there is
  // neither a step nor a redraw.
  lockOpens = false;
  bool ran = false;
  EXPECT_FALSE(ChangeSong(Target(true, true), [&] {
    ran = true;
    Fret() = "9";
    return SongChanged::Yes;
  }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(lockAsked, 1);
  EXPECT_EQ(Fret(), "3");
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(draws.empty()) << "not even a redraw";

  lockOpens = true;
  EXPECT_TRUE(ChangeSong(Target(true, true), [&] {
    // The lock is asked before the change runs.
    EXPECT_EQ(lockAsked, 2);
    Fret() = "9";
    return SongChanged::Yes;
  }));
  EXPECT_EQ(steps.size(), 1u);
}

// With MayFail set, a Failed verdict puts back the song and cursor even with no undo ring, so the
// restore does not depend on a stored step. The restored song is then laid out and drawn.
TEST_F(SongWindow, AFailedChangePutsTheSongAndCursorBackAndKeepsNoStep) {
  const Document before = doc;
  const EditState cursor = edit;
  for (bool keepSteps : {true, false}) {
    draws.clear();
    EXPECT_FALSE(ChangeSong(
        Target(keepSteps),
        [&] {
          Fret() = "9";
          doc.Tracks.pop_back();
          edit.CursorTrack = 0;
          return SongChanged::Failed;
        },
        {.MayFail = true}))
        << keepSteps;
    EXPECT_EQ(doc, before) << keepSteps;
    EXPECT_EQ(edit.CursorTrack, cursor.CursorTrack) << keepSteps;
    EXPECT_EQ(draws, std::vector<int>{1}) << "the song put back is laid out and drawn anew";
    // Cleared so the second round's draw records its own flag.
    edit.RelayoutNeeded = 0;
  }
  EXPECT_TRUE(steps.empty());
}

// On an exception, the whole edit state comes back, RelayoutNeeded included. Nothing is stored or
// drawn, and the runtime_error reaches the caller.
TEST_F(SongWindow, AChangeThatThrowsLeavesTheSongAsItWasAndTheErrorGoesOn) {
  const Document before = doc;
  const EditState cursor = edit;
  EXPECT_THROW(ChangeSong(Target(), [&]() -> SongChanged {
                 Fret() = "9";
                 edit.CursorBar = 0;
                 edit.RelayoutNeeded = 1;
                 throw std::runtime_error("the bar limit");
               }),
               std::runtime_error);
  EXPECT_EQ(doc, before);
  EXPECT_EQ(edit, cursor);
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(draws.empty());
}

// Relayout::Always sets the flag even when nothing changed, but not on Refused. Never leaves it
// clear even on Yes. Redraw false still sets the flag but leaves drawing to the caller. Among
// these cases, only Yes keeps a step.
TEST_F(SongWindow, TheRulesSayWhenThePagesAreLaidOutAndWhetherTheViewIsDrawn) {
  struct Case {
    const char* name;
    SongChangeRules rules;
    SongChanged verdict;
    int relayout;
    std::size_t draws;
  };
  const std::vector<Case> cases = {
      {"always, unchanged", {.Layout = Relayout::Always}, SongChanged::No, 1, 1},
      {"always, refused", {.Layout = Relayout::Always}, SongChanged::Refused, 0, 0},
      {"never, changed", {.Layout = Relayout::Never}, SongChanged::Yes, 0, 1},
      {"the caller draws", {.Redraw = false}, SongChanged::Yes, 1, 0},
  };
  for (const Case& c : cases) {
    edit.RelayoutNeeded = 0;
    draws.clear();
    steps.clear();
    ChangeSong(Target(), [&] { return c.verdict; }, c.rules);
    EXPECT_EQ(edit.RelayoutNeeded, c.relayout) << c.name;
    EXPECT_EQ(draws.size(), c.draws) << c.name;
    EXPECT_EQ(steps.size(), c.verdict == SongChanged::Yes ? 1u : 0u) << c.name << ": the step follows the verdict alone";
  }
}

TEST_F(SongWindow, AChangeOverSeveralEventsKeepsOneStepOfWhereItBegan) {
  // The session takes its snapshot and cursor when it is built, so edits made across several
  // events fall into one step. Finish(IfDiffers) compares against that snapshot. A second Finish
  // returns false and neither stores nor draws.
  SongChange session(Target());
  Fret() = "4";
  edit.CursorBar = 0;
  Fret() = "6";
  EXPECT_TRUE(steps.empty()) << "nothing is kept before the change ends";
  EXPECT_TRUE(session.Finish(SongChanged::IfDiffers));
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(StepFret(0), "3");
  EXPECT_EQ(steps[0].CursorBar, 2);
  EXPECT_FALSE(session.Finish(SongChanged::Yes)) << "a change ends once";
  EXPECT_EQ(steps.size(), 1u);
  EXPECT_EQ(draws.size(), 1u);
}

TEST_F(SongWindow, TheStepSharesTheBarsTheChangeLeftAlone) {
  ChangeSong(Target(), [&] {
    Fret() = "8";
    return SongChanged::Yes;
  });
  ASSERT_EQ(steps.size(), 1u);
  int shared = 0;
  for (std::size_t t = 0; t < doc.Tracks.size(); ++t) {
    for (std::size_t b = 0; b < doc.Tracks[t].Bars.size(); ++b) {
      shared += doc.Tracks[t].Bars[b].SharesContentWith(steps[0].Snapshot.Tracks[t].Bars[b]) ? 1 : 0;
    }
  }
  // Of the six bars, only bar 1 of track 0 was written, so the other five still share storage with
  // the step.
  EXPECT_EQ(shared, 5) << "only the bar written is a copy";
}

}  // namespace
}  // namespace fl
