// Which texts the common procedures take for numbers. The suite runs again under a German locale:
// the answer must not change.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "common/numbertext.h"

namespace fl::common {
namespace {

TEST(NumberText, Table) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"12", 12},        {" 12 ", 12},        {"\t-5\t", -5},    {"+7", 7},        {"1.5", 1.5},
      {"1,5", 1.5},      {".5", 0.5},         {"5.", 5},         {"1e3", 1000},    {"1E+3", 1000},
      {"2.5e-1", 0.25},  {"-0", 0},           {"1e-400", 0},     {"", {}},         {"   ", {}},
      {"-", {}},         {"+", {}},           {".", {}},         {"e5", {}},       {"1e", {}},
      {"1e+", {}},       {"0x10", {}},        {"12abc", {}},     {"1,234.5", {}},  {"1.2.3", {}},
      {"$5", {}},        {"1 000", {}},       {"- 5", {}},       {"1e400", {}},    {"inf", {}},
      {"nan", {}},       {"abc", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(NumberText, OutOfRangeByTheLeadingDigitNotTheExponentsSign) {
  const std::string zeros(400, '0');
  const struct {
    std::string text;
    std::optional<double> value;
  } cases[] = {
      {"1" + zeros + "e-50", {}},       // 1e350: too large, whatever the exponent's sign
      {"1" + zeros + "e-300", 1e100},   // long, but in range
      {"0." + zeros + "1", 0},          // 1e-401: too small, with no exponent at all
      {"-0." + zeros + "1e5", -0.0},
      {"0." + zeros + "1e500", 1e99},
      {"1e99999999999999999999", {}},   // the exponent itself past 64 bits
      {"1e-99999999999999999999", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseNumber(c.text), c.value) << c.text.substr(0, 12) << "… (" << c.text.size() << " characters)";
  }
}

}  // namespace
}  // namespace fl::common
