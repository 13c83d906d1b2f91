#include "exchange/pdfexport.h"

#include "exchange/pdfwriter.h"

namespace fl {

void ExportPDF(const Document& doc, std::int16_t Track, const TextExportOptions& options, const std::string& FileName,
               const std::string& creationDate) {
  // The text file's exact bytes, typeset straight from memory: no temporary file is needed.
  const std::string text = ExportFileBytes(ASCIIExportLines(doc, Track, options));
  PdfDocumentInfo info;
  info.Author = doc.Info.Author;
  info.Creator = doc.Info.Artist;
  info.Keywords = "";
  info.Subject = "Fretloom 4 Tab";
  info.Title = doc.Info.Title;
  info.CreationDate = creationDate.empty() ? PdfCreationDateNow() : creationDate;
  TextToPDF(text, FileName, info, "Courier", 8, 0, 8.5f, 11.0f);
}

}  // namespace fl
