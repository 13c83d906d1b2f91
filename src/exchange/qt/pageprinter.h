#pragma once
// The program's printer: the system's default printer, or PDF files (one per job) where there is
// none to test with. Printing, the music paper and the chord and scale printers each send a page as
// a print job of its own: a picture of Width × Height pixels stretched over the printable area.
#include <QPrinter>

#include <functional>
#include <memory>
#include <string>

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
};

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
  int JobsSent() const { return jobs_; }
  QPrinter& Printer() { return *printer_; }

 private:
  QtPagePrinter(std::unique_ptr<QPrinter> printer, bool available, std::string pdfBase);
  std::unique_ptr<QPrinter> printer_;
  bool available_ = false;
  std::string pdfBase_;
  int jobs_ = 0;
};

}  // namespace fl
