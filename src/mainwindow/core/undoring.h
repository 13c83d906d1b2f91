#pragma once
// The undo history: a ring of UndoLevels + 1 slots of whole-song snapshots (bars are shared with the
// song until one side writes, so a step costs little).
//
// Storing writes the newest step into slot UndoSlot and moves UndoSlot down by one, from 0 round to
// UndoLevels; Undo walks the other way, so the newest step is always the slot just above UndoSlot
// and the ring keeps the last UndoLevels + 1 steps. With UndoLevels 0 nothing is stored and nothing
// restored.
#include <cstdint>
#include <optional>
#include <vector>

#include "document/undo.h"

namespace fl {

class UndoRing {
 public:
  // The ring emptied and sized for levels (below 0 counts as 0); UndoSlot at the last slot.
  void Reset(int levels);

  // Stores a step when UndoLevels is at least 1; true when it was stored (Edit > Undo then becomes
  // available).
  bool Store(UndoRecord step);

  // Moves to the newest stored step and takes it out of the ring; no value when the slot it lands on
  // is free (the slot moves all the same) or UndoLevels is 0.
  std::optional<UndoRecord> Undo();

  // Whether a further Undo would restore something: the slot after UndoSlot holds a step.
  bool CanUndo() const;

  int UndoLevels() const { return levels_; }
  std::int16_t UndoSlot() const { return slot_; }
  const std::vector<UndoRecord>& UndoBuffer() const { return buffer_; }
  bool InUse(int slot) const {
    return slot >= 0 && slot < static_cast<int>(buffer_.size()) && buffer_[static_cast<std::size_t>(slot)].InUse != 0;
  }

 private:
  int Next(int slot) const { return slot + 1 > levels_ ? 0 : slot + 1; }
  std::vector<UndoRecord> buffer_;
  std::int16_t slot_ = 0;
  int levels_ = 0;
};

}  // namespace fl
