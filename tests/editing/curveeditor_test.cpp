// The effect curve editor of the bend and tremolo-bar dialogs: presets, the dots of the drawing,
// clicks, Random and Reset, the grid and its labels.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "editing/curveeditor.h"
#include "render/recordingcanvas.h"

namespace fl {
namespace {

using Points = std::vector<double>;

// A random source that hands out the given values in turn.
CurveRandom Scripted(std::vector<double> values) {
  // The queue sits behind a shared_ptr, so every copy of the returned lambda draws from the same
  // sequence. Once the queue is empty, each draw gives 0.0.
  auto queue = std::make_shared<std::deque<double>>(values.begin(), values.end());
  return [queue] {
    if (queue->empty()) return 0.0;
    const double v = queue->front();
    queue->pop_front();
    return v;
  };
}

// button picks the shape; entry picks the amount from the list.
struct PresetCase {
  const char* name;
  CurveKind kind;
  int button;
  std::int16_t entry;
  Points expected;
};

TEST(CurveEditor, PresetsFillEveryPointByShapeAndAmount) {
  // Entry e gives an amount of 12 - e units. A bend unit is a quarter step (entry 0 → 12, entry 8
  // "full" → 4, entry 11 → 1) over 26 points. A tremolo unit is a half step (entry 0 → 12, entry 8
  // → 4) over 25 points. For example, bend-and-release full rises 4/6 per point to 4 by point 6,
  // holds to point 12 and falls back to 0 at point 18.
  const PresetCase cases[] = {
      {"bend up, 3 whole steps", CurveKind::Bend, 0, 0,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12}},
      {"bend and release, full", CurveKind::Bend, 1, 8,
       {0, 4 / 6.0, 8 / 6.0, 2, 16 / 6.0, 20 / 6.0, 4, 4, 4, 4, 4, 4, 4, 20 / 6.0, 16 / 6.0, 2, 8 / 6.0, 4 / 6.0, 0, 0, 0,
        0, 0, 0, 0, 0}},
      {"bend, release and bend, full", CurveKind::Bend, 2, 8,
       {0, 1, 2, 3, 4, 4, 4, 4, 4, 3, 2, 1, 0, 0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4, 4, 4}},
      {"pre-bend, a half step", CurveKind::Bend, 3, 10, Points(26, 2)},
      {"pre-bend and release, 2 whole steps", CurveKind::Bend, 4, 4,
       {8, 8, 8, 8, 8, 8, 8, 8, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"dip, 6 whole steps", CurveKind::TremoloBar, 0, 0,
       {0, -1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0}},
      {"peak, 2 whole steps", CurveKind::TremoloBar, 1, 8,
       {0, 1 / 3.0, 2 / 3.0, 1, 4 / 3.0, 5 / 3.0, 2, 7 / 3.0, 8 / 3.0, 3, 10 / 3.0, 11 / 3.0, 4, 11 / 3.0, 10 / 3.0, 3,
        8 / 3.0, 7 / 3.0, 2, 5 / 3.0, 4 / 3.0, 1, 2 / 3.0, 1 / 3.0, 0}},
      {"dive, 2 whole steps", CurveKind::TremoloBar, 2, 8,
       {0, -1, -2, -3, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4}},
      {"rise, a half step", CurveKind::TremoloBar, 3, 11,
       {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"return from above, 2 whole steps", CurveKind::TremoloBar, 4, 8,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 2, 1, 0}},
      {"return from below, 2 whole steps", CurveKind::TremoloBar, 5, 8,
       {-4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -3, -2, -1, 0}},
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(c.name);
    CurveEditor editor(c.kind);
    editor.SelectListItem(c.entry);
    editor.SelectShapeButton(c.button);
    ASSERT_EQ(editor.CurvePoints.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR(editor.CurvePoints[i], c.expected[i], 1e-12) << "point " << i;
      // A negative zero compares equal to 0, so EXPECT_NEAR alone would let one through.
      EXPECT_FALSE(std::signbit(editor.CurvePoints[i]) && editor.CurvePoints[i] == 0) << "no negative zero at " << i;
    }
    // The list entry builds the same preset for the selected shape.
    CurveEditor listFirst(c.kind);
    // Sets the shape without building a curve, so only the later list selection builds it.
    listFirst.SetShapeButtonQuietly(c.button);
    listFirst.SelectListItem(c.entry);
    EXPECT_EQ(listFirst.CurvePoints, editor.CurvePoints);
  }
}

TEST(CurveEditor, AShapeChosenWithNoEntrySelectsTheDefaultEntry) {
  int heard = 0;
  CurveEditor bend(CurveKind::Bend);
  bend.SelectionChanged = [&heard] { ++heard; };
  bend.SelectShapeButton(3);
  // Entry 11 gives an amount of 1 unit (12 - 11), hence 26 points of 1.
  EXPECT_EQ(bend.ListIndex(), 11) << "the bend takes its smallest amount, a quarter step";
  EXPECT_EQ(bend.CurvePoints, Points(26, 1));
  EXPECT_GT(heard, 0) << "the window hears of the entry selected from code";

  CurveEditor tremolo(CurveKind::TremoloBar);
  tremolo.SelectShapeButton(3);
  EXPECT_EQ(tremolo.ListIndex(), 0) << "the tremolo bar takes its deepest entry";
  // Entry 0 gives 12, and the rise shape holds that value after its first point.
  EXPECT_EQ(tremolo.CurvePoints[12], 12);

  // With no shape selected a list entry leaves the curve as it is.
  CurveEditor none(CurveKind::Bend);
  none.CurvePoints[5] = 3.25;
  none.SetShapeButtonQuietly(-1);
  none.SelectListItem(0);
  EXPECT_EQ(none.CurvePoints[5], 3.25);
  EXPECT_EQ(none.ListIndex(), 0);
  // Entries and buttons that do not exist select nothing.
  none.SelectListItem(12);
  none.SelectShapeButton(5);
  EXPECT_EQ(none.ListIndex(), 0);
  EXPECT_EQ(none.ShapeButton(), -1);
}

struct DotCase {
  const char* name;
  CurveKind kind;
  int button;  // -1: Reset
  std::vector<int> dots;
};

TEST(CurveEditor, DotsMarkThePointsWhereTheCurveBends) {
  const DotCase cases[] = {
      {"reset bend", CurveKind::Bend, -1, {}},
      {"reset tremolo bar", CurveKind::TremoloBar, -1, {}},
      {"bend up (a third of its points is no binary fraction)", CurveKind::Bend, 0, {12}},
      {"bend and release", CurveKind::Bend, 1, {6, 12, 18}},
      {"bend, release and bend", CurveKind::Bend, 2, {4, 8, 12, 16, 20}},
      {"pre-bend", CurveKind::Bend, 3, {}},
      {"pre-bend and release", CurveKind::Bend, 4, {8, 16}},
      {"dip", CurveKind::TremoloBar, 0, {12}},
      {"dive by two whole steps", CurveKind::TremoloBar, 2, {4}},
  };
  for (const DotCase& c : cases) {
    SCOPED_TRACE(c.name);
    // 301 pixels wide: 25 gaps of 12 pixels between 26 bend points.
    RecordingCanvas curve(301, 169);
    CurveEditor editor(c.kind);
    editor.SetCanvases(&curve, nullptr);
    // Entry 8 (full amount) is selected first, so every shape has a non-zero amount.
    editor.SelectListItem(8);
    curve.Clear();
    if (c.button < 0) {
      // Random, then Reset, so the final drawing is of the reset curve: flat and without dots.
      editor.Command5_Click(Scripted({0.7, 0.3, 0.2, 0.9}));
      editor.Command6_Click();
    } else {
      editor.SelectShapeButton(c.button);
    }
    // Only the last drawing counts: it starts with the canvas cleared.
    std::size_t last = 0;
    for (std::size_t k = 0; k < curve.Calls().size(); ++k) {
      if (curve.Calls()[k].Op == CanvasCall::Kind::Cls) last = k;
    }
    std::vector<int> dots;
    for (std::size_t k = last; k < curve.Calls().size(); ++k) {
      const CanvasCall& call = curve.Calls()[k];
      if (call.Op == CanvasCall::Kind::Circle) {
        // Points are 12 pixels apart, so dividing the x by 12 gives the point index.
        dots.push_back(static_cast<int>(call.Args[0] / 12));
        EXPECT_EQ(call.Args[2], 2);
        EXPECT_EQ(call.FillColor, kSysHighlight);
        EXPECT_EQ(call.FillStyle, kFillSolid);
        EXPECT_EQ(call.Color, 0x80000012u) << "the outline in the canvas's own foreground colour";
      }
    }
    EXPECT_EQ(dots, c.dots);
  }
}

TEST(CurveEditor, DrawingPutsGridCurveAndShadowWhereTheValuesLie) {
  // The curve canvas is 301 × 169: 12 rows of 14 pixels make 168, and 25 columns of 12 make 300.
  RecordingCanvas curve(301, 169), titles(33, 193);
  CurveEditor bend(CurveKind::Bend);
  bend.SetCanvases(&curve, &titles);
  curve.Clear();
  titles.Clear();
  // 168 - 0.1 × 14 = 166.6.
  bend.CurvePoints[1] = 0.1;  // y 166.6: the line ends round to 167, the dot stays at 166.6
  bend.DrawCurve();
  const std::vector<CanvasCall>& calls = curve.Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].Op, CanvasCall::Kind::Cls);
  std::vector<const CanvasCall*> horizontal, vertical, curveLines, dots;
  for (const CanvasCall& c : calls) {
    if (c.Op == CanvasCall::Kind::Circle) dots.push_back(&c);
    if (c.Op != CanvasCall::Kind::Line) continue;
    if (c.Form == LineForm::FilledBox) (c.Args[1] == c.Args[3] ? horizontal : vertical).push_back(&c);
    else curveLines.push_back(&c);
  }
  ASSERT_EQ(horizontal.size(), 13u);
  ASSERT_EQ(vertical.size(), 26u);
  for (int i = 0; i <= 12; ++i) {
    const CanvasCall& h = *horizontal[static_cast<std::size_t>(i)];
    // Every fourth horizontal line (0, 4, 8, 12) is dark grey; the rest are light.
    EXPECT_EQ(h.Args, (std::vector<double>{0, 14.0 * i, 300, 14.0 * i}));
    EXPECT_EQ(h.Color, i % 4 == 0 ? RGBColour(128, 128, 128) : RGBColour(224, 224, 224)) << "grid line " << i;
  }
  EXPECT_EQ(vertical[25]->Args, (std::vector<double>{300, 0, 300, 168}));
  EXPECT_EQ(vertical[20]->Color, RGBColour(128, 128, 128));
  EXPECT_EQ(vertical[21]->Color, RGBColour(224, 224, 224));
  // 26 points × 2 = 52.
  ASSERT_EQ(curveLines.size(), 52u) << "each point: its line and the shadow one pixel right and below";
  EXPECT_EQ(curveLines[0]->Args, (std::vector<double>{0, 168, 12, 167}));
  EXPECT_EQ(curveLines[0]->Color, kSysActiveTitle);
  // The shadow is the same segment shifted by (+1, +1), in a different colour.
  EXPECT_EQ(curveLines[1]->Args, (std::vector<double>{1, 169, 13, 168}));
  EXPECT_EQ(curveLines[1]->Color, 0x80000003u);
  // Point 25 sits at x 300, and its segment runs one more 12-pixel step to 312 at the same height.
  EXPECT_EQ(curveLines[50]->Args, (std::vector<double>{300, 168, 312, 168})) << "the last segment runs flat";
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_EQ(dots[0]->Args[0], 12);
  EXPECT_NEAR(dots[0]->Args[1], 166.6, 1e-9);
  // Both ends of the bump get dots: point 1, where the curve rises to 0.1, and point 2, where it
  // returns to 0.
  EXPECT_EQ(dots[1]->Args[0], 24) << "point 2 does not lie midway between 0.1 and 0";

  // The tremolo bar: 289 pixels wide, the middle line at value 0, dark lines every third.
  RecordingCanvas tremoloCurve(289, 169);
  CurveEditor tremolo(CurveKind::TremoloBar);
  tremolo.SetCanvases(&tremoloCurve, nullptr);
  tremoloCurve.Clear();
  tremolo.Command6_Click();
  int darkHorizontal = 0, darkVertical = 0;
  for (const CanvasCall& c : tremoloCurve.Calls()) {
    if (c.Op != CanvasCall::Kind::Line) continue;
    const bool dark = c.Color == RGBColour(128, 128, 128);
    if (c.Form == LineForm::FilledBox) {
      (c.Args[1] == c.Args[3] ? darkHorizontal : darkVertical) += dark ? 1 : 0;
      if (c.Args[1] == c.Args[3]) {
        EXPECT_EQ(c.Args[2], 288);
      }
    } else if (c.Color == kSysActiveTitle) {
      EXPECT_EQ(c.Args[1], 84);
      EXPECT_EQ(c.Args[3], 84);
    }
  }
  // Five dark horizontal lines and two dark vertical ones on the reset tremolo grid.
  EXPECT_EQ(darkHorizontal, 5);
  EXPECT_EQ(darkVertical, 2);
}

TEST(CurveEditor, TheLabelsReadInWholeStepsInTheUsersDecimals) {
  RecordingCanvas titles(33, 193);
  CurveEditor bend(CurveKind::Bend);
  bend.SetCanvases(nullptr, &titles);
  bend.DrawCurve();
  std::vector<std::string> texts;
  for (const CanvasCall& c : titles.Calls()) {
    if (c.Op != CanvasCall::Kind::Print) continue;
    texts.push_back(c.Text);
    // Labels sit one grid row (14 pixels) apart, starting at y 0.
    EXPECT_EQ(c.Args[1], 14.0 * (static_cast<double>(texts.size()) - 1));
    EXPECT_EQ(c.Font.Name, "Tahoma");
    EXPECT_EQ(c.Font.Size, 7);
    EXPECT_EQ(c.ForeColor, 0u);
  }
  // Row i reads (12 - i) / 4 whole steps, printed with two decimals.
  EXPECT_EQ(texts, (std::vector<std::string>{"3.00", "2.75", "2.50", "2.25", "2.00", "1.75", "1.50", "1.25", "1.00",
                                             "0.75", "0.50", "0.25", "0.00"}));
  CurveEditor tremolo(CurveKind::TremoloBar);
  // The third argument sets the decimal separator. GridLabel(i) reads 6 - i whole steps, signed,
  // with one decimal.
  tremolo.SetCanvases(nullptr, nullptr, ',');
  EXPECT_EQ(tremolo.GridLabel(0), "+6,0");
  EXPECT_EQ(tremolo.GridLabel(5), "+1,0");
  EXPECT_EQ(tremolo.GridLabel(6), "+0,0");
  EXPECT_EQ(tremolo.GridLabel(7), "-1,0");
  EXPECT_EQ(tremolo.GridLabel(12), "-6,0");
}

struct ClickCase {
  const char* name;
  CurveKind kind;
  double x, y;
  int point;  // -1: no point changes
  double value;
};

TEST(CurveEditor, AClickSetsTheNearestPointToThePointersValue) {
  // x is divided by 12 and rounded, with halves going to the even point (18 → 1.5 → 2, 30 → 2.5 →
  // 2). A bend value is (168 - y) / 14, so y 7 gives 11.5. A tremolo value is (84 - y) / 7, so y 0
  // gives 12 and y 168 gives -12. Tremolo x 300 gives point 25, past its last point 24, and bend x
  // -7 gives -1; neither changes a point.
  const ClickCase cases[] = {
      {"bend, between points 1 and 2", CurveKind::Bend, 18, 7, 2, 11.5},
      {"bend, the bottom left corner", CurveKind::Bend, 6, 168, 0, 0},
      {"bend, a half to the even point", CurveKind::Bend, 30, 14, 2, 11},
      {"bend, the last column", CurveKind::Bend, 300, 84, 25, 6},
      {"tremolo bar, the top right corner", CurveKind::TremoloBar, 288, 0, 24, 12},
      {"tremolo bar, the bottom", CurveKind::TremoloBar, 100, 168, 8, -12},
      {"tremolo bar, right of the last point", CurveKind::TremoloBar, 300, 0, -1, 0},
      {"bend, left of the first point", CurveKind::Bend, -7, 0, -1, 0},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingCanvas curve(301, 169);
    CurveEditor editor(c.kind);
    editor.SetCanvases(&curve, nullptr);
    curve.Clear();
    const Points before = editor.CurvePoints;
    // The first two arguments are passed as 2 and 1 in every case.
    editor.picBend_MouseDown(2, 1, c.x, c.y);
    Points expected = before;
    if (c.point >= 0) expected[static_cast<std::size_t>(c.point)] = c.value;
    EXPECT_EQ(editor.CurvePoints, expected);
    // A click that changes nothing also draws nothing on the canvas.
    EXPECT_EQ(curve.Calls().empty(), c.point < 0) << "a click that sets a point redraws";
  }
}

TEST(CurveEditor, RandomStepsFromPointToPointWithinTheRange) {
  // Bend: the first point r x 11; then per point a step r x 5, a direction (down from 0.5) and a
  // change r x step, clamped to 0..12.
  CurveEditor bend(CurveKind::Bend);
  bend.Command5_Click(Scripted({0.5, /*1*/ 0.4, 0.2, 0.5, /*2*/ 1.0 - 1e-9, 0.7, 0.9, /*3*/ 0.9, 0.1, 0.9}));
  // 0.5 × 11 = 5.5.
  EXPECT_DOUBLE_EQ(bend.CurvePoints[0], 5.5);
  EXPECT_DOUBLE_EQ(bend.CurvePoints[1], 6.5) << "up by 0.5 x 2";
  // Step ~1 × 5, direction 0.7 goes down, and the change 0.9 × 5 = 4.5 gives 2.0.
  EXPECT_NEAR(bend.CurvePoints[2], 6.5 - 0.9 * 5, 1e-6) << "down";
  // After this point the queue is empty. Each later draw is 0, so every step and change is zero
  // and the remaining points repeat point 3.
  EXPECT_DOUBLE_EQ(bend.CurvePoints[3], std::min(12.0, bend.CurvePoints[2] + 0.9 * 4.5));
  // The tremolo bar: r x 24 - 12, steps up to 15, clamped to -12..+12.
  CurveEditor tremolo(CurveKind::TremoloBar);
  tremolo.Command5_Click(Scripted({0.25, /*1*/ 1.0 - 1e-9, 0.9, 1.0 - 1e-9}));
  // 0.25 × 24 - 12 = -6.
  EXPECT_DOUBLE_EQ(tremolo.CurvePoints[0], -6);
  // -6 minus about 0.9 × 15 = 13.5 is below -12, so the point is clamped to -12.
  EXPECT_EQ(tremolo.CurvePoints[1], -12) << "a fall past the bottom stops there";
  // The clock-seeded source stays in range and gives another curve each time.
  const CurveRandom clock = MakeCurveRandom();
  Points previous;
  for (int press = 0; press < 200; ++press) {
    for (CurveEditor* e : {&bend, &tremolo}) {
      e->Command5_Click(clock);
      const double low = e->Kind() == CurveKind::Bend ? 0 : -12;
      for (double v : e->CurvePoints) {
        EXPECT_GE(v, low);
        EXPECT_LE(v, 12);
      }
    }
    // The first bend point is r × 11 with r below 1, so it stays under 11.
    EXPECT_LT(bend.CurvePoints[0], 11);
    // Each of the 200 presses must give a bend curve different from the one before.
    EXPECT_NE(bend.CurvePoints, previous);
    previous = bend.CurvePoints;
  }
}

TEST(CurveEditor, TheDepthTextsAndTheTremoloButtonsFollowTheirTables) {
  EXPECT_EQ(kTremoloDepthTexts[1], "5\u00BD");
  EXPECT_EQ(kTremoloDepthTexts[11], "\u00BD");
  EXPECT_EQ(kTremoloDepthItems[1], "\u00B1 5 \u00BD");
  EXPECT_EQ(kBendAmountItems[0], "3 ");
  EXPECT_EQ(kBendAmountItems[8], "Full");
  // The table maps each shape code to its button position; codes 6 and -1 map to -1, meaning no
  // button.
  const int buttons[6] = {0, 2, 5, 1, 3, 4};  // of the codes 0 .. 5
  for (int code = 0; code < 6; ++code) EXPECT_EQ(TremoloButtonOfShape(code), buttons[code]) << code;
  EXPECT_EQ(TremoloButtonOfShape(6), -1);
  EXPECT_EQ(TremoloButtonOfShape(-1), -1);
}

}  // namespace
}  // namespace fl
