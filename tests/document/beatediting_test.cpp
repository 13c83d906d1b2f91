// Inserting, deleting and clearing beats and bars.
#include "document/beatediting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/errors.h"
#include "songbuilder.h"

namespace fl {
namespace {

using test::MakeBeat;

// Beats told apart by their text.
Beat Named(const char* name, std::int32_t duration = 2) {
  Beat b = MakeBeat(duration);
  b.Text = name;
  return b;
}

// Reads the bar's beat texts in order, so a test can see which beats survived and where they now
// sit.
std::vector<std::string> Names(const Document& doc, int track = 0, int bar = 0) {
  std::vector<std::string> names;
  for (const Beat& b : doc.Tracks[static_cast<std::size_t>(track)].Bars[static_cast<std::size_t>(bar)].Beats()) {
    names.push_back(b.Text);
  }
  return names;
}

// A one-track song whose bars are told apart by key and time signature: bar b has Key b and b+1/4.
Document NumberedBars(int tracks, int bars) {
  Document doc = test::SongOf(tracks, bars);
  for (int b = 0; b < bars; ++b) {
    doc.BarInfos[static_cast<std::size_t>(b)].TimeSigNumerator = b + 1;
    for (Track& t : doc.Tracks) {
      t.Bars[static_cast<std::size_t>(b)].Key() = b;
      // Left and the first beat's text are set per bar too, so a moved bar can be told apart from
      // a blank one or a neighbour by plain equality.
      t.Bars[static_cast<std::size_t>(b)].Left = static_cast<std::int16_t>(100 + b);
      t.Bars[static_cast<std::size_t>(b)].Beats()[0].Text = "bar " + std::to_string(b);
    }
  }
  return doc;
}

TEST(DeleteBeat, RemovesOneBeatAndLeavesTheCursor) {
  // Index 5 lies past the three beats and still removes the last one, C. The cursor beat stays 2
  // in every case, even once the bar holds only two beats.
  const std::pair<std::int16_t, std::vector<std::string>> cases[] = {
      {0, {"B", "C"}}, {1, {"A", "C"}}, {2, {"A", "B"}}, {5, {"A", "B"}}};
  for (const auto& [at, expected] : cases) {
    SCOPED_TRACE(at);
    Document doc = test::NewSong();
    test::SetBeats(doc, 0, 0, {Named("A"), Named("B"), Named("C")});
    EditState state;
    state.CursorBeat = 2;
    // Cleared first, so the check after the call shows that DeleteBeat set it.
    state.RelayoutNeeded = 0;
    DeleteBeat(doc, state, 0, 0, at);
    EXPECT_EQ(Names(doc), expected);
    EXPECT_EQ(state.CursorBeat, 2);
    EXPECT_EQ(state.RelayoutNeeded, 1);
  }
}

// The new beat copies the duration of the beat it goes before (B's 2, not A's 3), along with its
// goto point and stored bend record. It loses the text, the frets and the HasBend flag.
TEST(InsertBeat, InsertsAResetCopyOfTheBeatItGoesBefore) {
  Document doc = test::NewSong();
  Beat b = Named("B");
  test::SetFrets(b, {{0, "5"}, {1, "7"}});
  b.GotoPoint = "Chorus";
  b.Notes[0].HasBend = kTrue;
  b.Notes[0].Bend.mut().Amount = 3;
  test::SetBeats(doc, 0, 0, {Named("A", 3), b, Named("C")});
  EditState state;
  state.RelayoutNeeded = 0;
  InsertBeat(doc, state, 0, 0, 1);
  EXPECT_EQ(Names(doc), (std::vector<std::string>{"A", "", "B", "C"}));
  const Beat& inserted = doc.Tracks[0].Bars[0].Beats()[1];
  Beat expected;
  expected.Duration = 2;
  expected.GotoPoint = "Chorus";
  expected.Notes[0].Bend.mut().Amount = 3;  // stored effect settings stay, out of force
  EXPECT_EQ(inserted, expected);
  EXPECT_EQ(doc.Tracks[0].Bars[0].Beats()[2], b);
  EXPECT_EQ(state.RelayoutNeeded, 1);

  // At the end: a whole-note rest.
  InsertBeat(doc, state, 0, 0, 4);
  // An index equal to the beat count appends Beat{} instead of copying a neighbour. One past that
  // count throws, as the next test shows.
  EXPECT_EQ(doc.Tracks[0].Bars[0].Beats().back(), Beat{});
  EXPECT_EQ(doc.Tracks[0].Bars[0].Beats().size(), 5u);
}

// Every call is out of range and must throw before any write, so both the document and the edit
// state compare equal to what they were. Bar indices past the end throw here, unlike in the
// bar-length queries. DeleteBeat refuses to empty a bar even though it accepts a beat index past
// the end.
TEST(BeatEditing, CallsOutsideTheValidInputThrowBeforeAnythingChanges) {
  Document doc = test::SongOf(1, 2);
  test::SetBeats(doc, 0, 0, {Named("A"), Named("B"), Named("C")});
  const Document before = doc;
  EditState state;
  state.RelayoutNeeded = 0;
  EXPECT_THROW(DeleteBeat(doc, state, 0, 1, 0), IndexError);  // a bar's only beat
  EXPECT_THROW(DeleteBeat(doc, state, 0, 0, -1), IndexError);
  EXPECT_THROW(DeleteBeat(doc, state, 1, 0, 0), IndexError);
  EXPECT_THROW(InsertBeat(doc, state, 0, 0, 4), IndexError);  // past the beat count
  EXPECT_THROW(InsertBeat(doc, state, 0, 0, -1), IndexError);
  EXPECT_THROW(InsertBeat(doc, state, 0, 2, 0), IndexError);
  EXPECT_THROW(DeleteLastBeat(doc, state, 0, 2), IndexError);
  EXPECT_THROW(ClearBar(doc, state, 0, -1), IndexError);
  EXPECT_THROW(RemoveBar(doc, state, 0, 2), IndexError);
  EXPECT_THROW(RemoveBar(doc, state, 1, 0), IndexError);
  EXPECT_THROW(SetBeatDuration(doc, 0, 0, 3, 2), IndexError);
  EXPECT_EQ(doc, before);
  EXPECT_EQ(state, EditState{.RelayoutNeeded = 0});
}

TEST(DeleteLastBeat, DropsTheLastBeatOfALongerBar) {
  Document doc = test::NewSong();
  test::SetBeats(doc, 0, 0, {Named("A"), Named("B"), Named("C")});
  EditState state;
  state.CursorBeat = 2;
  state.RelayoutNeeded = 0;
  DeleteLastBeat(doc, state, 0, 0);
  EXPECT_EQ(Names(doc), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(state.CursorBeat, 2);
  EXPECT_EQ(state.RelayoutNeeded, 1);
}

// With one bar holding one beat, nothing is deleted and no relayout is asked for.
TEST(DeleteLastBeat, TheOnlyBeatOfBarZeroStays) {
  Document doc = test::NewSong();
  const Document before = doc;
  EditState state;
  state.RelayoutNeeded = 0;
  DeleteLastBeat(doc, state, 0, 0);
  EXPECT_EQ(doc, before);
  EXPECT_EQ(state.RelayoutNeeded, 0);
}

// Emptying bar 5 of the only track removes the bar and its bar info, and bars 6 to 9 shift down by
// one. The cursor moves to the end of the previous bar: bar 4, beat 2, the last of x, y and z.
TEST(DeleteLastBeat, InAOneTrackSongTheBarLeavesWithItsBarInfo) {
  Document doc = NumberedBars(1, 10);
  test::SetBeats(doc, 0, 4, {Named("x"), Named("y"), Named("z")});
  const Document before = doc;
  EditState state;
  state.CursorBar = 5;
  state.CursorBeat = 0;
  DeleteLastBeat(doc, state, 0, 5);

  ASSERT_EQ(doc.Tracks[0].Bars.size(), 9u);
  ASSERT_EQ(doc.BarInfos.size(), 9u);
  for (std::size_t b = 0; b < 9; ++b) {
    const std::size_t old = b < 5 ? b : b + 1;
    SCOPED_TRACE(b);
    EXPECT_EQ(doc.Tracks[0].Bars[b], before.Tracks[0].Bars[old]);
    EXPECT_EQ(doc.BarInfos[b], before.BarInfos[old]);  // entries 5..8 hold the old 6..9
  }
  EXPECT_EQ(state.CursorBar, 4);
  EXPECT_EQ(state.CursorBeat, 2);
  EXPECT_EQ(state.RelayoutNeeded, 1);
}

// With a second track, track 0 keeps ten bars. Its later bars shift down and a blank bar fills
// index 9, while track 1 and the bar infos are untouched.
TEST(DeleteLastBeat, WithMoreTracksTheBarLeavesThisTrackOnly) {
  Document doc = NumberedBars(2, 10);
  test::SetBeats(doc, 0, 4, {Named("x"), Named("y"), Named("z")});
  const Document before = doc;
  EditState state;
  state.CursorBar = 5;
  DeleteLastBeat(doc, state, 0, 5);

  ASSERT_EQ(doc.Tracks[0].Bars.size(), 10u);
  for (std::size_t b = 0; b < 9; ++b) {
    EXPECT_EQ(doc.Tracks[0].Bars[b], before.Tracks[0].Bars[b < 5 ? b : b + 1]) << b;
  }
  const Bar& last = doc.Tracks[0].Bars[9];
  // The blank bar keeps the key of the bar that was last, 9, and holds one beat with no text.
  EXPECT_EQ(last.Key(), 9);
  EXPECT_EQ(Names(doc, 0, 9), std::vector<std::string>{""});
  EXPECT_EQ(doc.Tracks[1], before.Tracks[1]);
  EXPECT_EQ(doc.BarInfos, before.BarInfos);
  EXPECT_EQ(state.CursorBar, 4);
  EXPECT_EQ(state.CursorBeat, 2);
}

// Clearing keeps the bar's own Key and RowStart and leaves a single plain eighth. The first beat's
// duration code 3 survives, but its dot and frets do not.
TEST(ClearBar, LeavesOneRestOfTheFirstBeatsDuration) {
  Document doc = test::SongOf(1, 2);
  Beat first = MakeBeat(3, true);
  test::SetFrets(first, {{2, "4"}});
  doc.Tracks[0].Bars[1].Key() = 5;
  doc.Tracks[0].Bars[1].RowStart = kTrue;
  test::SetBeats(doc, 0, 1, {first, Named("B")});
  EditState state;
  state.CursorBar = 0;
  state.CursorBeat = 3;
  ClearBar(doc, state, 0, 1);
  const Bar& bar = doc.Tracks[0].Bars[1];
  EXPECT_EQ(bar.Beats(), std::vector<Beat>{MakeBeat(3)});
  EXPECT_EQ(bar.Key(), 5);
  EXPECT_EQ(bar.RowStart, kTrue);
  // The cursor beat goes to 0 even though the cursor sat on bar 0, not on the cleared bar 1.
  EXPECT_EQ(state.CursorBeat, 0);
  EXPECT_EQ(state.RelayoutNeeded, 1);
}

// Removing bar 0 of track 0 pulls bars 1 and 2 down. It leaves a blank bar 2 with the old last
// bar's Key 2 and Left 102, and track 1 and the bar infos stay as they were.
TEST(RemoveBar, MovesTheLaterBarsDownAndLeavesABlankBar) {
  Document doc = NumberedBars(2, 3);
  const Document before = doc;
  EditState state;
  RemoveBar(doc, state, 0, 0);
  const auto& bars = doc.Tracks[0].Bars;
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[0], before.Tracks[0].Bars[1]);
  EXPECT_EQ(bars[1], before.Tracks[0].Bars[2]);
  EXPECT_EQ(bars[2].Key(), 2);
  EXPECT_EQ(bars[2].Left, 102);
  EXPECT_EQ(Names(doc, 0, 2), std::vector<std::string>{""});
  EXPECT_EQ(doc.Tracks[1], before.Tracks[1]);
  EXPECT_EQ(doc.BarInfos, before.BarInfos);

  // The last bar is only cleared.
  Document last = NumberedBars(1, 3);
  // Removing the last bar has nothing to pull down, so only its beats are cleared, and bar 1 keeps
  // its text.
  RemoveBar(last, state, 0, 2);
  EXPECT_EQ(Names(last, 0, 2), std::vector<std::string>{""});
  EXPECT_EQ(last.Tracks[0].Bars[2].Key(), 2);
  EXPECT_EQ(Names(last, 0, 1), std::vector<std::string>{"bar 1"});
}

// Codes are stored as given, including 7 and -1, which DurationTo64ths turns into a length of 0.
TEST(SetBeatDuration, StoresAnyCode) {
  Document doc = test::NewSong();
  for (std::int32_t code : {7, -1, 0, 6}) {
    SetBeatDuration(doc, 0, 0, 0, code);
    EXPECT_EQ(doc.Tracks[0].Bars[0].Beats()[0].Duration, code);
  }
}

}  // namespace
}  // namespace fl
