// The coda wizard's rules: the bars each step offers and the one coda system it places.
#include <gtest/gtest.h>

#include "barsongs.h"
#include "dialogs/core/codawizard.h"
#include "document/truth.h"

namespace fl {
namespace {

using test::MarkedSong;

TEST(CodaWizard, EachStepOffersItsBars) {
  struct Case {
    int step;
    std::int32_t L, sign, dsEntry, toCodaNumber;
    std::int32_t first, last;
  };
  const Case cases[] = {
      // Three bars: sign bar 1, D.S. Al Coda bar 2, To Coda bar 1, coda bar 3 (indexes 0, 1, 0, 2).
      {0, 2, 0, 0, 0, 0, 0},
      {1, 2, 0, 0, 0, 1, 1},
      {2, 2, 0, 0, 0, 0, 0},
      {3, 2, 0, 0, 1, 2, 2},
      // Ten bars, the sign on bar 3: D.S. Al Coda offers bars 4 to 9; on bar 7 (entry 3), To Coda
      // offers bars 3 to 6; To Coda on bar 5, the coda offers bars 7 to 10.
      {0, 9, 0, 0, 0, 0, 7},
      {1, 9, 2, 0, 0, 3, 8},
      {2, 9, 2, 3, 0, 2, 5},
      {3, 9, 2, 3, 5, 6, 9},
  };
  for (const Case& c : cases) {
    const CodaStepBars bars = CodaStepRange(c.step, c.L, c.sign, c.dsEntry, c.toCodaNumber);
    EXPECT_EQ(bars.First, c.first) << "step " << c.step << " L " << c.L;
    EXPECT_EQ(bars.Last, c.last) << "step " << c.step << " L " << c.L;
  }
}

TEST(CodaWizard, FinishKeepsOneSystemAndClearingTakesEveryMark) {
  Document doc = MarkedSong(2, 10);
  doc.BarInfos[0].Segno = kTrue;
  doc.BarInfos[9].DSAlCoda = kTrue;
  doc.BarInfos[4].RepeatCount = 2;
  EXPECT_FALSE(SongHasCoda(doc)) << "a sign alone is no coda";
  PlaceCodaSystem(doc, 3, 7, 5, 8);
  EXPECT_TRUE(SongHasCoda(doc));
  for (std::size_t b = 0; b < 10; ++b) {
    const BarInfo& i = doc.BarInfos[b];
    EXPECT_EQ(IsTrue(i.Segno), b == 2) << b;
    EXPECT_EQ(IsTrue(i.DSAlCoda), b == 6) << b;
    EXPECT_EQ(IsTrue(i.ToCoda), b == 4) << b;
    EXPECT_EQ(IsTrue(i.Coda), b == 7) << b;
  }
  ClearCodaMarks(doc);
  EXPECT_FALSE(SongHasCoda(doc));
  for (const BarInfo& i : doc.BarInfos) EXPECT_FALSE(IsTrue(i.Segno) || IsTrue(i.DSAlCoda) || IsTrue(i.ToCoda));
  EXPECT_EQ(doc.BarInfos[4].RepeatCount, 2) << "repeats are no coda marks";
}

TEST(CodaWizard, ASongNeedsThreeBars) {
  EXPECT_FALSE(EnoughBarsForCoda(MarkedSong(1, 2)));
  EXPECT_TRUE(EnoughBarsForCoda(MarkedSong(1, 3)));
}

}  // namespace
}  // namespace fl
