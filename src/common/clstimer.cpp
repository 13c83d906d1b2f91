/*
 * Implements the stopwatch. StartTimer and StopTimer take nanosecond readings from the injected
 * Clock. Elasped and ShownMs first call Compute, which turns the difference into ten-thousandths
 * of a millisecond in ElapsedMs, and then Hundredths, which rounds that value to two decimals. The
 * constructor reads the group and decimal separators once from the locale's wide numpunct facet,
 * and FormatHundredths joins the digits with them.
 */
#include "common/clstimer.h"

#include <cmath>
#include <stdexcept>

#include "common/windows1252.h"

namespace fl {

namespace {

// std::locale("") throws runtime_error when the environment names a locale the system lacks; the
// classic locale then takes its place.
std::locale UserLocale() {
  try {
    return std::locale("");
  } catch (const std::runtime_error&) {
    return std::locale::classic();
  }
}

// A zero character becomes the empty text instead of putting a NUL byte into the output.
std::string Utf8Of(wchar_t c) {
  std::string s;
  if (c != 0) AppendUtf8(s, static_cast<char32_t>(c));
  return s;
}

}  // namespace

clsTimer::clsTimer(Clock& clock) : clsTimer(clock, UserLocale()) {}

clsTimer::clsTimer(Clock& clock, const std::locale& locale) : clock_(clock) {
  // The wide facet: a separator that takes several bytes in UTF-8 (a narrow no-break space, say)
  // still comes out whole.
  const auto& punct = std::use_facet<std::numpunct<wchar_t>>(locale);
  group_ = Utf8Of(punct.thousands_sep());
  decimal_ = Utf8Of(punct.decimal_point());
  // An empty decimal separator would run the whole and the fraction digits together, so '.' is
  // used instead.
  if (decimal_.empty()) decimal_.push_back('.');
  // Nanoseconds: the monotonic clock's counter.
  Frequency = 1'000'000'000;
  Available = true;
}

void clsTimer::StartTimer() { StartCount = clock_.NowNs(); }

void clsTimer::StopTimer() { StopCount = clock_.NowNs(); }

void clsTimer::Compute() {
  // Frequency is a public field; a zero there would be a division by zero, so the time is taken as
  // 0.
  if (Frequency == 0) {
    ElapsedMs = 0;
    return;
  }
  // The difference first, exactly; then milliseconds in double, kept to four decimals.
  const std::int64_t counts = StopCount - StartCount;
  const double ms = static_cast<double>(counts) / static_cast<double>(Frequency) * 1000.0;
  // Example: 1,234,567 ns is 1.234567 ms; × 10000 gives 12345.67, rounded to 12346. The clamp
  // below keeps the cast under the int64 limit.
  const double tenThousandths = std::nearbyint(ms * 10000.0);
  constexpr double kLimit = 9.2e18;
  ElapsedMs = static_cast<std::int64_t>(std::fmax(-kLimit, std::fmin(kLimit, tenThousandths)));
}

std::int64_t clsTimer::Hundredths() const {
  // Four decimals to two, halves away from zero.
  const std::int64_t magnitude = ElapsedMs < 0 ? -ElapsedMs : ElapsedMs;
  // Example: 12346 + 50 = 12396, / 100 = 123, which shows as 1.23; 12350 gives 124, so an exact
  // half rounds away from zero.
  const std::int64_t h = (magnitude + 50) / 100;
  return ElapsedMs < 0 ? -h : h;
}

std::string clsTimer::Elasped() {
  Compute();
  return FormatHundredths(Hundredths(), group_, decimal_);
}

double clsTimer::ShownMs() {
  Compute();
  return static_cast<double>(Hundredths()) / 100.0;
}

std::string clsTimer::FormatHundredths(std::int64_t hundredths, const std::string& groupSeparator,
                                       const std::string& decimalSeparator) {
  const bool negative = hundredths < 0;
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(hundredths + 1)) + 1 : static_cast<std::uint64_t>(hundredths);
  const std::string digits = std::to_string(magnitude / 100);
  std::string out;
  if (negative && magnitude != 0) out += '-';
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before each digit that has a multiple of three digits after it: 1234567
    // becomes 1,234,567.
    if (i != 0 && (digits.size() - i) % 3 == 0) out += groupSeparator;
    out += digits[i];
  }
  const unsigned frac = static_cast<unsigned>(magnitude % 100);
  out += decimalSeparator;
  out += static_cast<char>('0' + frac / 10);
  out += static_cast<char>('0' + frac % 10);
  return out;
}

}  // namespace fl
