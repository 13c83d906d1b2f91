// The status bar's playing time of a track, kept bar by bar: after any change it reads as the
// whole song added up anew, and it looks again only at the bars written since.
#include <gtest/gtest.h>

#include <functional>

#include "mainwindow/core/tracktime.h"
#include "playback/playingtime.h"
#include "viewfixtures.h"

namespace fl {
namespace {

using test::QuarterNoteSong;

TEST(TrackTime, EveryChangeReadsAsTheSongAddedUpAnew) {
  struct Case {
    const char* what;
    std::function<void(Document&, EditState&)> change;
    int barsRead;  // -1: not checked
  } cases[] = {
      {"nothing", [](Document&, EditState&) {}, 0},
      {"a longer beat", [](Document& d, EditState&) { d.Tracks[0].Bars[7].Beats()[2].Duration = 0; }, 1},
      {"a triplet", [](Document& d, EditState&) {
         Beat& b = d.Tracks[0].Bars[3].Beats()[1];
         b.IsTuplet = kTrue;
         b.TupletKind = 0;
       }, 1},
      {"a dot", [](Document& d, EditState&) { d.Tracks[0].Bars[9].Beats()[0].Dotted = kTrue; }, 1},
      {"more beats", [](Document& d, EditState& e) { ResizeBeats(d, e, 0, 5, 9); }, 1},
      {"bars added", [](Document& d, EditState& e) {
         AppendBar(d, e);
         AppendBar(d, e);
       }, -1},
      {"bars taken away", [](Document& d, EditState&) { d.Tracks[0].Bars.resize(4); }, 0},
      {"another tempo", [](Document& d, EditState&) { d.Info.Tempo = 61; }, 0},
      {"another song", [](Document& d, EditState&) { d = QuarterNoteSong(12); }, -1},
  };
  for (const Case& c : cases) {
    Document doc = QuarterNoteSong(12);
    doc.Info.Tempo = 97;
    EditState edit;
    TrackTimeCache cache;
    ASSERT_EQ(cache.PlayingTime(doc, 0), GetTrackPlayingTime(doc, 0));
    // A copy of the song (an undo step) shares every bar, as the window keeps one for each edit.
    const Document step = doc;
    c.change(doc, edit);
    EXPECT_EQ(cache.PlayingTime(doc, 0), GetTrackPlayingTime(doc, 0)) << c.what;
    if (c.barsRead >= 0) {
      EXPECT_EQ(cache.BarsRead(), c.barsRead) << c.what;
    }
  }
}

TEST(TrackTime, AnotherTrackIsAddedUpAnew) {
  Document doc = QuarterNoteSong(6);
  doc.Tracks.push_back(doc.Tracks[0]);
  doc.Tracks[1].Bars[2].Beats()[0].Duration = 0;
  TrackTimeCache cache;
  EXPECT_EQ(cache.PlayingTime(doc, 0), GetTrackPlayingTime(doc, 0));
  EXPECT_EQ(cache.PlayingTime(doc, 1), GetTrackPlayingTime(doc, 1));
  EXPECT_NE(GetTrackPlayingTime(doc, 0), GetTrackPlayingTime(doc, 1));
}

}  // namespace
}  // namespace fl
