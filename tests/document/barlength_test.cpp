// Beat and bar lengths in sixty-fourths, and the fill status of a bar.
#include "document/barlength.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/errors.h"
#include "songbuilder.h"

namespace fl {
namespace {

using test::MakeBeat;

// Code n stands for 64 halved n times for n from 0 to 6, so 2 gives 16 and 6 gives 1. Codes
// outside that range, whether 7, -1 or 1000, give 0 rather than a shifted value.
TEST(BarLength, DurationCodes) {
  const std::pair<std::int32_t, std::int16_t> cases[] = {{0, 64}, {1, 32}, {2, 16}, {3, 8}, {4, 4},
                                                         {5, 2},  {6, 1},  {7, 0},  {-1, 0}, {1000, 0}};
  for (auto [code, length] : cases) EXPECT_EQ(DurationTo64ths(code), length) << "code " << code;
}

// A dot multiplies by 1.5 and a tuplet kind scales by a fraction. Kind 0 gives 2/3, so a triplet
// eighth is 8 × 2/3 and a dotted triplet quarter is 16 × 1.5 × 2/3 = 16. Kind 4 gives 2/9. An
// unknown kind or duration code makes the whole length 0, dot or no dot.
TEST(BarLength, BeatLengths) {
  struct Case {
    const char* what;
    Beat beat;
    double length;
  };
  // TupletKind is only read when the beat is marked as a tuplet, so kind 5 here leaves a plain
  // quarter of 16.
  Beat plainWithKind = MakeBeat(2);
  plainWithKind.TupletKind = 5;
  Beat truthOne = MakeBeat(2, true, 0);
  truthOne.Dotted = 1;  // any non-zero truth value counts
  truthOne.IsTuplet = 1;
  const Case cases[] = {
      {"dotted quarter", MakeBeat(2, true), 24},
      {"dotted sixty-fourth", MakeBeat(6, true), 1.5},
      {"triplet eighth", MakeBeat(3, false, 0), 5.333333333333333},
      {"dotted triplet quarter", MakeBeat(2, true, 0), 16},
      {"9-tuplet quarter", MakeBeat(2, false, 4), 2.0 / 9 * 16},
      {"plain beat with tuplet kind 5", plainWithKind, 16},
      {"tuplet of unknown kind 9", MakeBeat(2, false, 9), 0},
      {"dotted tuplet of unknown kind 9", MakeBeat(2, true, 9), 0},
      {"unknown duration code", MakeBeat(7, true), 0},
      {"truth values of 1", truthOne, 16},
  };
  // EXPECT_DOUBLE_EQ allows a few units in the last place, so the thirds and ninths need not round
  // exactly like the literals.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(BeatLength(c.beat), c.length) << c.what;
}

struct BarCase {
  const char* what;
  std::int32_t numerator, denominator;
  std::vector<Beat> beats;
  double filled;
  std::int16_t status;
};

std::vector<Beat> Times(int n, const Beat& beat) { return std::vector<Beat>(static_cast<std::size_t>(n), beat); }

std::vector<Beat> Join(std::vector<Beat> a, const std::vector<Beat>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The tuplet sums land a little off the round length, as the listed doubles show, yet stay exact
// because the status compares in thousandths. Kinds 2 and 3 scale by 1/3 and 2/7: 24 × 4/3 ≈ 32
// and 7 × 8/7 ≈ 8.
TEST(BarLength, FilledLengthAndStatus) {
  const Beat quarter = MakeBeat(2);
  const BarCase cases[] = {
      {"three triplet eighths", 1, 4, Times(3, MakeBeat(3, false, 0)), 16, kBarExact},
      {"24 sextuplet sixteenths in 2/4", 2, 4, Times(24, MakeBeat(4, false, 2)), 31.999999999999986, kBarExact},
      {"7 septuplet sixteenths in 1/8", 1, 8, Times(7, MakeBeat(4, false, 3)), 7.999999999999998, kBarExact},
      {"9 nonuplet sixteenths in 1/8", 1, 8, Times(9, MakeBeat(4, false, 4)), 8.000000000000002, kBarExact},
      {"three quarters in 4/4", 4, 4, Times(3, quarter), 48, kBarUnderfull},
      {"four quarters and a dotted eighth", 4, 4, Join(Times(4, quarter), {MakeBeat(3, true)}), 76, kBarOverfull},
      {"dotted half and quarter", 4, 4, {MakeBeat(1, true), quarter}, 64, kBarExact},
      {"four quarters and a tuplet of kind 9", 4, 4, Join(Times(4, quarter), {MakeBeat(2, true, 9)}), 64, kBarExact},
      {"denominator 0, four quarters", 4, 0, Times(4, quarter), 64, kBarOverfull},
      {"denominator 0, nothing", 4, 0, {MakeBeat(7)}, 0, kBarExact},
      // The comparison is in thousandths: 64 against 64.0004 is exact, against 64.0006 under-full.
      {"a hair under a thousandth off", 160001, 160000, Times(4, quarter), 64, kBarExact},
      {"just over half a thousandth off", 320003, 320000, Times(4, quarter), 64, kBarUnderfull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc = test::NewSong();
    // A denominator of 0 makes the nominal length 0, so any beat of positive length over-fills the
    // bar, while a lone zero-length beat is exact.
    doc.BarInfos[0].TimeSigNumerator = c.numerator;
    doc.BarInfos[0].TimeSigDenominator = c.denominator;
    doc.Tracks[0].Bars[0].Beats() = c.beats;
    EXPECT_DOUBLE_EQ(BarFilledLength(doc, 0, 0), c.filled);
    EXPECT_EQ(BarFillStatus(doc, 0, 0), c.status);
  }
}

// The nominal length is numerator × 64 / denominator: 7/8 gives 56, 5/16 gives 20 and 1/3 gives
// 21.33…, while a zero denominator gives 0. EXPECT_EQ below compares these doubles exactly.
TEST(BarLength, NominalLengths) {
  const std::tuple<std::int32_t, std::int32_t, double> cases[] = {
      {4, 4, 64}, {3, 4, 48}, {6, 8, 48}, {7, 8, 56}, {5, 16, 20}, {1, 3, 21.333333333333332}, {4, 0, 0}};
  for (auto [num, den, length] : cases) {
    Document doc = test::NewSong();
    SetTimeSignature(doc, 0, 0, num, den);
    EXPECT_EQ(BarNominalLength(doc, 0, 0), length) << num << "/" << den;
  }
}

// Bars at or past the end of the track read as empty and exact without throwing, but a missing
// track or a negative bar index throws IndexError.
TEST(BarLength, BarsThatAreNotThere) {
  Document doc = test::SongOf(1, 2);
  // One past the last bar, or far past it: no length, and so exact.
  for (std::int16_t bar : {2, 300}) {
    EXPECT_EQ(BarNominalLength(doc, 0, bar), 0);
    EXPECT_EQ(BarFilledLength(doc, 0, bar), 0);
    EXPECT_EQ(BarFillStatus(doc, 0, bar), kBarExact);
  }
  EXPECT_THROW(BarFilledLength(doc, 1, 0), IndexError);
  EXPECT_THROW(BarNominalLength(doc, -1, 0), IndexError);
  EXPECT_THROW(BarFillStatus(doc, 0, -1), IndexError);
}

}  // namespace
}  // namespace fl
