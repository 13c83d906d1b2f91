// Completing under-full bars with rests.
#include "document/fillbars.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/barlength.h"
#include "document/errors.h"
#include "songbuilder.h"

namespace fl {
namespace {

using test::MakeBeat;

// A rest as FixBar writes it: everything zero but the duration and the tuplet.
Beat Rest(std::int32_t duration, int tupletKind = -1) { return MakeBeat(duration, false, tupletKind); }

struct FixCase {
  const char* what;
  std::int32_t numerator, denominator;
  std::vector<Beat> beats;
  std::vector<Beat> appended;
  std::int16_t statusAfter;
};

TEST(FixBar, AppendsTheLargestRestsThatFit) {
  Beat quarterNote = MakeBeat(2);
  test::SetFrets(quarterNote, {{0, "3"}});
  const FixCase cases[] = {
      {"4/4, a quarter", 4, 4, {quarterNote}, {Rest(1), Rest(2)}, kBarExact},
      {"3/4, a quarter", 3, 4, {quarterNote}, {Rest(1)}, kBarExact},
      {"5/4, a quarter", 5, 4, {quarterNote}, {Rest(0)}, kBarExact},
      {"12/8, a quarter", 12, 8, {quarterNote}, {Rest(0), Rest(2)}, kBarExact},
      {"7/8, a quarter", 7, 8, {quarterNote}, {Rest(1), Rest(3)}, kBarExact},
      {"4/4, a dotted half", 4, 4, {MakeBeat(1, true)}, {Rest(2)}, kBarExact},
      {"2/4, a triplet eighth", 2, 4, {MakeBeat(3, false, 0)}, {Rest(2), Rest(3), Rest(5), Rest(6, 0)}, kBarExact},
      // The last gap is a hair short of 2/3: the triplet sixty-fourth still fits, where an exact
      // test would go on with ever smaller tuplets and end in an over-filling whole rest.
      {"4/4, a triplet eighth", 4, 4, {MakeBeat(3, false, 0)}, {Rest(1), Rest(2), Rest(3), Rest(5), Rest(6, 0)},
       kBarExact},
      // 63.5 filled: a 5-tuplet sixty-fourth leaves about 0.1 open, less than any rest; the bar is
      // left so rather than over-filled with a whole rest.
      {"4/4 filled to 63.5", 4, 4, {MakeBeat(6, true), MakeBeat(1), MakeBeat(2), MakeBeat(3), MakeBeat(4), MakeBeat(5)},
       {Rest(6, 1)}, kBarUnderfull},
      {"an exact bar", 4, 4, std::vector<Beat>(4, quarterNote), {}, kBarExact},
      {"an over-full bar", 3, 4, std::vector<Beat>(4, quarterNote), {}, kBarOverfull},
      {"denominator 0", 4, 0, {quarterNote}, {}, kBarOverfull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc = test::SongOf(2, 1);
    SetTimeSignature(doc, 0, 0, c.numerator, c.denominator);
    for (Track& t : doc.Tracks) t.Bars[0].Beats() = c.beats;
    const Document before = doc;

    FixBar(doc, 0, 0);

    std::vector<Beat> expected = c.beats;
    expected.insert(expected.end(), c.appended.begin(), c.appended.end());
    EXPECT_EQ(doc.Tracks[0].Bars[0].Beats(), expected);
    EXPECT_EQ(BarFillStatus(doc, 0, 0), c.statusAfter);
    // Nothing but that one bar of that one track changes.
    EXPECT_EQ(doc.Tracks[1], before.Tracks[1]);
    EXPECT_EQ(doc.BarInfos, before.BarInfos);
    EXPECT_EQ(doc.Tracks[0].Header, before.Tracks[0].Header);
  }
}

TEST(FixBar, LeavesAFilledBarShared) {
  Document doc = test::NewSong();
  doc.Tracks[0].Bars[0].Beats().assign(4, MakeBeat(2));
  const Document snapshot = doc;
  FixBar(doc, 0, 0);
  EXPECT_TRUE(doc.Tracks[0].Bars[0].SharesContentWith(snapshot.Tracks[0].Bars[0]));
}

TEST(FixBar, BarsThatAreNotThere) {
  Document doc = test::NewSong();
  const Document before = doc;
  FixBar(doc, 0, 1);  // past the last bar: exact, nothing to do
  EXPECT_EQ(doc, before);
  EXPECT_THROW(FixBar(doc, 1, 0), IndexError);
  EXPECT_THROW(FixBar(doc, 0, -1), IndexError);
  EXPECT_EQ(doc, before);
}

}  // namespace
}  // namespace fl
