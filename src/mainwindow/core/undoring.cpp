/*
 * Keeps the undo ring. Store writes at the slot and steps it down, while Undo steps it up and
 * takes that step out, so both walk the same slots in opposite directions.
 */
#include "mainwindow/core/undoring.h"

#include <utility>

#include "common/helpers.h"

namespace fl {

void UndoRing::Reset(int levels) {
  ResetUndoBuffer(buffer_, slot_, levels);
  // levels_ follows from the size ResetUndoBuffer chose, not from levels: a buffer of 11 slots
  // gives 10.
  levels_ = static_cast<int>(buffer_.size()) - 1;
}

bool UndoRing::Store(UndoRecord step) {
  if (levels_ < 1 || buffer_.empty()) return false;
  step.InUse = 1;
  buffer_[static_cast<std::size_t>(slot_)] = std::move(step);
  // Slot 0 wraps to levels_: with 3 levels the slots go 3, 2, 1, 0, 3.
  slot_ = static_cast<std::int16_t>(slot_ == 0 ? levels_ : slot_ - 1);
  return true;
}

std::optional<UndoRecord> UndoRing::Undo() {
  if (buffer_.empty()) return std::nullopt;
  slot_ = static_cast<std::int16_t>(Next(slot_));
  const auto at = static_cast<std::size_t>(slot_);
  if (buffer_[at].InUse == 0 || levels_ == 0) return std::nullopt;
  std::optional<UndoRecord> step(std::move(buffer_[at]));
  // The emptied slot reads as free, so a later Undo landing on it returns nothing.
  buffer_[at] = UndoRecord{};
  step->InUse = 0;
  return step;
}

bool UndoRing::CanUndo() const {
  if (buffer_.empty() || levels_ == 0) return false;
  return buffer_[static_cast<std::size_t>(Next(slot_))].InUse != 0;
}

}  // namespace fl
