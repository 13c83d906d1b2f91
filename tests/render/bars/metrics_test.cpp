// Row and bar metrics: where the staves of a row lie, how wide a bar is laid out and with which
// spacing it is then drawn, and the empty staves under a row.
#include <gtest/gtest.h>

#include "bartest.h"
#include "render/bar.h"
#include "render/barhead.h"
#include "render/barmetrics.h"
#include "render/pixelcanvas.h"

namespace fl::test {
namespace {

struct RowCase {
  bool Treble, Bass, Tab;
  int TabTop;  // -1 when not shown
  int FixedHeight;  // row height without the tablature's own lines
  int BassOffset, TabOffset;
};

TEST(RowMetrics, EveryStaffSetAndStringCount) {
  const RowCase cases[] = {
      {true, false, false, -1, 28, 81, 117},   {false, true, false, -1, 28, -42, 102},
      {false, false, true, 0, 0, -42, -6},     {true, true, false, -1, 151, 81, 225},
      {true, false, true, 123, 123, 81, 117},  {false, true, true, 108, 108, -42, 102},
      {true, true, true, 231, 231, 81, 225},   {false, false, false, -1, 0, -42, -6},
  };
  for (const RowCase& c : cases) {
    for (int strings = 4; strings <= 7; ++strings) {
      const Document doc = MakeSong({c.Treble, c.Bass, c.Tab, false, strings});
      const int height = c.FixedHeight + (c.Tab ? 10 * (strings - 1) : 0);
      SCOPED_TRACE(testing::Message() << c.Treble << c.Bass << c.Tab << " strings " << strings);
      EXPECT_EQ(GetTrackRowHeight(doc, 0), height);
      EXPECT_EQ(GetBassStaffOffset(doc, 0), c.BassOffset);
      EXPECT_EQ(GetTabStaffOffset(doc, 0), c.TabOffset);
      if (c.Tab) {
        EXPECT_EQ(GetTabStaffOffset(doc, 0) + 6, c.TabTop) << "the tablature top line";
      }
    }
  }
  EXPECT_EQ(StaffHeight(), 28);
  EXPECT_EQ(GetTrackRowHeight(MakeSong({true, true, true, false, 6}), 0), 281);
  EXPECT_EQ(GetTrackRowHeight(MakeSong({false, false, true, false, 6}), 0), 50);
  EXPECT_EQ(GetTrackRowHeight(MakeSong({false, false, true, false, 4}), 0), 30);
}

TEST(RowMetrics, DamagedStringCountsStayWithinABeatsNotes) {
  // A file may hold any string count; the staff never gets more lines than a beat has notes.
  for (const auto& [stored, height] : std::vector<std::pair<int, int>>{{0, 0}, {-3, 0}, {1, 0}, {9, 60}, {300, 60}}) {
    const Document doc = MakeSong({false, false, true, false, stored});
    EXPECT_EQ(GetTrackRowHeight(doc, 0), height) << stored;
  }
}

TEST(BarHead, PartsAndTheirRoom) {
  // Bar 1 of a two-bar song (bar 0 for the song's first bar), drawn at a row's start or inside one.
  struct Case {
    const char* name;
    Staves staves;
    int bar;
    bool rowStart;
    std::int32_t keyBefore, key;
    int numBefore, denBefore, num, den;
    BarHead head;
  };
  const Staves notation{true, false, true, false, 6};
  const Case cases[] = {
      // Clef ends at 21; the time signature stands 1 after it with a blank of 5 and 10 per digit; the
      // first beat 16 after the head's end, 17 right of the bar line without one.
      {"first bar", notation, 0, true, 0, 0, 4, 4, 4, 4, {true, 0, true, 0, 22, 37, 36}},
      {"first bar inside a row", notation, 0, false, 0, 0, 4, 4, 4, 4, {}},
      // Sharps 7 apart, 5 wide, 5 after the clef; flats 6 apart, 4 wide.
      {"row start in A", notation, 1, true, 3, 3, 4, 4, 4, 4, {true, 3, false, 26, 0, 45, 44}},
      {"row start in seven flats", notation, 1, true, -7, -7, 4, 4, 4, 4, {true, -7, false, 26, 0, 66, 65}},
      {"row start, seven sharps and a new 12/8", notation, 1, true, 7, 7, 4, 4, 12, 8,
       {true, 7, true, 26, 74, 99, 98}},
      {"key change inside a row", notation, 1, false, 0, -2, 4, 4, 4, 4, {false, -2, false, 6, 0, 16, 15}},
      {"time change inside a row", notation, 1, false, 2, 2, 4, 4, 3, 4, {false, 0, true, 0, 1, 16, 15}},
      {"nothing changes", notation, 1, false, 2, 2, 4, 4, 4, 4, {}},
      {"back to C inside a row", notation, 1, false, 2, 0, 4, 4, 4, 4, {}},
      {"drum staff: no key", {true, false, true, true, 5}, 1, true, 3, 3, 4, 4, 4, 4, {true, 0, false, 0, 0, 21, 20}},
      {"tablature alone: no key", {false, false, true, false, 6}, 1, true, 3, 3, 4, 4, 4, 4,
       {true, 0, false, 0, 0, 21, 20}},
      {"bass staff alone", {false, true, false, false, 6}, 1, true, -1, -1, 4, 4, 4, 4,
       {true, -1, false, 26, 0, 30, 29}},
  };
  for (const Case& c : cases) {
    Document doc = MakeSong(c.staves, 2, 4);
    doc.Tracks[0].Bars[0].Key() = c.keyBefore;
    doc.Tracks[0].Bars[1].Key() = c.key;
    doc.BarInfos[0] = BarInfo{c.numBefore, c.denBefore};
    doc.BarInfos[1] = BarInfo{c.num, c.den};
    const BarHead h = BarHeadOf(doc, 0, static_cast<std::int16_t>(c.bar), c.rowStart);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(h.Clef, c.head.Clef);
    EXPECT_EQ(h.Key, c.head.Key);
    EXPECT_EQ(h.Time, c.head.Time);
    if (h.Key != 0) EXPECT_EQ(h.KeyX, c.head.KeyX);
    if (h.Time) EXPECT_EQ(h.TimeX, c.head.TimeX);
    EXPECT_EQ(h.End, c.head.End);
    EXPECT_EQ(h.Width, c.head.Width);
  }
  // A track or bar the song does not have: no head.
  const Document doc = MakeSong(notation, 1, 4);
  EXPECT_EQ(BarHeadWidth(doc, 1, 0, true), 0);
  EXPECT_EQ(BarHeadWidth(doc, 0, 1, true), 0);
  EXPECT_EQ(BarHeadWidth(doc, 0, -1, true), 0);
}

struct WidthCase {
  int Beats;
  bool Head;
  std::int32_t Key;
  int Spacing;     // the layout's
  int Width;       // GetBarWidth
  int Drawn;       // DrawBarContents
};

TEST(BarMetrics, WidthAndDrawnSpacing) {
  // The head's room is added to the bar's width and taken off again when it is drawn, so the bar
  // is drawn with one less than the layout's spacing, whatever its head.
  const WidthCase cases[] = {
      {4, false, 0, 30, 129, 29}, {4, true, 0, 30, 165, 29}, {1, true, 0, 30, 75, 29},  {8, true, 0, 30, 285, 29},
      {1, false, 0, 30, 39, 29},  {3, false, 0, 28, 93, 27}, {7, false, 0, 45, 324, 44}, {4, true, 7, 30, 217, 29},
      {4, true, -2, 30, 180, 29},
  };
  for (const WidthCase& c : cases) {
    Document doc = MakeSong({true, false, true, false, 6}, 1, c.Beats);
    doc.Tracks[0].Bars[0].Key() = c.Key;
    OwnBarLayout layout;
    layout.SetRowStart(0, 0, c.Head);
    SCOPED_TRACE(testing::Message() << c.Beats << " beats, head " << c.Head << " key " << c.Key);
    EXPECT_EQ(GetBarWidth(doc, layout, 0, 0, c.Spacing), c.Width);
    EXPECT_EQ(DrawnSpacingForWidth(c.Width, BarHeadWidth(doc, 0, 0, c.Head), static_cast<std::size_t>(c.Beats), 80),
              c.Drawn);
    EXPECT_EQ(c.Drawn, c.Spacing - 1);
  }
}

TEST(BarMetrics, MaxTabXCapsTheDrawnSpacing) {
  EXPECT_EQ(DrawnSpacingForWidth(200, 0, 1, 1000), 190);
  EXPECT_EQ(DrawnSpacingForWidth(200, 0, 1, 80), 80);
  EXPECT_EQ(DrawnSpacingForWidth(200, 0, 1, 20), 20);
  // No lower bound, and a bar without beats divides by one.
  EXPECT_EQ(DrawnSpacingForWidth(5, 0, 1, 80), -5);
  EXPECT_EQ(DrawnSpacingForWidth(7, 0, 2, 80), -2);  // floor(-1) - 1
  EXPECT_EQ(DrawnSpacingForWidth(30, 0, 0, 80), 20);

  // Through DrawBar, with the context's MaxTabX.
  Document doc = MakeSong({}, 1, 1);
  Scene scene(doc);
  RecordingCanvas canvas;
  scene.Context.MaxTabX = 80;
  DrawBar(canvas, scene.Context, 0, 100, 0, 0, 200);
  EXPECT_EQ(scene.Layout.BeatSpacing(0, 0), 80);
  scene.Context.MaxTabX = 500;
  DrawBar(canvas, scene.Context, 0, 100, 0, 0, 200);
  EXPECT_EQ(scene.Layout.BeatSpacing(0, 0), 190);
}

TEST(Staves, LinesOfEveryStaffAcrossTheRow) {
  Document doc = MakeSong({true, true, true, false, 5});
  Scene scene(doc);
  RecordingCanvas canvas;
  DrawStaves(canvas, scene.Context, 10, 100, 0, 300, 0x123456);
  std::vector<std::string> expected;
  for (int i = 0; i < 5; ++i) expected.push_back("10," + std::to_string(100 + 7 * i) + "-310," + std::to_string(100 + 7 * i));
  for (int i = 0; i < 5; ++i) expected.push_back("10," + std::to_string(223 + 7 * i) + "-310," + std::to_string(223 + 7 * i));
  for (int i = 0; i < 5; ++i) expected.push_back("10," + std::to_string(331 + 10 * i) + "-310," + std::to_string(331 + 10 * i));
  EXPECT_EQ(FilledBoxes(canvas, 0x123456), expected);
  EXPECT_EQ(canvas.Calls().size(), expected.size()) << "nothing but the staff lines";

  // A lone tablature starts at the row's top; a bass staff under nothing too.
  for (const Staves& s : {Staves{false, false, true, false, 4}, Staves{false, true, false, false, 6}}) {
    Document d = MakeSong(s);
    Scene sc(d);
    RecordingCanvas c;
    DrawStaves(c, sc.Context, 0, 50, 0, 20, 0);
    ASSERT_FALSE(c.Calls().empty());
    EXPECT_EQ(c.Calls().front().Args[1], 50);
  }

  // On pixels: a line from X to X + Width covers Width + 1 pixels.
  Document one = MakeSong({false, false, true, false, 4});
  Scene sc(one);
  PixelCanvas pixels(60, 60, kPaper);
  DrawStaves(pixels, sc.Context, 5, 10, 0, 40, kInk);
  EXPECT_EQ(pixels.Count(kInk), 4 * 41);
  EXPECT_EQ(pixels.PixelAt(45, 40), kInk);
  EXPECT_EQ(pixels.PixelAt(46, 40), kPaper);
}

}  // namespace
}  // namespace fl::test
