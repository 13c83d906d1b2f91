// The own PDF writer: the file's structure (objects, offsets, stream lengths, trailer), the pages,
// the text lines with their trimming, escaping and division, and the PDF export of a track.
#include <gtest/gtest.h>

#include <regex>

#include "exchange/pdfexport.h"
#include "exchange/pdfwriter.h"
#include "texttabtesting.h"

namespace fl {
namespace pdfwriter_test {

// The title holds parentheses, so the info dictionary's escaping is exercised by every file these
// tests write.
const PdfDocumentInfo kInfo{"An Author", "A Creator", "", "Fretloom 4 Tab", "A (Title)", "D:20240102030405"};

// This writes source on Letter (8.5 × 11 inches) in Courier 8 to a file in a fresh folder and
// returns the bytes. The next test shows that this gives 75 lines of 115 characters per page.
std::string Pdf(const std::string& source, const PdfDocumentInfo& info = kInfo) {
  texttabtest::Folder folder;
  TextToPDF(source, folder.Path("out.pdf"), info, "Courier", 8, 0, 8.5f, 11.0f);
  return texttabtest::Read(folder.Path("out.pdf"));
}

// std::stoll stops at the first non-digit, so callers can pass a substring that runs on past the
// number.
std::int64_t Number(const std::string& s) { return std::stoll(s); }

// Checks what a reader relies on and returns the content streams, in page order.
std::vector<std::string> CheckStructure(const std::string& pdf) {
  std::vector<std::string> streams;
  // The last "startxref" is taken; the 10 skipped characters are the word and its CR.
  const std::size_t startxref = pdf.rfind("startxref\r");
  EXPECT_NE(startxref, std::string::npos);
  if (startxref == std::string::npos) return streams;
  const std::int64_t xref = Number(pdf.substr(startxref + 10));
  EXPECT_EQ(pdf.compare(static_cast<std::size_t>(xref), 5, "xref\r"), 0) << "startxref points at the table";
  // After "xref\r" comes the subsection header "0 N", where N counts the objects including the
  // free entry 0.
  std::size_t at = static_cast<std::size_t>(xref) + 5;
  EXPECT_EQ(pdf.compare(at, 2, "0 "), 0);
  const std::int64_t size = Number(pdf.substr(at + 2));
  // This moves past the header's CR to the first 20-byte entry.
  at = pdf.find('\r', at) + 1;
  EXPECT_EQ(pdf.substr(at, 20), "0000000000 65535 f \r");
  // Each entry is a 10-digit offset followed by " 00000 n \r". For example, object 1 at offset 15
  // reads "0000000015 00000 n \r", and that offset must land on "1 0 obj\r".
  for (std::int64_t n = 1; n < size; ++n) {
    const std::string entry = pdf.substr(at + static_cast<std::size_t>(n) * 20, 20);
    EXPECT_EQ(entry.substr(10), " 00000 n \r") << "entry " << n << " is 20 bytes";
    const std::size_t offset = static_cast<std::size_t>(Number(entry.substr(0, 10)));
    const std::string head = std::to_string(n) + " 0 obj\r";
    EXPECT_EQ(pdf.compare(offset, head.size(), head), 0) << "object " << n;
  }
  // Every object of the file is in the table.
  std::int64_t highest = 0;
  // Object headers are matched at the start of the file or after a CR. The highest number plus one
  // must equal the table's size, so no object lies outside the table.
  const std::regex object("(?:^|\r)(\\d+) 0 obj\r");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), object); it != std::sregex_iterator(); ++it) {
    highest = std::max(highest, Number((*it)[1].str()));
  }
  EXPECT_EQ(highest + 1, size);
  // The trailer points at object 2 as the catalogue and object 1 as the info dictionary.
  EXPECT_NE(pdf.find("trailer\r<<\r/Size " + std::to_string(size) + "\r/Root 2 0 R\r/Info 1 0 R\r>>\r"), std::string::npos);
  EXPECT_TRUE(pdf.ends_with("%%EOF\r"));
  // Each stream's length object holds the bytes from after "stream" and its line end up to and
  // including the CR after "ET".
  const std::regex stream("(\\d+) 0 obj\r<<\r/Length (\\d+) 0 R\r>>\rstream\r\n");
  // This visits each stream whose length is an indirect reference. The length object is searched
  // for after endstream, because it is written once the stream's size is known.
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), stream); it != std::sregex_iterator(); ++it) {
    // The data starts right after "stream\r\n", so the CR LF is not counted in the length.
    const std::size_t data = static_cast<std::size_t>(it->position(0) + it->length(0));
    const std::size_t end = pdf.find("endstream\r", data);
    const std::string lengthObject = (*it)[2].str() + " 0 obj\r";
    const std::size_t length = pdf.find(lengthObject, end);
    EXPECT_EQ(Number(pdf.substr(length + lengthObject.size())), static_cast<std::int64_t>(end - data));
    // Streams come in file order, which is page order because each page's content follows its page
    // object.
    streams.push_back(pdf.substr(data, end - data));
  }
  return streams;
}

// The text lines a content stream shows.
std::vector<std::string> Shown(const std::string& stream) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  // Each shown line is written as "T* (" text, then CR LF, then ") Tj". The page number's "(n) Tj"
  // has no "T*" before it and is left out.
  while ((at = stream.find("T* (", at)) != std::string::npos) {
    const std::size_t end = stream.find("\r\n) Tj\r", at);
    lines.push_back(stream.substr(at + 4, end - at - 4));
    at = end;
  }
  return lines;
}

// This makes count lines ending in CR LF, numbered from 1; for example, Lines(2) gives
// "line1\r\nline2\r\n".
std::string Lines(int count, const std::string& text = "line") {
  std::string source;
  for (int k = 1; k <= count; ++k) source += text + std::to_string(k) + "\r\n";
  return source;
}

// An empty source still makes one page. Its objects are the info (1), catalogue (2), page tree
// (3), font (4), encoding (5), resources (6), page (7), contents (8) and the contents' length (9),
// hence /Size 10.
TEST(PdfWriter, AnEmptyTextIsOnePageOfNineObjects) {
  const std::string pdf = Pdf("");
  EXPECT_EQ(pdf.substr(0, 15), "%PDF-1.2\r%\xE2\xE3\xCF\xD3\r");
  EXPECT_EQ(pdf.substr(15, 8), "1 0 obj\r") << "object 1 at offset 15";
  EXPECT_NE(pdf.find("<<\r/Author (An Author)\r/CreationDate (D:20240102030405)\r/Creator (A Creator)\r"
                     "/Producer (Fretloom 4.0)\r/Title (A \\(Title\\))\r/Subject (Fretloom 4 Tab)\r/Keywords ()\r>>\r"),
            std::string::npos);
  EXPECT_NE(pdf.find("4 0 obj\r<<\r/Type /Font\r/Subtype /Type1\r/Name /F1\r/Encoding 5 0 R\r/BaseFont /Courier\r>>\r"),
            std::string::npos);
  EXPECT_NE(pdf.find("5 0 obj\r<<\r/Type /Encoding\r/BaseEncoding /WinAnsiEncoding\r>>\rendobj\r"), std::string::npos);
  EXPECT_NE(pdf.find("6 0 obj\r<<\r  /Font << /F1 4 0 R >>\r  /ProcSet [ /PDF /Text ]\r>>\rendobj\r"), std::string::npos);
  EXPECT_NE(pdf.find("7 0 obj\r<<\r/Type /Page\r/Parent 3 0 R\r/Resources 6 0 R\r/Contents 8 0 R\r/Rotate 0\r>>\r"),
            std::string::npos);
  EXPECT_NE(pdf.find("3 0 obj\r<<\r/Type /Pages\r/Count 1\r/MediaBox [ 0 0 612 792 ]\r/Kids [ 7 0 R ]\r>>\r"),
            std::string::npos);
  const std::vector<std::string> streams = CheckStructure(pdf);
  ASSERT_EQ(streams.size(), 1u);
  // Text starts at 50, 752, which is 40 below the 792-point top, with a 9.6 leading for the
  // 8-point font. The page number stands at 306, half of 612, and 25 up. No text line is shown.
  EXPECT_EQ(streams[0], "BT\r/F1 8 Tf\r1 0 0 1 50 752 Tm\r9.6 TL\r1 0 0 1 306 25 Tm\r(1) Tj\r/F1 8 Tf\rET\r");
  EXPECT_NE(pdf.find("/Size 10\r"), std::string::npos);
}

TEST(PdfWriter, SeventyFiveLinesFillAPage) {
  // With 76 lines, the 76th overflows to page 2. That page adds its page (10), contents (11) and
  // length (12), hence /Size 13.
  const std::string pdf = Pdf(Lines(76));
  const std::vector<std::string> streams = CheckStructure(pdf);
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(Shown(streams[0]).size(), 75u);
  EXPECT_EQ(Shown(streams[1]), std::vector<std::string>{"line76"});
  EXPECT_NE(streams[1].find("(2) Tj"), std::string::npos);
  EXPECT_NE(pdf.find("/Count 2\r"), std::string::npos);
  EXPECT_NE(pdf.find("/Kids [ 7 0 R 10 0 R ]\r"), std::string::npos);
  EXPECT_NE(pdf.find("/Size 13\r"), std::string::npos);
  EXPECT_NE(pdf.find("10 0 obj\r<<\r/Type /Page\r/Parent 3 0 R\r/Resources 6 0 R\r/Contents 11 0 R\r"), std::string::npos);
  // Lines end in CR LF, CR or LF; an end at the very end opens no further line.
  EXPECT_EQ(Shown(CheckStructure(Pdf("a\rb\nc\r\n\r\nd"))[0]), (std::vector<std::string>{"a", "b", "c", "", "d"}));
}

// There are at most 115 characters per piece. A cut goes after a blank found at index 57 or later,
// and otherwise falls at 115.
TEST(PdfWriter, LongLinesAreDividedAfterABreakCharacterInTheirSecondHalf) {
  const std::string plain(150, '-');
  std::string blankAt80 = std::string(79, 'a') + " " + std::string(60, 'b');
  std::string blankEarly = std::string(40, 'a') + " " + std::string(100, 'b');
  const struct {
    std::string line;
    std::vector<std::string> shown;
  } rows[] = {
      {std::string(115, 'x'), {std::string(115, 'x')}},
      {std::string(116, 'x'), {std::string(115, 'x'), "x"}},
      {plain, {std::string(115, '-'), std::string(35, '-')}},
      {blankAt80, {std::string(79, 'a') + " ", std::string(60, 'b')}},
      {blankEarly, {blankEarly.substr(0, 115), blankEarly.substr(115)}},  // a break before 57 is not taken
      // Blanks at the end go; those at the start stay, so an annotation row's marks stand over their beats.
      {"   |--5--|   ", {"   |--5--|"}},
      {"       ^    ~   ", {"       ^    ~"}},
  };
  for (const auto& row : rows) EXPECT_EQ(Shown(CheckStructure(Pdf(row.line))[0]), row.shown) << row.line;
}

// A divided line takes one more of the page's 75 line slots than its pieces: 3 for the
// 116-character line plus 72 lines makes 75.
TEST(PdfWriter, ADividedLineCountsOneLineMoreThanItPrints) {
  const std::string source = std::string(116, 'x') + "\r\n" + Lines(74);
  const std::vector<std::string> streams = CheckStructure(Pdf(source));
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(Shown(streams[0]).size(), 74u) << "two pieces and 72 lines";
  EXPECT_EQ(Shown(streams[1]), (std::vector<std::string>{"line73", "line74"}));
}

// The form feed's line opens page 2 and keeps its form feed in the shown text.
TEST(PdfWriter, AFormFeedStartsANewPageBeforeItsLine) {
  const std::vector<std::string> streams = CheckStructure(Pdf("one\r\n\ftwo\r\nthree\r\n"));
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(Shown(streams[0]), std::vector<std::string>{"one"});
  EXPECT_EQ(Shown(streams[1]), (std::vector<std::string>{"\ftwo", "three"}));
}

// Backslashes are doubled and parentheses escaped, in shown text and in the info dictionary alike.
TEST(PdfWriter, ParenthesesAndBackslashesShowAsTheyAre) {
  EXPECT_EQ(EscapePdfText("a\\-(b)"), "a\\\\-\\(b\\)");
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa") << "the inserted text is not searched again";
  const std::string pdf = Pdf("|--7--\\--|(x)\r\n", PdfDocumentInfo{"A\\B", "C)", "", "", "(T", "D:1"});
  EXPECT_EQ(Shown(CheckStructure(pdf)[0]), std::vector<std::string>{"|--7--\\\\--|\\(x\\)"});
  EXPECT_NE(pdf.find("/Author (A\\\\B)\r"), std::string::npos);
  EXPECT_NE(pdf.find("/Creator (C\\))\r"), std::string::npos);
  EXPECT_NE(pdf.find("/Title (\\(T)\r"), std::string::npos);
  // A cut that would fall inside an escape moves before it, so no string is left open.
  const std::string source = std::string(114, 'x') + "(y" + std::string(20, 'z');
  const std::vector<std::string> shown = Shown(CheckStructure(Pdf(source))[0]);
  EXPECT_EQ(shown, (std::vector<std::string>{std::string(114, 'x'), "\\(y" + std::string(20, 'z')}));
}

// The page size in points is inches × 72, rounded: 8.27 × 72 = 595.44 gives 595, and 11.69 × 72 =
// 841.68 gives 842. The number stands at half the width. The rows fit 75 × 9.6 = 720 and 60 × 12 =
// 720 points on Letter.
TEST(PdfWriter, PageMetricsFollowFontAndPaper) {
  const struct {
    const char* font;
    std::int16_t size;
    float width, height;
    std::int32_t lines, chars, widthPoints, heightPoints;
    double numberX;
  } rows[] = {
      {"Courier", 8, 8.5f, 11.0f, 75, 115, 612, 792, 306},
      {"ARIAL", 10, 8.5f, 11.0f, 60, 122, 612, 792, 306},
      {"Times", 12, 8.27f, 11.69f, 53, 109, 595, 842, 297.5},
  };
  for (const auto& row : rows) {
    PdfWriter writer([](std::string_view) {});
    writer.InitPdfWriter(row.font, row.size, 0, row.width, row.height);
    const PdfWriterState& s = writer.State();
    EXPECT_EQ(s.LinesPerPage, row.lines) << row.font;
    EXPECT_EQ(s.MaxCharsPerLine, row.chars) << row.font;
    EXPECT_EQ(s.PageWidthPoints, row.widthPoints) << row.font;
    EXPECT_EQ(s.PageHeightPoints, row.heightPoints) << row.font;
    EXPECT_EQ(s.PageNumberX, row.numberX) << row.font;
  }
}

// Output reaches the callback in blocks of between 32000 and 33000 bytes, except the last one. The
// blocks add up to BytePosition, so nothing is held back after the trailer.
TEST(PdfWriter, OutputGoesOutInBlocksAndAFailedBlockStopsTheWriter) {
  std::vector<std::size_t> blocks;
  PdfWriter writer([&](std::string_view bytes) { blocks.push_back(bytes.size()); });
  writer.InitPdfWriter("Courier", 8, 0, 8.5f, 11.0f);
  writer.WritePdfHeader();
  writer.WritePdfResources();
  writer.WritePdfPages(Lines(3000, std::string(60, 'a')));
  writer.WritePdfTrailer();
  ASSERT_GT(blocks.size(), 3u);
  for (std::size_t k = 0; k + 1 < blocks.size(); ++k) {
    EXPECT_GT(blocks[k], 32000u);
    EXPECT_LT(blocks[k], 33000u);
  }
  std::size_t total = 0;
  for (const std::size_t b : blocks) total += b;
  EXPECT_EQ(static_cast<std::int64_t>(total), writer.State().BytePosition);

  // A callback that throws ends the writing. The exception comes out of WritePdfPages once its
  // first full block is sent.
  PdfWriter failing([](std::string_view) { throw std::runtime_error("disk full"); });
  failing.InitPdfWriter("Courier", 8, 0, 8.5f, 11.0f);
  failing.WritePdfHeader();
  EXPECT_THROW(failing.WritePdfPages(Lines(3000, std::string(60, 'a'))), std::runtime_error);
}

TEST(PdfWriter, TheTargetIsReplacedOnlyWhenComplete) {
  texttabtest::Folder folder;
  const std::string target = folder.Path("out.pdf");
  // A missing source writes nothing at all.
  TextFileToPDF(folder.Path("missing.txt"), target, kInfo, "Courier", 8, 0, 8.5f, 11.0f);
  EXPECT_EQ(folder.Count(), 0u);
  texttabtest::Write(folder.Path("in.txt"), "hello\r\n");
  texttabtest::Write(target, "old");
  TextFileToPDF(folder.Path("in.txt"), target, kInfo, "Courier", 8, 0, 8.5f, 11.0f);
  EXPECT_EQ(Shown(CheckStructure(texttabtest::Read(target))[0]), std::vector<std::string>{"hello"});
  // A target in a folder that does not exist throws. Afterwards only in.txt and out.pdf are in the
  // folder.
  EXPECT_THROW(TextToPDF("x", folder.Path("no/folder/out.pdf"), kInfo, "Courier", 8, 0, 8.5f, 11.0f),
               std::runtime_error);
  EXPECT_EQ(folder.Count(), 2u);
}

// The PDF carries the track's text export. The song's Author goes to /Author, its Artist to
// /Creator, and the escaped title to /Title.
TEST(PdfExport, TheTrackIsTheTextExportTypesetWithTheSongsDetails) {
  Document doc = texttabtest::Song();
  doc.Info.Title = "Slide (live)";
  doc.Info.Author = "Au";
  doc.Info.Artist = "Ar";
  doc.Tracks[0].Bars[0].Beats()[0].Notes[0].Fret = "5";
  doc.Tracks[0].Bars[0].Beats()[0].Notes[0].Technique = 7;
  texttabtest::Folder folder;
  ExportPDF(doc, 0, {}, folder.Path("a.pdf"), "D:20240101000000");
  const std::string pdf = texttabtest::Read(folder.Path("a.pdf"));
  EXPECT_NE(pdf.find("/Author (Au)\r/CreationDate (D:20240101000000)\r/Creator (Ar)\r"), std::string::npos);
  EXPECT_NE(pdf.find("/Title (Slide \\(live\\))\r/Subject (Fretloom 4 Tab)\r/Keywords ()\r"), std::string::npos);
  const std::vector<std::string> shown = Shown(CheckStructure(pdf)[0]);
  ASSERT_EQ(shown.size(), 15u);
  // The first line is the upper-cased title and the artist. Its parentheses are escaped like any
  // shown text.
  EXPECT_EQ(shown[0], "SLIDE \\(LIVE\\) - AR");
  EXPECT_EQ(shown[1], "Tempo:60");
  EXPECT_EQ(shown[5], "") << "the annotation row's blanks are trimmed away";
  // The backslash in the bar's text is doubled by the escaping.
  EXPECT_EQ(shown[6], "|--5--\\\\---|");
  EXPECT_EQ(shown[14], "Created with Fretloom \\(www.fretloom.com\\)");
  EXPECT_EQ(folder.Count(), 1u) << "no temporary file is left";
}

}  // namespace pdfwriter_test
}  // namespace fl
