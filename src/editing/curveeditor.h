#pragma once
// The effect curve editor of the bend and tremolo-bar dialogs: a row of equally spaced points over
// the effect, each a pitch offset, shown as a line graph on a grid. A click sets one point; a list
// entry and a shape button fill the whole curve from a preset shape scaled by the entry's amount;
// Random and Reset replace it too. The editor works on its own working curve (CurvePoints) and
// never touches the song: the dialogs fill it when they load and read it on OK and Play.
//
// The bend curve counts quarter steps (26 points, 0 to 12), the tremolo-bar curve half steps (25
// points, -12 to +12). The list and the shape buttons live in the window; this class keeps which
// entry and which button are selected, so that a selection made from code raises the same click
// handling as the user's, as the dialogs' loading relies on. The window follows every change of the
// selection through SelectionChanged.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "render/canvas.h"

namespace fl {

enum class CurveKind : std::uint8_t { Bend, TremoloBar };

// The shape codes the song keeps in Bend.Shape; the bend's shape button of each index is its code.
enum class BendShape : std::int32_t { BendUp = 0, BendRelease = 1, BendReleaseBend = 2, PreBend = 3, PreBendRelease = 4 };

// The shape codes the song keeps in TremoloBar.Shape: the downward forms 0 to 2, the upward ones 3
// to 5, each as there-and-back, go-and-hold, return.
enum class TremoloShape : std::int32_t { Dip = 0, Dive = 1, ReturnFromBelow = 2, Peak = 3, Rise = 4, ReturnFromAbove = 5 };

// The tremolo-bar shape buttons from top to bottom stand for these codes.
inline constexpr std::array<TremoloShape, 6> kTremoloShapeOfButton = {
    TremoloShape::Dip,  TremoloShape::Peak,            TremoloShape::Dive,
    TremoloShape::Rise, TremoloShape::ReturnFromAbove, TremoloShape::ReturnFromBelow};
// The button of a stored code; -1 for a code that has none.
int TremoloButtonOfShape(std::int32_t Shape);

// The amount list of the bend dialog (entry i: 12 - i quarter steps) and the depth list of the
// tremolo-bar dialog (entry i: 12 - i half steps), largest first. Fixed: no language replaces them.
inline constexpr int kCurveListCount = 12;
extern const std::array<std::string_view, kCurveListCount> kBendAmountItems;
extern const std::array<std::string_view, kCurveListCount> kTremoloDepthItems;
// TremoloBar.Depth of each depth entry, in whole steps with the one-half sign: "6" ... "½".
extern const std::array<std::string_view, kCurveListCount> kTremoloDepthTexts;

// A fresh uniform value in [0, 1) at every call.
using CurveRandom = std::function<double()>;
// A generator seeded from the clock, so that every press of Random gives another curve.
CurveRandom MakeCurveRandom();

class CurveEditor {
 public:
  explicit CurveEditor(CurveKind kind);

  CurveKind Kind() const { return kind_; }
  int PointCount() const;  // 26 or 25
  int ShapeCount() const;  // 5 or 6

  // The working curve, PointCount() points.
  std::vector<double> CurvePoints;

  // List2's selection: -1 none, else 0 to 11.
  std::int16_t ListIndex() const { return listIndex_; }
  // The selected shape button: -1 none, else its index.
  int ShapeButton() const { return shape_; }

  // A selection as a click or code makes it: the entry or button becomes the selected one and its
  // click handling runs. An index outside the list or the buttons selects nothing and runs nothing.
  void SelectListItem(std::int16_t index);
  void SelectShapeButton(int index);
  // The button selected without its click (-1 releases every button).
  void SetShapeButtonQuietly(int index);

  // The click handlers.
  void List2_Click();
  void ShapeButton_Click();              // optGType_Click / Option1_Click
  void Command5_Click(const CurveRandom& random);  // Random
  void Command6_Click();                 // Reset
  // X and Y in canvas pixels; any button, any modifier. A click that names no point does nothing.
  void picBend_MouseDown(int Button, int Shift, double X, double Y);

  // Fills CurvePoints from the selected shape at the selected amount (selecting an entry first when
  // none is: the bend's smallest, the tremolo bar's largest); no shape selected leaves the curve.
  // Does not draw.
  void ApplyPreset();
  // The bend's amount in quarter steps, 1 to 12: the last entry is selected first when none is.
  std::int16_t SelectedAmount();

  // True when point i lies midway between its neighbours (to within rounding), or has no neighbour
  // on a side.
  bool IsStraightPoint(int i) const;

  // The canvas (picBend) and the label column beside it (picBendTitle); either may be null. The
  // decimal separator is the user's, for the labels. The label column is painted in its face
  // colour once here; DrawCurve never clears it.
  void SetCanvases(Canvas* curve, Canvas* titles, char DecimalSeparator = '.');
  void DrawCurve();
  // The label of grid line i (0 at the top) as the label column prints it.
  std::string GridLabel(int i) const;
  // The canvas pixel row of a curve value.
  double YOf(double value) const;

  // Heard after every change of ListIndex() or ShapeButton(), however made, and after every
  // drawing, so that the window shows what was drawn.
  std::function<void()> SelectionChanged;
  std::function<void()> Drawn;

 private:
  void NotifySelection();
  void Draw();

  CurveKind kind_;
  std::int16_t listIndex_ = -1;
  int shape_ = 0;  // button 0 is selected when a dialog is made
  Canvas* curve_ = nullptr;
  Canvas* titles_ = nullptr;
  char separator_ = '.';
};

}  // namespace fl
