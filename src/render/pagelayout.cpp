#include "render/pagelayout.h"

#include <cmath>

#include "document/access.h"
#include "document/songlists.h"
#include "render/barhead.h"
#include "render/barmetrics.h"

namespace fl {

int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

namespace {

int BeatCountOf(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  return NumberOfBeats(doc, Track, Bar) + 1;
}

int LastBarOf(const Document& doc, std::int16_t Track) {
  return static_cast<int>(TrackAt(doc, Track).Bars.size()) - 1;
}

void MarkRowStart(BarLayout& layout, std::int16_t Track, int Bar, bool RowStart) {
  layout.SetRowStart(Track, static_cast<std::int16_t>(Bar), RowStart);
}

}  // namespace

int CommonSpacing(const Document& doc, const BarLayout& layout, std::int16_t Track, std::int16_t FirstBar,
                  std::int16_t& LastBar, const PageGeometry& page) {
  if (LastBar < FirstBar) LastBar = FirstBar;
  int width = page.PageWidth - 2 * page.PageLeftMargin;
  int beats = 0;
  for (int b = FirstBar; b <= LastBar; ++b) {
    const auto bar = static_cast<std::int16_t>(b);
    width -= 9 + BarHeadWidth(doc, Track, bar, layout.RowStart(Track, bar));
    beats += BeatCountOf(doc, Track, bar);
  }
  // Every bar has at least one beat; a bar list damaged to none at all still gives a spacing.
  if (beats <= 0) beats = 1;
  return RoundHalfEven(static_cast<double>(width) / beats);
}

PageRow FormRow(const Document& doc, BarLayout& layout, std::int16_t Track, std::int16_t FirstBar,
                const PageGeometry& page) {
  const int lastBar = LastBarOf(doc, Track);
  std::int16_t last = FirstBar;
  // Each bar gets its flag before any spacing reads it: the row's first bar begins the row, every
  // bar tried after it stands inside it.
  MarkRowStart(layout, Track, FirstBar, true);
  int spacing = CommonSpacing(doc, layout, Track, FirstBar, last, page);
  while (spacing >= page.MinTabX && last < lastBar) {
    ++last;
    MarkRowStart(layout, Track, last, false);
    spacing = CommonSpacing(doc, layout, Track, FirstBar, last, page);
  }
  std::int16_t end = spacing < page.MinTabX ? static_cast<std::int16_t>(last - 1) : last;
  // An end before the first bar comes back as the first bar: a row holds at least one.
  spacing = CommonSpacing(doc, layout, Track, FirstBar, end, page);
  // The bar after the row begins the next one; it is flagged now, so that the row's last bar, drawn
  // before the next row is formed, already knows that its ties run on into another row.
  if (end < lastBar) MarkRowStart(layout, Track, end + 1, true);
  return {FirstBar, end, spacing};
}

int RowsPerPage(const Document& doc, std::int16_t Track, const PageGeometry& page) {
  const int rowPitch = GetTrackRowHeight(doc, Track) + doc.Info.RowSpacing;
  if (rowPitch <= 0) return 0;
  const int rows = RoundHalfEven(static_cast<double>(page.PageHeight - page.PageReservedHeight - kPageBottomBand) /
                                 rowPitch);
  return rows > 0 ? rows : 0;
}

int NumberOfPages(const Document& doc, BarLayout& layout, std::int16_t Track, const PageGeometry& page) {
  const int perPage = RowsPerPage(doc, Track, page);
  const int lastBar = LastBarOf(doc, Track);
  int rows = 0;
  for (int first = 0; first <= lastBar;) {
    const PageRow row = FormRow(doc, layout, Track, static_cast<std::int16_t>(first), page);
    ++rows;
    first = row.LastBar + 1;
  }
  if (perPage <= 0) return 0;
  int pages = 0;
  while (rows > perPage) {
    rows -= perPage;
    ++pages;
  }
  return pages;
}

int FirstBarOfPage(const Document& doc, BarLayout& layout, std::int16_t Track, const PageGeometry& page, int Page) {
  if (Page <= 0) return 0;
  const int perPage = RowsPerPage(doc, Track, page);
  const long long wanted = static_cast<long long>(Page) * perPage;
  const int lastBar = LastBarOf(doc, Track);
  int first = 0;
  for (long long rows = 0; rows < wanted && first <= lastBar; ++rows) {
    first = FormRow(doc, layout, Track, static_cast<std::int16_t>(first), page).LastBar + 1;
  }
  return first;
}

int PageLeftX(int ViewOuterWidth, int ViewScaleWidth, int PageWidth, int HScrollValue) {
  int x0 = kNarrowViewPageLeft;
  if (ViewOuterWidth > PageWidth + 20) x0 = RoundHalfEven(ViewScaleWidth / 2.0 - PageWidth / 2.0);
  return x0 - kHScrollPixels * HScrollValue;
}

int PageTopY(int Page, int PageHeight, int VScrollValue) {
  return kPageGap - kVScrollPixels * VScrollValue + Page * (PageHeight + kPageGap);
}

PageSize StretchedPageSize(int ViewOuterWidth, int ViewOuterHeight) {
  return {ViewOuterWidth - kAutoStretchMargin, ViewOuterHeight - kAutoStretchMargin};
}

}  // namespace fl
