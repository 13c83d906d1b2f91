// The text and web-page exports of a track: the rows, their marks, their limit, and the files.
#include <gtest/gtest.h>

#include "exchange/htmlexport.h"
#include "exchange/textexport.h"
#include "texttabtesting.h"

namespace fl {
namespace textexport_test {

using texttabtest::Song;
using Lines = std::vector<std::string>;

// Indexes with operator[], so the bar and beat must already exist, and the reference lasts only
// until that bar's beat vector is resized.
Beat& BeatOf(Document& doc, int bar, int beat) {
  return doc.Tracks[0].Bars[static_cast<std::size_t>(bar)].Beats()[static_cast<std::size_t>(beat)];
}

// A four-string track: bar 0 of two beats (a hammered, palm-muted 5; a let-ring 7 on string 1), bar 1
// of one beat (a bent 12, a dead note, the tremolo bar) closing a repeat played three times.
Document ExampleSong() {
  // Two bars are needed because BeatOf(doc, 1, 0) below reaches into bar 1.
  Document doc = Song(1, 2);
  doc.Tracks[0].Header.StringCount = 4;
  // The resize comes before any BeatOf reference is taken, so it cannot leave a or b dangling.
  doc.Tracks[0].Bars[0].Beats().resize(2);
  Beat& a = BeatOf(doc, 0, 0);
  a.Notes[0].Fret = "5";
  // Technique 11 shows as the "h" mark in the row below, as in the effect-mark table.
  a.Notes[0].Technique = 11;
  a.ChordTechnique = kChordPalmMute;
  Beat& b = BeatOf(doc, 0, 1);
  b.Notes[1].Fret = "7";
  // Let-ring without a bend gives the ">" mark that follows the 7.
  b.Notes[1].LetRing = kTrue;
  Beat& c = BeatOf(doc, 1, 0);
  c.Notes[0].Fret = "12";
  c.Notes[0].HasBend = kTrue;
  c.Notes[1].Fret = "x";
  c.HasTremoloBar = kTrue;
  // The closing mark prints the count plus one, so 2 becomes "3x".
  doc.BarInfos[1].RepeatCount = 2;
  return doc;
}

TEST(TextExportRows, TheExampleTrack) {
  // Each cell is two leading characters, holding the previous note's effect mark or "--", then the
  // fret padded to three, and a bar ends with four more: bar 0 is "--5--" + "h----" + "----". Both
  // bars fit one row, so there is a single block: the annotation row, four staff rows and an empty
  // line.
  EXPECT_EQ(WriteTabRows(ExampleSong(), 0, 60), (Lines{
                                                    "     m               ^  3x ",
                                                    "|--5--h--------||--12-b---|",
                                                    "|-------7-->---||--x------|",
                                                    "|--------------||---------|",
                                                    "|--------------||---------|",
                                                    "",
                                                }));
}

// The default song has six strings and one empty one-beat bar, so the block is eight lines of
// width 11.
TEST(TextExportRows, AnEmptySongIsOneBlockOfBlankBars) {
  EXPECT_EQ(WriteTabRows(Song(), 0, 60),
            (Lines{"           ", "|---------|", "|---------|", "|---------|", "|---------|", "|---------|", "|---------|", ""}));
}

TEST(TextExportRows, ARowTakesBarsWhileItIsShorterThanTheLimit) {
  // Every bar gets the same number of blank beats, so all bars are 5 × beats + 6 wide.
  const auto rowsOf = [](int bars, int beats, std::int16_t limit) {
    Document doc = Song(1, bars);
    doc.Tracks[0].Header.StringCount = 4;
    for (auto& bar : doc.Tracks[0].Bars) bar.Beats().resize(static_cast<std::size_t>(beats));
    return WriteTabRows(doc, 0, limit);
  };
  // Bars of 8 beats are 46 wide: 46 is below 60, so a second bar joins and the row is 92 wide.
  const Lines eight = rowsOf(5, 8, 60);
  // 18 = 3 blocks × 6 lines: annotation, four staff rows and the empty line.
  ASSERT_EQ(eight.size(), 18u) << "blocks of 2, 2 and 1 bars, five rows and an empty line each";
  // Index 1 is the first staff row of block 0, and index 7 that of block 1, after its annotation
  // row at 6.
  EXPECT_EQ(eight[1].size(), 92u);
  EXPECT_EQ(eight[7].size(), 92u);
  // Index 12 is the annotation row of block 2, which is as wide as its staff rows.
  EXPECT_EQ(eight[12].size(), 46u) << "the last block holds what remains";
  EXPECT_EQ(eight[13].size(), 46u);
  EXPECT_EQ(eight[17], "");
  // A bar wider than the limit stands alone in its row.
  const Lines wide = rowsOf(2, 30, 60);
  ASSERT_EQ(wide.size(), 12u);
  // 5 × 30 + 6 = 156, already over 60 with one bar.
  EXPECT_EQ(wide[1].size(), 156u);
  // A limit outside the options' range is held within it: 0 would let no bar into a row.
  EXPECT_EQ(rowsOf(3, 1, 0), rowsOf(3, 1, 40));
  EXPECT_EQ(rowsOf(12, 1, 500), rowsOf(12, 1, 120));
  // Twelve bars of 11: at 120 a row takes 11 bars (110 < 120, so the eleventh joins), leaving 1;
  // at 110 it stops at 10, leaving 2.
  EXPECT_NE(rowsOf(12, 1, 120), rowsOf(12, 1, 110));
}

TEST(TextExportRows, EveryRowOfABlockShowsTheSameBars) {
  // A fret text wider than three characters makes its row longer than the others: the block's
  // bars are still those of every row, and no bar is dropped or shown twice.
  Document doc = Song(1, 6);
  doc.Tracks[0].Header.StringCount = 4;
  for (auto& bar : doc.Tracks[0].Bars) bar.Beats().resize(4);
  // A seven-character fret on string 2 widens only that staff row of bar 0.
  for (int beat = 0; beat < 4; ++beat) BeatOf(doc, 0, beat).Notes[2].Fret = "1000000";
  const Lines rows = WriteTabRows(doc, 0, 60);
  // Counts bar openings: each bar starts with "|--", including the second "|" of a "||" join.
  const auto bars = [](const std::string& row) {
    std::size_t n = 0;
    for (std::size_t at = row.find("|--"); at != std::string::npos; at = row.find("|--", at + 1)) ++n;
    return n;
  };
  std::size_t shown = 0;
  // Blocks are six lines apart; rows 2 to 4 of each block must show as many bars as row 1.
  for (std::size_t block = 0; block + 5 <= rows.size(); block += 6) {
    for (std::size_t r = 2; r <= 4; ++r) EXPECT_EQ(bars(rows[block + r]), bars(rows[block + 1])) << block << " " << r;
    EXPECT_EQ(rows[block + 5], "");
    shown += bars(rows[block + 1]);
  }
  // Six bars went in, so six must come out over all blocks.
  EXPECT_EQ(shown, 6u);
}

// Each row marks string 2 of the first beat. A harmonic overrides the "h" of technique 11, and
// let-ring overrides the bend's "b". Techniques 5, accent, ghost and trill give no mark.
TEST(TextExportRows, EffectMarksTheLastTestThatHoldsWins) {
  const struct {
    std::function<void(Note&)> set;
    const char* mark;
  } rows[] = {
      {[](Note&) {}, "--"},
      {[](Note& n) { n.Technique = 11; }, "h-"},
      {[](Note& n) { n.Technique = 8; }, "/-"},
      {[](Note& n) { n.Technique = 7; }, "\\-"},
      {[](Note& n) { n.Technique = 6; }, "/-"},
      {[](Note& n) { n.Technique = 1; }, ".-"},
      {[](Note& n) { n.Technique = 5; }, "--"},
      {[](Note& n) { n.HasBend = kTrue; }, "b-"},
      {[](Note& n) { n.Technique = 11, n.Harmonic = 2; }, "*-"},
      {[](Note& n) { n.HasBend = kTrue, n.LetRing = kTrue; }, ">-"},
      {[](Note& n) { n.Accent = kTrue, n.Ghost = kTrue, n.HasTrill = kTrue; }, "--"},
  };
  for (const auto& row : rows) {
    Document doc = Song();
    // A fresh song for each row keeps one row's settings out of the next.
    row.set(BeatOf(doc, 0, 0).Notes[2]);
    EXPECT_EQ(GetNoteEffectText(doc, 0, 0, 0, 2), row.mark);
  }
}

// Marks are right-aligned in three columns. Technique 3 hides the tremolo bar's "^", while
// technique 5 and technique 6 have no mark of their own, so with 5 the tremolo still shows.
TEST(TextExportRows, BeatAnnotationsTheChordTechniqueWinsOverTheTremoloBar) {
  const struct {
    bool tremolo;
    std::int32_t technique;
    const char* mark;
  } rows[] = {
      {false, 0, "   "}, {true, 0, "  ^"}, {false, 7, "  <"}, {true, 3, "  m"}, {false, 4, " T."},
      {false, 1, "  ~"}, {false, 2, "  ~"}, {true, 5, "  ^"}, {false, 6, "   "},
  };
  for (const auto& row : rows) {
    Document doc = Song();
    BeatOf(doc, 0, 0).HasTremoloBar = ToTruth(row.tremolo);
    BeatOf(doc, 0, 0).ChordTechnique = static_cast<ChordTechniqueCode>(row.technique);
    EXPECT_EQ(GetBeatAnnotation(doc, 0, 0, 0), row.mark) << row.technique;
  }
}

TEST(TextExportRows, FretsRepeatsAndPadding) {
  // Padding fills up to the width and never cuts a longer text.
  EXPECT_EQ(PadWithDashes("5", 3), "5--");
  EXPECT_EQ(PadWithDashes("12", 3), "12-");
  EXPECT_EQ(PadWithDashes("", 3), "---");
  EXPECT_EQ(PadWithDashes("1234", 3), "1234");
  EXPECT_EQ(PadWithSpaces("é", 3), "é  ") << "characters, not bytes";
  const struct {
    std::int16_t count;
    const char* closing;
  } repeats[] = {{0, "   "}, {1, "2x "}, {9, "10x"}, {99, "100x"}};
  // The closing is the count plus one and "x", padded to three, so 99 gives the four-wide "100x".
  // Row 0 of the one-bar song is eight spaces and that closing.
  for (const auto& r : repeats) {
    Document doc = Song();
    doc.BarInfos[0].RepeatCount = r.count;
    EXPECT_EQ(WriteTabRows(doc, 0, 60)[0], std::string(8, ' ') + r.closing) << r.count;
  }
  Document longFret = Song();
  BeatOf(longFret, 0, 0).Notes[0].Fret = "1234";
  // "--" + "1234" overflows the five-wide cell by one, so the bar grows from 11 to 12.
  EXPECT_EQ(WriteTabRows(longFret, 0, 60)[1], "|--1234----|");
}

TEST(TextExportRows, ABarOfTheLargestBeatCountIsWrittenWhole) {
  Document doc = Song();
  doc.Tracks[0].Header.StringCount = 4;
  std::vector<Beat>& beats = doc.Tracks[0].Bars[0].Beats();
  // 32768 copies of beat 0, the last given a fret, to check that a bar this long is written in
  // full.
  beats.resize(32768, beats[0]);
  beats.back().Notes[0].Fret = "9";
  const Lines rows = WriteTabRows(doc, 0, 60);
  ASSERT_EQ(rows.size(), 6u);
  // Five per beat, plus the opening line, four trailing dashes and the closing line.
  EXPECT_EQ(rows[1].size(), 5u * 32768 + 6);
  // The last cell is "9--", followed by the four trailing dashes and the bar line.
  EXPECT_EQ(rows[1].substr(rows[1].size() - 8), "9------|");
}

TEST(TextExportFiles, TheTextFileAndTheWebPageHoldTheSameRows) {
  Document doc = ExampleSong();
  doc.Info.Title = "Café <b>";
  doc.Info.Artist = "the band";
  doc.Info.Tempo = 92.5f;
  BeatOf(doc, 0, 1).Notes[2].Fret = "<i>";
  texttabtest::Folder folder;
  TextExportOptions options;
  options.IncludeCopyrightWarning = true;
  options.SiteAddress = "http://tabs.example/home";
  // Both files are written from the same document and options, so their rows can be compared line
  // by line.
  ExportASCII(doc, 0, options, folder.Path("a.txt"));
  ExportHTML(doc, 0, options, folder.Path("a.html"));

  const std::string text = texttabtest::Read(folder.Path("a.txt"));
  // This holds only while the first notice line is 64 characters, followed by CRLF.
  EXPECT_EQ(text.substr(0, 66), CopyrightNotice()[0] + "\r\n");
  // The title and artist are upper-cased and joined with " - "; the É is written as one
  // Windows-1252 byte.
  EXPECT_NE(text.find("\r\n\r\nCAF\xC9 <B> - THE BAND\r\nTempo:92.5\r\n\r\n\r\n\r\n     m"), std::string::npos)
      << "Windows-1252, the notice box and an empty line, three empty lines after the tempo";
  // The closing credit shows only the host of the site address, without scheme or path.
  EXPECT_TRUE(text.ends_with("||---------|\r\n\r\n\r\nCreated with Fretloom (tabs.example)\r\n"));

  const std::string page = texttabtest::Read(folder.Path("a.html"));
  // Everything before the first "#" is the fixed head; the link carries the full site address.
  EXPECT_EQ(page.substr(0, page.find("#")),
            "<html>\r\n<head>\r\n<title>Created With Fretloom - tabs.example</title>\r\n</head>\r\n<pre>\r\n"
            "<font face=\"Courier New, Courier, mono\">\r\n<font size=\"+1\">\r\n"
            "<a href= \"http://tabs.example/home\">Click Here to get Fretloom!</a>\r\n");
  EXPECT_NE(page.find("\r\nCAF\xC9 &lt;B&gt; - THE BAND\r\nTempo:92.5\r\n\r\n     m"), std::string::npos)
      << "song texts are escaped; one empty line after the tempo";
  // The fret text "<i>" never reaches the page as markup.
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  EXPECT_NE(page.find("|-------&lt;i&gt;----|"), std::string::npos);
  EXPECT_TRUE(page.ends_with("||---------|\r\n\r\n\r\n</pre>\r\n"));
  // The rows: the same in both but for the escaping.
  const Lines rows = WriteTabRows(doc, 0, 60);
  for (const std::string& row : rows) {
    EXPECT_NE(text.find("\r\n" + row + "\r\n"), std::string::npos) << row;
    // Each text row appears whole in the text file, and escaped in the page.
    EXPECT_NE(page.find("\r\n" + HtmlEscape(row) + "\r\n"), std::string::npos) << row;
  }
}

TEST(TextExportFiles, AnEmptyTitleAndCharactersThePageCannotHold) {
  Document doc = Song();
  doc.Info.Title.clear();
  doc.Info.Artist.clear();
  // An empty title and artist still give the " - " line, and without a site address the credit
  // names the default host.
  EXPECT_EQ(ASCIIExportLines(doc, 0, {})[0], " - ");
  EXPECT_EQ(ASCIIExportLines(doc, 0, {}).back(), "Created with Fretloom (www.fretloom.com)");
  // A character outside ASCII becomes a decimal reference: U+4E2D is 20013.
  EXPECT_EQ(HtmlEscape("a & \"b\" 中"), "a &amp; &quot;b&quot; &#20013;");
}

TEST(TextExportFiles, AFileThatCannotBeWrittenIsAFailureAndLeavesNothing) {
  texttabtest::Folder folder;
  const std::string target = folder.Path("no/such/folder/a.txt");
  // Both exports report the unwritable path by throwing.
  EXPECT_THROW(ExportASCII(Song(), 0, {}, target), std::runtime_error);
  EXPECT_THROW(ExportHTML(Song(), 0, {}, target), std::runtime_error);
  // No file, whole or partial, is left behind.
  EXPECT_EQ(folder.Count(), 0u);
}

}  // namespace textexport_test
}  // namespace fl
