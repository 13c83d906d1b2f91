/*
 * Tests of drawing a chord card: the title frame, the fretboard chart with its dots, barre, open
 * and muted marks and left-hand mirroring, the small staff notation, the tab rows, and which parts
 * a display type puts in a cell. Most tests draw on a RecordingCanvas and pick recorded calls out
 * by kind and exact coordinates, so they pin the layout to the pixel; the last draws on a
 * PixelCanvas to see the colours reach a raster. The helpers only filter the recorded calls,
 * keeping their order: Calls by kind, Prints, PrintOf for the first print of a text, and Dots for
 * the radius-5 circles.
 */
#include "tools/chords/chorddrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "render/pixelcanvas.h"
#include "render/recordingcanvas.h"

namespace fl {
namespace {

constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;

// A six-string chord in standard tuning; Frets always has seven slots, the seventh unused here,
// and MinFret, Barre and Fingers keep their defaults.
ChordRecord SixStrings(std::array<std::string, 7> frets) {
  ChordRecord c;
  c.StringCount = 6;
  c.OpenNotes = kStandardOpenNotes;
  c.Frets = std::move(frets);
  return c;
}

std::vector<CanvasCall> Calls(const RecordingCanvas& canvas, CanvasCall::Kind kind) {
  std::vector<CanvasCall> out;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == kind) out.push_back(c);
  }
  return out;
}

std::vector<CanvasCall> Prints(const RecordingCanvas& canvas) { return Calls(canvas, CanvasCall::Kind::Print); }

// Only the first matching print is returned, and nullptr when there is none, which is why the
// tests assert non-null before reading Args.
const CanvasCall* PrintOf(const RecordingCanvas& canvas, const std::string& text) {
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Print && c.Text == text) return &c;
  }
  return nullptr;
}

// The outer circles (radius 5) of the chart's dots, as (x, y).
std::vector<std::pair<double, double>> Dots(const RecordingCanvas& canvas) {
  std::vector<std::pair<double, double>> dots;
  for (const CanvasCall& c : Calls(canvas, CanvasCall::Kind::Circle)) {
    // Args are centre x, centre y and radius; the radius alone tells the dots from the radius-4
    // white centres of open strings.
    if (c.Args[2] == 5) dots.emplace_back(c.Args[0], c.Args[1]);
  }
  return dots;
}

// The box call's Args are corners: X, Y, X + 90 and Y + 110. The title is printed at (16, 16), 6
// right of X and 4 above the top edge, after the white gap line that clears the frame under it.
TEST(ChordCardTitle, FrameFilledWhiteWithTheNameInAGapOfItsTopEdge) {
  RecordingCanvas canvas;
  canvas.FixedMeasurer().SetMetrics("Small Fonts", 7, 4, 11);
  DrawChordTitle(canvas, 10, 20, 90, 110, "A m7", kChordCardFrame, kBlack);
  const auto& calls = canvas.Calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0].Form, LineForm::Box);
  EXPECT_EQ(calls[0].Args, (std::vector<double>{10, 20, 100, 130}));
  EXPECT_EQ(calls[0].FillStyle, kFillSolid);
  EXPECT_EQ(calls[0].FillColor, kWhite);
  EXPECT_EQ(calls[0].Color, kChordCardFrame);
  // Four characters of 4 pixels: the gap runs from X + 4 to X + 16 + 8.
  EXPECT_EQ(calls[1].Args, (std::vector<double>{14, 20, 34, 20}));
  EXPECT_EQ(calls[1].Color, kWhite);
  EXPECT_EQ(calls[2].Text, "A m7");
  EXPECT_EQ(calls[2].Args, (std::vector<double>{16, 16}));
  EXPECT_EQ(calls[2].Font.Name, "Small Fonts");
  EXPECT_EQ(calls[2].Font.Size, 7);
}

// The nut is a horizontal line one pixel below the chart's top (y 51 for Y 50) and is drawn only
// at lowest fret 0; with lowest fret 3 the six fret labels at X − 17 run from " 3 " to " 8 ".
TEST(ChordChart, FretNumbersAndNutFollowTheLowestFret) {
  RecordingCanvas atNut, higher;
  ChordRecord c = SixStrings({"1", "1", "2", "3", "3", "1", ""});
  DrawChordChart(atNut, 100, 50, kBlack, kChordDotOuter, kChordDotInner, kBlack, c, false);
  c.MinFret = 3;
  DrawChordChart(higher, 100, 50, kBlack, kChordDotOuter, kChordDotInner, kBlack, c, false);
  auto nut = [](const RecordingCanvas& canvas) {
    for (const CanvasCall& l : Calls(canvas, CanvasCall::Kind::Line)) {
      if (l.Args[1] == 51 && l.Args[3] == 51) return true;
    }
    return false;
  };
  EXPECT_TRUE(nut(atNut));
  EXPECT_FALSE(nut(higher));
  std::vector<std::string> numbers;
  for (const CanvasCall& p : Prints(higher)) {
    if (p.Args[0] == 83) numbers.push_back(p.Text);
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{" 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 "}));
}

// Four strings share the 55-pixel width, a column every 55 / 4 = 13.75 pixels, each string running
// 75 pixels down from Y.
TEST(ChordChart, FourStringsAndTheirBarre) {
  RecordingCanvas canvas;
  ChordRecord c;
  c.StringCount = 4;
  c.OpenNotes = {43, 38, 33, 28, 0, 0, 0};
  c.Frets = {"2", "2", "2", "2", "", "", ""};
  c.Barre = true;
  DrawChordChart(canvas, 0, 100, kBlack, kChordDotOuter, kChordDotInner, kBlack, c, false);
  std::vector<double> stringXs;
  for (const CanvasCall& l : Calls(canvas, CanvasCall::Kind::Line)) {
    if (l.Args[0] == l.Args[2] && l.Args[1] == 100 && l.Args[3] == 175) stringXs.push_back(l.Args[0]);
  }
  EXPECT_EQ(stringXs, (std::vector<double>{0, 13.75, 27.5, 41.25}));
  // The barre lies on the lowest fret (2) and spans 55 − 13.75, rounded: 41 pixels.
  bool barre = false;
  for (const CanvasCall& l : Calls(canvas, CanvasCall::Kind::Line)) {
    // The barre is drawn in the dots' outer colour, its ends at (0, 121) and (41, 131); the end
    // dot sits at (41, 126), midway between.
    if (l.Args == std::vector<double>{0, 121, 41, 131} && l.Color == kChordDotOuter) barre = true;
  }
  EXPECT_TRUE(barre);
  EXPECT_NE(std::find(Dots(canvas).begin(), Dots(canvas).end(), std::pair<double, double>(41, 126)), Dots(canvas).end());
}

// With a muted string under a barre, no line may start at y 91, the barre's row above the top line
// at fret 0.
TEST(ChordChart, NoBarreOverAMutedStringAndAWhiteOneAtTheNut) {
  RecordingCanvas muted, open;
  ChordRecord c = SixStrings({"0", "0", "x", "0", "0", "0", ""});
  c.Barre = true;
  DrawChordChart(muted, 0, 100, kBlack, kChordDotOuter, kChordDotInner, kBlack, c, false);
  for (const CanvasCall& l : Calls(muted, CanvasCall::Kind::Line)) EXPECT_NE(l.Args[1], 91) << l.ToString();
  ASSERT_NE(PrintOf(muted, "X"), nullptr);
  // String 2 stands in column 3 (the lowest string leftmost), its X above the top line.
  EXPECT_EQ(PrintOf(muted, "X")->Args, (std::vector<double>{std::nearbyint(-3 + 3 * 55.0 / 6), 91}));

  // Once the muted string is opened, the fret-0 barre runs from y 91 to 101 across to x 46 (5 × 55
  // / 6 = 45.83, rounded), with a white line one pixel inside it top and bottom.
  c.Frets[2] = "0";
  DrawChordChart(open, 0, 100, kBlack, kChordDotOuter, kChordDotInner, kBlack, c, false);
  bool bar = false, whiteInside = false;
  for (const CanvasCall& l : Calls(open, CanvasCall::Kind::Line)) {
    if (l.Args == std::vector<double>{0, 91, 46, 101}) bar = true;
    if (l.Args == std::vector<double>{0, 92, 46, 100} && l.Color == kWhite) whiteInside = true;
  }
  EXPECT_TRUE(bar);
  EXPECT_TRUE(whiteInside);
  // Open strings: circles centred 4 pixels above the top line with a white centre.
  for (const CanvasCall& circle : Calls(open, CanvasCall::Kind::Circle)) {
    EXPECT_EQ(circle.Args[1], 96);
    // Radius-4 circles are the white centres inside the open-string rings.
    if (circle.Args[2] == 4) EXPECT_EQ(circle.Color, kWhite);
  }
}

// String 0 carries fret 3 and string 5 is muted; dot rows step 15 pixels a fret, so fret 3 sits at
// y 141 when Y is 100, against 126 for fret 2.
TEST(ChordChart, ALeftHandMirrorsDotsAndLabels) {
  ChordRecord c = SixStrings({"3", "", "", "", "", "x", ""});
  c.Fingers = {0, 0, 0, 0, 0, 4, 0};  // the finger of string 0, counted from the lowest string
  // 5 × 55 / 6 = 45.83, so the last column is at x 46.
  const double lastColumn = std::nearbyint(5 * 55.0 / 6);
  const struct {
    bool left;
    double dotX, fingerX, mutedX, lowLabelX;
  } cases[] = {
      {false, lastColumn, std::nearbyint(-1 + 5 * 55.0 / 6), -3, -4},
      {true, 0, -1, std::nearbyint(-3 + 5 * 55.0 / 6), std::nearbyint(-4 + 5 * 55.0 / 6)},
  };
  // Right-handed, string 0 stands in the last column and the lowest string's muted mark and label
  // at the left; left-handed swaps them, string 0 at x 0.
  for (const auto& k : cases) {
    RecordingCanvas canvas;
    DrawChordChart(canvas, 0, 100, kBlack, kChordDotOuter, kChordDotInner, kBlack, c, k.left);
    EXPECT_EQ(Dots(canvas), (std::vector<std::pair<double, double>>{{k.dotX, 141}})) << k.left;
    ASSERT_NE(PrintOf(canvas, "4"), nullptr);
    EXPECT_EQ(PrintOf(canvas, "4")->Args[0], k.fingerX) << k.left;
    EXPECT_EQ(PrintOf(canvas, "X")->Args[0], k.mutedX) << k.left;
    // The first tuning label names the lowest string.
    const auto labels = Prints(canvas);
    // Tuning labels stand at y 81, 19 above the chart's top.
    const auto low = std::find_if(labels.begin(), labels.end(), [](const CanvasCall& p) { return p.Args[1] == 81; });
    ASSERT_NE(low, labels.end());
    EXPECT_EQ(low->Text, "E");
    EXPECT_EQ(low->Args[0], k.lowLabelX) << k.left;
  }
}

// A default record has no strings, so not even a frame is drawn.
TEST(ChordChart, NoStringsDrawNothing) {
  RecordingCanvas canvas;
  DrawChordChart(canvas, 0, 0, kBlack, kChordDotOuter, kChordDotInner, kBlack, ChordRecord{}, false);
  EXPECT_TRUE(canvas.Calls().empty());
}

// One staff step is 2.5 pixels: note 23 sits at 122.5, and 24 and 25 share 120, the sharp on the
// step of the note below. A muted string and the notes 22 and 105 get 0.
TEST(ChordNotation, StaffStepsOfTheNotes) {
  const struct {
    const char* fret;
    std::int16_t open;
    double y;
  } cases[] = {{"0", 64, 62.5}, {"0", 23, 122.5}, {"1", 23, 120}, {"2", 23, 120}, {"0", 72, 50},
               {"5", 64, 55},   {"0", 104, 5},    {"0", 22, 0},   {"0", 105, 0},  {"x", 64, 0}};
  for (const auto& c : cases) EXPECT_EQ(GetSmallStaffNoteY(c.fret, c.open), c.y) << c.fret << "+" << c.open;
}

// The note heads' top rows: the first box of each head, (X + 20, y)-(X + 24, y).
std::vector<double> HeadRows(const RecordingCanvas& canvas, int X) {
  std::vector<double> rows;
  for (const CanvasCall& l : Calls(canvas, CanvasCall::Kind::Line)) {
    // Only horizontal lines from X + 20 to X + 24 count as a head's top row.
    if (l.Args[0] == X + 20 && l.Args[2] == X + 24 && l.Args[1] == l.Args[3]) rows.push_back(l.Args[1]);
  }
  return rows;
}

// The 12-pixel ledger lines at X + 16.
int LedgerLines(const RecordingCanvas& canvas, int X) {
  int n = 0;
  for (const CanvasCall& l : Calls(canvas, CanvasCall::Kind::Line)) {
    if (l.Args[0] == X + 16 && l.Args[2] == X + 28) ++n;
  }
  return n;
}

TEST(ChordNotation, NotesLedgerLinesAndOutOfRangeNotes) {
  ChordRecord c;
  c.StringCount = 2;
  c.OpenNotes = {64, 23, 0, 0, 0, 0, 0};
  c.Frets = {"3", "0", "", "", "", "", ""};  // 67 and 23
  RecordingCanvas canvas;
  // With Y 200: 200 + 57.5 − 62 = 195.5 rounds to 196, and 200 + 122.5 − 62 = 260.5 rounds to 260.
  DrawChordNotation(canvas, 100, 200, c);
  // 67 sits 2.5 × 23 − 62 pixels from the top line, 23 at 2.5 × 49 − 62, both rounded half to even.
  EXPECT_EQ(HeadRows(canvas, 100), (std::vector<double>{196, 260}));
  // One ledger line above (drawn once per note), five below rather than ten.
  EXPECT_EQ(LedgerLines(canvas, 100), 2 * (1 + 5));

  ChordRecord far;
  far.StringCount = 1;
  far.OpenNotes = {120, 0, 0, 0, 0, 0, 0};
  far.Frets = {"0", "", "", "", "", "", ""};
  RecordingCanvas high;
  DrawChordNotation(high, 100, 200, far);
  // Note 120 gets staff offset 0, so its head lands at 200 + 0 − 62 = 138.
  EXPECT_EQ(HeadRows(high, 100), (std::vector<double>{138}));
}

// Note 66 is drawn with a sharp whose stroke runs from X + 11 to X + 17, clear of the head that
// starts at X + 20.
TEST(ChordNotation, SharpsStandLeftOfTheirHead) {
  ChordRecord c;
  c.StringCount = 1;
  c.OpenNotes = {64, 0, 0, 0, 0, 0, 0};
  c.Frets = {"2", "", "", "", "", "", ""};  // F#
  RecordingCanvas canvas;
  DrawChordNotation(canvas, 0, 0, c);
  bool sharp = false;
  for (const CanvasCall& l : Calls(canvas, CanvasCall::Kind::Line)) {
    if (l.Args[0] == 18 - 7 && l.Args[2] == 18 - 1) sharp = true;
  }
  EXPECT_TRUE(sharp);
}

TEST(ChordTab, RowsFromTheHighestStringWithTheFretAsStored) {
  ChordRecord c = SixStrings({"12", "x", "0", "", "", "3", ""});
  RecordingCanvas canvas;
  DrawChordTab(canvas, 0, 0, c, kChordTabLine, kBlack);
  std::vector<std::string> frets;
  for (const CanvasCall& p : Prints(canvas)) {
    if (p.Font.Name == "Tahoma") frets.push_back(p.Text);
  }
  // The fret texts come out as stored, "x" and empty rows included, in Tahoma, which also tells
  // them from the tuning labels.
  EXPECT_EQ(frets, (std::vector<std::string>{"12", "x", "0", "", "", "3"}));
  ASSERT_NE(PrintOf(canvas, "12"), nullptr);
  // "12" is printed 16 right of X and 6 above Y, the top row's line.
  EXPECT_EQ(PrintOf(canvas, "12")->Args, (std::vector<double>{16, -6}));
  // Row 5 at 5 × 100 / 6; its label sits 5 above, rounded.
  EXPECT_EQ(Prints(canvas)[10].Text, "E");
  // 500 / 6 = 83.33, less 5 is 78.33, so the lowest string's label is printed at y 78.
  EXPECT_EQ(Prints(canvas)[10].Args[1], std::nearbyint(500.0 / 6 - 5));
}

// For a cell at (10, 10) the parts are told apart by a Tahoma print for the tab, the " 0 " fret
// label for the chart, and the staff's top line from x 25 to 65 at y 53; each must agree with the
// Shows functions for all seven types.
TEST(ChordCard, TheDisplayTypeChoosesTheParts) {
  const ChordRecord c = SixStrings({"0", "1", "0", "2", "3", "x", ""});
  for (std::int16_t type = 0; type < 7; ++type) {
    ChordCardStyle style;
    SetViewType(style.Layout, type);
    RecordingCanvas canvas;
    DrawChordCell(canvas, 10, 10, style, c, "C Maj");
    const auto prints = Prints(canvas);
    const bool tab = std::any_of(prints.begin(), prints.end(), [](const CanvasCall& p) { return p.Font.Name == "Tahoma"; });
    const bool chart = PrintOf(canvas, " 0 ") != nullptr;
    bool staff = false;
    for (const CanvasCall& l : Calls(canvas, CanvasCall::Kind::Line)) {
      if (l.Args[0] == 25 && l.Args[1] == 53 && l.Args[2] == 65) staff = true;  // the staff's top line
    }
    EXPECT_EQ(tab, ShowsTab(type)) << type;
    EXPECT_EQ(chart, ShowsChart(type)) << type;
    EXPECT_EQ(staff, ShowsNotation(type)) << type;
  }
}

TEST(ChordCard, PrintedCardsShowTheChartInAChartSizedFrame) {
  ChordCardStyle style;
  SetViewType(style.Layout, 6);
  RecordingCanvas canvas;
  PrintChordCell(canvas, 100, 100, style, SixStrings({"0", "1", "0", "2", "3", "x", ""}), "C Maj");
  // The printed cell's first call is its 90 by 110 frame, from (82, 76) to (172, 186) for a cell
  // placed at (100, 100).
  EXPECT_EQ(canvas.Calls()[0].Args, (std::vector<double>{82, 76, 172, 186}));
  EXPECT_NE(PrintOf(canvas, " 0 "), nullptr);
  for (const CanvasCall& p : Prints(canvas)) EXPECT_NE(p.Font.Name, "Tahoma");
}

TEST(ChordCard, DrawsOnPixels) {
  // The whole card on a raster: the frame's corner in the frame colour and the dots in theirs.
  PixelCanvas canvas(200, 200);
  ChordCardStyle style;
  SetViewType(style.Layout, 1);
  style.FrameColour = 0x404040;
  DrawChordCell(canvas, 10, 10, style, SixStrings({"0", "1", "0", "2", "3", "x", ""}), "C Maj");
  // (10, 120) is the frame's bottom-left corner, Y + 110 as in the title test.
  EXPECT_EQ(canvas.PixelAt(10, 10 + 110), 0x404040u);
  EXPECT_GT(canvas.Count(kChordDotOuter), 0);
  EXPECT_GT(canvas.Count(kChordDotInner), 0);
}

}  // namespace
}  // namespace fl
