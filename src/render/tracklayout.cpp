/*
 * Keeps the layout state of one track's bars: the row-start flags and beat spacing that the
 * BarLayout overrides read and write, and each bar's place stamped with the pass that set it. Show
 * and Clear choose the track and its bar count. Every per-bar accessor goes through Find, which
 * gives null for another track or a bar out of range, so reads fall back to defaults and writes
 * are dropped. BeginPass moves the pass counter, so IsPlaced accepts only places from the latest
 * pass.
 */
#include "render/tracklayout.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "document/access.h"
#include "render/barmetrics.h"

namespace fl {

// Left edges add up bar widths: widths 120 and 90 from X=10 give lefts 10 and 130 and a result of
// 210. A row whose FirstBar is past LastBar leaves Places empty and returns 0.
int PlaceRowBars(const Document& doc, const BarLayout& layout, std::int16_t Track, const PageRow& row,
                 std::int32_t X, std::int32_t Top, std::vector<BarPlace>& Places) {
  Places.clear();
  int x = 0;
  for (int b = row.FirstBar; b <= row.LastBar; ++b) {
    const int w = GetBarWidth(doc, layout, Track, static_cast<std::int16_t>(b), row.Spacing);
    Places.push_back({X + x, Top, w});
    x += w;
  }
  return x;
}

void TrackLayout::Show(std::int16_t Track, std::size_t BarCount) {
  if (Track != track_) {
    Clear();
    track_ = Track;
  }
  // For the same track, resize keeps the existing entries; added bars start with Pass 0, so they
  // do not count as placed.
  bars_.resize(BarCount);
}

void TrackLayout::Clear() {
  track_ = -1;
  bars_.clear();
  rows_.Clear();
  regions_.Clear();
}

const PageRows& TrackLayout::UpdateRows(const Document& doc, std::int16_t Track, const PageGeometry& page) {
  // Show comes before rows_.Update, because the row-start flags that Update sets go through Find,
  // which drops writes to bars beyond bars_.
  Show(Track, TrackAt(doc, Track).Bars.size());  // throws for a track the song lacks
  rows_.Update(doc, *this, Track, page);
  return rows_;
}

const TrackLayout::BarState* TrackLayout::Find(std::int16_t Track, std::int16_t Bar) const {
  if (Track != track_ || Bar < 0 || static_cast<std::size_t>(Bar) >= bars_.size()) return nullptr;
  return &bars_[static_cast<std::size_t>(Bar)];
}

TrackLayout::BarState* TrackLayout::Find(std::int16_t Track, std::int16_t Bar) {
  return const_cast<BarState*>(std::as_const(*this).Find(Track, Bar));
}

bool TrackLayout::RowStart(std::int16_t Track, std::int16_t Bar) const {
  const BarState* b = Find(Track, Bar);
  return b && b->RowStart;
}

void TrackLayout::SetRowStart(std::int16_t Track, std::int16_t Bar, bool RowStart) {
  if (BarState* b = Find(Track, Bar)) b->RowStart = RowStart;
}

int TrackLayout::BeatSpacing(std::int16_t Track, std::int16_t Bar) const {
  const BarState* b = Find(Track, Bar);
  return b ? b->Spacing : 0;
}

void TrackLayout::SetBeatSpacing(std::int16_t Track, std::int16_t Bar, int Spacing) {
  if (BarState* b = Find(Track, Bar)) {
    // A value out of range is clamped to 16 bits: 40000 is kept as 32767.
    b->Spacing = static_cast<std::int16_t>(
        std::clamp<int>(Spacing, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
  }
}

void TrackLayout::BeginPass() {
  ++pass_;
  if (pass_ == 0) {
    // After four thousand million passes the counter starts again; old entries must not match.
    for (BarState& b : bars_) b.Pass = 0;
    // The counter skips 0, because 0 marks a bar never placed.
    pass_ = 1;
  }
}

void TrackLayout::Place(std::int16_t Bar, const BarPlace& place) {
  if (BarState* b = Find(track_, Bar)) {
    b->Place = place;
    b->Pass = pass_;
  }
}

bool TrackLayout::IsPlaced(std::int16_t Track, std::int16_t Bar) const {
  const BarState* b = Find(Track, Bar);
  // Before any BeginPass, both pass_ and the bars' default Pass are 0; the pass_ != 0 test keeps
  // them from matching.
  return b && pass_ != 0 && b->Pass == pass_;
}

const BarPlace& TrackLayout::PlaceOf(std::int16_t Track, std::int16_t Bar) const {
  // The static object gives the returned reference a lifetime for bars without state.
  static const BarPlace kNowhere{};
  const BarState* b = Find(Track, Bar);
  return b ? b->Place : kNowhere;
}

}  // namespace fl
