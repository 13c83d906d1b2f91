#pragma once
// A text measurer with made-up, exact metrics, for the test back ends: a text's width is its number
// of characters times an advance that depends only on the face and size, so centring and fitting
// come out exactly in tests.
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "render/textmeasurer.h"

namespace fl {

class FixedMetricsMeasurer : public TextMeasurer {
 public:
  // Unless set, a face at Size points advances FontPixelSize(Size) / 2 per character and is
  // FontPixelSize(Size) + 2 tall (8 pt: 5.5 and 13), whatever the style.
  void SetMetrics(std::string_view face, int size, double advance, double height);

  double Advance(const CanvasFont& font) const { return Lookup(font).first; }
  double LineHeight(const CanvasFont& font) const { return Lookup(font).second; }

  // Characters are Unicode code points of the UTF-8 text.
  TextSize MeasureIn(const CanvasFont& font, std::string_view text) const override;

 private:
  std::pair<double, double> Lookup(const CanvasFont& font) const;
  std::map<std::pair<std::string, int>, std::pair<double, double>> metrics_;  // lower-case face
};

// Characters of a UTF-8 text: every byte that does not continue a sequence.
std::size_t CodePointCount(std::string_view utf8);

}  // namespace fl
