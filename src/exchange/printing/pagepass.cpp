/*
 * Lays out one track's pages for output. The constructor builds a render context of its own from
 * the frame, forms every row of the track at once and counts the pages. Each NextPage then takes
 * the rows that follow on from the page before, places their bars in the pass's own layout and
 * draws them only when given a canvas. next_ and nextRow_ carry over from call to call, so pages
 * come out strictly in order, from the first.
 */
#include "exchange/printing/pagepass.h"

#include "common/drawing.h"
#include "document/access.h"
#include "render/bar.h"
#include "render/barmetrics.h"
#include "render/songheader.h"

namespace fl {

// For example, ("Page", 0, 2, "of") gives "Page 1 of 3".
std::string PageCaption(std::string_view Page, int PageIndex, int LastPage, std::string_view Of) {
  std::string text(Page);
  text += ' ';
  text += std::to_string(PageIndex + 1);
  text += ' ';
  text += Of;
  text += ' ';
  text += std::to_string(LastPage + 1);
  return text;
}

namespace {

RenderContext PassContext(const Document& doc, const EditState& edit, const PrintFrame& frame, BarLayout& layout,
                           LyricIndex& lyrics) {
  RenderContext context{doc};
  // Paper looks the same whatever the desktop's colours are.
  context.ButtonHoverFill = BlendColors(kSysHighlight, kSysWindow, 70, ColourScheme::Fixed());
  context.Edit = edit;
  context.Edit.CursorString = -1;
  context.MaxTabX = frame.MaxTabX;
  context.Layout = &layout;
  context.Lyrics = &lyrics;
  context.PageWidth = static_cast<std::int16_t>(frame.Page.PageWidth);
  context.PageHeight = static_cast<std::int16_t>(frame.Page.PageHeight);
  context.PageLeftMargin = static_cast<std::int16_t>(frame.Page.PageLeftMargin);
  context.PageScaleMode = frame.PageScaleMode;
  context.HeaderTopOffset = frame.HeaderTopOffset;
  context.HeaderColumnLeft = frame.HeaderColumnLeft;
  context.HeaderDetailFontSize = frame.HeaderDetailFontSize;
  return context;
}

}  // namespace

PagePass::PagePass(const Document& doc, const EditState& edit, std::int16_t Track, const PrintFrame& frame)
    : doc_(doc),
      track_(Track),
      geometry_(frame.Page),
      context_(PassContext(doc, edit, frame, layout_, lyrics_)) {
  context_.Edit.CursorTrack = Track;
  // A track with no bars gives -1 here, so NextPage places no row at all.
  lastBar_ = static_cast<int>(TrackAt(doc, Track).Bars.size()) - 1;
  rowsPerPage_ = RowsPerPage(doc, Track, geometry_);
  // The rows are formed once, here, for the whole track; the page count follows from them at
  // rowsPerPage_ rows a page.
  lastPage_ = layout_.UpdateRows(doc, Track, geometry_).LastPage(rowsPerPage_);
  layout_.BeginPass();
}

void PagePass::NextPage(Canvas* canvas, const PagePlace& place, std::string_view Caption) {
  if (canvas != nullptr) {
    DrawSongHeader(*canvas, context_, place.HeaderX, place.HeaderY, true, place.DrawSheet, Caption, page_);
  }
  const int rowHeight = GetTrackRowHeight(doc_, track_);
  long long y = place.FirstRowY;
  const PageRows& rows = layout_.Rows();
  // A page ends after rowsPerPage_ rows, after the last bar, or when the formed rows run out,
  // whichever comes first; with rowsPerPage_ 0 no row is laid out.
  for (int row = 0; row != rowsPerPage_ && next_ <= lastBar_ && nextRow_ < rows.RowCount(); ++row) {
    if (BeforeRow) BeforeRow(next_);
    const PageRow& r = rows.Row(nextRow_);
    const int top = static_cast<int>(y);
    // places_ gets one entry per bar of the row, indexed from r.FirstBar; the returned width is
    // what the staves are drawn across.
    const int rowWidth = PlaceRowBars(doc_, layout_, track_, r, place.RowsX, top, places_);
    if (canvas != nullptr) DrawStaves(*canvas, context_, place.RowsX, top, track_, rowWidth, 0);
    for (int b = r.FirstBar; b <= r.LastBar; ++b) {
      const auto bar = static_cast<std::int16_t>(b);
      const BarPlace& at = places_[static_cast<std::size_t>(b - r.FirstBar)];
      if (canvas != nullptr) DrawBar(*canvas, context_, at.Left, top, track_, bar, at.Width);
      // Bars are recorded with or without a canvas, so pages skipped while drawing still leave the
      // layout as a drawn pass would.
      layout_.Place(bar, at);
    }
    y += rowHeight + doc_.Info.RowSpacing;
    next_ = r.LastBar + 1;
    ++nextRow_;
  }
  // The count goes up even for a page that got no rows.
  ++page_;
}

}  // namespace fl
