// Rich text as the lessons are written: text, paragraphs and formats read from RTF.
#include <gtest/gtest.h>

#include "tools/practice/richtext.h"

namespace fl {
namespace {

// Parses with ReadRtf and records a non-fatal failure carrying the reader's error text, but still
// returns the document so the caller's comparison also runs and reports.
RichDocument Read(const std::string& rtf) {
  RichDocument doc;
  std::string error;
  EXPECT_TRUE(ReadRtf(rtf, doc, error)) << error;
  return doc;
}

TEST(RichText, TheTextOfTheFile) {
  // Each case carries a name that is streamed into the failure message, so a mismatch in the loop
  // below says which case broke.
  const struct {
    const char* name;
    const char* rtf;
    const char* text;
  } cases[] = {
      {"paragraphs", "{\\rtf1\\ansi First\\par Second\\par}", "First\nSecond"},
      {"line ends of the file are no text", "{\\rtf1 one\r\ntwo}", "onetwo"},
      {"escaped signs", "{\\rtf1 a\\{b\\}c\\\\d}", "a{b}c\\d"},
      {"Windows-1252 by hex", "{\\rtf1 caf\\'e9 \\'80}", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"unicode with its replacement skipped", "{\\rtf1\\uc1 \\u8364?5 \\u-3913?}",
       "\xE2\x82\xAC"
       "5 \xEF\x82\xB7"},
      {"a pair of surrogates", "{\\rtf1\\uc0\\u-10180\\u-8264}", "\xF0\x9F\x8E\xB8"},
      {"tabs and lines", "{\\rtf1 a\\tab b\\line c}",
       "a\tb\xE2\x80\xA8"
       "c"},
      {"header tables and hidden destinations are passed over",
       "{\\rtf1{\\fonttbl{\\f0 Tahoma;}}{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{Normal;}}"
       "{\\*\\generator Writer;}{\\info{\\title T}}{\\pict\\pngblip 89504e47}Body}",
       "Body"},
      {"a missing closing brace is forgiven", "{\\rtf1 open {\\b bold", "open bold"},
      {"a closing brace too many is forgiven", "{\\rtf1 x}} y", "x y"},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.rtf).PlainText(), c.text) << c.name;
}

TEST(RichText, CharacterFormatsFollowTheGroups) {
  const RichDocument doc = Read(
      "{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Tahoma;}{\\f1\\fmodern Courier New;}}"
      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
      "\\fs17 plain {\\b bold {\\i both}} \\ul under\\ulnone  {\\f1\\fs24\\cf2 code}\\b0 end}");
  ASSERT_EQ(doc.Paragraphs.size(), 1u);
  const std::vector<RichRun>& runs = doc.Paragraphs[0].Runs;
  ASSERT_EQ(runs.size(), 8u);
  EXPECT_EQ(runs[0].Text, "plain ");
  EXPECT_EQ(runs[0].FontName, "Tahoma");
  EXPECT_DOUBLE_EQ(runs[0].PointSize, 8.5);
  EXPECT_FALSE(runs[0].Bold);
  EXPECT_EQ(runs[1].Text, "bold ");
  EXPECT_TRUE(runs[1].Bold);
  EXPECT_EQ(runs[2].Text, "both");
  EXPECT_TRUE(runs[2].Bold && runs[2].Italic);
  EXPECT_EQ(runs[3].Text, " ");
  EXPECT_FALSE(runs[3].Bold) << "a group's format ends with it";
  EXPECT_EQ(runs[4].Text, "under");
  EXPECT_TRUE(runs[4].Underline);
  EXPECT_EQ(runs[5].Text, " ");
  EXPECT_EQ(runs[6].Text, "code");
  EXPECT_EQ(runs[6].FontName, "Courier New");
  EXPECT_DOUBLE_EQ(runs[6].PointSize, 12);
  EXPECT_TRUE(runs[6].HasColour);
  // \cf2 is the second colour-table entry, because the table begins with an empty entry before its
  // first ';'. That entry is 0,0,255, which packs to 0xFF0000.
  EXPECT_EQ(runs[6].Color, 0xFF0000u) << "blue, as 0x00BBGGRR";
  EXPECT_EQ(runs[7].Text, "end");
  EXPECT_FALSE(runs[7].HasColour);
}

TEST(RichText, ParagraphsKeepTheirAlignment) {
  // \pard resets the alignment to left, while \qr in the third paragraph takes effect without one.
  const RichDocument doc = Read("{\\rtf1\\pard\\qc Title\\par\\pard Left\\par\\qr Right\\par}");
  ASSERT_EQ(doc.Paragraphs.size(), 3u);
  EXPECT_EQ(doc.Paragraphs[0].Alignment, RichAlignment::Center);
  EXPECT_EQ(doc.Paragraphs[1].Alignment, RichAlignment::Left);
  EXPECT_EQ(doc.Paragraphs[2].Alignment, RichAlignment::Right);
}

TEST(RichText, DeepNestingCostsNothing) {
  // The expected text leaves out "deep", so text this deeply nested is not kept, while " tail"
  // after all the groups close is.
  const std::string rtf = "{\\rtf1 top" + std::string(100000, '{') + "deep" + std::string(100000, '}') + " tail}";
  EXPECT_EQ(Read(rtf).PlainText(), "top tail");
}

TEST(RichText, OtherFilesAreNotRichText) {
  RichDocument doc;
  std::string error;
  EXPECT_FALSE(ReadRtf("Just a text file.\n", doc, error));
  EXPECT_FALSE(error.empty());
  // Line ends and blanks before the opening brace still count as RTF.
  EXPECT_TRUE(LooksLikeRtf("\r\n  {\\rtf1 x}"));
  const RichDocument text = PlainTextDocument("one\r\ntwo\n\nfour");
  EXPECT_EQ(text.PlainText(), "one\ntwo\n\nfour");
  // Both CRLF and LF split paragraphs, and the empty line between "two" and "four" is a paragraph
  // of its own, so there are four.
  EXPECT_EQ(text.Paragraphs.size(), 4u);
}

}  // namespace
}  // namespace fl
