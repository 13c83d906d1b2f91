#pragma once
// The program's own PDF writer: any text typeset line by line in one standard monospaced font, the
// pages numbered at their foot, written as a complete PDF 1.2 file (document information, font and
// encoding, one page object and one content stream per page, page tree, catalog, cross-reference
// table and trailer). No PDF library: every byte is written here.
//
// Every line of the file ends in a single CR, except "stream", which ends in CR LF as readers
// require. Byte offsets are counted while writing, so the cross-reference table needs no second
// pass; output goes to the target in blocks of a little over 32000 bytes.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// The document information. Texts are UTF-8; the file holds them in Windows-1252.
struct PdfDocumentInfo {
  std::string Author;
  std::string Creator;
  std::string Keywords;
  std::string Subject;
  std::string Title;
  std::string CreationDate;  // "D:" and YYYYMMDDHHMMSS
};

// "D:" and the time as four-digit year, month, day, hour (00..23), minute and second.
std::string PdfCreationDate(const std::tm& local);
// The same for the current local time.
std::string PdfCreationDateNow();

struct PdfWriterState {
  std::int64_t BytePosition = 0;
  std::int32_t ObjectCount = 0;
  std::vector<std::int64_t> ObjectOffsets;  // of object n at index n - 1
  std::int32_t PageCount = 0;
  std::vector<std::int32_t> PageObjects;    // of page k at index k - 1
  std::int32_t LineOnPage = 0;
  std::int32_t LinesPerPage = 0;
  std::int32_t MaxCharsPerLine = 0;
  std::int32_t PageWidthPoints = 0;
  std::int32_t PageHeightPoints = 0;
  std::string FontName;
  double FontSize = 0;
  double Leading = 0;
  std::int16_t Rotation = 0;
  std::int32_t InfoObject = 0, CatalogObject = 0, PagesObject = 0, EncodingObject = 0, ResourcesObject = 0;
  double PageNumberX = 0;
  std::int32_t PageNumberY = 0;
  PdfDocumentInfo Info;  // in Windows-1252, escaped for the file
  std::string OutputBuffer;
};

// The writer's procedures, on one state. Output goes to the sink, which throws when it cannot take
// a block; a block is never dropped.
class PdfWriter {
 public:
  using Sink = std::function<void(std::string_view bytes)>;
  explicit PdfWriter(Sink sink) : sink_(std::move(sink)) {}

  // Derives the page metrics and resets the counters and the buffer.
  void InitPdfWriter(const std::string& FontName, std::int16_t FontSize, std::int16_t Rotation, float PageWidthInches,
                     float PageHeightInches);
  void SetDocumentInfo(const PdfDocumentInfo& info);
  // One line and its CR, through the buffer; Flush empties the buffer into the sink.
  void WritePdfLine(std::string_view Text, bool Flush = false);
  void WritePdfHeader();
  void WritePdfResources();
  // The pages of the source text (Windows-1252 bytes; lines end in CR LF, CR or LF).
  void WritePdfPages(std::string_view source);
  void WritePdfTrailer();
  // The head of a page; the byte position at which its content stream's data begins.
  std::int64_t StartPdfPage();
  void EndPdfPage(std::int64_t StreamStart);

  const PdfWriterState& State() const { return s_; }

 private:
  void Write(std::string_view bytes, bool flush);
  void BeginObject(std::int32_t n);
  void WritePageNumber();
  void WriteTextLine(std::string_view text);
  void PageBreakTest(std::string_view rest, std::int64_t& streamStart);
  Sink sink_;
  PdfWriterState s_;
};

// Text with every occurrence of Find replaced, left to right; the inserted text is not searched
// again.
std::string ReplaceAll(std::string_view Text, std::string_view Find, std::string_view ReplaceWith);

// Text escaped for a PDF string: "\" , "(" and ")" get a backslash before them.
std::string EscapePdfText(std::string_view text);

// Typesets source (Windows-1252 bytes) into the PDF file TargetPath, which is replaced only once the
// file is complete. A std::runtime_error says why the file could not be written.
void TextToPDF(std::string_view source, const std::string& TargetPath, const PdfDocumentInfo& info,
               const std::string& FontName, std::int16_t FontSize, std::int16_t Rotation, float PageWidthInches,
               float PageHeightInches);

// The same for the text file SourcePath; nothing at all when that file does not exist.
void TextFileToPDF(const std::string& SourcePath, const std::string& TargetPath, const PdfDocumentInfo& info,
                   const std::string& FontName, std::int16_t FontSize, std::int16_t Rotation, float PageWidthInches,
                   float PageHeightInches);

}  // namespace fl
