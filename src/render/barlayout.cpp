/*
 * Keeps per-bar row-start flags and beat spacings in a hash map keyed by track and bar, without
 * touching the song. Reads use find, so asking about an unknown bar never adds an entry and gives
 * false or 0; each setter creates the bar's entry on first use.
 */
#include "render/barlayout.h"

namespace fl {

bool OwnBarLayout::RowStart(std::int16_t Track, std::int16_t Bar) const {
  auto it = entries_.find(Key(Track, Bar));
  return it != entries_.end() && it->second.RowStart;
}

void OwnBarLayout::SetRowStart(std::int16_t Track, std::int16_t Bar, bool RowStart) {
  entries_[Key(Track, Bar)].RowStart = RowStart;
}

int OwnBarLayout::BeatSpacing(std::int16_t Track, std::int16_t Bar) const {
  auto it = entries_.find(Key(Track, Bar));
  return it == entries_.end() ? 0 : it->second.Spacing;
}

// HasSpacing records that a spacing was stored, so a stored spacing of 0 can be told from a bar
// never drawn; both read 0 from BeatSpacing.
void OwnBarLayout::SetBeatSpacing(std::int16_t Track, std::int16_t Bar, int Spacing) {
  Entry& e = entries_[Key(Track, Bar)];
  e.Spacing = Spacing;
  e.HasSpacing = true;
}

bool OwnBarLayout::HasSpacing(std::int16_t Track, std::int16_t Bar) const {
  auto it = entries_.find(Key(Track, Bar));
  return it != entries_.end() && it->second.HasSpacing;
}

}  // namespace fl
