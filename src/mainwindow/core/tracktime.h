#pragma once
// The playing time of the cursor track for the status bar, kept bar by bar between redraws.
//
// Adding up every beat of a long song for each redraw would cost more than drawing the page. The
// cache keeps, for each bar, a copy of the bar (sharing its content) and the length of each of its
// beats. While the cache shares a bar's content, the song cannot change that content in place (a
// write gives the song's bar a content of its own), so a bar still sharing it is known unchanged
// and only the bars written since are looked at again. The total is added up beat by beat in song
// order, as GetTrackPlayingTime adds it, so that the text is the same to the last digit.
#include <cstdint>
#include <string>
#include <vector>

#include "document/document.h"

namespace fl {

class TrackTimeCache {
 public:
  // The text GetTrackPlayingTime gives for the track.
  std::string PlayingTime(const Document& doc, std::int16_t Track);
  // The number of bars the last call had to look at again; for tests.
  int BarsRead() const { return read_; }

 private:
  std::int16_t track_ = -1;
  std::vector<Bar> bars_;
  std::vector<std::vector<double>> lengths_;  // per bar, the 64ths of each beat
  int read_ = 0;
};

}  // namespace fl
