#pragma once
// Small songs for the bar dialogs' tests: every bar of every track is told apart by the text of its
// first beat ("t.b" for track t, bar b, both from 0), so a test sees where each bar went; a bar
// made empty by the program has no text.
#include <string>
#include <vector>

#include "document/document.h"
#include "document/editstate.h"

namespace fl::test {

inline Document MarkedSong(int tracks, int bars) {
  Document doc;
  for (int t = 0; t < tracks; ++t) {
    Track track;
    track.Header.Name = "Track " + std::to_string(t + 1);
    track.Header.StringCount = 6;
    for (int b = 0; b < bars; ++b) {
      Bar bar;
      Beat beat;
      beat.Duration = 2;
      beat.Text = std::to_string(t) + "." + std::to_string(b);
      bar.Beats().push_back(beat);
      track.Bars.push_back(bar);
    }
    doc.Tracks.push_back(track);
  }
  doc.BarInfos.resize(static_cast<std::size_t>(bars), BarInfo{4, 4});
  return doc;
}

// The marks of a track's bars in order.
inline std::vector<std::string> Marks(const Document& doc, int track) {
  std::vector<std::string> marks;
  for (const Bar& bar : doc.Tracks[static_cast<std::size_t>(track)].Bars) marks.push_back(bar.Beats()[0].Text);
  return marks;
}

using Strings = std::vector<std::string>;

}  // namespace fl::test
