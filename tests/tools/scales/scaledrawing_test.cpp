// The scale cells: staff, chart and tablature in the view's key, octave, direction and hand, the
// grid of cells, and the printed form.
#include <gtest/gtest.h>

#include <algorithm>

#include "render/recordingcanvas.h"
#include "scalestest.h"
#include "tools/scales/scaledrawing.h"

namespace fl {
namespace {

using test::ScaleWith;

ScaleView ChartView() {
  ScaleView view;
  view.KeyOf = "Key of";
  SetViewType(view, 1);
  return view;
}

std::vector<std::string> PrintsIn(const RecordingCanvas& canvas, int size) {
  std::vector<std::string> out;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Print && c.Font.Size == size) {
      out.push_back(c.Text + "@" + CoordinateText(c.Args[0]) + "," + CoordinateText(c.Args[1]));
    }
  }
  return out;
}

std::vector<std::string> OuterDots(const RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Circle && c.Args[2] == 5) out.push_back(CoordinateText(c.Args[0]) + "," + CoordinateText(c.Args[1]));
  }
  return out;
}

TEST(ScaleDrawing, SlotsCountTheNotesOfTheStringsInUse) {
  EXPECT_EQ(NotationSlotCount(ScaleWith({})), 2);
  EXPECT_EQ(NotationSlotCount(ScaleWith({{0, 0}, {6, 3}, {2, 4}, {3, 6}}, 4)), 4);  // strings 4 and 6 ignored
  EXPECT_EQ(NotationSlotCount(BuiltInScaleDiagram(BuiltInScales()[1])), 15 + 2);  // "Major"
}

TEST(ScaleDrawing, TheChartNumbersFretsOfTheKeyAndOctaveAndMirrorsForALeftHand) {
  ScaleView view = ChartView();
  const ScaleDiagram scale = ScaleWith({{0, 0}, {6, 3}, {2, 5}});
  RecordingCanvas canvas;
  DrawScaleChart(canvas, 100, 50, 0, 1, 2, 3, view, scale);
  std::vector<std::string> numbers = PrintsIn(canvas, 6);
  ASSERT_EQ(numbers.size(), 7u + 6u);
  EXPECT_EQ(numbers[0], " 0 @95,101");
  EXPECT_EQ(numbers[6], " 6 @195,101");
  EXPECT_EQ(numbers[7], "E@77,47");
  EXPECT_EQ(numbers[12], "E@77,92");  // 54 / 6 × 5 − 3
  EXPECT_EQ(OuterDots(canvas), (std::vector<std::string>{"100,50", "133,95", "200,77"}));

  // Key A, high octave: frets 17 to 23; a left hand mirrors dots and numbers, names stay left.
  view.KeyOffset = 5;
  view.HighOctave = true;
  view.LeftHanded = true;
  canvas.Clear();
  DrawScaleChart(canvas, 100, 50, 0, 1, 2, 3, view, scale);
  numbers = PrintsIn(canvas, 6);
  EXPECT_EQ(numbers[0], " 17 @195,101");
  EXPECT_EQ(numbers[6], " 23 @95,101");
  EXPECT_EQ(numbers[7], "E@77,47");
  EXPECT_EQ(OuterDots(canvas), (std::vector<std::string>{"200,50", "167,95", "100,77"}));
}

TEST(ScaleDrawing, AFourStringScaleDrawsFourLinesAndIgnoresTheOtherStrings) {
  ScaleView view = ChartView();
  const ScaleDiagram scale = ScaleWith({{1, 3}, {1, 4}, {1, 6}}, 4);
  RecordingCanvas chart;
  DrawScaleChart(chart, 0, 0, 0, 1, 2, 3, view, scale);
  EXPECT_EQ(OuterDots(chart).size(), 1u);
  int stringLines = 0;
  for (const CanvasCall& c : chart.Calls()) stringLines += c.Op == CanvasCall::Kind::Line && c.Args[1] == c.Args[3] && c.Args[2] == 100 ? 1 : 0;
  EXPECT_EQ(stringLines, 4);
  RecordingCanvas tab;
  DrawScaleTab(tab, 0, 0, view, scale, 0, 0);
  EXPECT_EQ(PrintsIn(tab, 6).size(), 4u);  // the string names
  EXPECT_EQ(PrintsIn(tab, 7).size(), 1u);  // one fret digit
}

TEST(ScaleDrawing, TheTabFollowsTheDirectionOfTheStaff) {
  ScaleView view = ChartView();
  const ScaleDiagram scale = ScaleWith({{0, 5}, {2, 5}, {1, 0}});
  RecordingCanvas up;
  DrawScaleTab(up, 20, 10, view, scale, 0, 0);
  // Five slots (3 notes + 2): notes at 26, 66, 106; string 5 sits (64 / 6 × 5 − 6) × 1.03 below.
  EXPECT_EQ(PrintsIn(up, 7), (std::vector<std::string>{" 0 @26,59", " 2 @66,59", " 1 @106,4"}));
  view.Ascending = false;
  view.HighOctave = true;
  RecordingCanvas down;
  DrawScaleTab(down, 20, 10, view, scale, 0, 0);
  EXPECT_EQ(PrintsIn(down, 7), (std::vector<std::string>{" 13 @26,4", " 14 @66,59", " 12 @106,59"}));
}

// The ledger lines of a one-note scale whose note has this pitch: (count of 12-pixel lines below the
// staff, above it).
std::pair<int, int> LedgerLines(int pitch) {
  ScaleView view = ChartView();
  SetViewType(view, 0);
  ScaleDiagram scale = ScaleWith({{0, 5}});
  scale.Tunings[5] = static_cast<std::int16_t>(pitch);
  RecordingCanvas canvas;
  DrawScaleNotation(canvas, 0, 100, view, scale);
  int below = 0, above = 0;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op != CanvasCall::Kind::Line || c.Args[2] - c.Args[0] != 12 || c.Args[1] != c.Args[3]) continue;
    (c.Args[1] >= 125 ? below : above) += 1;
  }
  return {below, above};
}

TEST(ScaleDrawing, LedgerLinesOfTheStaff) {
  using P = std::pair<int, int>;
  EXPECT_EQ(LedgerLines(60), (P{0, 0}));
  EXPECT_EQ(LedgerLines(52), (P{0, 0}));
  EXPECT_EQ(LedgerLines(66), (P{0, 0}));
  EXPECT_EQ(LedgerLines(51), (P{0, 0}));  // below 52 but a count of 0
  EXPECT_EQ(LedgerLines(50), (P{0, 0}));
  EXPECT_EQ(LedgerLines(49), (P{1, 0}));
  EXPECT_EQ(LedgerLines(67), (P{0, 1}));
  EXPECT_EQ(LedgerLines(71), (P{0, 1}));
  EXPECT_EQ(LedgerLines(72), (P{0, 2}));
  EXPECT_EQ(LedgerLines(23), (P{5, 0}));
}

// The head rows of the notes a staff draws: the top stroke of each head, (X + 1, Y)-(X + 5, Y).
std::vector<std::string> Heads(const ScaleView& view, const ScaleDiagram& scale) {
  RecordingCanvas canvas;
  DrawScaleNotation(canvas, 0, 100, view, scale);
  std::vector<std::string> heads;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Line && c.Args[2] - c.Args[0] == 4 && c.Args[1] == c.Args[3] && c.Args[1] < 125 &&
        c.Args[0] > 10) {
      heads.push_back(CoordinateText(c.Args[0] - 1) + "," + CoordinateText(c.Args[1]));
    }
  }
  return heads;
}

TEST(ScaleDrawing, TheStaffShowsTheKeyNotTheOctave) {
  ScaleView view = ChartView();
  const ScaleDiagram scale = ScaleWith({{0, 0}, {2, 0}});  // E 64 and F# 66 on the top string
  const std::vector<std::string> inE = Heads(view, scale);
  ASSERT_EQ(inE.size(), 2u);
  view.HighOctave = true;
  EXPECT_EQ(Heads(view, scale), inE);
  view.HighOctave = false;
  view.KeyOffset = 5;  // A: a fourth higher, three staff steps of 2.5 pixels
  const std::vector<std::string> inA = Heads(view, scale);
  ASSERT_EQ(inA.size(), 2u);
  EXPECT_EQ(inE[0], "18,100");  // the open E in the top space
  EXPECT_EQ(inA[0], "18,93");
  // Descending puts the highest note first.
  view.Ascending = false;
  EXPECT_EQ(Heads(view, scale)[0].substr(0, 2), "18");
  EXPECT_LT(std::stod(Heads(view, scale)[0].substr(3)), std::stod(Heads(view, scale)[1].substr(3)));
}

TEST(ScaleDrawing, ASharpNoteGetsItsSign) {
  RecordingCanvas plain, sharp;
  DrawScaleNote(plain, 50, 50, 0, false);
  DrawScaleNote(sharp, 50, 50, 0, true);
  EXPECT_EQ(plain.Calls().size(), 4u);
  EXPECT_EQ(sharp.Calls().size(), 12u);
  EXPECT_EQ(sharp.Calls()[4].ToString().substr(0, 22), "Line (43, 51)-(49, 51)");
}

TEST(ScaleDrawing, TheCellFrameCarriesTheTitleInItsKey) {
  ScaleView view = ChartView();
  view.KeyOffset = 2;
  RecordingCanvas canvas;
  DrawScaleCell(canvas, 10, 10, view, ScaleWith({{0, 0}}), "Major");
  const std::vector<std::string> titles = PrintsIn(canvas, 7);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0], "Major - Key of F#@16,6");
  // The chart only: the frame, no staff lines of 200 pixels, the chart at its offset.
  EXPECT_EQ(OuterDots(canvas), (std::vector<std::string>{"42,35"}));
  EXPECT_EQ(canvas.Calls()[0].ToString().substr(0, 24), "Line (10, 10)-(168, 105)");

  // Printed: the frame 18 left of and 24 above the chart, the chart whatever the view type, and the
  // frame as large as the chart-only cell's, which stays clear of the next printed chart (210 on,
  // 110 down).
  SetViewType(view, 6);
  RecordingCanvas printer;
  PrintScaleCell(printer, 100, 100, view, ScaleWith({{0, 0}}), "Major");
  EXPECT_EQ(printer.Calls()[0].ToString().substr(0, 26), "Line (82, 76)-(240, 171) 0");
  EXPECT_EQ(OuterDots(printer), (std::vector<std::string>{"100,100"}));
  EXPECT_EQ(PrintsIn(printer, 7).size(), 1u);  // the title; no tab digits
}

TEST(ScaleDrawing, TheGridDrawsOneRowMoreThanFitsAndAFileThatIsNoScaleHidesNoOther) {
  ScaleView view = ChartView();
  frmScaleManagerMessages texts;
  texts.str_NoScalesInstalled = "None";
  texts.str_toInstall = "Restore";
  texts.str_SearchUnsuccessful = "Nothing";
  const std::vector<std::string> items = {"a", "b", "c", "d", "bad", "f", "g"};
  std::vector<std::string> read;
  const auto reader = [&read](const std::string& name) {
    read.push_back(name);
    if (name == "bad") throw ScaleFileError("bad");
    return ScaleWith({});
  };
  const ScaleGrid grid{1, 2, 4, 3};
  RecordingCanvas canvas;
  DrawScaleGrid(canvas, view, grid, 0, items, false, {}, texts, reader);
  EXPECT_EQ(read, (std::vector<std::string>{"a", "b", "c", "d"}));  // rows 0 and 1 of two columns
  read.clear();
  DrawScaleGrid(canvas, view, grid, 1, items, false, {}, texts, reader);
  EXPECT_EQ(read, (std::vector<std::string>{"c", "d", "bad", "f"}));
  // The unreadable file keeps its cell with its name and a word on why; "f" is drawn after it.
  std::vector<std::string> texts7;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Print) texts7.push_back(c.Text);
  }
  EXPECT_NE(std::find(texts7.begin(), texts7.end(), "bad"), texts7.end());
  const auto why = std::find(texts7.begin(), texts7.end(), kUnreadableScaleText);
  ASSERT_NE(why, texts7.end());
  EXPECT_NE(std::find_if(why, texts7.end(), [](const std::string& t) { return t.rfind("f - ", 0) == 0; }), texts7.end());

  canvas.Clear();
  DrawScaleGrid(canvas, view, grid, 0, {}, true, {}, texts, reader);
  std::vector<std::string> lines;
  for (const CanvasCall& c : canvas.Calls()) {
    if (c.Op == CanvasCall::Kind::Print) lines.push_back(c.Text + (c.Font.Bold ? " bold" : ""));
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"None bold", "Restore"}));
  canvas.Clear();
  DrawScaleGrid(canvas, view, grid, 0, {}, false, {}, texts, reader);
  bool nothing = false;
  for (const CanvasCall& c : canvas.Calls()) nothing = nothing || c.Text == "Nothing";
  EXPECT_TRUE(nothing);
}

}  // namespace
}  // namespace fl
