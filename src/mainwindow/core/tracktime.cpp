/*
 * Works out the cursor track's playing time text, keeping each bar's beat lengths while its cached
 * copy still shares that bar's content and reading only the others again.
 */
#include "mainwindow/core/tracktime.h"

#include "document/access.h"
#include "playback/playingtime.h"
#include "playback/playqueries.h"

namespace fl {

std::string TrackTimeCache::PlayingTime(const Document& doc, std::int16_t Track) {
  const auto& bars = TrackAt(doc, Track).Bars;
  // Another track: nothing cached belongs to it, so every bar is read again.
  if (Track != track_) {
    bars_.clear();
    lengths_.clear();
    track_ = Track;
  }
  read_ = 0;
  bars_.resize(bars.size());
  lengths_.resize(bars.size());
  double total = 0;
  for (std::size_t b = 0; b < bars.size(); ++b) {
    if (!bars_[b].SharesContentWith(bars[b])) {
      ++read_;
      bars_[b] = bars[b];
      std::vector<double>& lengths = lengths_[b];
      lengths.clear();
      for (const Beat& beat : bars[b].Beats()) {
        lengths.push_back(GetNumOf64ths(beat.Duration, beat.TupletKind, IsTrue(beat.IsTuplet), IsTrue(beat.Dotted)));
      }
    }
    // Every bar adds its lengths, whether read again or not, so the sum keeps song order.
    for (double l : lengths_[b]) total += l;
  }
  return PlayingTimeText(total, doc.Info.Tempo);
}

}  // namespace fl
