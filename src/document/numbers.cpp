#include "document/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "document/errors.h"

namespace fl {

bool numbertext::EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

namespace {

using numbertext::EqualsIgnoringCase;
using numbertext::IsDigit;
using numbertext::TrimBlanks;

// Shortest text that reads back as exactly this value, in fixed notation.
std::string ShortestFixed(double value) {
  // A double in fixed notation needs at most 309 digits before the point and ~330 after it.
  std::array<char, 800> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buf.data(), end);
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  text = TrimBlanks(text);
  std::string normal;
  normal.reserve(text.size() + 1);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') normal.push_back('-');
    ++i;
  }
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) {
    normal.push_back(text[i++]);
    ++digits;
  }
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    normal.push_back('.');
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      normal.push_back(text[i++]);
      ++digits;
    }
  }
  if (digits == 0 || i != text.size()) return std::nullopt;
  // from_chars wants a digit before the point and none after a bare point.
  if (normal.back() == '.') normal.pop_back();
  const std::size_t first = normal[0] == '-' ? 1 : 0;
  if (normal[first] == '.') normal.insert(first, 1, '0');

  double value = 0;
  auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != normal.data() + normal.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FormatNumber(double value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  if (value == std::trunc(value)) return ShortestFixed(value);
  // Round to 15 significant digits through the scientific form, then write the shortest fixed text
  // of the rounded value: that never shows more than those 15 digits, nor trailing zeros.
  std::array<char, 64> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific, 14);
  double rounded = value;
  if (ec == std::errc()) std::from_chars(buf.data(), end, rounded, std::chars_format::scientific);
  if (rounded == 0) return "0";
  return ShortestFixed(rounded);
}

std::optional<std::int16_t> RoundToInt16(double value) {
  const double r = std::nearbyint(value);
  if (!(r >= std::numeric_limits<std::int16_t>::min() && r <= std::numeric_limits<std::int16_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(r);
}

std::optional<std::int32_t> RoundToInt32(double value) {
  const double r = std::nearbyint(value);
  if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(r);
}

std::int16_t ToInt16(double value) {
  if (auto r = RoundToInt16(value)) return *r;
  throw OverflowError("value " + FormatNumber(value) + " does not fit a 16-bit number");
}

std::optional<bool> ParseTruth(std::string_view text) {
  const std::string_view word = TrimBlanks(text);
  if (EqualsIgnoringCase(word, "true")) return true;
  if (EqualsIgnoringCase(word, "false")) return false;
  if (auto v = ParseNumber(word)) return *v != 0;
  return std::nullopt;
}

}  // namespace fl
