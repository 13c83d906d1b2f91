// The chord manager's pop-up menu, its kept settings and docking, and the chord printer's page.
#include <gtest/gtest.h>

#include "platform/settingsstore.h"
#include "tools/chords/chordmanagerstate.h"
#include "tools/chords/chordpopup.h"
#include "tools/chords/chordprint.h"

namespace fl {
namespace {

// With 24, 600 and 360 as the last three arguments, the expected top-left is (x − 3, y + 21). It
// moves left by 185 when x − 3 + 185 would pass 600, and up by 81 when y + 21 + 81 would pass 360.
// For example, 497 + 185 = 682 flips, while 97 + 185 = 282 does not.
TEST(ChordPopUp, OpensAtThePointerOrFlipsAwayFromTheEdges) {
  const struct {
    double x, y;
    PopUpPlace place;
  } cases[] = {
      {100, 50, {97, 71}},                        // 3 up and left, below a grid at 24
      {500, 50, {497 - 185, 71}},                 // near the right edge: its right edge at x − 3
      {100, 300, {97, 321 - 81}},                 // near the bottom: its bottom 3 above the press
      {500, 300, {497 - 185, 321 - 81}},          // the corner: both
  };
  for (const auto& c : cases) EXPECT_EQ(ChordPopUpPlace(c.x, c.y, 24, 600, 360), c.place) << c.x << "," << c.y;
}

// Rows 0 and 1 cover the open bands (0, 24) and (24, 48), and row 2 covers (48, 100). Each
// boundary itself, and anything at or below 0, gives −1. A highlight's top is 3 + 24 × row, so y =
// 27 is row 1.
TEST(ChordPopUp, HighlightBandsAndTheirBoundaries) {
  const struct {
    double y;
    int row;
  } cases[] = {{0, -1}, {0.5, 0}, {23.9, 0}, {24, -1}, {30, 1}, {48, -1}, {60, 2}, {99, 2}, {100, -1}, {-3, -1}};
  for (const auto& c : cases) EXPECT_EQ(PopUpRowAt(c.y), c.row) << c.y;
  EXPECT_EQ(PopUpHighlightTop(0), 3);
  EXPECT_EQ(PopUpHighlightTop(2), 51);
  EXPECT_EQ(PopUpHighlightedRow(27), 1);
  EXPECT_EQ(PopUpHighlightedRow(kHighlightParked), -1);
}

// The fields go to fixed section and key pairs. The float Left keeps its fraction and the flag is
// written as "True".
TEST(ChordManagerSettings, KeptUnderTheirSectionsAndReadBackWithDefaults) {
  MemorySettingsStore store;
  const ChordManagerSettings kept{1200.5f, 300, 8580, 4215, 3, true};
  WriteChordManagerSettings(store, kept);
  EXPECT_EQ(store.get("Fretloom4", "EnableAllFuncs", "TorF", ""), "3");
  EXPECT_EQ(store.get("Fretloom4", "ChordWindowDetails", "Left", ""), "1200.5");
  EXPECT_EQ(store.get("Fretloom4", "AppIsRegistered", "TorF", ""), "300");
  EXPECT_EQ(store.get("Fretloom4", "ChordWindowDetails2", "Left", ""), "8580");
  EXPECT_EQ(store.get("Fretloom4", "AppIsRegistered2", "TorF", ""), "4215");
  EXPECT_EQ(store.get("Fretloom4", "Chords", "Lefthanded", ""), "True");
  // With every key present, the defaults are never used and the settings come back as written.
  EXPECT_EQ(ReadChordManagerSettings(store, {}), kept);

  MemorySettingsStore damaged;
  damaged.set("Fretloom4", "ChordWindowDetails", "Left", "wide");
  damaged.set("Fretloom4", "EnableAllFuncs", "TorF", "99999");
  damaged.set("Fretloom4", "AppIsRegistered", "TorF", "1,5e3");
  damaged.set("Fretloom4", "Chords", "Lefthanded", "maybe");
  const ChordManagerSettings defaults{10, 20, 30, 40, 0, true};
  // Text that does not parse falls back to its default, and 99999 is refused for the fifth field.
  // "1,5e3" reads as 1500, with the comma taken as a decimal point. Any text other than a true
  // value gives false rather than the default true.
  EXPECT_EQ(ReadChordManagerSettings(damaged, defaults), (ChordManagerSettings{10, 1500, 30, 40, 0, false}));
}

// kFar is 491520. Left and Top may reach ±kFar, while Width and Height must be above 0 and at most
// kFar. So kFar + 15 fails, and so do a zero height and a negative width.
TEST(ChordManagerSettings, OnlyAPlaceWithinReachIsApplied) {
  constexpr float kFar = 32768.0f * 15;
  const struct {
    ChordManagerSettings kept;
    bool placeable;
  } cases[] = {
      {{1200, 300, 8580, 4215, 0, false}, true},
      {{-kFar, -kFar, 1, 1, 0, false}, true},
      {{kFar, kFar, kFar, kFar, 0, false}, true},
      {{1e12f, 300, 8580, 4215, 0, false}, false},
      {{1200, -1e12f, 8580, 4215, 0, false}, false},
      {{1200, 300, kFar + 15, 4215, 0, false}, false},
      {{1200, 300, 8580, 0, 0, false}, false},
      {{1200, 300, -8580, 4215, 0, false}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPlaceableWindow(c.kept), c.placeable)
        << c.kept.Left << " " << c.kept.Top << " " << c.kept.Width << " " << c.kept.Height;
  }
}

// Side 1 puts the manager on top, with a height clamped between 3500 and half the screen (5760);
// the main window fills the rest less 470. Side 2 puts the manager at the bottom at its own
// height, and the main window keeps all the space above it. Side 3 docks on the left with a width
// of at least 1100, and side 4 on the right with at most half the width (7680). Side 0 leaves both
// windows unchanged.
TEST(ChordManagerDocking, HeightsAndWidthsWithinHalfTheScreenAndTheirMinimum) {
  const TwipRect main{500, 500, 9000, 7000};
  const struct {
    int side;
    double managerSize;
    DockPlacement expected;
  } cases[] = {
      {1, 8000, {{0, 5760, 15360, 5760 - 470}, {0, 0, 15360, 5760}}},
      {1, 2000, {{0, 3500, 15360, 8020 - 470}, {0, 0, 15360, 3500}}},
      {2, 4000, {{0, 0, 15360, 7520}, {0, 7520, 15360, 4000}}},
      {3, 900, {{1100, 0, 14260, 11520 - 470}, {0, 0, 1100, 11520 - 470}}},
      {4, 9000, {{0, 0, 7680, 11520 - 470}, {7680, 0, 7680, 11520 - 470}}},
  };
  for (const auto& c : cases) {
    const TwipRect manager{100, 100, c.managerSize, c.managerSize};
    EXPECT_EQ(DockWindows(c.side, 15360, 11520, main, manager), c.expected) << c.side;
  }
  // A screen lower than the manager's minimum keeps the main window at least 600 high.
  EXPECT_EQ(DockWindows(2, 15360, 3000, main, {0, 0, 100, 100}).Main.Height, 600);
  const TwipRect manager{1, 2, 3, 4};
  EXPECT_EQ(DockWindows(0, 15360, 11520, main, manager), (DockPlacement{main, manager}));
}

// Thirteen columns fit the width, but the cases place twelve charts per row, 95 apart from x =
// 100. Rows are 130 apart from y = 100, eight to a page, so 96 charts make a page. For example,
// chart 200 is chart 8 of page 2, at x = 100 + 8 × 95 = 860.
TEST(ChordPrinterPage, ThirteenColumnsHoldTwelveChartsARow) {
  EXPECT_EQ(ChordPageColumns(1200), 13);
  const struct {
    int n;
    ChordPrintPlace place;
  } cases[] = {{0, {100, 100}},       {11, {1145, 100}},      {12, {100, 230}},      {25, {195, 360}},
               {95, {1145, 1010, 0}}, {96, {100, 100, 1}}, {200, {860, 100, 2}}};
  for (const auto& c : cases) EXPECT_EQ(ChordPrintPosition(c.n, 13), c.place) << c.n;
  EXPECT_EQ(ChordPrintRowsPerPage(), 8) << "the last row's frame ends at 1096, the next would end at 1226";
  EXPECT_EQ(GetQuotient(7, 12), 0);
  EXPECT_EQ(GetRemainder(7, 12), 7);
  EXPECT_EQ(GetQuotient(25, 12), 2);
  EXPECT_EQ(GetRemainder(25, 12), 1);
  // A zero divisor gives a quotient of 0 and leaves the whole dividend as the remainder, with no
  // division fault.
  EXPECT_EQ(GetQuotient(5, 0), 0);
  EXPECT_EQ(GetRemainder(5, 0), 5);
  EXPECT_EQ(ChordListColumns(5730), 4);
  EXPECT_EQ(ChordListColumns(600), 1);
}

}  // namespace
}  // namespace fl
