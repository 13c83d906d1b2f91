/*
 * Tests the value codec of the document file: number texts as printf writes them in the C locale,
 * integer, floating-point and truth-value reading with its failure kinds, the field length
 * TagValue gives, and text values going to Windows-1252 bytes and back to UTF-8. Each test runs a
 * table of rows through the functions, and the writer's own number texts are read back to check
 * the round trip.
 */
#include "docfile/values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace fl {
namespace {

TEST(DocValues, FloatingPointTextsAreThoseOfPrintfInTheCLocale) {
  // -0.0 is expected as "0". 123456789012 needs more than seven significant digits, so only the
  // single text turns to exponent form, 1.234568E+11.
  struct Row {
    double value;
    const char* single;  // %.7G
    const char* dbl;     // %.15G
  } rows[] = {
      {120, "120", "120"},
      {92.5, "92.5", "92.5"},
      {-1.5, "-1.5", "-1.5"},
      {1e-5, "1E-05", "1E-05"},
      {0.1, "0.1", "0.1"},
      {-0.0, "0", "0"},
      {0, "0", "0"},
      {123456789012.0, "1.234568E+11", "123456789012"},
      {1.0 / 3, "0.3333333", "0.333333333333333"},
      {1e20, "1E+20", "1E+20"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(FormatSingle(static_cast<float>(r.value)), r.single) << r.value;
    EXPECT_EQ(FormatDouble(r.value), r.dbl) << r.value;
  }
}

TEST(DocValues, IntegerFieldsTakeBlanksSignsFractionsAndCheckTheirWidth) {
  // Fractions round half to even, 2.5 to 2 and 3.5 to 4, and a comma counts as the decimal point;
  // 32767.5 rounds to 32768, which fits 32 bits but not 16.
  struct Row {
    const char* text;
    std::int32_t value;  // when ok
    ReadFailure failure16;
    ReadFailure failure32;
  } rows[] = {
      {"0", 0, ReadFailure::None, ReadFailure::None},
      {"-12", -12, ReadFailure::None, ReadFailure::None},
      {" +7\t", 7, ReadFailure::None, ReadFailure::None},
      {"2.5", 2, ReadFailure::None, ReadFailure::None},
      {"3.5", 4, ReadFailure::None, ReadFailure::None},
      {"-2,5", -2, ReadFailure::None, ReadFailure::None},
      {"1e3", 1000, ReadFailure::None, ReadFailure::None},
      {"007", 7, ReadFailure::None, ReadFailure::None},
      {"32767", 32767, ReadFailure::None, ReadFailure::None},
      {"-32768", -32768, ReadFailure::None, ReadFailure::None},
      {"32767.5", 32768, ReadFailure::NumberOutOfRange, ReadFailure::None},
      {"40000", 40000, ReadFailure::NumberOutOfRange, ReadFailure::None},
      {"2147483647", 2147483647, ReadFailure::NumberOutOfRange, ReadFailure::None},
      {"2147483648", 0, ReadFailure::NumberOutOfRange, ReadFailure::NumberOutOfRange},
      {"99999999999999999999", 0, ReadFailure::NumberOutOfRange, ReadFailure::NumberOutOfRange},
      {"1e400", 0, ReadFailure::NumberOutOfRange, ReadFailure::NumberOutOfRange},
      {"", 0, ReadFailure::NotConvertible, ReadFailure::NotConvertible},
      {"-", 0, ReadFailure::NotConvertible, ReadFailure::NotConvertible},
      {"12a", 0, ReadFailure::NotConvertible, ReadFailure::NotConvertible},
      {"1 2", 0, ReadFailure::NotConvertible, ReadFailure::NotConvertible},
      {"1.2.3", 0, ReadFailure::NotConvertible, ReadFailure::NotConvertible},
      {"inf", 0, ReadFailure::NotConvertible, ReadFailure::NotConvertible},
      {"0x10", 0, ReadFailure::NotConvertible, ReadFailure::NotConvertible},
      {"True", 0, ReadFailure::NotConvertible, ReadFailure::NotConvertible},
  };
  // Runs one reader on a text and gives the kind of the ReadError it throws, or None when it
  // returns; being generic, the lambda takes both ReadInt16 and ReadInt32.
  const auto failureOf = [](auto read, const char* text) {
    try {
      read(text);
      return ReadFailure::None;
    } catch (const ReadError& e) {
      return e.Kind;
    }
  };
  for (const Row& r : rows) {
    EXPECT_EQ(failureOf(ReadInt16, r.text), r.failure16) << '"' << r.text << '"';
    EXPECT_EQ(failureOf(ReadInt32, r.text), r.failure32) << '"' << r.text << '"';
    // The value column is checked only for rows whose read succeeds.
    if (r.failure16 == ReadFailure::None) {
      EXPECT_EQ(ReadInt16(r.text), r.value) << r.text;
    }
    if (r.failure32 == ReadFailure::None) {
      EXPECT_EQ(ReadInt32(r.text), r.value) << r.text;
    }
  }
}

TEST(DocValues, FloatingPointFieldsReadPointOrCommaAndExponents) {
  EXPECT_EQ(ReadSingle("92.5"), 92.5f);
  EXPECT_EQ(ReadSingle("92,5"), 92.5f);
  EXPECT_EQ(ReadSingle(" 1E-05 "), 1e-5f);
  EXPECT_EQ(ReadDouble("-0,25"), -0.25);
  EXPECT_EQ(ReadDouble("+.5"), 0.5);
  // Unlike the integer readers, which refuse "inf", the floating readers take an infinity, while
  // 1e39 lies beyond the float range and throws.
  EXPECT_TRUE(std::isinf(ReadSingle("-INF")));
  EXPECT_THROW(ReadSingle("1e39"), ReadError);
  EXPECT_THROW(ReadDouble("1,5,0"), ReadError);
  EXPECT_THROW(ReadDouble("1.5 x"), ReadError);
  // Every text the writer makes reads back as the value it stands for.
  for (double v : {0.0, -0.0, 1.0, -1.5, 1e-5, 0.1, 1.0 / 3, 6.02214076e23, 4.9e-324}) {
    EXPECT_NEAR(ReadDouble(FormatDouble(v)), v, std::fabs(v) * 1e-14) << v;
  }
  // denorm_min likewise gets a zero tolerance, since its product with 1e-6f underflows.
  for (float v : {120.0f, 92.5f, 1e-5f, -7.25f, std::numeric_limits<float>::denorm_min()}) {
    const float back = ReadSingle(FormatSingle(v));
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-6f) << v;
  }
}

TEST(DocValues, TruthValuesReadAsWordsInAnyCaseOrAsNumbers) {
  struct Row {
    const char* text;
    TruthValue value;
  } rows[] = {{"True", kTrue}, {"FALSE", kFalse}, {" true ", kTrue}, {"fAlSe", kFalse},
              {"-1", kTrue},   {"0", kFalse},     {"2.5", kTrue},    {"0,0", kFalse}};
  // Words match in any case around blanks, and numbers are true when nonzero, so "2.5" is true and
  // "0,0" is false.
  for (const Row& r : rows) EXPECT_EQ(ReadBoolean(r.text), r.value) << r.text;
  for (const char* bad : {"", "yes", "Tru", "1x"}) EXPECT_THROW(ReadBoolean(bad), ReadError) << bad;
}

TEST(DocValues, TagValueGivesTheFieldLengthMinusOne) {
  // Positions count from 1. Position 2 is the '0' after 'p', and its field ends at the '|' at
  // position 3, so its length of 1 gives 0; position 10 starts "12", which gives 1.
  const std::string tag = "p0|3\\1/2:12|5>";
  EXPECT_EQ(TagValue(tag, 2, '|'), 0);   // "0"
  EXPECT_EQ(TagValue(tag, 10, '|'), 1);  // "12"
  EXPECT_EQ(TagValue(tag, 3, '|'), -1);  // empty field right at the separator
  EXPECT_EQ(TagValue(tag, 13, '>'), 0);
  try {
    TagValue(tag, 2, '#');
    FAIL();
  } catch (const ReadError& e) {
    EXPECT_EQ(e.Kind, ReadFailure::MissingSeparator);
  }
  EXPECT_THROW(TagValue(tag, tag.size() + 1, '>'), ReadError);
  // Positions are not limited to 16 bits.
  const std::string longTag = "\xDD" + std::string(40000, 'n') + ">";
  EXPECT_EQ(TagValue(longTag, 2, '>'), 39999);
}

TEST(DocValues, TextValuesBecomeWindows1252AndNeverBreakTheirTag) {
  // separatorAfter is the separator that follows the field in its tag, 0 for the last field, and
  // only that one is replaced ('|' by 0xA6, the others by '?'). replaced counts, in order, angle
  // brackets, separators, and characters that are bad UTF-8 or have no Windows-1252 byte.
  struct Row {
    std::string utf8;
    char separatorAfter;
    std::string bytes;
    TextReplacements replaced;
  } rows[] = {
      {"plain", '|', "plain", {}},
      {"\xC2\xBD", 0, "\xBD", {}},                  // ½
      {"a<b>c", 0, "a\x8B" "b\x9B" "c", {2, 0, 0}},  // ‹ ›
      {"7|8", '|', "7\xA6" "8", {0, 1, 0}},          // ¦
      {"7|8", 0, "7|8", {}},                         // the last field of its tag keeps '|'
      {"a\\b/c", '\\', "a?b/c", {0, 1, 0}},
      {"a\\b/c", '/', "a\\b?c", {0, 1, 0}},
      {"\xE2\x82\xAC \xE4\xB8\xAD", 0, "\x80 ?", {0, 0, 1}},  // € and a character without a byte
      {"\xFF", 0, "?", {0, 0, 1}},                            // not UTF-8
  };
  for (const Row& r : rows) {
    clsAppend out;
    TextReplacements replaced;
    AppendTextValue(out, r.utf8, r.separatorAfter, &replaced);
    EXPECT_EQ(out.GetString(), r.bytes) << r.utf8;
    EXPECT_EQ(replaced, r.replaced) << r.utf8;
  }
  // Reading maps bytes back to UTF-8: 0xBD to ½ and 0x8B to ‹, while 0x90, which has no
  // Windows-1252 character, becomes the code point of the same number.
  EXPECT_EQ(ReadTextValue("\xBD \x8B\x90"), "\xC2\xBD \xE2\x80\xB9\xC2\x90");
}

}  // namespace
}  // namespace fl
