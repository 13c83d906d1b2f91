#pragma once
// The program's printer: the system's default printer, or PDF files (one per job) where there is
// none to test with. Printing, the music paper and the chord and scale printers each send a page as
// a print job of its own: a picture of Width × Height pixels stretched over the printable area.
// PdfFilePrinter puts every job of a document on a page of one PDF file instead, the printer that
// the print dialog offers beside the installed ones.
#include <QPageLayout>
#include <QPrinter>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/canvas.h"

namespace fl {

class PagePrinter {
 public:
  virtual ~PagePrinter() = default;
  // False when there is no printer to print on.
  virtual bool Available() const = 0;
  virtual std::string Name() const = 0;
  // The orientation stays set on the printer for the jobs after.
  virtual void SetLandscape(bool Landscape) = 0;
  virtual bool Landscape() const = 0;
  // One job: draw gets a white canvas of Width × Height units spread over the whole printable area
  // (the aspect is not kept); the document ends when it returns. False when the job could not be
  // started or sent; a draw that throws sends nothing and the exception goes on.
  virtual bool PrintJob(int Width, int Height, const std::function<void(Canvas& page)>& draw) = 0;
  // Ends the document that the jobs since the last call make, for a printer that gathers them (a
  // file); false when it could not be finished. Printers that send every job at once have nothing
  // to end.
  virtual bool EndDocument() { return true; }
  // Why the last job or document failed, in words for the user; empty when the printer cannot tell.
  virtual std::string Failure() const { return {}; }
};

// The names of the installed printers, the default one first; empty when none is installed.
std::vector<std::string> InstalledPrinterNames();

class QtPagePrinter : public PagePrinter {
 public:
  // The system's default printer; one that is not Available when the system has none.
  static std::unique_ptr<QtPagePrinter> SystemDefault();
  // PDF files: job n (from 1) is written to "<BasePath>-<n>.pdf".
  static std::unique_ptr<QtPagePrinter> PdfFiles(const std::string& BasePath);

  bool Available() const override { return available_; }
  std::string Name() const override;
  void SetLandscape(bool Landscape) override;
  bool Landscape() const override;
  bool PrintJob(int Width, int Height, const std::function<void(Canvas& page)>& draw) override;
  std::string Failure() const override { return failure_; }
  int JobsSent() const { return jobs_; }
  QPrinter& Printer() { return *printer_; }
  // Prints the next jobs on the installed printer of that name; false when there is none.
  bool SelectPrinter(const std::string& PrinterName);

 private:
  QtPagePrinter(std::unique_ptr<QPrinter> printer, bool available, std::string pdfBase);
  std::unique_ptr<QPrinter> printer_;
  bool available_ = false;
  std::string pdfBase_;
  int jobs_ = 0;
  std::string failure_;
};

// All the jobs of a document as the pages of one PDF file, on the paper and margins given. The file
// is written beside its place and takes the place of an older one only when EndDocument succeeds, so
// that a failed or abandoned print leaves the old file as it was.
class PdfFilePrinter : public PagePrinter {
 public:
  PdfFilePrinter(std::string Path, const QPageLayout& layout);
  ~PdfFilePrinter() override;

  bool Available() const override { return true; }
  std::string Name() const override { return path_; }
  void SetLandscape(bool Landscape) override;
  bool Landscape() const override { return layout_.orientation() == QPageLayout::Landscape; }
  bool PrintJob(int Width, int Height, const std::function<void(Canvas& page)>& draw) override;
  bool EndDocument() override;
  std::string Failure() const override { return failure_; }
  int PagesWritten() const { return pages_; }

 private:
  struct Open;
  std::string path_;
  QPageLayout layout_;
  std::unique_ptr<Open> open_;
  int pages_ = 0;
  std::string failure_;
};

}  // namespace fl
