// Insert and Remove of the Bar menu: on the ticked tracks only, all tracks keeping one bar count,
// the per-bar records staying at their indexes.
#include <gtest/gtest.h>

#include "barsongs.h"
#include "dialogs/core/barinsertremove.h"

namespace fl {
namespace {

using test::Marks;
using test::MarkedSong;
using test::Strings;

TEST(InsertBar, TickedTracksGetAnEmptyBarAtTheCursorAndTheOthersOneAtTheEnd) {
  Document doc = MarkedSong(2, 3);
  doc.BarInfos[1].TimeSigNumerator = 3;
  doc.BarInfos[2].TimeSigNumerator = 5;
  EditState edit;
  edit.CursorBar = 1;
  edit.CursorBeat = 2;
  // Only track 0 is ticked, so it gets an empty bar at cursor bar 1 while track 1 gets one at its
  // end. The cursor beat is reset from 2 to 0, and the relayout request becomes 1.
  ASSERT_EQ(InsertBarOnTracks(doc, edit, {true, false}), InsertBarRefusal::None);
  EXPECT_EQ(Marks(doc, 0), (Strings{"0.0", "", "0.1", "0.2"}));
  EXPECT_EQ(Marks(doc, 1), (Strings{"1.0", "1.1", "1.2", ""}));
  EXPECT_EQ(edit.CursorBar, 1);
  EXPECT_EQ(edit.CursorBeat, 0);
  EXPECT_EQ(edit.RelayoutNeeded, 1);
  // The records stay: the new bar takes index 1's 3/4, the new last record copies 5/4.
  ASSERT_EQ(doc.BarInfos.size(), 4u);
  EXPECT_EQ(doc.BarInfos[1].TimeSigNumerator, 3);
  EXPECT_EQ(doc.BarInfos[3].TimeSigNumerator, 5);
}

TEST(InsertBar, OnTheFirstBarEveryBarMovesUp) {
  Document doc = MarkedSong(1, 2);
  EditState edit;
  // With the cursor at its default bar 0, the new empty bar comes first and every bar moves up.
  ASSERT_EQ(InsertBarOnTracks(doc, edit, {true}), InsertBarRefusal::None);
  EXPECT_EQ(Marks(doc, 0), (Strings{"", "0.0", "0.1"}));
}

TEST(InsertBar, RefusedWithoutATrackOrWhenTheTracksAreFull) {
  Document doc = MarkedSong(2, 2);
  const Document before = doc;
  EditState edit;
  // With no track ticked, the insert is refused as NoTrack and the song is left as it was.
  EXPECT_EQ(InsertBarOnTracks(doc, edit, {false, false}), InsertBarRefusal::NoTrack);
  EXPECT_EQ(doc, before);

  Document full = MarkedSong(1, 1);
  // Builds a song of 32768 identical bars with as many records, so the next insert is refused as
  // Full and the bar count stays the same.
  full.Tracks[0].Bars.resize(32768, full.Tracks[0].Bars[0]);
  full.BarInfos.resize(32768);
  EXPECT_EQ(InsertBarOnTracks(full, edit, {true}), InsertBarRefusal::Full);
  EXPECT_EQ(full.Tracks[0].Bars.size(), 32768u);
}

TEST(RemoveBar, FromEveryTrackShortensTheSongAndItsRecords) {
  Document doc = MarkedSong(2, 5);
  // Numerators 1 to 5 by index show which record sits where after the removal.
  for (int b = 0; b < 5; ++b) doc.BarInfos[static_cast<std::size_t>(b)].TimeSigNumerator = b + 1;
  EditState edit;
  edit.CursorBar = 2;
  edit.CursorBeat = 1;
  edit.CursorString = 4;
  // Bar 2 is removed from both tracks, which shortens the song from five bars to four.
  ASSERT_EQ(RemoveBarFromTracks(doc, edit, {true, true}), RemoveBarRefusal::None);
  EXPECT_EQ(Marks(doc, 0), (Strings{"0.0", "0.1", "0.3", "0.4"}));
  EXPECT_EQ(Marks(doc, 1), (Strings{"1.0", "1.1", "1.3", "1.4"}));
  ASSERT_EQ(doc.BarInfos.size(), 4u);
  EXPECT_EQ(doc.BarInfos[2].TimeSigNumerator, 3) << "bar 3's record now applies to the old bar 4";
  EXPECT_EQ(doc.BarInfos[3].TimeSigNumerator, 4) << "bar 5's record went with the last entry";
  // The whole edit state is compared with a single brace-built value, so the order of EditState's
  // fields decides which field each number checks.
  EXPECT_EQ(edit, (EditState{0, 0, 0, 0, 0, 1, 1}));
}

TEST(RemoveBar, FromSomeTracksKeepsTheBarCount) {
  Document doc = MarkedSong(2, 5);
  EditState edit;
  edit.CursorBar = 2;
  // Only track 1 loses bar 2 and gets an empty bar at its end, so both tracks keep five bars and
  // five records.
  ASSERT_EQ(RemoveBarFromTracks(doc, edit, {false, true}), RemoveBarRefusal::None);
  EXPECT_EQ(Marks(doc, 0), (Strings{"0.0", "0.1", "0.2", "0.3", "0.4"}));
  EXPECT_EQ(Marks(doc, 1), (Strings{"1.0", "1.1", "1.3", "1.4", ""}));
  EXPECT_EQ(doc.BarInfos.size(), 5u);
}

TEST(RemoveBar, RefusalsChangeNothing) {
  struct Case {
    int bars;
    std::vector<bool> tracks;
    RemoveBarRefusal want;
  };
  // A one-bar song is refused as OnlyBar whether both tracks or only one is ticked.
  const Case cases[] = {
      {3, {false, false}, RemoveBarRefusal::NoTrack},
      {1, {true, true}, RemoveBarRefusal::OnlyBar},
      {1, {false, true}, RemoveBarRefusal::OnlyBar},
  };
  for (const Case& c : cases) {
    Document doc = MarkedSong(2, c.bars);
    const Document before = doc;
    EditState edit;
    edit.CursorBeat = 1;
    EXPECT_EQ(RemoveBarFromTracks(doc, edit, c.tracks), c.want);
    EXPECT_EQ(doc, before);
    // A refusal leaves the cursor beat at 1 as well as the song.
    EXPECT_EQ(edit.CursorBeat, 1);
  }
}

}  // namespace
}  // namespace fl
