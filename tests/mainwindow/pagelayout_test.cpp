// The page layout of a track: row-start flags, common spacing, row fitting, rows per page, pages.
#include <gtest/gtest.h>

#include "render/barlayout.h"
#include "render/pagelayout.h"
#include "viewfixtures.h"

namespace fl {
namespace {

using test::QuarterNoteSong;

PageGeometry DefaultPage() { return PageGeometry{}; }

TEST(PageLayout, EveryRowBeginsWithItsHeadAndChangesInsideItTakeTheirRoom) {
  Document doc = QuarterNoteSong(12);
  doc.Tracks[0].Bars[2].Key() = 2;          // a key change inside the row: its two sharps
  doc.Tracks[0].Bars[3].Key() = 2;          // same key: nothing
  doc.Tracks[0].Bars[3].KeyIsMinor() = kTrue;  // the minor flag alone: nothing
  doc.BarInfos[4].TimeSigNumerator = 3;     // a time change: its numbers
  OwnBarLayout layout;
  const PageGeometry page = DefaultPage();
  const PageRow first = FormRow(doc, layout, 0, 0, page);
  ASSERT_GE(first.LastBar, 4);
  ASSERT_LT(first.LastBar, 11);
  // The row's first bar begins it, and so does the bar after its last: the next row's first.
  for (int b = 0; b <= first.LastBar + 1; ++b) {
    EXPECT_EQ(layout.RowStart(0, static_cast<std::int16_t>(b)), b == 0 || b == first.LastBar + 1) << b;
  }
  // Each bar alone: 9, and the room of its head (clef and 4/4 36, two sharps 17, 3/4 15).
  const int room[5] = {36, 0, 17, 0, 15};
  for (int b = 0; b < 5; ++b) {
    std::int16_t last = static_cast<std::int16_t>(b);
    EXPECT_EQ(CommonSpacing(doc, layout, 0, static_cast<std::int16_t>(b), last, page),
              RoundHalfEven((695.0 - 9 - room[b]) / 4))
        << b;
  }
}

TEST(PageLayout, CommonSpacingWritesBackALastBarBeforeTheFirst) {
  Document doc = QuarterNoteSong(8);
  OwnBarLayout layout;
  layout.SetRowStart(0, 0, true);
  std::int16_t last = 3;
  const PageGeometry page = DefaultPage();
  EXPECT_EQ(CommonSpacing(doc, layout, 0, 5, last, page), RoundHalfEven((695.0 - 9) / 4));
  EXPECT_EQ(last, 5);
  // The song's first bar, four beats with clef and 4/4 at the start of its row, on the default
  // page: (695 − 9 − 36) ÷ 4 = 162.5, rounded to even.
  last = 0;
  EXPECT_EQ(CommonSpacing(doc, layout, 0, 0, last, page), 162);
}

TEST(PageLayout, RowsTakeBarsWhileTheSpacingStaysAtMinTabX) {
  Document doc = QuarterNoteSong(12);
  OwnBarLayout layout;
  const PageGeometry page = DefaultPage();
  // The first row, with clef and time (36): five bars at 30.7 → 31; six would be 25.2. Later rows
  // begin with the clef alone (20): 31.5 → 32.
  EXPECT_EQ(FormRow(doc, layout, 0, 0, page), (PageRow{0, 4, 31}));
  EXPECT_EQ(FormRow(doc, layout, 0, 5, page), (PageRow{5, 9, 32}));
  // The last row is spread over the whole width.
  EXPECT_EQ(FormRow(doc, layout, 0, 10, page), (PageRow{10, 11, RoundHalfEven(657.0 / 8)}));

  // A bar whose beats cannot keep MinTabX takes a row of its own, narrower.
  Document wide = QuarterNoteSong(3);
  EditState edit;
  ResizeBeats(wide, edit, 0, 1, 29);
  EXPECT_EQ(FormRow(wide, layout, 0, 1, page), (PageRow{1, 1, RoundHalfEven(666.0 / 30)}));
  EXPECT_EQ(FormRow(wide, layout, 0, 0, page).LastBar, 0);
}

TEST(PageLayout, AKeyChangeIsReservedInTheFirstLayoutAfterIt) {
  // The room comes from the song, not from what an earlier pass left: a layout that never saw bar
  // 3's key change still makes room for its three sharps (24) inside the first row.
  Document doc = QuarterNoteSong(12);
  doc.Tracks[0].Bars[3].Key() = 3;
  OwnBarLayout fresh;
  const PageRow row = FormRow(doc, fresh, 0, 0, DefaultPage());
  ASSERT_GE(row.LastBar, 3);
  EXPECT_FALSE(fresh.RowStart(0, 3));
  const int bars = row.LastBar + 1;
  EXPECT_EQ(row.Spacing, RoundHalfEven((695.0 - 9 * bars - 36 - 24) / (4 * bars)));
  std::int16_t last = row.LastBar;
  EXPECT_EQ(CommonSpacing(doc, fresh, 0, 0, last, DefaultPage()), row.Spacing);
  EXPECT_GE(row.Spacing, 28);
}

TEST(PageLayout, RowsPerPageRoundsHalfToEvenAndNeverDividesByNothing) {
  Document doc = QuarterNoteSong(1, false, true);  // tablature only: rows of 50
  doc.Info.RowSpacing = 11;
  EXPECT_EQ(RowsPerPage(doc, 0, DefaultPage()), 14);  // 864 ÷ 61 = 14.16
  doc.Tracks[0].ShowTab = kFalse;                     // no staff at all
  doc.Info.RowSpacing = 0;
  EXPECT_EQ(RowsPerPage(doc, 0, DefaultPage()), 0);
  doc.Info.RowSpacing = -5;
  EXPECT_EQ(RowsPerPage(doc, 0, DefaultPage()), 0);
  PageGeometry tiny = DefaultPage();
  tiny.PageHeight = 100;
  doc.Tracks[0].ShowTab = kTrue;
  EXPECT_EQ(RowsPerPage(doc, 0, tiny), 0);
}

TEST(PageLayout, PagesCountTheirLastIndex) {
  OwnBarLayout layout;
  const PageGeometry page = DefaultPage();
  Document one = QuarterNoteSong(1);
  EXPECT_EQ(NumberOfPages(one, layout, 0, page), 0);
  EXPECT_EQ(FirstBarOfPage(one, layout, 0, page, 0), 0);
  EXPECT_EQ(FirstBarOfPage(one, layout, 0, page, 1), 1) << "one past the last bar";

  // Three rows of five bars to a page (row pitch 173 + 100): 15 bars fill one page exactly.
  Document exact = QuarterNoteSong(15);
  ASSERT_EQ(RowsPerPage(exact, 0, page), 3);
  EXPECT_EQ(NumberOfPages(exact, layout, 0, page), 0);
  Document more = QuarterNoteSong(16);
  EXPECT_EQ(NumberOfPages(more, layout, 0, page), 1);
  EXPECT_EQ(FirstBarOfPage(more, layout, 0, page, 1), 15);
  Document three = QuarterNoteSong(40);
  EXPECT_EQ(NumberOfPages(three, layout, 0, page), 2);
  EXPECT_EQ(FirstBarOfPage(three, layout, 0, page, 2), 30);
}

TEST(PageLayout, PagesAreCentredInAWideViewAndAt40InANarrowOne) {
  struct Case {
    int width, scroll, x;
  } cases[] = {
      {815, 0, 40},    // not wider than 795 + 20
      {816, 0, 10},    // 408 − 397.5 = 10.5, half to even
      {817, 0, 11},    // 408.5 − 397.5
      {1000, 0, 102},  // 102.5, half to even
      {1000, 2, 82},
      {600, 3, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(PageLeftX(c.width, c.width, 795, c.scroll), c.x) << c.width << " " << c.scroll;
  EXPECT_EQ(PageTopY(1, 1124, 2), 35 - 16 + 1159);
  EXPECT_EQ(StretchedPageSize(900, 700), (PageSize{840, 640}));
}

}  // namespace
}  // namespace fl
