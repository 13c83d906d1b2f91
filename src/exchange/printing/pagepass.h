#pragma once
// The pages of one track as printing, the print preview and the page pictures put them out: the
// song header on top of each page, then the rows of bars that the page layout fits on it.
//
// Every page is laid out from bar 0 on: the bars of a page follow from all the pages before it, so
// a pass forms the rows of every page as it starts, and places the bars of the pages it does not
// draw as well. Each pass keeps a layout of its own (tracklayout.h), the same kind as the document
// view's, so that nothing it does moves what the view has laid out. No note is marked as the
// cursor's.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "document/editstate.h"
#include "render/canvas.h"
#include "render/lyrics.h"
#include "render/pagelayout.h"
#include "render/rendercontext.h"
#include "render/tracklayout.h"

namespace fl {

// The page as page setup made it and the fixed places of the song header, as the main window holds
// them when the pages are put out.
struct PrintFrame {
  PageGeometry Page;
  std::int32_t PageScaleMode = 7;
  std::int16_t HeaderTopOffset = 54;
  std::int16_t HeaderColumnLeft = 50;
  std::int16_t HeaderDetailFontSize = 9;
  std::int16_t MaxTabX = 80;
};

// "<Page> <n> <Of> <count>", the numbers counted from 1: the text at the foot of page Page of the
// pages 0..LastPage.
std::string PageCaption(std::string_view Page, int PageIndex, int LastPage, std::string_view Of);

// Where the parts of one page go on the surface it is drawn on.
struct PagePlace {
  int HeaderX = 0;      // the header block's (and the sheet's) top-left corner
  int HeaderY = 0;
  bool DrawSheet = false;  // a white sheet with frame and shadow under the page
  int RowsX = 0;        // the left edge of every row
  int FirstRowY = 0;    // the top of the first row
};

class PagePass {
 public:
  // The pages of track Track of the song (which must have that track) laid out with page; the
  // cursor of edit decides the header's track column, and is never marked.
  PagePass(const Document& doc, const EditState& edit, std::int16_t Track, const PrintFrame& frame);

  // The index of the last page (0 for one page), counted as the document view counts it.
  int LastPage() const { return lastPage_; }
  // The bar the next page begins with; past the last bar once every bar is placed.
  int NextBar() const { return next_; }

  // Lays out the next page; with a canvas, draws its header (caption at its foot) and its rows as
  // place says. Without one nothing is drawn, and the bars placed are the same.
  void NextPage(Canvas* canvas, const PagePlace& place, std::string_view Caption);
  int PagesDone() const { return page_; }

  // Heard before each row is laid out, with the row's first bar (a progress bar follows it).
  std::function<void(int FirstBar)> BeforeRow;

  // The drawing context of the pass (the cursor not marked).
  const RenderContext& Context() const { return context_; }
  // The rows of the track, and the places of the bars of the pages done so far.
  const TrackLayout& Layout() const { return layout_; }

 private:
  const Document& doc_;
  std::int16_t track_;
  PageGeometry geometry_;
  TrackLayout layout_;
  std::vector<BarPlace> places_;  // of the row being placed
  LyricIndex lyrics_;
  RenderContext context_;
  int lastPage_ = 0;
  int rowsPerPage_ = 0;
  int lastBar_ = -1;
  int next_ = 0;
  int nextRow_ = 0;
  int page_ = 0;
};

}  // namespace fl
