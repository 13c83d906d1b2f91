// Placement details of clefs, flags, note glyphs and rests beyond their pixel counts.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "glyphtest.h"
#include "render/glyphs/clefs.h"
#include "render/glyphs/flags.h"
#include "render/glyphs/noteglyphs.h"
#include "render/glyphs/rests.h"

namespace fl::test {
namespace {

// Columns of a row (or rows of a column) that hold ink, on the whole raster.
std::set<int> InkColumns(const PixelCanvas& c, int row) {
  std::set<int> s;
  for (int x = 0; x < c.ScaleWidth(); ++x) {
    if (c.PixelAt(x, row) != kPaper) s.insert(x);
  }
  return s;
}
std::set<int> InkRows(const PixelCanvas& c, int column) {
  std::set<int> s;
  for (int y = 0; y < c.ScaleHeight(); ++y) {
    if (c.PixelAt(column, y) != kPaper) s.insert(y);
  }
  return s;
}
std::set<int> Span(int from, int to) {
  std::set<int> s;
  for (int i = from; i <= to; ++i) s.insert(i);
  return s;
}
std::set<int> Join(std::set<int> a, const std::set<int>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// A staff whose left edge is column L and whose top line is row T, as the staff frame places clefs.
constexpr int L = 20;
constexpr int T = 30;

// The clef is drawn at y = T - 8, and its ink runs from row T - 8 (columns L+14 and L+15) down to
// row T + 39 (columns L+9 to L+13). The empty rows T - 9 and T + 40 pin both ends, so a clef that
// grows or shifts by one row fails.
TEST(Clefs, TrebleClefReachesEightRowsAboveTheStaffAndElevenBelowIt) {
  PixelCanvas c(80, 100, kPaper);
  DrawClef(c, L + 3, T - 8, kClefTreble, kInk);
  EXPECT_TRUE(InkColumns(c, T - 9).empty());
  EXPECT_EQ(InkColumns(c, T - 8), Span(L + 14, L + 15));
  EXPECT_EQ(InkColumns(c, T + 39), Span(L + 9, L + 13));
  EXPECT_TRUE(InkColumns(c, T + 40).empty());
}

// Both dot columns must hold exactly two runs of three rows: T+3 to T+5 and T+10 to T+12. Exact
// set equality also forbids any other part of the clef from reaching columns L+18 or L+19.
TEST(Clefs, BassClefDotsSitInTheSpacesAroundTheSecondLine) {
  PixelCanvas c(80, 100, kPaper);
  DrawClef(c, L + 3, T + 1, kClefBass, kInk);
  const std::set<int> dots = Join(Span(T + 3, T + 5), Span(T + 10, T + 12));
  EXPECT_EQ(InkRows(c, L + 18), dots);
  EXPECT_EQ(InkRows(c, L + 19), dots);
}

TEST(NoteFlags, TheStemEndLiesInTheStemColumn) {
  // Stem up: the stem's top pixel (X, Y). Stem down: its lowest pixel in column X.
  const std::pair<int, int> cases[] = {{1, 0}, {3, 0}, {5, 0}, {7, 0}, {2, 16}, {4, 18}, {6, 24}, {8, 28}};
  for (const auto& [kind, row] : cases) {
    const auto c = DrawAlone([kind](Canvas& cv, int x, int y) { DrawNoteFlags(cv, x, y, kind, kInk); });
    // This only proves the pixel exists. The next check proves that no ink in the anchor column
    // lies beyond it in the stem's direction.
    EXPECT_NE(c->PixelAt(kAnchor, kAnchor + row), kPaper) << "kind " << kind;
    const std::set<int> rows = InkRows(*c, kAnchor);
    EXPECT_EQ(kind % 2 == 1 ? *rows.begin() : *rows.rbegin(), kAnchor + row) << "kind " << kind;
  }
}

// The anchor column holds only rows 13, 14, 17 and 18, with a gap between them, so these flags
// draw no continuous stem of their own. The lowest row, 18, agrees with the {4, 18} case above.
TEST(NoteFlags, StemDownSixteenthLeavesTheStemColumnToTheCaller) {
  const auto c = DrawAlone([](Canvas& cv, int x, int y) { DrawNoteFlags(cv, x, y, NoteFlagsKind(4, false), kInk); });
  EXPECT_EQ(InkRows(*c, kAnchor), (std::set<int>{kAnchor + 13, kAnchor + 14, kAnchor + 17, kAnchor + 18}));
}

// Pixels() compares the whole raster, so the icon must equal a quarter head plus flags drawn 8
// columns to the right at the same y, with no pixel more or less. Only the odd kinds 1, 3, 5 and 7
// are covered.
TEST(NoteGlyphs, IconIsTheQuarterNoteWithTheFlagsOnItsStem) {
  for (int kind : {1, 3, 5, 7}) {
    const auto icon = DrawAlone([kind](Canvas& cv, int x, int y) { DrawNoteValueIcon(cv, x, y, kind, kInk); });
    const auto parts = DrawAlone([kind](Canvas& cv, int x, int y) {
      DrawNoteHeadGlyph(cv, x, y, kNoteGlyphQuarter, kInk);
      DrawNoteFlags(cv, x + 8, y, kind, kInk);
    });
    EXPECT_EQ(icon->Pixels(), parts->Pixels()) << "kind " << kind;
  }
}

// Both glyphs must end on row 33, with row 34 blank. That puts the whole note's lowest row 5 rows
// below its y of 28 and the quarter note's 28 rows below its y of 5.
TEST(NoteGlyphs, WholeNoteAndQuarterNoteShareTheirLowestRowWhereTheGeneratorPutsThem) {
  PixelCanvas c(40, 40, kPaper);
  DrawNoteHeadGlyph(c, 5, 28, kNoteGlyphWhole, kInk);
  PixelCanvas d(40, 40, kPaper);
  DrawNoteHeadGlyph(d, 5, 5, kNoteGlyphQuarter, kInk);
  EXPECT_FALSE(InkColumns(c, 33).empty());
  EXPECT_TRUE(InkColumns(c, 34).empty());
  EXPECT_FALSE(InkColumns(d, 33).empty());
  EXPECT_TRUE(InkColumns(d, 34).empty());
}

// The anchor column may hold only the three tip rows +12 to +14. Column +5 holds the run +3 to +5
// and the single row +13, and nothing else of the zigzag crosses either column.
TEST(Rests, QuarterRestTouchesItsOuterColumnsOnlyAtItsZigzagTips) {
  const auto c = DrawAlone([](Canvas& cv, int x, int y) { DrawRest(cv, x, y, RestKind(2), kInk); });
  EXPECT_EQ(InkRows(*c, kAnchor), Span(kAnchor + 12, kAnchor + 14));
  EXPECT_EQ(InkRows(*c, kAnchor + 5), Join(Span(kAnchor + 3, kAnchor + 5), {kAnchor + 13}));
}

// The whole rest drawn at y 9 and the half rest drawn at y 5 give identical rasters. So, relative
// to its own y, the half rest draws the whole rest's shape 4 rows lower.
TEST(Rests, HalfRestIsTheWholeRestFourRowsLower) {
  PixelCanvas whole(20, 30, kPaper), half(20, 30, kPaper);
  DrawRest(whole, 5, 9, RestKind(0), kInk);
  DrawRest(half, 5, 5, RestKind(1), kInk);
  EXPECT_EQ(whole.Pixels(), half.Pixels());
}

TEST(Rests, EachFlagAddsItsBoxesToTheShorterRest) {
  // The eighth rest: its first flag's 10 box pixels and a stem with one pixel in each of its 17 rows.
  const auto eighth = DrawAlone([](Canvas& cv, int x, int y) { DrawRest(cv, x, y, 4, kInk); });
  // The total of 27 allows no pixel beyond the flag box and the one-pixel-wide stem. The loop then
  // makes sure none of the 17 stem rows is missing.
  EXPECT_EQ(eighth->CountInk(), 10 + 17);
  for (int row = 0; row <= 16; ++row) EXPECT_FALSE(InkColumns(*eighth, kAnchor + row).empty()) << row;

  // This is indexed by kind - 5: kind 5 adds 10 pixels over kind 4, and kinds 6 and 7 each add 9
  // over the kind before.
  const int added[] = {10, 9, 9};  // the second, third and fourth flag
  for (int kind = 5; kind <= 7; ++kind) {
    const auto shorter = DrawAlone([kind](Canvas& cv, int x, int y) { DrawRest(cv, x, y, kind - 1, kInk); });
    const auto longer = DrawAlone([kind](Canvas& cv, int x, int y) { DrawRest(cv, x, y, kind, kInk); });
    int extra = 0;
    for (std::size_t i = 0; i < longer->Pixels().size(); ++i) {
      // A pixel inked in the shorter rest must stay inked in the longer one. Pixels that are new
      // in the longer rest are only counted, so a flag that moves an earlier pixel fails here, not
      // in the count.
      if (shorter->Pixels()[i] != kPaper) {
        EXPECT_NE(longer->Pixels()[i], kPaper) << "kind " << kind << " lost a pixel of kind " << kind - 1;
      } else if (longer->Pixels()[i] != kPaper) {
        ++extra;
      }
    }
    EXPECT_EQ(extra, added[kind - 5]) << "kind " << kind;
  }
}

}  // namespace
}  // namespace fl::test
