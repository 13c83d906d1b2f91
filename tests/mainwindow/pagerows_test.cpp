// The rows a view keeps between redraws: after any change of the song they must be the rows (and
// head flags) that forming every row from bar 0 gives, and an edit near the end must form only the
// rows from there on.
#include <gtest/gtest.h>

#include <functional>

#include "render/barlayout.h"
#include "render/pagelayout.h"
#include "render/pagerows.h"
#include "viewfixtures.h"

namespace fl {
namespace {

using test::QuarterNoteSong;

// Every row of the track formed from bar 0 on a layout of its own, and the flags that leaves.
struct Formed {
  // The rows in order from bar 0.
  std::vector<PageRow> Rows;
  // The row-start flag of each bar, indexed by bar.
  std::vector<bool> Heads;
};
// Each row starts one bar after the previous row's last bar, so the loop ends once a row reaches
// the last bar. The flags are read from the fresh layout after all rows are formed.
Formed FormAll(const Document& doc, std::int16_t track, const PageGeometry& page) {
  OwnBarLayout own;
  Formed f;
  const int count = static_cast<int>(doc.Tracks[static_cast<std::size_t>(track)].Bars.size());
  for (int first = 0; first < count;) {
    f.Rows.push_back(FormRow(doc, own, track, static_cast<std::int16_t>(first), page));
    first = f.Rows.back().LastBar + 1;
  }
  for (int b = 0; b < count; ++b) f.Heads.push_back(own.RowStart(track, static_cast<std::int16_t>(b)));
  return f;
}

// Checks the kept rows and the view layout's flags against forming everything on a fresh layout.
// It also checks the page numbers against the free procedures.
void ExpectSameAsFormingAll(const Document& doc, ViewBarLayout& layout, const PageRows& rows, std::int16_t track,
                            const PageGeometry& page, const std::string& what) {
  const Formed f = FormAll(doc, track, page);
  ASSERT_EQ(rows.RowCount(), static_cast<int>(f.Rows.size())) << what;
  for (int r = 0; r < rows.RowCount(); ++r) EXPECT_EQ(rows.Row(r), f.Rows[static_cast<std::size_t>(r)]) << what << " row " << r;
  for (std::size_t b = 0; b < f.Heads.size(); ++b) {
    EXPECT_EQ(layout.RowStart(track, static_cast<std::int16_t>(b)), f.Heads[b]) << what << " bar " << b;
  }
  // Pages as the free procedures count them.
  OwnBarLayout own;
  const int perPage = RowsPerPage(doc, track, page);
  const int last = NumberOfPages(doc, own, track, page);
  EXPECT_EQ(rows.LastPage(perPage), last) << what;
  // Goes one page past the last, so the answer beyond the end is compared too.
  for (int p = 0; p <= last + 1; ++p) {
    EXPECT_EQ(rows.FirstBarOfPage(p, perPage), FirstBarOfPage(doc, own, track, page, p)) << what << " page " << p;
  }
}

TEST(PageRows, EveryKindOfChangeGivesTheRowsOfAFreshLayout) {
  const PageGeometry page;
  struct Case {
    const char* what;
    std::function<void(Document&, EditState&)> change;
  } cases[] = {
      {"nothing", [](Document&, EditState&) {}},
      {"more beats in a middle bar", [](Document& d, EditState& e) { ResizeBeats(d, e, 0, 17, 9); }},
      {"fewer beats in the bar that opens a row", [](Document& d, EditState& e) { ResizeBeats(d, e, 0, 5, 0); }},
      {"fewer beats in the bar after a row's end", [](Document& d, EditState& e) { ResizeBeats(d, e, 0, 10, 1); }},
      {"a key change", [](Document& d, EditState&) { d.Tracks[0].Bars[23].Key() = 4; }},
      {"a key change on the last bar", [](Document& d, EditState&) { d.Tracks[0].Bars[39].Key() = -3; }},
      {"a time signature", [](Document& d, EditState&) { d.BarInfos[12].TimeSigNumerator = 7; }},
      {"bars added", [](Document& d, EditState& e) {
         // Seven appended bars give 47 bars.
         for (int i = 0; i < 7; ++i) AppendBar(d, e);
       }},
      {"bars taken away", [](Document& d, EditState&) {
         // Bars and BarInfos are cut to the same count, so they stay paired.
         d.Tracks[0].Bars.resize(33);
         d.BarInfos.resize(33);
       }},
      {"down to one bar", [](Document& d, EditState&) {
         d.Tracks[0].Bars.resize(1);
         d.BarInfos.resize(1);
       }},
      {"another song of the same shape", [](Document& d, EditState&) { d = QuarterNoteSong(40); }},
      {"notation switched off", [](Document& d, EditState&) { d.Tracks[0].ShowTreble = kFalse; }},
  };
  // Each case updates once, changes the song, then updates again, so the second update works from
  // the rows kept by the first.
  for (const Case& c : cases) {
    Document doc = QuarterNoteSong(40);
    EditState edit;
    ViewBarLayout layout(doc);
    PageRows rows;
    rows.Update(doc, layout, 0, page);
    c.change(doc, edit);
    rows.Update(doc, layout, 0, page);
    ExpectSameAsFormingAll(doc, layout, rows, 0, page, c.what);
  }
}

TEST(PageRows, AnEditNearTheEndFormsOnlyTheRowsFromThere) {
  // With 400 bars, a full forming is far larger than the few rows an edit near the end needs.
  Document doc = QuarterNoteSong(400);
  EditState edit;
  ViewBarLayout layout(doc);
  PageRows rows;
  const PageGeometry page;
  rows.Update(doc, layout, 0, page);
  const int all = rows.RowsFormed();
  EXPECT_EQ(all, rows.RowCount());
  rows.Update(doc, layout, 0, page);
  // A second update without any change forms no row.
  EXPECT_EQ(rows.RowsFormed(), 0) << "an unchanged song forms no row";
  // Bar 396 is in one of the last rows, so only the rows from its row onward need forming.
  ResizeBeats(doc, edit, 0, 396, 7);
  rows.Update(doc, layout, 0, page);
  EXPECT_GE(rows.RowsFormed(), 1);
  EXPECT_LE(rows.RowsFormed(), 3);
  ExpectSameAsFormingAll(doc, layout, rows, 0, page, "after the edit");
  // Another geometry or track starts afresh.
  PageGeometry narrow = page;
  narrow.PageWidth = 500;
  // A new width cannot reuse the kept rows, so the rows must equal a fresh forming on the narrow
  // page.
  rows.Update(doc, layout, 0, narrow);
  ExpectSameAsFormingAll(doc, layout, rows, 0, narrow, "narrower page");
}

TEST(PageRows, FlagsOverwrittenInTheSongAreSetBack) {
  // An undo puts back bars whose own row-start flags are whatever they held when the step was kept.
  Document doc = QuarterNoteSong(30);
  ViewBarLayout layout(doc);
  PageRows rows;
  const PageGeometry page;
  rows.Update(doc, layout, 0, page);
  ASSERT_TRUE(layout.RowStart(0, 10));
  ASSERT_FALSE(layout.RowStart(0, 3));
  // Sets the song's own flags to the opposite values. The update must put back its kept flags
  // without forming a row.
  doc.Tracks[0].Bars[10].RowStart = kFalse;
  doc.Tracks[0].Bars[3].RowStart = kTrue;
  rows.Update(doc, layout, 0, page);
  EXPECT_EQ(rows.RowsFormed(), 0);
  EXPECT_TRUE(layout.RowStart(0, 10));
  EXPECT_FALSE(layout.RowStart(0, 3));
}

TEST(PageRows, ThePageOfABarAsTheCursorPageSearchFindsIt) {
  const PageGeometry page;
  for (int bars : {1, 15, 16, 44, 45, 46}) {
    Document doc = QuarterNoteSong(bars);
    ViewBarLayout layout(doc);
    PageRows rows;
    rows.Update(doc, layout, 0, page);
    const int perPage = RowsPerPage(doc, 0, page);
    const int last = rows.LastPage(perPage);
    // Also covers bars outside the song on both sides.
    for (int bar = -1; bar <= bars + 2; ++bar) {
      int c = 0;
      while (c <= last && rows.FirstBarOfPage(c, perPage) <= bar) ++c;
      EXPECT_EQ(rows.PageOfBar(bar, perPage), c - 1) << bars << " bars, bar " << bar;
    }
    // No row fits: one page.
    EXPECT_EQ(rows.PageOfBar(bars - 1, 0), 0);
    EXPECT_EQ(rows.LastPage(0), 0);
  }
}

}  // namespace
}  // namespace fl
