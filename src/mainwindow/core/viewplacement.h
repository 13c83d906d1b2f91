#pragma once
// What the view's latest relayout pass placed: the bars of one track, each with the pass that placed
// it.
//
// The bars' own view state (Bar.Left, Bar.Top, Bar.ViewWidth, Bar.BeatSpacing, Bar.RowStart) keeps
// whatever the last pass that reached them left, also when a later pass stopped before them or another track
// was shown in between. The mouse, the cached redraw and the tips take a bar's position only when
// the latest pass placed it; everything else counts as not placed.
#include <cstdint>
#include <vector>

namespace fl {

class ViewPlacement {
 public:
  // A new relayout pass of track Track with BarCount bars: nothing placed by it yet.
  void BeginPass(std::int16_t Track, std::size_t BarCount);
  void Place(std::int16_t Bar);
  // Forgets every placement (another song, another track).
  void Clear();

  bool IsPlaced(std::int16_t Track, std::int16_t Bar) const;
  std::uint32_t Generation() const { return generation_; }
  std::int16_t Track() const { return track_; }

 private:
  std::uint32_t generation_ = 0;  // 0: no pass yet
  std::int16_t track_ = -1;
  std::vector<std::uint32_t> bars_;  // the pass that last placed each bar
};

}  // namespace fl
