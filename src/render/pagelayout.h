#pragma once
// How the bars of one track are fitted into rows and the rows into pages: the layout that the
// document view draws and that printing, print preview and picture export paginate by.
//
// A row holds consecutive bars at one common beat spacing that fills the usable page width
// (PageWidth less a margin at each side) exactly; a row takes bars while that spacing stays at least
// MinTabX, and never fewer than one. A page holds RowsPerPage rows below its reserved band. Pages are
// counted from 0, and NumberOfPages gives the index of the last page, not the count.
//
// The first bar of every row begins it (BarLayout::RowStart) and carries the row's head: clef and key
// signature, and the time signature where it changes (barhead.h). Every pass that forms rows writes
// that flag into the caller's BarLayout for each bar it looks at, before it reads it, so a layout
// never depends on what an earlier pass left behind. Each caller passes its own layout: the view its
// ViewBarLayout, printing one of its own.
#include <cstdint>

#include "document/document.h"
#include "render/barlayout.h"

namespace fl {

inline constexpr int kPageGap = 35;            // between two pages, and above the first one
inline constexpr int kPageBottomBand = 50;     // left free at the foot of a page
inline constexpr int kVScrollPixels = 8;       // one step of the vertical scroll bar
inline constexpr int kHScrollPixels = 10;      // one step of the horizontal scroll bar
inline constexpr int kNarrowViewPageLeft = 40;  // page x in a view too narrow to centre it
inline constexpr int kAutoStretchMargin = 60;  // what the automatic page stretch leaves of the view

struct PageGeometry {
  int PageWidth = 795;
  int PageHeight = 1124;
  int PageLeftMargin = 50;       // the same is left free at the right edge
  int PageReservedHeight = 210;  // band above the first row (song header, page label)
  int MinTabX = 28;              // the smallest beat spacing a row may have
  bool operator==(const PageGeometry&) const = default;
};

// The beat spacing that fills one row of bars FirstBar..LastBar exactly: the usable width less 9 and
// the head's width (BarHeadWidth, by the row-start flags the layout holds now) for every bar, divided
// by the beats of the bars, rounded half to even. When LastBar is below FirstBar it is first set to
// FirstBar (the caller's variable is written) and the single bar is measured.
int CommonSpacing(const Document& doc, const BarLayout& layout, std::int16_t Track, std::int16_t FirstBar,
                  std::int16_t& LastBar, const PageGeometry& page);

struct PageRow {
  std::int16_t FirstBar = 0;
  std::int16_t LastBar = 0;
  int Spacing = 0;
  bool operator==(const PageRow&) const = default;
};

// Forms the row that starts with FirstBar: adds bars while the common spacing stays at least
// MinTabX; the bar that made it too narrow goes to the next row, but a row always keeps its first
// bar. Sets the row-start flags of the bars it looks at: FirstBar's and that of the bar after the
// row, which begins the next one, on; the others off.
PageRow FormRow(const Document& doc, BarLayout& layout, std::int16_t Track, std::int16_t FirstBar,
                const PageGeometry& page);

// (PageHeight − PageReservedHeight − 50) ÷ (row height + RowSpacing), rounded half to even. A row
// height plus row spacing of 0 or less counts as no row fitting: 0.
int RowsPerPage(const Document& doc, std::int16_t Track, const PageGeometry& page);

// The index of the last page (0 for one page). Forms every row of the track and so sets every
// row-start flag. With no row fitting on a page (RowsPerPage 0) the answer is 0.
int NumberOfPages(const Document& doc, BarLayout& layout, std::int16_t Track, const PageGeometry& page);

// The first bar of page Page: 0 for page 0; the bar count of the track when the song ends before
// that page. Sets the row-start flags of the bars it places.
int FirstBarOfPage(const Document& doc, BarLayout& layout, std::int16_t Track, const PageGeometry& page, int Page);

// The x of every page's left edge in a view: centred when the view's outer width exceeds
// PageWidth + 20 (half the inner width less half the page, rounded half to even), else 40; less 10 per
// step of the horizontal scroll bar.
int PageLeftX(int ViewOuterWidth, int ViewScaleWidth, int PageWidth, int HScrollValue);

// The top edge of page Page in a view scrolled VScrollValue steps down.
int PageTopY(int Page, int PageHeight, int VScrollValue);

// The page size the automatic stretch gives a view of that outer size.
struct PageSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const PageSize&) const = default;
};
PageSize StretchedPageSize(int ViewOuterWidth, int ViewOuterHeight);

// A value rounded to the nearest integer, an exact half to the even neighbour.
int RoundHalfEven(double value);

}  // namespace fl
