#include "render/pagerows.h"

#include <algorithm>

#include "document/access.h"
#include "document/songlists.h"

namespace fl {

PageRows::RowInput PageRows::RowInputOf(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  RowInput in;
  in.Beats = NumberOfBeats(doc, Track, Bar);
  const fl::Bar& bar = TrackAt(doc, Track).Bars[static_cast<std::size_t>(Bar)];
  in.Key = bar.Key();
  in.Minor = bar.KeyIsMinor();
  const auto b = static_cast<std::size_t>(Bar);
  if (b < doc.BarInfos.size()) {
    in.Numerator = doc.BarInfos[b].TimeSigNumerator;
    in.Denominator = doc.BarInfos[b].TimeSigDenominator;
  }
  return in;
}

PageRows::TrackInput PageRows::TrackInputOf(const Document& doc, std::int16_t Track, const PageGeometry& page) {
  const fl::Track& t = TrackAt(doc, Track);
  return {Track, t.ShowTreble, t.ShowBass, t.ShowTab, t.IsPercussion, t.Header.StringCount, page};
}

void PageRows::Clear() {
  track_ = TrackInput{};
  inputs_.clear();
  heads_.clear();
  kept_.clear();
  rows_.clear();
}

void PageRows::Update(const Document& doc, BarLayout& layout, std::int16_t Track, const PageGeometry& page) {
  const TrackInput track = TrackInputOf(doc, Track, page);  // throws for a track the song lacks
  if (track != track_) {
    Clear();
    track_ = track;
  }
  const int count = static_cast<int>(TrackAt(doc, Track).Bars.size());

  // The first bar whose inputs differ from those the rows were formed with; a bar added or taken
  // away at the end counts as changed too. A bar that still shares its content with the copy kept
  // of it cannot have changed its beats or key (a write would have given it a content of its own),
  // so only its time signature is looked at.
  const auto& bars = TrackAt(doc, Track).Bars;
  int changed = std::min(count, static_cast<int>(inputs_.size()));
  for (int b = 0; b < changed; ++b) {
    const auto i = static_cast<std::size_t>(b);
    const RowInput& was = inputs_[i];
    bool same;
    if (kept_[i].SharesContentWith(bars[i])) {
      const bool info = i < doc.BarInfos.size();
      same = was.Numerator == (info ? doc.BarInfos[i].TimeSigNumerator : 0) &&
             was.Denominator == (info ? doc.BarInfos[i].TimeSigDenominator : 0);
    } else {
      same = RowInputOf(doc, Track, static_cast<std::int16_t>(b)) == was;
      if (same) kept_[i] = bars[i];
    }
    if (!same) {
      changed = b;
      break;
    }
  }
  if (changed == count && count == static_cast<int>(inputs_.size())) changed = count + 1;  // nothing changed

  // A row looked at its own bars and at the one after it (the bar that made it too wide).
  std::size_t keep = 0;
  while (keep < rows_.size() && rows_[keep].LastBar + 1 < changed) ++keep;
  const int from = keep == 0 ? 0 : rows_[keep - 1].LastBar + 1;

  // The kept rows' bars get back the flags their forming gave.
  for (int b = 0; b < from; ++b) {
    const auto bar = static_cast<std::int16_t>(b);
    const bool head = heads_[static_cast<std::size_t>(b)];
    if (layout.RowStart(Track, bar) != head) layout.SetRowStart(Track, bar, head);
  }

  formed_ = 0;
  if (keep == rows_.size() && from >= count) return;
  try {
    rows_.resize(keep);
    for (int first = from; first < count;) {
      rows_.push_back(FormRow(doc, layout, Track, static_cast<std::int16_t>(first), page));
      ++formed_;
      first = rows_.back().LastBar + 1;
    }
    inputs_.resize(static_cast<std::size_t>(count));
    heads_.resize(static_cast<std::size_t>(count));
    kept_.resize(static_cast<std::size_t>(from));
    kept_.insert(kept_.end(), bars.begin() + from, bars.end());
    for (int b = from; b < count; ++b) {
      const auto bar = static_cast<std::int16_t>(b);
      inputs_[static_cast<std::size_t>(b)] = RowInputOf(doc, Track, bar);
      heads_[static_cast<std::size_t>(b)] = layout.RowStart(Track, bar);
    }
  } catch (...) {
    // Rows half formed would be taken for the song's: the next Update starts afresh.
    Clear();
    throw;
  }
}

int PageRows::RowOfBar(int Bar) const {
  const auto it = std::upper_bound(rows_.begin(), rows_.end(), Bar,
                                   [](int bar, const PageRow& row) { return bar < row.FirstBar; });
  return static_cast<int>(it - rows_.begin()) - 1;
}

int PageRows::LastPage(int RowsPerPage) const {
  const int rows = RowCount();
  if (RowsPerPage <= 0 || rows <= RowsPerPage) return 0;
  return (rows - 1) / RowsPerPage;
}

int PageRows::FirstBarOfPage(int Page, int RowsPerPage) const {
  if (Page <= 0) return 0;
  const long long wanted = static_cast<long long>(Page) * RowsPerPage;
  if (wanted < RowCount()) return rows_[static_cast<std::size_t>(wanted)].FirstBar;
  // The song ends before that page: one past its last bar.
  return rows_.empty() ? 0 : rows_.back().LastBar + 1;
}

int PageRows::PageOfBar(int Bar, int RowsPerPage) const {
  if (Bar < 0) return -1;
  if (RowsPerPage <= 0 || rows_.empty()) return 0;
  const int row = std::max(RowOfBar(Bar), 0);
  return std::min(row / RowsPerPage, LastPage(RowsPerPage));
}

}  // namespace fl
