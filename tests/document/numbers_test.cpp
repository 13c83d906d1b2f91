// The number texts of the song: what counts as a number, how values are written, and rounding.
#include "document/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "document/errors.h"

namespace fl {
namespace {

// Pairs a text with the value ParseNumber should return, where nullopt means "not a number"; the
// same entry also gives the expected result of IsNumberText through has_value.
struct ParseCase {
  const char* text;
  std::optional<double> value;
};

// The cases mark out the grammar. Spaces or tabs may surround the number, and any leading zeros
// are allowed. At most one sign may come, touching the digits. There may be one '.' or ',' with
// digits on at least one side, so ".5" and "7." pass but "." alone fails. Exponents, hex, digit
// groups, inf, nan and a second separator are all refused.
TEST(NumberText, AcceptsSignedDecimalsWithEitherSeparatorAndRefusesEverythingElse) {
  const ParseCase cases[] = {
      {"7", 7},        {" 7 ", 7},     {"\t7\t", 7},  {"07", 7},       {"-3", -3},     {"+3", 3},
      {"7.5", 7.5},    {"7,5", 7.5},   {"-0.25", -0.25}, {".5", 0.5},  {"7.", 7},      {"0", 0},
      {"29", 29},      {"00000000000000000000012", 12},
      {"", std::nullopt},    {" ", std::nullopt},     {"x", std::nullopt},    {"X", std::nullopt},
      {"3a", std::nullopt},  {"1e2", std::nullopt},   {"1E2", std::nullopt},  {"1 000", std::nullopt},
      {"1.000,5", std::nullopt}, {".", std::nullopt}, {",", std::nullopt},   {"-", std::nullopt},
      {"+", std::nullopt},   {"- 3", std::nullopt},   {"--3", std::nullopt},  {"0x1A", std::nullopt},
      {"inf", std::nullopt}, {"nan", std::nullopt},   {"7.5.1", std::nullopt}, {"\xC2\xBD", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_EQ(ParseNumber(c.text), c.value);
    EXPECT_EQ(IsNumberText(c.text), c.value.has_value());
  }
}

TEST(NumberText, ValueBeyondDoubleIsNoNumber) {
  // A 1 followed by 400 zeros is too large for a double, and ParseNumber gives no value for it.
  EXPECT_FALSE(ParseNumber("1" + std::string(400, '0')).has_value());
}

struct FormatCase {
  double value;
  const char* text;
};

// Whole values print without a point. Others are rounded to 15 significant digits with trailing
// zeros dropped: 64 + 1/3 keeps two digits before the point and 13 after, giving 64.3333333333333.
// Negative zero prints as 0.
TEST(NumberFormat, WholeValuesPlainOthersToFifteenDigitsWithPoint) {
  const FormatCase cases[] = {
      {67, "67"},
      {-3, "-3"},
      {0, "0"},
      {-0.0, "0"},
      {71.5, "71.5"},
      {64.25, "64.25"},
      {-0.5, "-0.5"},
      {0.1 + 0.2, "0.3"},                       // 0.30000000000000004 rounds to 15 digits
      {1.0 / 3.0, "0.333333333333333"},
      {64 + 1.0 / 3.0, "64.3333333333333"},
      {1e20, "100000000000000000000"},          // no exponent, however large
      {1.5e-7, "0.00000015"},                   // nor however small
      {2.9999999999999996, "3"},                // rounding may make a whole value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatNumber(c.value), c.text);
  }
}

TEST(NumberFormat, EveryWrittenTextReadsBackAsItsValue) {
  const double values[] = {0,     1,        -1,   29,      64,       71.5,  -7.25, 1.0 / 3.0, 123.456789012345678,
                           1e-10, 98765.4321, 1e15, 1e15 + 0.5, 32767.5, -32768.5, 0.1 + 0.2};
  for (double v : values) {
    const std::string text = FormatNumber(v);
    SCOPED_TRACE(text);
    ASSERT_TRUE(ParseNumber(text).has_value());
    // Writing, reading back and writing again must give the same text, so any FormatNumber output
    // stays unchanged through parse then format.
    EXPECT_EQ(FormatNumber(*ParseNumber(text)), text);
    EXPECT_EQ(text.find(','), std::string::npos);
    EXPECT_EQ(text.find('e'), std::string::npos);
  }
}

TEST(NumberRounding, HalvesGoToTheEvenNeighbourAndRangeIsChecked) {
  struct Case {
    double value;
    std::optional<std::int16_t> rounded;
  };
  const Case cases[] = {{71.5, 72},          {70.5, 70},          {-0.5, 0},           {-1.5, -2},
                        {8.5, 8},            {9.5, 10},           {8.4999, 8},         {32767, 32767},
                        {32767.4, 32767},    {32767.5, std::nullopt}, {-32768, -32768}, {-32768.5, -32768},
                        {-32768.6, std::nullopt}, {70000, std::nullopt},
                        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
                        {std::numeric_limits<double>::infinity(), std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RoundToInt16(c.value), c.rounded);
  }
  EXPECT_EQ(RoundToInt32(2147483647.4), 2147483647);
  EXPECT_EQ(RoundToInt32(2147483648.0), std::nullopt);
  // ToInt16 rounds the same way (-3.5 goes to -4) but throws OverflowError where RoundToInt16
  // gives nullopt.
  EXPECT_EQ(ToInt16(-3.5), -4);
  EXPECT_THROW(ToInt16(40000), OverflowError);
}

// The words true and false match in any case after trimming. Any other text is read as a number,
// and any nonzero value, even 0,4, is true. Partial words or extra letters give nullopt.
TEST(NumberTruth, WordsInAnyCaseOrNumbers) {
  struct Case {
    const char* text;
    std::optional<bool> value;
  };
  const Case cases[] = {{"True", true},  {"TRUE", true},   {"true", true}, {" tRuE ", true}, {"False", false},
                        {"FALSE", false}, {"0", false},    {"1", true},    {"2", true},      {"-1", true},
                        {"0.0", false},   {"0,4", true},   {"", std::nullopt}, {"yes", std::nullopt},
                        {"Tru", std::nullopt}, {"True1", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseTruth(c.text), c.value);
  }
}

}  // namespace
}  // namespace fl
