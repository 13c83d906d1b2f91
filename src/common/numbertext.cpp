#include "common/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "document/numbers.h"

namespace fl::common {

namespace {

using numbertext::IsBlank;
using numbertext::IsDigit;

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  const std::string_view t = text.substr(b, e - b);

  // Normalised copy for from_chars: no '+', '.' as the separator.
  std::string n;
  n.reserve(t.size());
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') n += '-';
    ++i;
  }
  int digits = 0;
  int before = 0;           // digits before the separator
  int firstSignificant = -1;  // among all digits
  bool separator = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (IsDigit(c)) {
      if (firstSignificant < 0 && c != '0') firstSignificant = digits;
      ++digits;
      if (!separator) ++before;
      n += c;
    } else if ((c == '.' || c == ',') && !separator) {
      separator = true;
      n += '.';
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  std::int64_t exponent = 0;  // held within ±10^12, far past any double
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    n += 'e';
    ++i;
    bool negativeExponent = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
      negativeExponent = t[i] == '-';
      if (negativeExponent) n += '-';
      ++i;
    }
    int exponentDigits = 0;
    for (; i < t.size() && IsDigit(t[i]); ++i) {
      ++exponentDigits;
      n += t[i];
      exponent = std::min<std::int64_t>(exponent * 10 + (t[i] - '0'), 1'000'000'000'000);
    }
    if (exponentDigits == 0) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != t.size()) return std::nullopt;

  double value = 0;
  const auto r = std::from_chars(n.data(), n.data() + n.size(), value, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // The power of ten of the first significant digit tells which way it fell out: too small to
    // hold is zero; too large is not a number we can compare. A long run of digits with a
    // negative exponent ("1000…0e-1") can be either.
    const std::int64_t power = firstSignificant < 0 ? 0 : before - firstSignificant - 1 + exponent;
    if (power > 0) return std::nullopt;
    return n[0] == '-' ? -0.0 : 0.0;
  }
  if (r.ec != std::errc() || r.ptr != n.data() + n.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace fl::common
