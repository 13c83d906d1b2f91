/*
 * Measures text for tests as the number of UTF-8 code points times a per-face advance. The advance
 * is looked up by lower-cased face and point size, with a fallback derived from FontPixelSize when
 * nothing was set.
 */
#include "render/fixedmetrics.h"

#include <algorithm>
#include <cctype>

namespace fl {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

// A two-byte "é" counts once, since only its lead byte lacks the top bits 10.
std::size_t CodePointCount(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void FixedMetricsMeasurer::SetMetrics(std::string_view face, int size, double advance, double height) {
  // A second call for the same face and size replaces the first.
  metrics_[{Lower(face), size}] = {advance, height};
}

std::pair<double, double> FixedMetricsMeasurer::Lookup(const CanvasFont& font) const {
  const auto it = metrics_.find({Lower(font.Name), font.Size});
  if (it != metrics_.end()) return it->second;
  const int px = FontPixelSize(font.Size);
  return {px / 2.0, px + 2.0};
}

TextSize FixedMetricsMeasurer::MeasureIn(const CanvasFont& font, std::string_view text) const {
  const auto [advance, height] = Lookup(font);
  return TextSize{static_cast<double>(CodePointCount(text)) * advance, height};
}

}  // namespace fl
