// The document view of a song of many pages, with the cursor far from the view: what it draws,
// what a click finds and how the page count follows an edit, now that it keeps its rows and lays
// out only the pages it needs.
#include <gtest/gtest.h>

#include "mainwindow/core/documentview.h"
#include "render/pixelcanvas.h"
#include "viewfixtures.h"

namespace fl {
namespace {

using test::QuarterNoteSong;

constexpr int kPitch = 1124 + 35;

class PixelHost : public test::FakeViewHost {
 public:
  PixelHost() : pixels(900, kPitch) {}
  Canvas& DocumentCanvas() override { return pixels; }
  PixelCanvas pixels;
};

class LongViewTest : public ::testing::Test {
 protected:
  LongViewTest() {
    settings.MinTabX = 28;
    settings.MaxTabX = 80;
    messages.str_Page = "Page";
    messages.str_Of = "of";
    messages.str_PagesLabel = "Pages:";
  }
  template <typename Host>
  std::unique_ptr<DocumentView> View(Host& host, int bars) {
    doc = QuarterNoteSong(bars);
    edit = EditState{};
    auto v = std::make_unique<DocumentView>(doc, edit, settings, messages, host);
    v->DrawDocument();
    return v;
  }
  // The view scrolled to page Page's top, laid out there.
  static void ShowPage(DocumentView& v, EditState& e, int Page) {
    v.SetVScrollValue(RoundHalfEven(Page * kPitch / 8.0));
    e.RelayoutNeeded = 1;
    v.DrawDocument();
  }

  test::PageDefaults pageDefaults;
  frmMainMessages messages;
  Settings settings;
  Document doc;
  EditState edit;
};

TEST_F(LongViewTest, TheLastPageLooksTheSameLaidOutOrFromKeptPlacesWithTheCursorOnBarZero) {
  PixelHost host;
  auto v = View(host, 150);  // ten pages
  ShowPage(*v, edit, 9);
  const std::vector<Colour> laidOut = host.pixels.Pixels();
  edit.RelayoutNeeded = 0;
  v->DrawDocument();
  EXPECT_TRUE(host.pixels.Pixels() == laidOut);
  // And the page as the cursor's own view draws it, less the cursor: the cursor moved onto the page
  // and back gives the same picture.
  edit.CursorBar = 140;
  v->DrawDocument();
  edit.CursorBar = 0;
  edit.RelayoutNeeded = 1;
  v->DrawDocument();
  EXPECT_TRUE(host.pixels.Pixels() == laidOut);
}

TEST_F(LongViewTest, AClickOnTheLastPageFindsItsBarWhileTheCursorIsOnBarZero) {
  test::FakeViewHost host(900, kPitch);
  auto v = View(host, 150);
  ShowPage(*v, edit, 9);
  const BarPlace target = v->Layout().PlaceOf(0, 137);
  ASSERT_TRUE(v->Layout().IsPlaced(0, 137));
  v->picDocument_MouseDown(1, 0, target.Left + 20, target.Top + 10);
  EXPECT_EQ(edit.CursorBar, 137);
  // The header of the page in view, above its first row.
  const BarPlace first = v->Layout().PlaceOf(0, 135);
  host.calls.clear();
  v->picDocument_MouseDown(1, 0, first.Left + 400, first.Top - 100);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"FileProperties"}));
}

TEST_F(LongViewTest, ThePageCountFollowsAnEditOfAnEarlyBar) {
  test::FakeViewHost host(900, kPitch);
  auto v = View(host, 45);  // three full pages of fifteen bars
  ShowPage(*v, edit, 2);
  EXPECT_EQ(host.panels[7], "Pages: 3");
  // Eight beats in bar 1: the first row holds fewer bars, and everything after moves on.
  ResizeBeats(doc, edit, 0, 1, 11);
  v->DrawDocument();
  EXPECT_EQ(host.panels[7], "Pages: 4");
  OwnBarLayout own;
  EXPECT_EQ(v->FirstBarOfPage(1), FirstBarOfPage(doc, own, 0, PageGeometry{}, 1));
  EXPECT_LT(v->FirstBarOfPage(1), 15);
  // Back to four: three pages again.
  ResizeBeats(doc, edit, 0, 1, 3);
  v->DrawDocument();
  EXPECT_EQ(host.panels[7], "Pages: 3");
  EXPECT_EQ(v->FirstBarOfPage(2), 30);
}

}  // namespace
}  // namespace fl
