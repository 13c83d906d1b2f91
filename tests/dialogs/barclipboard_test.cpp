// The bar clipboard: copy, cut and paste of whole bars between the song and the program's own
// clipboard, with the per-bar records staying at their indexes.
#include <gtest/gtest.h>

#include "barsongs.h"
#include "dialogs/core/barclipboard.h"
#include "document/truth.h"

namespace fl {
namespace {

using test::Marks;
using test::MarkedSong;
using test::Strings;

// Builds size flags with the listed indexes set. For example, TicksOf(6, {1, 4}) gives false,
// true, false, false, true, false.
Ticks TicksOf(std::size_t size, std::initializer_list<std::size_t> on) {
  Ticks ticks(size, false);
  for (std::size_t i : on) ticks[i] = true;
  return ticks;
}

// With no bar ticked, CopyBars returns false and leaves the store empty. With bars 1 and 4 ticked,
// it holds one entry per track, each with that track's two bars in order, and it sets the relayout
// request to 1.
TEST(BarClipboard, CopyTakesTheTickedBarsOfEveryTrackAndLeavesTheSong) {
  const Document doc = MarkedSong(3, 6);
  EditState edit;
  BarClipboardStore clip;
  EXPECT_FALSE(CopyBars(doc, edit, TicksOf(6, {}), clip)) << "no bar ticked";
  EXPECT_FALSE(clip.BarClipboardFull);

  ASSERT_TRUE(CopyBars(doc, edit, TicksOf(6, {1, 4}), clip));
  EXPECT_TRUE(clip.BarClipboardFull);
  EXPECT_EQ(edit.RelayoutNeeded, 1);
  ASSERT_EQ(clip.BarClipboard.size(), 3u);
  for (int t = 0; t < 3; ++t) {
    const Strings want = {std::to_string(t) + ".1", std::to_string(t) + ".4"};
    Strings held;
    for (const Bar& bar : clip.BarClipboard[static_cast<std::size_t>(t)].Bars) held.push_back(bar.Beats()[0].Text);
    EXPECT_EQ(held, want) << "track " << t;
    EXPECT_TRUE(clip.BarClipboard[static_cast<std::size_t>(t)].Header.Name.empty()) << "only the bars are held";
  }
}

// The store holds its own copies: text changed in the song afterwards is not seen in the
// clipboard.
TEST(BarClipboard, TheClipboardHoldsValuesNotTheSongsBars) {
  Document doc = MarkedSong(1, 2);
  EditState edit;
  BarClipboardStore clip;
  ASSERT_TRUE(CopyBars(doc, edit, TicksOf(2, {0}), clip));
  doc.Tracks[0].Bars[0].Beats()[0].Text = "changed later";
  EXPECT_EQ(clip.BarClipboard[0].Bars[0].Beats()[0].Text, "0.0");
}

TEST(BarClipboard, CutChecksComeInOrderAndChangeNothing) {
  struct Case {
    Ticks bars, tracks;
    CutRefusal want;
  };
  // The first case has neither bars nor tracks ticked and expects NoBar, so the bar check comes
  // before the track check. Ticking every bar is refused whether one or both tracks are ticked.
  const Case cases[] = {
      {TicksOf(3, {}), TicksOf(2, {}), CutRefusal::NoBar},
      {TicksOf(3, {1}), TicksOf(2, {}), CutRefusal::NoTrack},
      {TicksOf(3, {0, 1, 2}), TicksOf(2, {0}), CutRefusal::EveryBar},
      {TicksOf(3, {0, 1, 2}), TicksOf(2, {0, 1}), CutRefusal::EveryBar},
  };
  for (const Case& c : cases) {
    Document doc = MarkedSong(2, 3);
    const Document before = doc;
    EditState edit;
    BarClipboardStore clip;
    EXPECT_EQ(CutBars(doc, edit, c.bars, c.tracks, clip), c.want);
    // Every refusal leaves the song equal to its copy taken before and the store unfilled.
    EXPECT_EQ(doc, before);
    EXPECT_FALSE(clip.BarClipboardFull);
  }
}

TEST(BarClipboard, CutFromSomeTracksKeepsTheBarCountAndFromAllShortensTheSong) {
  {
    Document doc = MarkedSong(2, 5);
    EditState edit;
    edit.CursorBeat = 3;
    BarClipboardStore clip;
    // Bars 1 and 3 are cut from track 0 alone. That track closes up and gets two empty bars at its
    // end, so every track keeps five bars.
    ASSERT_EQ(CutBars(doc, edit, TicksOf(5, {1, 3}), TicksOf(2, {0}), clip), CutRefusal::None);
    EXPECT_EQ(Marks(doc, 0), (Strings{"0.0", "0.2", "0.4", "", ""})) << "cut bars gone, empty bars at the end";
    EXPECT_EQ(Marks(doc, 1), (Strings{"1.0", "1.1", "1.2", "1.3", "1.4"}));
    EXPECT_EQ(doc.BarInfos.size(), 5u);
    // The cursor beat is reset from 3 to 0, and each new end bar holds exactly one beat.
    EXPECT_EQ(edit.CursorBeat, 0);
    EXPECT_EQ(doc.Tracks[0].Bars[4].Beats().size(), 1u);
    // The clipboard took the bars of the track that was not ticked too.
    ASSERT_EQ(clip.BarClipboard.size(), 2u);
    EXPECT_EQ(clip.BarClipboard[1].Bars[1].Beats()[0].Text, "1.3");
  }
  {
    Document doc = MarkedSong(2, 5);
    doc.BarInfos[2].TimeSigNumerator = 3;
    doc.BarInfos[4].Coda = kTrue;
    EditState edit;
    BarClipboardStore clip;
    // Cutting bar 0 from both tracks shortens the song from five bars to four.
    ASSERT_EQ(CutBars(doc, edit, TicksOf(5, {0}), TicksOf(2, {0, 1}), clip), CutRefusal::None);
    EXPECT_EQ(Marks(doc, 0), (Strings{"0.1", "0.2", "0.3", "0.4"}));
    EXPECT_EQ(Marks(doc, 1), (Strings{"1.1", "1.2", "1.3", "1.4"}));
    // The records stay at their indexes: the 3/4 of index 2 now belongs to the former bar 4, and
    // the last entry went with the song's end.
    ASSERT_EQ(doc.BarInfos.size(), 4u);
    EXPECT_EQ(doc.BarInfos[2].TimeSigNumerator, 3);
    EXPECT_FALSE(IsTrue(doc.BarInfos[3].Coda));
  }
}

TEST(BarClipboard, CuttingTheLastBarsKeepsTheCursorInTheSong) {
  Document doc = MarkedSong(1, 4);
  EditState edit;
  edit.CursorBar = 3;
  BarClipboardStore clip;
  // The cursor was on bar 3; cutting bars 2 and 3 leaves two bars, and the cursor moves to index
  // 1, the last bar left.
  ASSERT_EQ(CutBars(doc, edit, TicksOf(4, {2, 3}), TicksOf(1, {0}), clip), CutRefusal::None);
  EXPECT_EQ(Marks(doc, 0), (Strings{"0.0", "0.1"}));
  EXPECT_EQ(edit.CursorBar, 1);
}

TEST(BarClipboard, PastingsAreANumberOtherThanZeroRoundedHalfToEven) {
  struct Case {
    const char* text;
    std::optional<std::int16_t> want;
  };
  // Surrounding spaces are trimmed, and a comma works as the decimal mark. Halves round to even:
  // 2.5 gives 2, 3.5 gives 4. "0.4" rounds to 0 and is still returned, while "0" and "0.0" are
  // refused, and "40000" does not fit in int16_t.
  const Case cases[] = {
      {"1", 1},     {" 3 ", 3},       {"2.5", 2},        {"3.5", 4},   {"2,5", 2}, {"-2", -2},
      {"0.4", 0},   {"0", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt},
      {"0.0", std::nullopt}, {"40000", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadPastings(c.text), c.want) << '"' << c.text << '"';
}

class Paste : public ::testing::Test {
 protected:
  // Bars 2 and 5 (indexes 1 and 4) of a three-track song of six bars on the clipboard.
  void SetUp() override {
    doc = MarkedSong(3, 6);
    ASSERT_TRUE(CopyBars(doc, edit, TicksOf(6, {1, 4}), clip));
  }
  // Wraps PasteBars with the given track ticks, after flag and count, against the fixture's song
  // and store. Its callback counts wrong-type notices.
  PasteRefusal Run(Ticks tracks, bool after, std::int16_t pastings) {
    return PasteBars(doc, edit, PasteChoice{std::move(tracks), after, pastings}, clip, [this] { ++wrongType; });
  }
  Document doc;
  EditState edit;
  BarClipboardStore clip;
  int wrongType = 0;
};

TEST_F(Paste, BeforeTheFirstBarGivesEveryTrackItsOwnBars) {
  // Pasting before bar 0 on all three tracks gives each track its own held bars first: six bars
  // plus two make eight.
  ASSERT_EQ(Run(TicksOf(3, {0, 1, 2}), false, 1), PasteRefusal::None);
  for (int t = 0; t < 3; ++t) {
    const std::string p = std::to_string(t) + ".";
    EXPECT_EQ(Marks(doc, t), (Strings{p + "1", p + "4", p + "0", p + "1", p + "2", p + "3", p + "4", p + "5"}));
  }
  EXPECT_EQ(doc.BarInfos.size(), 8u);
  EXPECT_EQ(edit.RelayoutNeeded, 1);
}

TEST_F(Paste, AfterTheLastBarAppendsAndRepeatedPastingsStandSideBySide) {
  edit.CursorBar = 5;
  // After the last bar with a count of 3, track 1 gets the held pair three times in order: 6 + 3 ×
  // 2 = 12 bars.
  ASSERT_EQ(Run(TicksOf(3, {1}), true, 3), PasteRefusal::None);
  EXPECT_EQ(Marks(doc, 1), (Strings{"1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.1", "1.4", "1.1", "1.4", "1.1", "1.4"}));
  EXPECT_EQ(Marks(doc, 0), (Strings{"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "", "", "", "", "", ""}))
      << "an unticked track only gains empty bars at its end";
  EXPECT_EQ(doc.BarInfos.size(), 12u);
  // Every new record copies the time signature of the record before it, here 4.
  EXPECT_EQ(doc.BarInfos[11].TimeSigNumerator, 4) << "new records take the time signature before them";
}

TEST_F(Paste, APasteThatWouldPasteNothingIsRefusedAndLeavesTheSong) {
  BarClipboardStore empty;
  const Document before = doc;
  // An empty store is refused as Empty, and no callback is passed because none is reached.
  EXPECT_EQ(PasteBars(doc, edit, PasteChoice{TicksOf(3, {0}), false, 1}, empty, {}), PasteRefusal::Empty);
  EXPECT_EQ(doc, before);
  for (std::int16_t n : {0, -3}) {
    EXPECT_EQ(Run(TicksOf(3, {0}), false, n), PasteRefusal::InvalidPastings) << n;
    EXPECT_EQ(doc, before) << n;
  }
  // No track ticked, or only one added after the copy: the song would only grow by empty bars.
  EXPECT_EQ(Run(TicksOf(3, {}), false, 1), PasteRefusal::NoTrack);
  EXPECT_EQ(doc, before);
  // The fourth track has no entry of its own in the store, so ticking only it would paste nothing
  // but empty bars.
  doc.Tracks.push_back(doc.Tracks[0]);
  const Document four = doc;
  EXPECT_EQ(Run(TicksOf(4, {3}), false, 1), PasteRefusal::NoTrack);
  EXPECT_EQ(doc, four);
}

TEST_F(Paste, ATrackOfTheOtherKindIsSkippedInEveryPassAndTheOthersArePasted) {
  doc.Tracks[2].IsPercussion = kTrue;
  // Track 2 is a drum track, so it is skipped in both passes and the callback runs twice. Track 0
  // is pasted, and track 2 gains 2 held bars × 2 passes = 4 empty bars.
  ASSERT_EQ(Run(TicksOf(3, {0, 2}), false, 2), PasteRefusal::None);
  EXPECT_EQ(wrongType, 2) << "once per pass";
  EXPECT_EQ(Marks(doc, 0)[0], "0.1");
  EXPECT_EQ(Marks(doc, 2), (Strings{"2.0", "2.1", "2.2", "2.3", "2.4", "2.5", "", "", "", ""}))
      << "the skipped track still gained the bars of both passes";
}

TEST_F(Paste, APasteWhoseEveryTrackIsOfTheOtherKindLeavesTheSong) {
  doc.Tracks[2].IsPercussion = kTrue;
  const Document before = doc;
  // Here nothing could be pasted, so the notice comes once, not once for each of the three passes,
  // and the song stays as it was, even though the result is None.
  ASSERT_EQ(Run(TicksOf(3, {2}), false, 3), PasteRefusal::None);
  EXPECT_EQ(wrongType, 1) << "told once";
  EXPECT_EQ(doc, before) << "no empty bars added";
}

TEST_F(Paste, ATrackAddedAfterTheCopyOnlyGainsEmptyBars) {
  doc.Tracks.push_back(doc.Tracks[0]);
  ASSERT_EQ(Run(TicksOf(4, {0, 1, 2, 3}), false, 1), PasteRefusal::None);
  EXPECT_EQ(wrongType, 0);
  // The added track pastes only empty bars: two, one for each held bar. No wrong-type notice is
  // given.
  EXPECT_EQ(Marks(doc, 3), (Strings{"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "", ""}));
  EXPECT_EQ(Marks(doc, 1)[0], "1.1");
}

TEST_F(Paste, TheClipboardSurvivesAnotherSong) {
  doc = MarkedSong(1, 1);
  // The held bars keep their marks from the earlier six-bar song and land after bar 0 of the new
  // one-bar song.
  ASSERT_EQ(Run(TicksOf(1, {0}), true, 1), PasteRefusal::None);
  EXPECT_EQ(Marks(doc, 0), (Strings{"0.0", "0.1", "0.4"}));
}

TEST_F(Paste, ASongPastTheLongestTrackIsRefusedBeforeAnyChange) {
  const Document before = doc;
  // Two bars held: 16382 passes reach 32770 bars.
  EXPECT_EQ(Run(TicksOf(3, {0}), false, 16382), PasteRefusal::InvalidPastings);
  EXPECT_EQ(doc, before);
}

}  // namespace
}  // namespace fl
