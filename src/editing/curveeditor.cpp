/*
 * Keeps the points of a bend curve (26 points, 5 shapes) or a tremolo-bar curve (25 points, 6
 * shapes) and draws them. Choosing a list item or shape button stores its index, calls
 * SelectionChanged and lets ApplyPreset refill CurvePoints from amount and shape; DrawCurve then
 * repaints and calls Drawn. The random, clear and mouse commands write CurvePoints directly and
 * redraw. Draw leaves out whatever a missing canvas would show.
 */
#include "editing/curveeditor.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <random>

#include "common/helpers.h"

namespace fl {

namespace curve_editor {

constexpr Colour kDarkGrid = RGBColour(128, 128, 128);
constexpr Colour kLightGrid = RGBColour(224, 224, 224);
constexpr Colour kInactiveTitle = 0x80000003;
constexpr Colour kButtonText = 0x80000012;
constexpr Colour kWhite = 0xFFFFFF;
constexpr double kColumn = 12;  // pixels from one point to the next

// A preset value with the sign of zero dropped, so that no "-0" reaches the song.
double Plain(double v) { return v + 0.0; }

// Writes value with the given decimals, the separator in place of the point.
std::string Fixed(double value, int decimals, char separator) {
  char buffer[32];
  // std::to_chars ignores the locale and always writes a point, which is then swapped for the
  // separator given.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string s(buffer, result.ptr);
  std::replace(s.begin(), s.end(), '.', separator);
  return s;
}

}  // namespace curve_editor

// Items run largest first: index k gives amount 12 - k, so Full at index 8 gives 4 and the last
// item gives 1.
const std::array<std::string_view, kCurveListCount> kBendAmountItems = {
    "3 ", "2 \u00BE", "2 \u00BD", "2 \u00BC", "2", "1 \u00BE", "1 \u00BD", "1 \u00BC", "Full", "\u00BE", "\u00BD", "\u00BC"};
// Also largest first; ApplyPreset uses 12 - index as depth, so ± 6 at index 0 gives 12 and ± ½
// gives 1.
const std::array<std::string_view, kCurveListCount> kTremoloDepthItems = {
    "\u00B1 6",   "\u00B1 5 \u00BD", "\u00B1 5",   "\u00B1 4 \u00BD", "\u00B1 4",   "\u00B1 3 \u00BD",
    "\u00B1 3",   "\u00B1 2 \u00BD", "\u00B1 2",   "\u00B1 1 \u00BD", "\u00B1 1",   "\u00B1 \u00BD"};
const std::array<std::string_view, kCurveListCount> kTremoloDepthTexts = {
    "6", "5\u00BD", "5", "4\u00BD", "4", "3\u00BD", "3", "2\u00BD", "2", "1\u00BD", "1", "\u00BD"};

int TremoloButtonOfShape(std::int32_t Shape) {
  for (std::size_t k = 0; k < kTremoloShapeOfButton.size(); ++k) {
    if (static_cast<std::int32_t>(kTremoloShapeOfButton[k]) == Shape) return static_cast<int>(k);
  }
  return -1;
}

// The engine is seeded from both clocks XORed and held by a shared_ptr, so every copy of the
// returned function draws on one sequence; each call gives a value in [0, 1).
CurveRandom MakeCurveRandom() {
  auto engine = std::make_shared<std::mt19937_64>(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

CurveEditor::CurveEditor(CurveKind kind) : kind_(kind) { CurvePoints.assign(static_cast<std::size_t>(PointCount()), 0.0); }

int CurveEditor::PointCount() const { return kind_ == CurveKind::Bend ? 26 : 25; }
int CurveEditor::ShapeCount() const { return kind_ == CurveKind::Bend ? 5 : 6; }

void CurveEditor::NotifySelection() {
  if (SelectionChanged) SelectionChanged();
}

void CurveEditor::SelectListItem(std::int16_t index) {
  if (index < 0 || index >= kCurveListCount) return;
  listIndex_ = index;
  NotifySelection();
  List2_Click();
}

void CurveEditor::SelectShapeButton(int index) {
  if (index < 0 || index >= ShapeCount()) return;
  shape_ = index;
  NotifySelection();
  ShapeButton_Click();
}

// Shows a choice without refilling the points; an index out of range becomes -1, for which
// ApplyPreset leaves the points alone.
void CurveEditor::SetShapeButtonQuietly(int index) {
  shape_ = index >= 0 && index < ShapeCount() ? index : -1;
  NotifySelection();
}

void CurveEditor::List2_Click() {
  // With no depth chosen, the tremolo takes the last item, the smallest depth.
  if (kind_ == CurveKind::TremoloBar && listIndex_ < 0) {
    listIndex_ = kCurveListCount - 1;
    NotifySelection();
  }
  ApplyPreset();
  DrawCurve();
}

void CurveEditor::ShapeButton_Click() {
  ApplyPreset();
  DrawCurve();
}

std::int16_t CurveEditor::SelectedAmount() {
  // With nothing chosen this picks the last item, which through SelectListItem runs a full preset
  // and redraw before the amount is returned.
  if (listIndex_ < 0) SelectListItem(kCurveListCount - 1);
  return static_cast<std::int16_t>(12 - listIndex_);
}

void CurveEditor::ApplyPreset() {
  using curve_editor::Plain;
  std::vector<double>& p = CurvePoints;
  if (kind_ == CurveKind::Bend) {
    if (listIndex_ < 0) SelectListItem(kCurveListCount - 1);
    const double A = SelectedAmount();
    if (shape_ < 0) return;
    // Each shape is piecewise linear in the point index: with amount 4, BendUp gives 2 at point 6
    // and 4 from point 12 on.
    for (int i = 0; i < 26; ++i) {
      double v = 0;
      switch (static_cast<BendShape>(shape_)) {
        case BendShape::BendUp:
          v = i <= 12 ? (i / 12.0) * A : A;
          break;
        case BendShape::BendRelease:
          v = i <= 6 ? (i / 6.0) * A : i <= 12 ? A : i <= 18 ? ((18 - i) / 6.0) * A : 0;
          break;
        case BendShape::BendReleaseBend:
          v = i <= 4 ? (i / 4.0) * A
              : i <= 8 ? A
              : i <= 12 ? ((12 - i) / 4.0) * A
              : i <= 16 ? 0
              : i <= 20 ? ((i - 16) / 4.0) * A
                        : A;
          break;
        case BendShape::PreBend:
          v = A;
          break;
        case BendShape::PreBendRelease:
          v = i <= 8 ? A : i <= 16 ? ((16 - i) / 8.0) * A : 0;
          break;
      }
      p[static_cast<std::size_t>(i)] = Plain(v);
    }
    return;
  }
  // Unlike List2_Click, this takes item 0, the largest depth, when none is chosen.
  if (listIndex_ < 0) SelectListItem(0);
  const double D = 12 - listIndex_;
  if (shape_ < 0) return;
  for (int i = 0; i < 25; ++i) {
    // t climbs to 12 at point 12 and falls back to 0 at 24, so Dip with D 12 bottoms at -12 there.
    // Dive moves one unit per point and then holds: D 4 gives 0, -1, -2, -3, -4, -4 and so on.
    const double t = i <= 11 ? i : 24 - i;
    double v = 0;
    switch (kTremoloShapeOfButton[static_cast<std::size_t>(shape_)]) {
      case TremoloShape::Dip: v = -((t / 12.0) * D); break;
      case TremoloShape::Peak: v = (t / 12.0) * D; break;
      case TremoloShape::Dive: v = -std::min<double>(i, D); break;
      case TremoloShape::Rise: v = std::min<double>(i, D); break;
      case TremoloShape::ReturnFromAbove: v = std::min<double>(24 - i, D); break;
      case TremoloShape::ReturnFromBelow: v = -std::min<double>(24 - i, D); break;
    }
    p[static_cast<std::size_t>(i)] = Plain(v);
  }
}

void CurveEditor::Command5_Click(const CurveRandom& random) {
  const bool bend = kind_ == CurveKind::Bend;
  const double low = bend ? 0 : -12, high = 12;
  std::vector<double>& p = CurvePoints;
  // The first point lands anywhere in range. Each later point moves from the one before by two
  // random factors times the largest step (5 or 15), up or down with even odds, and is then
  // clamped to low..high.
  p[0] = bend ? random() * 11 : random() * 24 - 12;
  for (std::size_t i = 1; i < p.size(); ++i) {
    const double step = random() * (bend ? 5 : 15);
    const bool down = std::floor(random() + 0.5) == 1;
    const double change = random() * step;
    p[i] = std::clamp(down ? p[i - 1] - change : p[i - 1] + change, low, high);
  }
  DrawCurve();
}

void CurveEditor::Command6_Click() {
  std::fill(CurvePoints.begin(), CurvePoints.end(), 0.0);
  DrawCurve();
}

void CurveEditor::picBend_MouseDown(int Button, int Shift, double X, double Y) {
  // X picks the nearest column. Y is scaled back as YOf scales it, 14 pixels a unit for a bend and
  // 7 for a tremolo, so a bend click at Y 56 sets 8.
  const double index = std::nearbyint(X / curve_editor::kColumn);
  // A click right of the last column or left of the first names no point.
  if (!(index >= 0 && index < PointCount())) return;
  CurvePoints[static_cast<std::size_t>(index)] = kind_ == CurveKind::Bend ? 12 - Y / 14 : 12 - Y / 7;
  DrawCurve();
}

// A point is straight when it equals the mean of its neighbours; the first and last points always
// count as straight and never get a dot.
bool CurveEditor::IsStraightPoint(int i) const {
  if (i - 1 < 0 || i + 1 >= PointCount()) return true;
  const auto at = [this](int k) { return CurvePoints[static_cast<std::size_t>(k)]; };
  const double h = (at(i + 1) - at(i - 1)) / 2;
  const double d = at(i) - at(i - 1);
  // Compared within a hair rather than exactly: a preset's points carry rounding (a twelfth of an
  // amount is no binary fraction), which would otherwise put dots all along its straight parts.
  // Clicks set values 1/14 or 1/7 apart, far above the hair.
  return std::fabs(d - h) <= 1e-9;
}

// Value 12 sits at y 0 for both kinds, and the bottom value at 168: bend 0 gives 12 × 14, tremolo
// -12 gives 24 × 7.
double CurveEditor::YOf(double value) const { return kind_ == CurveKind::Bend ? (12 - value) * 14 : (12 - value) * 7; }

std::string CurveEditor::GridLabel(int i) const {
  // A bend row reads (12 - i) / 4, from 3.00 down to 0.00 with a point as separator; a tremolo row
  // reads (12 - i) - 6 with a sign, from +6.0 down to -6.0.
  if (kind_ == CurveKind::Bend) return curve_editor::Fixed((12 - i) / 4.0, 2, separator_);
  const double v = (12 - i) - 6;
  return (v >= 0 ? "+" : "") + curve_editor::Fixed(v, 1, separator_);
}

void CurveEditor::SetCanvases(Canvas* curve, Canvas* titles, char DecimalSeparator) {
  curve_ = curve;
  titles_ = titles;
  separator_ = DecimalSeparator;
  if (curve_ != nullptr) {
    curve_->SetBackColor(curve_editor::kWhite);
    curve_->ForeColor = curve_editor::kButtonText;
  }
  if (titles_ != nullptr) titles_->SetBackColor(kSysButtonFace);
}

void CurveEditor::DrawCurve() {
  Draw();
  if (Drawn) Drawn();
}

void CurveEditor::Draw() {
  using namespace curve_editor;
  const bool bend = kind_ == CurveKind::Bend;
  const int n = PointCount();
  const double right = kColumn * (n - 1);
  if (curve_ != nullptr) curve_->Cls();
  for (int i = 0; i <= 12; ++i) {
    // Thirteen rules 14 pixels apart, every fourth dark for a bend and every third for a tremolo,
    // each labelled at the same height on the titles canvas.
    const bool dark = bend ? i % 4 == 0 : i % 3 == 0;
    if (curve_ != nullptr) curve_->Line(0, 14 * i, right, 14 * i, dark ? kDarkGrid : kLightGrid, LineForm::FilledBox);
    if (titles_ != nullptr) {
      SetFont(*titles_, false, false, "Tahoma", 7, false, 0);
      SetCurrentXY(*titles_, 0, 14 * i);
      titles_->Print(GridLabel(i));
    }
  }
  if (curve_ == nullptr) return;
  Canvas& c = *curve_;
  for (int i = 0; i < n; ++i) {
    const bool dark = bend ? i % 5 == 0 : i == 0 || i == n - 1;
    c.Line(kColumn * i, 0, kColumn * i, 168, dark ? kDarkGrid : kLightGrid, LineForm::FilledBox);
  }
  const auto lineY = [&](int k) {
    const double y = YOf(CurvePoints[static_cast<std::size_t>(k)]);
    // Bend segments snap to whole pixels; the dots below use the unrounded height.
    return bend ? std::nearbyint(y) : y;
  };
  for (int i = 0; i < n; ++i) {
    // The last point has no successor: its segment runs flat, off the canvas but for its own pixel.
    const double x1 = kColumn * i, y1 = lineY(i);
    const double x2 = kColumn * (i + 1), y2 = i + 1 < n ? lineY(i + 1) : y1;
    c.Line(x1, y1, x2, y2, kSysActiveTitle);
    c.Line(x1 + 1, y1 + 1, x2 + 1, y2 + 1, kInactiveTitle);
    if (!IsStraightPoint(i)) {
      c.FillColor = kSysHighlight;
      c.FillStyle = kFillSolid;
      c.Circle(x1, YOf(CurvePoints[static_cast<std::size_t>(i)]), 2, c.ForeColor);
    }
  }
}

}  // namespace fl
