#include "mainwindow/core/viewplacement.h"

namespace fl {

void ViewPlacement::BeginPass(std::int16_t Track, std::size_t BarCount) {
  ++generation_;
  if (generation_ == 0) {
    // After four thousand million passes the counter starts again; old entries must not match.
    bars_.assign(bars_.size(), 0);
    generation_ = 1;
  }
  track_ = Track;
  bars_.resize(BarCount);
}

void ViewPlacement::Place(std::int16_t Bar) {
  if (Bar < 0 || static_cast<std::size_t>(Bar) >= bars_.size()) return;
  bars_[static_cast<std::size_t>(Bar)] = generation_;
}

void ViewPlacement::Clear() {
  bars_.clear();
  track_ = -1;
}

bool ViewPlacement::IsPlaced(std::int16_t Track, std::int16_t Bar) const {
  return generation_ != 0 && Track == track_ && Bar >= 0 && static_cast<std::size_t>(Bar) < bars_.size() &&
         bars_[static_cast<std::size_t>(Bar)] == generation_;
}

}  // namespace fl
