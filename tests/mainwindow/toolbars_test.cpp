// The toolbar rules: the table, the docked rows, and what a press, a movement and a release on a
// toolbar do to its state.
#include "mainwindow/core/toolbars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "common/toolbar.h"
#include "mainwindow/core/toolbaricons.h"
#include "render/pixelcanvas.h"

namespace fl {
namespace {

// Toolbars shown and docked as the list says, every other one hidden; positions at 999 so that a
// toolbar that is not placed shows.
ToolbarStates Bars(std::set<int> docked, std::set<int> floating = {}) {
  ToolbarStates bars{};
  for (int i = 0; i < kSettingsToolbarCount; ++i) {
    ToolbarState& b = bars[static_cast<std::size_t>(i)];
    b.Left = b.Top = 999;
    b.Visible = docked.count(i) != 0 || floating.count(i) != 0;
    b.Docked = docked.count(i) != 0;
    b.Height = b.Docked ? kDockedToolbarHeight : kFloatingToolbarHeight;
  }
  PublishToolbarDocked(bars);
  return bars;
}

TEST(ToolbarTable, ButtonRangesWidthsAndButtonPlaces) {
  const struct {
    int bar, first, last, width;
  } rows[] = {{0, 0, 5, 153},    {1, 6, 7, 57},     {2, 8, 9, 57},     {3, 20, 22, 81},   {4, 45, 51, 177},
              {5, 52, 58, 177},  {6, 70, 73, 105},  {7, 82, 88, 177},  {8, 23, 31, 225},  {9, 10, 19, 249},
              {10, 32, 41, 249}, {11, 112, 115, 105}, {12, 59, 61, 81}, {13, 62, 63, 57}, {14, 64, 69, 153},
              {15, 74, 77, 105}, {16, 78, 81, 105}, {17, 89, 92, 105}, {18, 0, 0, 0},    {-1, 0, 0, 0}};
  for (const auto& r : rows) {
    EXPECT_EQ(FirstButtonOfToolbar(r.bar), r.first) << r.bar;
    EXPECT_EQ(LastButtonOfToolbar(r.bar), r.last) << r.bar;
    EXPECT_EQ(ToolbarWidth(r.bar), r.width) << r.bar;
  }
  // Every button belongs to at most one toolbar; the selectors' buttons and 116 to none.
  std::set<int> outside;
  for (int k = 0; k < kToolbarButtonCount; ++k) {
    const int bar = ToolbarOfButton(k);
    if (bar < 0) {
      outside.insert(k);
      continue;
    }
    EXPECT_EQ(ToolbarButtonLeft(k), 8 + 24 * (k - FirstButtonOfToolbar(bar))) << k;
    EXPECT_LE(ToolbarButtonLeft(k) + kToolbarButtonSize, ToolbarWidth(bar)) << k;
  }
  std::set<int> selectors = {42, 43, 44, 116};
  for (int k = 93; k <= 111; ++k) selectors.insert(k);
  EXPECT_EQ(outside, selectors);
  EXPECT_EQ(DesignToolTip(78), "Time Signature");
  EXPECT_EQ(DesignToolTip(10), "");
  EXPECT_EQ(DesignToolTip(107), "T");
}

TEST(ToolbarTable, EveryButtonButTheHiddenOneHasAPictureThatReadsWhole) {
  for (int k = 0; k < kToolbarButtonCount; ++k) {
    const std::string_view picture = ToolbarButtonPicture(k);
    // Every command of the text is drawn: a slip in one (a value too many or too few) would leave
    // a part of the picture out without a word.
    std::size_t commands = 0, colours = 0;
    for (std::size_t at = 0; at < picture.size();) {
      const std::size_t end = std::min(picture.find(';', at), picture.size());
      ++commands;
      if (picture[at] == 'K') ++colours;
      at = end + 1;
    }
    const std::vector<PictureStep> steps = PictureSteps(picture);
    EXPECT_EQ(steps.size() + colours, commands) << "button " << k << ": " << picture;
    EXPECT_EQ(steps.empty(), k == kHiddenToolbarButton) << "button " << k;
    // Points stay inside the face's outline (the sizes of circles and text are not points).
    for (const PictureStep& s : steps) {
      const std::size_t points = s.Op == 'S' || s.Op == 'J' ? 0 : s.Op == 'C' || s.Op == 'O' || s.Op == 'D' || s.Op == 'N' ? 2 : s.N.size();
      for (std::size_t i = 0; i < points; ++i) {
        EXPECT_GE(s.N[i], 1) << "button " << k << ": " << picture;
        EXPECT_LE(s.N[i], 20) << "button " << k << ": " << picture;
      }
    }
  }
}

TEST(ToolbarTable, PictureStepsKeepTheirColourAndDropMalformedCommands) {
  EXPECT_EQ(PictureSteps("K 2;F 1 2 3 4;L 1 2 3;K 3;P 1 1 2 2 3 3;S 8 11 11 T A B;I fff;Z 1"),
            (std::vector<PictureStep>{{'F', 0x0000C0, {1, 2, 3, 4}, ""},
                                      {'P', 0xA04000, {1, 1, 2, 2, 3, 3}, ""},
                                      {'S', 0xA04000, {8, 11, 11}, "T A B"},
                                      {'I', 0xA04000, {}, "fff"}}));
  EXPECT_TRUE(PictureSteps("P 1 2 3").empty()) << "an odd number of values is no line";
  EXPECT_TRUE(PictureSteps("S 8 11 x").empty()) << "a text command short of its values";
  EXPECT_EQ(PictureSteps("Q 3 10 10.5 1 18 6").at(0).N[2], 10.5);
}

TEST(ToolbarTable, TheFileEditAndPlayButtonsNameTheirThemeIcons) {
  EXPECT_EQ(ToolbarThemeIconName(0), "document-new");
  EXPECT_EQ(ToolbarThemeIconName(4), "document-print");
  EXPECT_EQ(ToolbarThemeIconName(20), "media-playback-start");
  EXPECT_EQ(ToolbarThemeIconName(70), "edit-cut");
  EXPECT_EQ(ToolbarThemeIconName(25), "") << "the musical buttons are the program's own";
  EXPECT_EQ(ToolbarThemeIconName(kHiddenToolbarButton), "");
}

TEST(DockedRows, PackedInIndexOrderWithRowBreaks) {
  const struct {
    const char* name;
    std::set<int> docked;
    int width;
    int band;
    std::vector<std::pair<int, std::pair<float, float>>> places;
  } rows[] = {
      {"none docked", {}, 800, 0, {}},
      {"toolbar 0 alone", {0}, 800, 25, {{0, {0, 0}}}},
      // 0 + 177 + 177 = 354 fits in 500; 177 + 177 + 177 = 531 does not.
      {"4, 5 and 7 in 500", {4, 5, 7}, 500, 50, {{4, {0, 0}}, {5, {177, 0}}, {7, {0, 25}}}},
      {"a window narrower than a toolbar", {8, 9}, 100, 50, {{8, {0, 0}}, {9, {0, 25}}}},
      {"exactly full", {0, 1}, 210, 25, {{0, {0, 0}}, {1, {153, 0}}}},
      {"one pixel short", {0, 1}, 209, 50, {{0, {0, 0}}, {1, {0, 25}}}},
  };
  for (const auto& r : rows) {
    ToolbarStates bars = Bars(r.docked, {3});
    std::vector<int> front;
    EXPECT_EQ(RearrangeToolbar(bars, r.width, &front), r.band) << r.name;
    for (const auto& [i, place] : r.places) {
      EXPECT_EQ(bars[static_cast<std::size_t>(i)].Left, place.first) << r.name << " toolbar " << i;
      EXPECT_EQ(bars[static_cast<std::size_t>(i)].Top, place.second) << r.name << " toolbar " << i;
    }
    EXPECT_EQ(front, std::vector<int>(r.docked.begin(), r.docked.end())) << r.name;
    EXPECT_EQ(bars[3].Left, 999) << r.name << ": a floating toolbar keeps its place";
    EXPECT_EQ(bars[2].Left, 999) << r.name << ": a hidden toolbar keeps its place";
  }
  ToolbarStates bars = Bars({2, 6});
  EXPECT_EQ(NextDockedToolbar(bars, -1), 2);
  EXPECT_EQ(NextDockedToolbar(bars, 2), 6);
  EXPECT_EQ(NextDockedToolbar(bars, 6), -1);
}

TEST(ToolbarDrag, AGripPressFloatsADockedToolbar) {
  ToolbarStates bars = Bars({0, 1, 2});
  RearrangeToolbar(bars, 1000);
  ToolbarDrag drag;
  const ToolbarReaction r = FloatBar_MouseDown(bars, drag, 1, 4.6, 10.5);
  EXPECT_TRUE(r.HideSelectors && r.BringToFront && r.RedrawFrame && r.RedrawHides && r.Relayout && r.Moved);
  EXPECT_FALSE(r.Hide);
  EXPECT_FALSE(bars[1].Docked);
  EXPECT_FALSE(IsToolbarDocked(1)) << "the painting's flags follow";
  EXPECT_EQ(bars[1].Left, 153 + 25);
  EXPECT_EQ(bars[1].Top, 10);
  EXPECT_EQ(bars[1].Height, kFloatingToolbarHeight);
  EXPECT_TRUE(drag.ToolbarDragging[1]);
  EXPECT_EQ(drag.ToolbarDragStartX[1], 5);
  EXPECT_EQ(drag.ToolbarDragStartY[1], 10) << "halves go to the even neighbour";

  // The toolbar follows the pointer: positions are inside the moving toolbar.
  ToolbarReaction m = FloatBar_MouseMove(bars, drag, 1, 45, 30, 25, true);
  EXPECT_TRUE(m.Moved && m.Repaint);
  EXPECT_EQ(bars[1].Left, 178 + 40);
  EXPECT_EQ(bars[1].Top, 10 + 20);
  // Released below the band: it stays floating where it is.
  ToolbarReaction u = FloatBar_MouseUp(bars, drag, 1, 25);
  EXPECT_EQ(u, ToolbarReaction{});
  EXPECT_FALSE(drag.ToolbarDragging[1]);
  EXPECT_FALSE(bars[1].Docked);
}

TEST(ToolbarDrag, AReleaseWithTheTopEdgeInTheBandDocksIt) {
  const struct {
    const char* name;
    std::set<int> docked;
    int bar;
    bool docks;
  } rows[] = {
      // Row 0 while others stay docked: its new top (10) lies above the band's lower edge (25).
      {"a toolbar of row 0", {0, 1, 2}, 1, true},
      // The only docked toolbar: the band is gone once it floats.
      {"the only docked toolbar", {4}, 4, false},
      // Alone in the last row: the band shrinks to the rows above it.
      {"alone in the last row", {4, 5, 7}, 7, false},
  };
  for (const auto& r : rows) {
    ToolbarStates bars = Bars(r.docked);
    RearrangeToolbar(bars, 500);
    ToolbarDrag drag;
    FloatBar_MouseDown(bars, drag, r.bar, 3, 12);
    const int band = RearrangeToolbar(bars, 500);
    const ToolbarReaction u = FloatBar_MouseUp(bars, drag, r.bar, band);
    EXPECT_EQ(bars[static_cast<std::size_t>(r.bar)].Docked, r.docks) << r.name;
    EXPECT_EQ(u.Relayout, r.docks) << r.name;
    if (r.docks) {
      EXPECT_EQ(bars[static_cast<std::size_t>(r.bar)].Height, kDockedToolbarHeight);
      EXPECT_TRUE(u.BringToFront && u.RedrawFrame && !u.RedrawHides) << r.name;
      RearrangeToolbar(bars, 500);
      EXPECT_EQ(bars[static_cast<std::size_t>(r.bar)].Left, 153) << "back in its index place";
    }
  }
  // With no toolbar docked the band is 0: a release inside the client area never docks.
  ToolbarStates bars = Bars({}, {6});
  bars[6].Top = 0;
  ToolbarDrag drag;
  EXPECT_FALSE(FloatBar_MouseUp(bars, drag, 6, 0).Relayout);
  bars[6].Top = -1;
  EXPECT_TRUE(FloatBar_MouseUp(bars, drag, 6, 0).Relayout) << "above the client area it docks";
}

TEST(ToolbarDrag, TitleButtonsOfAFloatingToolbar) {
  // Toolbar 6 is 105 wide: the title buttons lie right of 80, the close box right of 93.
  const struct {
    double x, y;
    bool hidden, docked, dragging;
  } rows[] = {
      {100, 5, true, false, false},  // close box
      {94, 14.9, true, false, false},
      {90, 5, false, true, false},   // dock arrow
      {81, 5, false, true, false},
      {80, 5, false, false, true},   // title strip: a drag
      {50, 15, false, false, false}, // below the strip, right of the grip: nothing
      {9.9, 30, false, false, true}, // the grip column
  };
  for (const auto& r : rows) {
    ToolbarStates bars = Bars({}, {6});
    ToolbarDrag drag;
    const ToolbarReaction reaction = FloatBar_MouseDown(bars, drag, 6, r.x, r.y);
    EXPECT_EQ(!bars[6].Visible, r.hidden) << r.x << "," << r.y;
    EXPECT_EQ(bars[6].Docked, r.docked) << r.x << "," << r.y;
    EXPECT_EQ(drag.ToolbarDragging[6], r.dragging) << r.x << "," << r.y;
    if (r.hidden) {
      EXPECT_FALSE(reaction.Relayout) << "the close box lays nothing out";
      EXPECT_FALSE(reaction.RedrawFrame);
    }
    if (r.docked) {
      EXPECT_TRUE(reaction.Relayout && reaction.RedrawFrame && reaction.RedrawHides && reaction.BringToFront);
      EXPECT_EQ(bars[6].Height, kDockedToolbarHeight);
    }
    EXPECT_EQ(bars[6].Left, 999) << "no press moves a floating toolbar";
  }
  // A docked toolbar has no title buttons: a press at the right end of its strip does nothing.
  ToolbarStates bars = Bars({6});
  ToolbarDrag drag;
  FloatBar_MouseDown(bars, drag, 6, 100, 5);
  EXPECT_TRUE(bars[6].Visible && bars[6].Docked);
}

TEST(ToolbarDrag, PointerMovementOverAToolbar) {
  ToolbarStates bars = Bars({0}, {6});
  bars[6].Top = 10;
  ToolbarDrag drag;
  // Over the band and no selector open: to the front. The grip sets the four-way arrow.
  ToolbarReaction r = FloatBar_MouseMove(bars, drag, 6, 5, 20, 25, true);
  EXPECT_TRUE(r.BringToFront && r.InGrip && r.Repaint);
  EXPECT_FALSE(r.Moved);
  EXPECT_FALSE(FloatBar_MouseMove(bars, drag, 6, 5, 20, 25, false).BringToFront) << "a selector is open";
  EXPECT_FALSE(FloatBar_MouseMove(bars, drag, 6, 50, 20, 25, true).InGrip);
  bars[6].Top = 25;
  EXPECT_FALSE(FloatBar_MouseMove(bars, drag, 6, 5, 20, 25, true).BringToFront) << "below the band";
  EXPECT_FALSE(FloatBar_MouseMove(bars, drag, 0, 5, 5, 25, true).BringToFront) << "docked";
  // No clamping: a drag may leave the window.
  FloatBar_MouseDown(bars, drag, 6, 5, 20);
  FloatBar_MouseMove(bars, drag, 6, -2000, -500, 25, true);
  EXPECT_EQ(bars[6].Left, 999 - 2005);
  EXPECT_EQ(bars[6].Top, 25 - 520);
}

TEST(ViewToolbars, AllNoneAndDockAll) {
  ToolbarStates bars = Bars({0}, {6});
  bars[3].Visible = false;
  DockAllToolbars(bars);
  for (int i = 0; i < kSettingsToolbarCount; ++i) {
    EXPECT_TRUE(bars[static_cast<std::size_t>(i)].Docked) << i;
    EXPECT_TRUE(IsToolbarDocked(i)) << i;
    EXPECT_EQ(bars[static_cast<std::size_t>(i)].Height, kDockedToolbarHeight);
  }
  EXPECT_FALSE(bars[3].Visible) << "Dock All leaves a hidden toolbar hidden";
  EXPECT_EQ(bars[6].Left, 999) << "Dock All alone places nothing";
  HideAllToolbars(bars);
  EXPECT_EQ(RearrangeToolbar(bars, 1000), 0);
  ShowAllToolbars(bars);
  for (const ToolbarState& b : bars) EXPECT_TRUE(b.Visible);
}

}  // namespace
}  // namespace fl
