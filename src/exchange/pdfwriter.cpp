/*
 * Typesets plain text as a PDF 1.2 file with one Type 1 font under WinAnsi encoding. PdfWriter
 * buffers every byte it emits and hands full blocks to a sink, and it records each object's byte
 * offset for the cross-reference table written at the end. The calls must run in this order:
 * InitPdfWriter, SetDocumentInfo, WritePdfHeader, WritePdfResources, WritePdfPages,
 * WritePdfTrailer. Objects 1 and 4 to 6 hold the info, font, encoding and resources. Each page
 * takes three further numbers. The catalog (2) and the page tree (3) are written last, when the
 * page count is known.
 */
#include "exchange/pdfwriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <filesystem>
#include <system_error>
#include "common/windows1252.h"
#include "docfile/atomicfile.h"
#include "document/numbers.h"

namespace fl {

namespace pdfwriter_detail {

// Once the buffer grows past this size it goes to the sink; the trailer's last line flushes
// whatever is left.
constexpr std::size_t kBlockBytes = 32000;
// Where a long line may be divided: just after one of these.
constexpr std::string_view kBreakCharacters = "*&^%$#,. ;<=>[])}!\"";

std::string Num(std::int64_t v) { return std::to_string(v); }

// A value that does not fit in 32 bits becomes 0.
std::int32_t Rounded(double v) { return RoundToInt32(v).value_or(0); }

// The source's lines: each ends in CR LF, CR or LF; a line end at the very end starts no further
// line.
std::vector<std::string_view> SourceLines(std::string_view source) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  while (from < source.size()) {
    const std::size_t end = source.find_first_of("\r\n", from);
    if (end == std::string_view::npos) {
      lines.push_back(source.substr(from));
      break;
    }
    lines.push_back(source.substr(from, end - from));
    // CR LF counts as one line end. For "a\r\nb" the lines are "a" and "b". For "a\n" the lines
    // are only "a", because from then equals the size.
    from = end + (source[end] == '\r' && end + 1 < source.size() && source[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

// Blanks at the end of a line go; those at its start stay, as they put the marks of the annotation
// row over their beats.
std::string_view TrimTrailingBlanks(std::string_view s) {
  const std::size_t last = s.find_last_not_of(' ');
  // A line of nothing but blanks becomes empty.
  if (last == std::string_view::npos) return {};
  return s.substr(0, last + 1);
}

// The length of the first piece of a line that is too long.
std::size_t PieceLength(std::string_view line, std::size_t max) {
  const std::string_view piece = line.substr(0, max);
  std::size_t cut = piece.size();
  // Scans back from the end of the piece, but no further than its middle, for a break character
  // and cuts just after it; without one the cut falls at max. With max 10, "abcdef ghijk" cuts
  // after the blank at 7, while for "ab cdefghijkl" the blank at 3 lies below 5, so the cut stays
  // at 10.
  for (std::size_t i = piece.size(); i >= 1 && i >= piece.size() / 2; --i) {
    if (kBreakCharacters.find(piece[i - 1]) != std::string_view::npos) {
      cut = i;
      break;
    }
  }
  // A cut between a backslash and the character it escapes would leave the piece's string open and
  // take the character's escape away from the rest: the backslash goes with the rest.
  std::size_t backslashes = 0;
  while (backslashes < cut && piece[cut - 1 - backslashes] == '\\') ++backslashes;
  // The cut stays at least 1, so the splitting loop in WritePdfPages always advances.
  if (backslashes % 2 == 1 && cut > 1) --cut;
  return cut;
}

}  // namespace pdfwriter_detail

namespace pwd = pdfwriter_detail;

std::string PdfCreationDate(const std::tm& local) {
  char text[64];
  // tm_year counts from 1900 and tm_mon from 0, so 2024 is stored as 124 and month 0 prints as 01.
  std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

std::string PdfCreationDateNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return PdfCreationDate(local);
}

std::string ReplaceAll(std::string_view Text, std::string_view Find, std::string_view ReplaceWith) {
  // An empty Find would never advance the search, so the text comes back unchanged.
  if (Find.empty()) return std::string(Text);
  std::string out;
  out.reserve(Text.size());
  std::size_t from = 0;
  while (true) {
    const std::size_t at = Text.find(Find, from);
    if (at == std::string_view::npos) break;
    out.append(Text, from, at - from);
    out.append(ReplaceWith);
    from = at + Find.size();
  }
  out.append(Text.substr(from));
  return out;
}

std::string EscapePdfText(std::string_view text) {
  // Backslashes are doubled first; done later, the backslashes put before parentheses would be
  // doubled too. For example "(a\b)" becomes "\(a\\b\)".
  return ReplaceAll(ReplaceAll(ReplaceAll(text, "\\", "\\\\"), "(", "\\("), ")", "\\)");
}

void PdfWriter::InitPdfWriter(const std::string& FontName, std::int16_t FontSize, std::int16_t Rotation,
                              float PageWidthInches, float PageHeightInches) {
  s_ = PdfWriterState{};
  // 72 points to the inch: 8.5 by 11 inches gives 612 by 792.
  s_.PageHeightPoints = pwd::Rounded(static_cast<double>(PageHeightInches) * 72);
  s_.PageWidthPoints = pwd::Rounded(static_cast<double>(PageWidthInches) * 72);
  s_.FontName = FontName;
  s_.FontSize = FontSize;
  // Leading is 1.2 times the font size to four decimals: size 8 gives 9.6.
  s_.Leading = std::nearbyint(FontSize * 1.2 * 10000) / 10000;
  s_.Rotation = Rotation;
  // The page keeps an inch of margin: (792 - 72) / 9.6 = 75 lines.
  s_.LinesPerPage = s_.Leading > 0 ? pwd::Rounded((s_.PageHeightPoints - 72) / s_.Leading) : 0;
  std::string lower = FontName;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  const double perPoint = lower == "courier" ? 1.5 : lower == "arial" ? 2 : 2.2;
  // Courier 8 on 612 points: 612 * 1.5 / 8 = 114.75, rounded to 115 characters.
  s_.MaxCharsPerLine = FontSize > 0 ? pwd::Rounded(s_.PageWidthPoints * perPoint / FontSize) : 0;
  s_.PageNumberX = s_.PageWidthPoints / 2.0;
  s_.PageNumberY = 25;
}

void PdfWriter::SetDocumentInfo(const PdfDocumentInfo& info) {
  // Text fields go into parenthesised PDF strings, so they are converted and escaped; the creation
  // date is passed through as given.
  const auto field = [](const std::string& utf8) { return EscapePdfText(Utf8ToWindows1252(utf8)); };
  s_.Info = PdfDocumentInfo{field(info.Author),  field(info.Creator), field(info.Keywords),
                            field(info.Subject), field(info.Title),   info.CreationDate};
}

void PdfWriter::Write(std::string_view bytes, bool flush) {
  s_.OutputBuffer.append(bytes);
  // Counts every byte, sent or still buffered, so BytePosition is always the file offset of the
  // next byte.
  s_.BytePosition += static_cast<std::int64_t>(bytes.size());
  if (s_.OutputBuffer.size() > pwd::kBlockBytes || flush) {
    sink_(s_.OutputBuffer);
    s_.OutputBuffer.clear();
  }
}

void PdfWriter::WritePdfLine(std::string_view Text, bool Flush) {
  std::string line(Text);
  line += '\r';
  Write(line, Flush);
}

void PdfWriter::BeginObject(std::int32_t n) {
  // The catalog and the page tree come last under the numbers reserved for them at the start.
  s_.ObjectCount = std::max(s_.ObjectCount, n);
  if (s_.ObjectOffsets.size() < static_cast<std::size_t>(n)) s_.ObjectOffsets.resize(static_cast<std::size_t>(n));
  // The offset is taken before the "n 0 obj" line, as the cross-reference table requires.
  s_.ObjectOffsets[static_cast<std::size_t>(n - 1)] = s_.BytePosition;
  WritePdfLine(pwd::Num(n) + " 0 obj");
}

void PdfWriter::WritePdfHeader() {
  WritePdfLine("%PDF-1.2");
  // A comment of high bytes right after the header marks the file as binary.
  WritePdfLine("%\xE2\xE3\xCF\xD3");
}

void PdfWriter::WritePdfResources() {
  s_.InfoObject = 1;
  BeginObject(1);
  WritePdfLine("<<");
  WritePdfLine("/Author (" + s_.Info.Author + ")");
  WritePdfLine("/CreationDate (" + s_.Info.CreationDate + ")");
  WritePdfLine("/Creator (" + s_.Info.Creator + ")");
  WritePdfLine("/Producer (Fretloom 4.0)");
  WritePdfLine("/Title (" + s_.Info.Title + ")");
  WritePdfLine("/Subject (" + s_.Info.Subject + ")");
  WritePdfLine("/Keywords (" + s_.Info.Keywords + ")");
  WritePdfLine(">>");
  WritePdfLine("endobj");

  s_.CatalogObject = 2;
  s_.PagesObject = 3;
  s_.EncodingObject = 5;
  s_.ResourcesObject = 6;
  // The page content selects the font as /F1 through resources object 6, which points to font 4,
  // which takes its encoding from object 5.
  BeginObject(4);
  for (const std::string& line : {std::string("<<"), std::string("/Type /Font"), std::string("/Subtype /Type1"),
                                  std::string("/Name /F1"), "/Encoding " + pwd::Num(s_.EncodingObject) + " 0 R",
                                  "/BaseFont /" + s_.FontName, std::string(">>"), std::string("endobj")}) {
    WritePdfLine(line);
  }
  BeginObject(5);
  for (const char* line : {"<<", "/Type /Encoding", "/BaseEncoding /WinAnsiEncoding", ">>", "endobj"}) {
    WritePdfLine(line);
  }
  BeginObject(6);
  WritePdfLine("<<");
  WritePdfLine("  /Font << /F1 4 0 R >>");
  WritePdfLine("  /ProcSet [ /PDF /Text ]");
  WritePdfLine(">>");
  WritePdfLine("endobj");
}

std::int64_t PdfWriter::StartPdfPage() {
  const std::int32_t n = s_.ObjectCount + 1;
  BeginObject(n);
  ++s_.PageCount;
  s_.PageObjects.push_back(n);
  WritePdfLine("<<");
  WritePdfLine("/Type /Page");
  WritePdfLine("/Parent " + pwd::Num(s_.PagesObject) + " 0 R");
  WritePdfLine("/Resources " + pwd::Num(s_.ResourcesObject) + " 0 R");
  // The page is object n, its content stream n + 1, and the stream's length n + 2. The length is
  // an indirect object because it is known only after the stream is written.
  WritePdfLine("/Contents " + pwd::Num(n + 1) + " 0 R");
  WritePdfLine("/Rotate " + pwd::Num(s_.Rotation));
  WritePdfLine(">>");
  WritePdfLine("endobj");
  BeginObject(n + 1);
  WritePdfLine("<<");
  WritePdfLine("/Length " + pwd::Num(n + 2) + " 0 R");
  WritePdfLine(">>");
  Write("stream\r\n", false);
  // Returned to EndPdfPage, which measures the stream from here.
  const std::int64_t streamStart = s_.BytePosition;
  WritePdfLine("BT");
  WritePdfLine("/F1 " + FormatNumber(s_.FontSize) + " Tf");
  // The text starts 50 points from the left and 40 below the top; each T* then moves down one
  // leading before its line.
  WritePdfLine("1 0 0 1 50 " + pwd::Num(s_.PageHeightPoints - 40) + " Tm");
  WritePdfLine(FormatNumber(s_.Leading) + " TL");
  return streamStart;
}

void PdfWriter::EndPdfPage(std::int64_t StreamStart) {
  WritePdfLine("ET");
  // Measured before "endstream", so the length covers BT through ET.
  const std::int64_t length = s_.BytePosition - StreamStart;
  WritePdfLine("endstream");
  WritePdfLine("endobj");
  // ObjectCount is n + 1 here, so this is object n + 2, the one the page's /Length names.
  BeginObject(s_.ObjectCount + 1);
  WritePdfLine(pwd::Num(length));
  WritePdfLine("endobj");
  s_.LineOnPage = 0;
}

void PdfWriter::WritePageNumber() {
  // The page number is centred near the bottom. PageCount is the number of the page being closed.
  WritePdfLine("1 0 0 1 " + FormatNumber(s_.PageNumberX) + " " + pwd::Num(s_.PageNumberY) + " Tm");
  WritePdfLine("(" + pwd::Num(s_.PageCount) + ") Tj");
  WritePdfLine("/F1 " + FormatNumber(s_.FontSize) + " Tf");
}

void PdfWriter::WriteTextLine(std::string_view text) {
  std::string line = "T* (";
  line.append(text);
  line += "\r\n) Tj";
  WritePdfLine(line);
}

void PdfWriter::PageBreakTest(std::string_view rest, std::int64_t& streamStart) {
  // A form feed anywhere in the line also starts a new page before that line is written.
  if (s_.LineOnPage >= s_.LinesPerPage || rest.find('\f') != std::string_view::npos) {
    WritePageNumber();
    EndPdfPage(streamStart);
    streamStart = StartPdfPage();
  }
}

void PdfWriter::WritePdfPages(std::string_view source) {
  std::int64_t streamStart = StartPdfPage();
  // Starts at -1 so that the first line's increment brings it to 0.
  s_.LineOnPage = -1;
  const std::size_t max = static_cast<std::size_t>(std::max(s_.MaxCharsPerLine, 1));
  for (const std::string_view raw : pwd::SourceLines(source)) {
    ++s_.LineOnPage;
    PageBreakTest(raw, streamStart);
    // Escaping happens before trimming and splitting, so the width limit counts escaped bytes and
    // PieceLength can keep each escape whole.
    const std::string escaped = EscapePdfText(raw);
    std::string_view line = pwd::TrimTrailingBlanks(escaped);
    if (line.size() > max) {
      while (line.size() > max) {
        const std::size_t cut = pwd::PieceLength(line, max);
        WriteTextLine(line.substr(0, cut));
        line.remove_prefix(cut);
        ++s_.LineOnPage;
        PageBreakTest(line, streamStart);
      }
      ++s_.LineOnPage;
    }
    WriteTextLine(line);
  }
  // The last page gets its number too.
  WritePageNumber();
  EndPdfPage(streamStart);
}

void PdfWriter::WritePdfTrailer() {
  BeginObject(2);
  WritePdfLine("<<");
  WritePdfLine("/Type /Catalog");
  WritePdfLine("/Pages " + pwd::Num(s_.PagesObject) + " 0 R");
  WritePdfLine(">>");
  WritePdfLine("endobj");
  BeginObject(3);
  WritePdfLine("<<");
  WritePdfLine("/Type /Pages");
  WritePdfLine("/Count " + pwd::Num(s_.PageCount));
  WritePdfLine("/MediaBox [ 0 0 " + pwd::Num(s_.PageWidthPoints) + " " + pwd::Num(s_.PageHeightPoints) + " ]");
  std::string kids = "/Kids [ ";
  for (const std::int32_t page : s_.PageObjects) kids += pwd::Num(page) + " 0 R ";
  WritePdfLine(kids + "]");
  WritePdfLine(">>");
  WritePdfLine("endobj");

  const std::int64_t xref = s_.BytePosition;
  WritePdfLine("xref");
  WritePdfLine("0 " + pwd::Num(s_.ObjectCount + 1));
  // Entry 0 heads the free list. Each entry with the CR that WritePdfLine adds is exactly 20
  // bytes.
  WritePdfLine("0000000000 65535 f ");
  for (std::int32_t n = 1; n <= s_.ObjectCount; ++n) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010lld 00000 n ",
                  static_cast<long long>(s_.ObjectOffsets[static_cast<std::size_t>(n - 1)]));
    WritePdfLine(entry);
  }
  WritePdfLine("trailer");
  WritePdfLine("<<");
  WritePdfLine("/Size " + pwd::Num(s_.ObjectCount + 1));
  WritePdfLine("/Root " + pwd::Num(s_.CatalogObject) + " 0 R");
  WritePdfLine("/Info " + pwd::Num(s_.InfoObject) + " 0 R");
  WritePdfLine(">>");
  WritePdfLine("startxref");
  WritePdfLine(pwd::Num(xref));
  // The flush hands the rest of the buffer to the sink.
  WritePdfLine("%%EOF", true);
}

void TextToPDF(std::string_view source, const std::string& TargetPath, const PdfDocumentInfo& info,
               const std::string& FontName, std::int16_t FontSize, std::int16_t Rotation, float PageWidthInches,
               float PageHeightInches) {
  AtomicFile target;
  const auto check = [&TargetPath](const std::string& failure) {
    if (!failure.empty()) throw std::runtime_error(TargetPath + ": " + failure);
  };
  check(target.Open(TargetPath));
  // The sink throws on the first failed write, so Commit is reached only when every byte was
  // accepted.
  PdfWriter writer([&](std::string_view bytes) { check(target.Write(bytes)); });
  writer.InitPdfWriter(FontName, FontSize, Rotation, PageWidthInches, PageHeightInches);
  writer.SetDocumentInfo(info);
  writer.WritePdfHeader();
  writer.WritePdfResources();
  writer.WritePdfPages(source);
  writer.WritePdfTrailer();
  check(target.Commit());
}

void TextFileToPDF(const std::string& SourcePath, const std::string& TargetPath, const PdfDocumentInfo& info,
                   const std::string& FontName, std::int16_t FontSize, std::int16_t Rotation, float PageWidthInches,
                   float PageHeightInches) {
  std::error_code ec;
  // A path that is not a regular file produces no output and no error.
  if (!std::filesystem::is_regular_file(SourcePath, ec)) return;
  std::string bytes;
  // Sources are read whole, up to 1 GiB.
  const FileReadResult read = ReadWholeFile(SourcePath, static_cast<std::size_t>(1) << 30, bytes);
  if (read.Outcome != FileReadResult::Status::Ok) throw std::runtime_error(SourcePath + ": " + read.Reason);
  TextToPDF(bytes, TargetPath, info, FontName, FontSize, Rotation, PageWidthInches, PageHeightInches);
}

}  // namespace fl
