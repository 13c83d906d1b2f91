/*
 * Tests the clsAppend text builder and PadText. Appended pieces, including embedded NUL bytes and
 * a 40000-byte piece, come back whole and in order; SetString and ReInit replace or empty the
 * content; and PadText puts blanks in front.
 */
#include "docfile/textbuilder.h"

#include <gtest/gtest.h>

#include <string>

#include "docfile/values.h"

namespace fl {
namespace {

using namespace std::string_literals;

TEST(TextBuilder, KeepsEveryPieceInOrderNulsIncluded) {
  clsAppend b;
  EXPECT_EQ(b.GetString(), "");
  b.SConcat("abc");
  b.SConcat(""s);
  b.SConcat("\0x\0"s);
  const std::string big(40000, 'q');
  b.SConcat(big);
  b.SConcat('!');
  EXPECT_EQ(b.GetString(), "abc\0x\0"s + big + "!");
  // 3 for "abc", 3 for the NULs and x, 40000 and 1 for '!' make 40007; the empty piece adds
  // nothing.
  EXPECT_EQ(b.GetString().size(), 3 + 3 + 40000 + 1u);
  // Reading the content does not end it.
  b.SConcat("z");
  EXPECT_EQ(b.GetString().back(), 'z');
  b.ReInit();
  EXPECT_EQ(b.GetString(), "");
}

TEST(TextBuilder, SetStringThenSConcat) {
  clsAppend b;
  b.SConcat("old content");
  b.SetString("abc");
  b.SConcat("d");
  EXPECT_EQ(b.GetString(), "abcd");
}

TEST(TextBuilder, PadTextPutsBlanksInFrontUntilLongerThanWidth) {
  struct Row {
    std::string text;
    std::size_t width;
    std::string padded;
  } rows[] = {
      {"", 1, "  "}, {"x", 1, " x"}, {"12", 1, "12"}, {"123", 1, "123"}, {"", 0, " "}, {"ab", 4, "   ab"},
  };
  // Blanks go in front until the text is longer than width: "" at width 1 becomes two blanks,
  // while "12" is already longer and stays as it is.
  for (const Row& r : rows) EXPECT_EQ(PadText(r.text, r.width), r.padded) << '"' << r.text << "\" " << r.width;
}

}  // namespace
}  // namespace fl
