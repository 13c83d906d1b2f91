// Go-to points: naming the cursor beat, the checks of a new name, deleting a point.
#include <gtest/gtest.h>

#include "barsongs.h"
#include "dialogs/core/gotopoints.h"

namespace fl {
namespace {

using test::MarkedSong;

// A writable reference to the go-to point name on the first beat of a bar, for tests to set or
// read.
std::string& PointOf(Document& doc, int track, int bar) {
  return doc.Tracks[static_cast<std::size_t>(track)].Bars[static_cast<std::size_t>(bar)].Beats()[0].GotoPoint.mut();
}

TEST(GotoPoints, ANewNameIsCheckedInOrderAndStoredAsTyped) {
  Document doc = MarkedSong(2, 3);
  PointOf(doc, 1, 2) = "Verse";
  const EditState edit{0, 1, 0};
  struct Case {
    const char* name;
    GotoPointRefusal want;
  };
  // Blank names are refused as NoName before any lookup; otherwise names compare as exact text and
  // are stored with their blanks.
  const Case cases[] = {
      {"", GotoPointRefusal::NoName},     {"   ", GotoPointRefusal::NoName},
      {"Verse", GotoPointRefusal::NameUsed},  // a point on another track counts
      {"verse", GotoPointRefusal::None},      // names differ by case
      {" Verse", GotoPointRefusal::None},     // and by blanks
  };
  for (const Case& c : cases) {
    // Each case adds to its own copy, so the name one case stores is not counted as used in the
    // next.
    Document copy = doc;
    EXPECT_EQ(AddGotoPoint(copy, edit, c.name), c.want) << '"' << c.name << '"';
    EXPECT_EQ(PointOf(copy, 0, 1), c.want == GotoPointRefusal::None ? c.name : "");
  }
}

TEST(GotoPoints, ABeatsOwnPointIsReplacedUnlessTheNameIsTheSame) {
  Document doc = MarkedSong(1, 1);
  const EditState edit{};
  ASSERT_EQ(AddGotoPoint(doc, edit, "Intro"), GotoPointRefusal::None);
  // The beat's own point counts as used; a different name replaces it.
  EXPECT_EQ(AddGotoPoint(doc, edit, "Intro"), GotoPointRefusal::NameUsed);
  EXPECT_EQ(AddGotoPoint(doc, edit, "Start"), GotoPointRefusal::None);
  EXPECT_EQ(PointOf(doc, 0, 0), "Start");
}

TEST(GotoPoints, ASongOfFiftyPointsOrMoreGainsNoMore) {
  for (int points : {49, 50, 51}) {
    Document doc = MarkedSong(1, points);
    for (int b = 0; b < points; ++b) PointOf(doc, 0, b) = "P" + std::to_string(b);
    // Fifty or more points refuse with TooMany; CheckNewGotoPoint adds nothing.
    const GotoPointRefusal want = points >= 50 ? GotoPointRefusal::TooMany : GotoPointRefusal::None;
    EXPECT_EQ(CheckNewGotoPoint(doc, "New"), want) << points;
  }
}

TEST(GotoPoints, DeleteTakesTheFirstPointOfTheNameInSongOrder) {
  Document doc = MarkedSong(2, 2);
  // Tracks are searched before bars, so track 0 bar 1 is found before track 1 bar 0.
  PointOf(doc, 1, 0) = "A";
  PointOf(doc, 0, 1) = "A";
  ASSERT_TRUE(DeleteGotoPoint(doc, "A"));
  EXPECT_EQ(PointOf(doc, 0, 1), "") << "track 0 comes first";
  EXPECT_EQ(PointOf(doc, 1, 0), "A");
  EXPECT_FALSE(DeleteGotoPoint(doc, "B"));
  EXPECT_FALSE(DeleteGotoPoint(doc, "")) << "a beat without a point is no point named \"\"";
}

TEST(GotoPoints, ThePlaceCountsFromOne) {
  // Each number is one more than the value held, placed after the labels the caller passes.
  EXPECT_EQ(GotoPointPlace(EditState{1, 4, 2}, "At Track", "Bar", "Beat"), "At Track 2, Bar 5, Beat 3");
}

}  // namespace
}  // namespace fl
