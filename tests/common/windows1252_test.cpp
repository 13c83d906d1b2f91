/*
 * Checks the conversion between Windows-1252 bytes and UTF-8: all 256 bytes go there and back
 * unchanged, chosen bytes map to fixed code points, with 0x81, 0x8D, 0x8F, 0x90 and 0x9D kept as
 * the matching C1 code points, and characters with no byte or malformed UTF-8 become the
 * replacement byte and are counted.
 */
#include "common/windows1252.h"

#include <gtest/gtest.h>

namespace fl {
namespace {

TEST(Windows1252, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Windows1252ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  // Starts at 99 so the test shows that the conversion writes a count of 0.
  std::size_t unmapped = 99;
  EXPECT_EQ(Utf8ToWindows1252(utf8, '?', &unmapped), all);
  EXPECT_EQ(unmapped, 0u);
}

TEST(Windows1252, KnownCharacters) {
  struct Row {
    unsigned char byte;
    const char* utf8;
  };
  const Row rows[] = {{0x80, "\u20AC"}, {0x81, "\u0081"}, {0x8B, "\u2039"}, {0x8D, "\u008D"},
                      {0x8F, "\u008F"}, {0x90, "\u0090"}, {0x9B, "\u203A"}, {0x9D, "\u009D"},
                      {0xA6, "\u00A6"}, {0xBD, "\u00BD"}, {0xE9, "\u00E9"}, {0x9F, "\u0178"}};
  for (const Row& r : rows) {
    EXPECT_EQ(Windows1252ToUtf8(std::string(1, static_cast<char>(r.byte))), r.utf8) << int(r.byte);
    EXPECT_EQ(Utf8ToWindows1252(r.utf8), std::string(1, static_cast<char>(r.byte))) << int(r.byte);
  }
}

TEST(Windows1252, UnmappableAndMalformedBecomeReplacement) {
  std::size_t unmapped = 0;
  // U+4E2D has no byte; 0xFF alone and a cut-off sequence are malformed; an overlong '/' too.
  EXPECT_EQ(Utf8ToWindows1252("a\u4E2Db\xFF" "c\xC0\xAF" "d\xE2\x82", '?', &unmapped), "a?b?c??d??");
  EXPECT_EQ(unmapped, 6u);
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a surrogate
  EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x8E\xB8"));
}

}  // namespace
}  // namespace fl
