#include "render/pagelayout.h"

#include <cmath>

#include "document/access.h"
#include "document/songlists.h"
#include "render/barmetrics.h"

namespace fl {

int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

bool BarNeedsHead(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  if (Bar <= 0) return true;
  const auto& infos = doc.BarInfos;
  const auto b = static_cast<std::size_t>(Bar);
  if (b < infos.size()) {
    if (infos[b].TimeSigNumerator != infos[b - 1].TimeSigNumerator) return true;
    if (infos[b].TimeSigDenominator != infos[b - 1].TimeSigDenominator) return true;
  }
  const auto& bars = TrackAt(doc, Track).Bars;
  if (b < bars.size()) return bars[b].Key() != bars[b - 1].Key();
  return false;
}

namespace {

int BeatCountOf(const Document& doc, std::int16_t Track, std::int16_t Bar) {
  return NumberOfBeats(doc, Track, Bar) + 1;
}

int LastBarOf(const Document& doc, std::int16_t Track) {
  return static_cast<int>(TrackAt(doc, Track).Bars.size()) - 1;
}

void MarkHead(const Document& doc, BarLayout& layout, std::int16_t Track, int Bar) {
  const auto b = static_cast<std::int16_t>(Bar);
  layout.SetRowStart(Track, b, BarNeedsHead(doc, Track, b));
}

}  // namespace

int CommonSpacing(const Document& doc, const BarLayout& layout, std::int16_t Track, std::int16_t FirstBar,
                  std::int16_t& LastBar, const PageGeometry& page) {
  if (LastBar < FirstBar) LastBar = FirstBar;
  int width = page.PageWidth - 2 * page.PageLeftMargin;
  int beats = 0;
  for (int b = FirstBar; b <= LastBar; ++b) {
    const auto bar = static_cast<std::int16_t>(b);
    width -= 9;
    if (layout.RowStart(Track, bar)) width -= 60;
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
  // The flags are the song's: each bar gets its own before any spacing reads it, so that the first
  // layout after an edit already reserves the head of a bar whose signature changed.
  MarkHead(doc, layout, Track, FirstBar);
  int spacing = CommonSpacing(doc, layout, Track, FirstBar, last, page);
  while (spacing >= page.MinTabX && last < lastBar) {
    ++last;
    MarkHead(doc, layout, Track, last);
    spacing = CommonSpacing(doc, layout, Track, FirstBar, last, page);
  }
  std::int16_t end = spacing < page.MinTabX ? static_cast<std::int16_t>(last - 1) : last;
  // An end before the first bar comes back as the first bar: a row holds at least one.
  spacing = CommonSpacing(doc, layout, Track, FirstBar, end, page);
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
