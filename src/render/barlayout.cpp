#include "render/barlayout.h"

#include <algorithm>
#include <limits>

namespace fl {

namespace {

Bar* FindBar(Document& doc, std::int16_t track, std::int16_t bar) {
  if (track < 0 || static_cast<std::size_t>(track) >= doc.Tracks.size()) return nullptr;
  auto& bars = doc.Tracks[static_cast<std::size_t>(track)].Bars;
  if (bar < 0 || static_cast<std::size_t>(bar) >= bars.size()) return nullptr;
  return &bars[static_cast<std::size_t>(bar)];
}

}  // namespace

bool ViewBarLayout::RowStart(std::int16_t Track, std::int16_t Bar) const {
  const fl::Bar* b = FindBar(doc_, Track, Bar);
  return b && IsTrue(b->RowStart);
}

void ViewBarLayout::SetRowStart(std::int16_t Track, std::int16_t Bar, bool RowStart) {
  if (fl::Bar* b = FindBar(doc_, Track, Bar)) b->RowStart = ToTruth(RowStart);
}

int ViewBarLayout::BeatSpacing(std::int16_t Track, std::int16_t Bar) const {
  const fl::Bar* b = FindBar(doc_, Track, Bar);
  return b ? b->BeatSpacing : 0;
}

void ViewBarLayout::SetBeatSpacing(std::int16_t Track, std::int16_t Bar, int Spacing) {
  if (fl::Bar* b = FindBar(doc_, Track, Bar)) {
    b->BeatSpacing = static_cast<std::int16_t>(std::clamp<int>(Spacing, std::numeric_limits<std::int16_t>::min(),
                                                               std::numeric_limits<std::int16_t>::max()));
  }
}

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
