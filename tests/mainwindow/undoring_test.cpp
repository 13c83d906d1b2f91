/*
 * Checks the undo ring through its public calls. Reset sizes the buffer to the level count plus
 * one and drops every stored step. Store reports whether a step was kept, and Undo hands records
 * back newest first until CanUndo turns false. Step writes its number into both the title and the
 * cursor bar, so the order that comes back can be compared as plain strings.
 */
#include "mainwindow/core/undoring.h"

#include <gtest/gtest.h>

#include <vector>

namespace fl {
namespace {

UndoRecord Step(int n) {
  UndoRecord r;
  r.Snapshot.Info.Title = "step " + std::to_string(n);
  r.CursorBar = static_cast<std::int16_t>(n);
  return r;
}

// The titles Undo gives back, newest first, until it restores nothing.
std::vector<std::string> UndoAll(UndoRing& ring) {
  std::vector<std::string> titles;
  while (ring.CanUndo()) titles.push_back(ring.Undo().value().Snapshot.Info.Title);
  return titles;
}

TEST(UndoRing, KeepsTheLastLevelsPlusOneSteps) {
  const struct {
    int levels;
    int stored;
    std::vector<std::string> undone;
  } rows[] = {
      {1, 1, {"step 1"}},
      {1, 2, {"step 2", "step 1"}},                      // one level undoes two steps
      {1, 5, {"step 5", "step 4"}},
      {3, 6, {"step 6", "step 5", "step 4", "step 3"}},
      {8, 3, {"step 3", "step 2", "step 1"}},
      {0, 3, {}},                                        // no levels: nothing is kept
  };
  for (const auto& r : rows) {
    UndoRing ring;
    ring.Reset(r.levels);
    EXPECT_EQ(ring.UndoBuffer().size(), static_cast<std::size_t>(r.levels) + 1);
    // Store returns true exactly when the ring has at least one level; with zero levels every
    // Store is refused and nothing is undone.
    for (int n = 1; n <= r.stored; ++n) EXPECT_EQ(ring.Store(Step(n)), r.levels > 0);
    EXPECT_EQ(UndoAll(ring), r.undone) << r.levels << " levels, " << r.stored << " steps";
    // Once the ring is emptied, a further Undo yields no record rather than an old one.
    EXPECT_EQ(ring.Undo(), std::nullopt);
  }
}

TEST(UndoRing, TheSlotMovesEvenWhenNothingIsRestored) {
  UndoRing ring;
  ring.Reset(2);
  // After Reset(2) the buffer has three slots, and the slot starts at the last index, 2.
  EXPECT_EQ(ring.UndoSlot(), 2);
  EXPECT_EQ(ring.Undo(), std::nullopt);
  // An Undo with nothing stored still steps the slot back from 2 to 0.
  EXPECT_EQ(ring.UndoSlot(), 0);
  ring.Store(Step(1));  // into slot 0, the slot moves round to 2
  EXPECT_EQ(ring.UndoSlot(), 2);
  EXPECT_TRUE(ring.InUse(0));
  const std::optional<UndoRecord> back = ring.Undo();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->CursorBar, 1);
  // The record handed back has InUse cleared, and slot 0 is freed with it.
  EXPECT_EQ(back->InUse, 0);
  EXPECT_FALSE(ring.InUse(0));
}

TEST(UndoRing, ResetDropsEveryStep) {
  UndoRing ring;
  ring.Reset(2);
  ring.Store(Step(1));
  ring.Store(Step(2));
  ring.Reset(-1);  // a damaged setting counts as no levels
  // A negative level count ends as zero levels.
  EXPECT_EQ(ring.UndoLevels(), 0);
  EXPECT_FALSE(ring.CanUndo());
  ring.Reset(4);
  // Raising the levels after a Reset brings none of the dropped steps back.
  EXPECT_EQ(UndoAll(ring), std::vector<std::string>{});
}

}  // namespace
}  // namespace fl
