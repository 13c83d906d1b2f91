// The document view's redraw, scroll bars, wheel and follow scroll, on a recording canvas.
#include <gtest/gtest.h>

#include <algorithm>

#include "mainwindow/core/documentview.h"
#include "mainwindow/core/scrolling.h"
#include "render/barmetrics.h"
#include "viewfixtures.h"

namespace fl {
namespace {

using test::FakeViewHost;
using test::QuarterNoteSong;

class ViewTest : public ::testing::Test {
 protected:
  explicit ViewTest(int width = 900, int height = 600) : host(width, height) {
    messages.str_Page = "Page";
    messages.str_Of = "of";
    messages.str_PagesLabel = "Pages:";
    messages.str_ChooseNewPaperSize = "No row fits";
    messages.str_Error = "Error";
    settings.MinTabX = 28;
    settings.MaxTabX = 80;
  }
  DocumentView& View(Document song) {
    doc = std::move(song);
    edit = EditState{};
    view = std::make_unique<DocumentView>(doc, edit, settings, messages, host);
    return *view;
  }
  // The page labels printed by the last redraw.
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const CanvasCall& c : host.canvas.Calls()) {
      if (c.Op == CanvasCall::Kind::Print && c.Text.rfind("Page ", 0) == 0) labels.push_back(c.Text);
    }
    return labels;
  }
  // Whether a row's own staves (one line over the row's whole width) were drawn at y.
  bool RowStavesAt(int x, int width, int y) const {
    return std::any_of(host.canvas.Calls().begin(), host.canvas.Calls().end(), [&](const CanvasCall& c) {
      return c.Op == CanvasCall::Kind::Line && c.Form == LineForm::FilledBox && c.Args[0] == x && c.Args[1] == y &&
             c.Args[2] == x + width && c.Args[3] == y && c.Color == 0;
    });
  }

  test::PageDefaults pageDefaults;
  FakeViewHost host;
  frmMainMessages messages;
  Settings settings;
  Document doc;
  EditState edit;
  std::unique_ptr<DocumentView> view;
};

TEST_F(ViewTest, NothingIsDrawnBeforeStartUpEnablesDrawing) {
  DocumentView& v = View(QuarterNoteSong(4));
  DrawingEnabled = false;
  v.DrawDocument();
  EXPECT_TRUE(host.canvas.Calls().empty());
  EXPECT_EQ(doc.Tracks[0].Bars[1].BeatSpacing, 0);
  // A song without tracks (start-up lays the window out before it makes one) draws nothing either.
  DrawingEnabled = true;
  View(Document{}).DrawDocument();
  EXPECT_TRUE(host.canvas.Calls().empty());
}

TEST_F(ViewTest, ARedrawLaysOutAtTheTopAndReusesPositionsFurtherDown) {
  DocumentView& v = View(QuarterNoteSong(40));
  edit.RelayoutNeeded = 1;
  v.DrawDocument();
  EXPECT_EQ(edit.RelayoutNeeded, 0);
  const int x0 = v.PageLeftX() + PageLeftMargin;
  EXPECT_EQ(doc.Tracks[0].Bars[0].Left, x0);
  EXPECT_EQ(doc.Tracks[0].Bars[0].Top, 35 + PageReservedHeight);
  EXPECT_EQ(doc.Tracks[0].Bars[5].Top, 35 + PageReservedHeight + 173 + 100) << "second row";
  EXPECT_EQ(doc.Tracks[0].Bars[1].Left, x0 + 4 * 31 + 9 + 36) << "after the first bar (clef and 4/4), spacing 31";
  EXPECT_EQ(host.panels[7], "Pages: 3");

  // At the top every redraw lays out anew, even without a request.
  doc.Tracks[0].Bars[0].Top = 7;
  v.DrawDocument();
  EXPECT_EQ(doc.Tracks[0].Bars[0].Top, 35 + PageReservedHeight);

  // Scrolled down (the scroll lays out), a cursor move redraws from the stored positions.
  v.SetVScrollValue(20);
  EXPECT_EQ(edit.RelayoutNeeded, 1) << "a redraw made by a scroll keeps the request standing";
  v.DrawDocument();
  EXPECT_EQ(edit.RelayoutNeeded, 0);
  EXPECT_EQ(doc.Tracks[0].Bars[0].Top, 35 - 160 + PageReservedHeight);
  doc.Tracks[0].Bars[0].Top = 7;
  edit.CursorBeat = 1;
  v.DrawDocument();
  EXPECT_EQ(doc.Tracks[0].Bars[0].Top, 7) << "a cached redraw moves nothing";
  EXPECT_EQ(edit.RelayoutNeeded, 0);
}

TEST_F(ViewTest, HeadersAreDrawnForThePagesInView) {
  DocumentView& v = View(QuarterNoteSong(40));
  struct Case {
    int scroll;
    std::vector<std::string> labels;
  } cases[] = {
      {0, {"Page 1 of 3"}},
      // Page 0's top at −1173: its bottom is within 55 pixels above the view.
      {151, {"Page 1 of 3", "Page 2 of 3"}},
      {152, {"Page 2 of 3"}},
      // The foot of page 1 and the top of page 2.
      {224, {"Page 2 of 3", "Page 3 of 3"}},
  };
  for (const Case& c : cases) {
    v.SetVScrollValue(c.scroll);
    host.canvas.Clear();
    v.DrawDocument();
    EXPECT_EQ(Labels(), c.labels) << c.scroll;
  }
}

TEST_F(ViewTest, ARowAboveTheTopEdgeGetsItsBarsButNotItsStaves) {
  DocumentView& v = View(QuarterNoteSong(40));
  const int x = v.PageLeftX() + PageLeftMargin;
  const int firstRowWidth = 36 + 5 * (4 * 31 + 9);  // clef and 4/4, then five bars at spacing 31
  const int rowY = 35 + PageReservedHeight;  // 245 at the top
  v.DrawDocument();  // the scroll range
  // 31 steps: the first row's top at −3, above the edge but within a row's height.
  v.SetVScrollValue(31);
  host.canvas.Clear();
  v.DrawDocument();
  EXPECT_EQ(doc.Tracks[0].Bars[0].Top, rowY - 248);
  EXPECT_FALSE(RowStavesAt(x, firstRowWidth, rowY - 248));
  EXPECT_TRUE(v.Placement().IsPlaced(0, 0));
  EXPECT_TRUE(RowStavesAt(x, 20 + 5 * (4 * 32 + 9), rowY - 248 + 273)) << "the second row (its clef 20) is in view";
  v.SetVScrollValue(0);
  host.canvas.Clear();
  v.DrawDocument();
  EXPECT_TRUE(RowStavesAt(x, firstRowWidth, rowY));
}

TEST_F(ViewTest, AnErrorInOneBarEndsTheRedrawAndKeepsTheRelayoutRequest) {
  DocumentView& v = View(QuarterNoteSong(8));
  doc.BarInfos.resize(3);  // bars 3 and later have no bar information to draw
  edit.RelayoutNeeded = 1;
  v.DrawDocument();
  EXPECT_EQ(edit.RelayoutNeeded, 1);
  EXPECT_TRUE(v.Placement().IsPlaced(0, 2));
  EXPECT_FALSE(v.Placement().IsPlaced(0, 3));
  host.menuChecks = 0;
  v.DrawDocument();
  EXPECT_EQ(host.menuChecks, 0) << "the steps after the pages are skipped";
  doc.BarInfos.resize(8);
  v.DrawDocument();
  EXPECT_EQ(host.menuChecks, 1);
  EXPECT_EQ(edit.RelayoutNeeded, 0);
}

TEST_F(ViewTest, TheNoRowMessageIsPostedOncePerPageGeometry) {
  DocumentView& v = View(QuarterNoteSong(4));
  PageHeight = 200;  // less than the reserved band and the foot
  for (int i = 0; i < 3; ++i) v.DrawDocument();
  v.UpdateScrollBars();
  EXPECT_EQ(host.noRowMessages, 1);
  EXPECT_EQ(host.panels[7], "Pages: 1");
  PageHeight = 190;  // another page size: told again, once
  v.DrawDocument();
  v.DrawDocument();
  EXPECT_EQ(host.noRowMessages, 2);
  PageHeight = 1124;  // rows fit again
  v.DrawDocument();
  EXPECT_EQ(host.panels[7], "Pages: 1");
  PageHeight = 190;
  v.DrawDocument();
  EXPECT_EQ(host.noRowMessages, 3);
}

TEST_F(ViewTest, WhilePlayingTheStatusBarWaitsAndEveryPageIsLaidOut) {
  DocumentView& v = View(QuarterNoteSong(40));
  host.withMixer = true;
  v.DrawDocument();
  v.SetVScrollValue(20);
  host.panels[4].clear();
  host.mixer.Clear();
  host.menuChecks = 0;
  host.playback.Playing = true;
  edit.CursorBar = 5;
  v.DrawDocument();
  EXPECT_EQ(host.panels[4], "") << "panels 1 to 6 keep their texts";
  EXPECT_EQ(host.panels[7], "Pages: 3") << "the page count follows";
  EXPECT_FALSE(host.mixer.Calls().empty());
  EXPECT_EQ(host.menuChecks, 1);
  EXPECT_TRUE(v.Placement().IsPlaced(0, 39)) << "the last page too, far below the view";
}

TEST(ScrollRanges, FollowThePageCountAndTheViewSize) {
  struct Case {
    int lastPage, viewWidth, viewHeight;
    ScrollRanges expected;
  } cases[] = {
      {0, 900, 278, {117, 1, 1, 0, false}},
      {9, 900, 278, {RoundHalfEven((1124 - 278 + 10521) / 8.0), 11, 2, 0, false}},
      {3, 900, 278, {RoundHalfEven((1124 - 278 + 3567) / 8.0), 4, 1, 0, false}},
      // 40 pages: a total of 45291 pixels, past what 16 bits hold.
      {39, 900, 600, {5727, 45, 9, 0, false}},
      {0, 795 + 76, 278, {117, 1, 1, 0, false}},  // 5 ÷ 10 rounds to 0
      {0, 795 - 100, 278, {117, 1, 1, 18, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComputeScrollRanges(c.lastPage, 795, 1124, c.viewWidth, c.viewHeight), c.expected) << c.lastPage;
  }
}

TEST_F(ViewTest, AFortyPageSongScrollsToItsEnd) {
  DocumentView& v = View(QuarterNoteSong(600));
  v.DrawDocument();
  EXPECT_EQ(host.panels[7], "Pages: 40");
  EXPECT_EQ(v.VScroll1().Max, 5727);
  EXPECT_EQ(host.shownV.Max, 5727);
  v.SetVScrollValue(5727);
  host.canvas.Clear();
  v.DrawDocument();
  EXPECT_EQ(Labels(), std::vector<std::string>{"Page 40 of 40"});
}

TEST_F(ViewTest, TheWheelScrollsTheListThePointerLastMovedOver) {
  DocumentView& v = View(QuarterNoteSong(40));
  host.withMixer = true;
  v.DrawDocument();
  v.MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(v.VScroll1().Value, 0) << "before the pointer has moved over the view or the mixer";
  v.picDocument_MouseMove(0, 0, 10, 10);
  v.MouseWheel(0, 120, 0, 0);
  EXPECT_EQ(v.VScroll1().Value, 0) << "away from the user at the top";
  v.MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(v.VScroll1().Value, v.VScroll1().SmallChange);
  v.MouseWheel(0, 0, 0, 0);
  EXPECT_EQ(v.VScroll1().Value, 2 * v.VScroll1().SmallChange) << "a delta of 0 turns towards the user";
  host.playback.Playing = true;
  v.MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(v.VScroll1().Value, 2 * v.VScroll1().SmallChange);
  // The mixer scrolls by one row, also while the song plays.
  v.picMixTable_MouseMove(0, 0, 100, 10);
  v.MouseWheel(0, -120, 0, 0);
  EXPECT_EQ(v.VScroll2().Value, 1);
}

TEST_F(ViewTest, ScrollToBarMovesByRowsAndHidesTheMarkerWhileFollowing) {
  DocumentView& v = View(QuarterNoteSong(40));
  v.DrawDocument();
  // Bar 0 below the view goes to the top.
  v.SetVScrollValue(10);
  doc.Tracks[0].Bars[0].Top = 900;
  v.ScrollToBar(0);
  EXPECT_EQ(v.VScroll1().Value, 0);
  // A bar on its predecessor's row, below the view: 20 ÷ 8 rounds to 2 steps.
  v.SetVScrollValue(10);
  doc.Tracks[0].Bars[6].Top = doc.Tracks[0].Bars[7].Top = 900;
  v.ScrollToBar(7);
  EXPECT_EQ(v.VScroll1().Value, 12);
  // Bar 5 above the view, bars 3 and 4 on one row: no move, but the marker goes while following.
  settings.FollowPlayback = true;
  host.playback.Playing = true;
  doc.Tracks[0].Bars[3].Top = doc.Tracks[0].Bars[4].Top = -500;
  doc.Tracks[0].Bars[5].Top = 10;
  host.calls.clear();
  v.ScrollToBar(5);
  EXPECT_EQ(v.VScroll1().Value, 12);
  EXPECT_EQ(host.calls, std::vector<std::string>{"HidePlayMarker"});
}

// A view a little under half a page high, as the main window's at its first start.
class ShortViewTest : public ViewTest {
 protected:
  ShortViewTest() : ViewTest(900, 485) {}
};

// With Auto Scroll on, a cursor moved on bar by bar (the cursor keys redraw from the stored places)
// keeps its row in view, also where it moves onto a page that no pass has laid out yet.
TEST_F(ShortViewTest, AutoScrollKeepsTheCursorRowInViewOverPageBreaks) {
  settings.AutoScroll = true;
  DocumentView& v = View(QuarterNoteSong(40));
  v.DrawDocument();
  const int rowHeight = GetTrackRowHeight(doc, 0);
  for (int b = 0; b < 40; ++b) {
    edit.CursorBar = static_cast<std::int16_t>(b);
    edit.RelayoutNeeded = 0;
    v.DrawDocument();
    const Bar& bar = doc.Tracks[0].Bars[static_cast<std::size_t>(b)];
    ASSERT_TRUE(v.Placement().IsPlaced(0, static_cast<std::int16_t>(b))) << b;
    EXPECT_GE(bar.Top, 40) << b;
    EXPECT_LE(bar.Top + rowHeight + 40, 485) << b;
  }
  EXPECT_GT(v.VScroll1().Value, 2 * (1124 + 35) / 8) << "on the third page";
}

}  // namespace
}  // namespace fl

#include <cstdlib>

#include "docfile/docfile.h"
#include "mainwindowtest.h"

namespace fl {
namespace {

// data/three-pages.flm is what the writer makes of a 40-bar song on treble staff and tablature,
// which fills three pages; the window tests and the outside check open it.
// FL_WRITE_THREE_PAGES=<file> writes it anew.
TEST(ThreePagesFixture, IsTheWritersOwnOutputAndFillsThreePages) {
  Document song = test::QuarterNoteSong(40);
  const std::string bytes = WriteDocumentFile(song, DocFileOptions{}).Bytes;
  if (const char* out = std::getenv("FL_WRITE_THREE_PAGES")) test::WriteBytes(out, bytes);
  EXPECT_EQ(test::ReadBytes(test::TestData("three-pages.flm")), bytes);
  OwnBarLayout layout;
  EXPECT_EQ(NumberOfPages(song, layout, 0, PageGeometry{}), 2);
}

}  // namespace
}  // namespace fl
