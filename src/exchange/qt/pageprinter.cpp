/*
 * Qt printers behind PagePrinter. QtPagePrinter sends each job as a document of its own to a
 * QPrinter, either an installed printer or a numbered PDF file. PdfFilePrinter gathers the jobs as
 * pages of one QPdfWriter document, written through a QSaveFile. Both draw through DrawJob, which
 * scales the painter so that the caller's Width × Height units fill the printable rectangle. Both
 * keep a failure text for Failure. PdfFilePrinter opens its file on the first PrintJob and commits
 * it in EndDocument; its destructor cancels a document that is still open.
 */
#include "exchange/qt/pageprinter.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <utility>

#include "render/qt/qtcanvas.h"

namespace fl {

QtPagePrinter::QtPagePrinter(std::unique_ptr<QPrinter> printer, bool available, std::string pdfBase)
    : printer_(std::move(printer)), available_(available), pdfBase_(std::move(pdfBase)) {}

// With no default printer there is still a QPrinter, so Printer, Name and the orientation calls
// have an object to work on; Available stays false, so PrintJob refuses.
std::unique_ptr<QtPagePrinter> QtPagePrinter::SystemDefault() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    return std::unique_ptr<QtPagePrinter>(
        new QtPagePrinter(std::make_unique<QPrinter>(QPrinter::HighResolution), false, {}));
  }
  return std::unique_ptr<QtPagePrinter>(
      new QtPagePrinter(std::make_unique<QPrinter>(info, QPrinter::HighResolution), true, {}));
}

std::unique_ptr<QtPagePrinter> QtPagePrinter::PdfFiles(const std::string& BasePath) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  return std::unique_ptr<QtPagePrinter>(new QtPagePrinter(std::move(printer), true, BasePath));
}

std::string QtPagePrinter::Name() const {
  return pdfBase_.empty() ? printer_->printerName().toStdString() : pdfBase_;
}

void QtPagePrinter::SetLandscape(bool Landscape) {
  printer_->setPageOrientation(Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool QtPagePrinter::Landscape() const { return printer_->pageLayout().orientation() == QPageLayout::Landscape; }

namespace {

// One job on a painter opened on a printer or PDF page: the picture stretched over the printable
// area, which the painter's origin starts. A draw that throws goes on throwing.
void DrawJob(QPainter& painter, const QRect& area, int Width, int Height, const std::function<void(Canvas& page)>& draw) {
  // Example: a 1000 × 500 picture on a 4000 × 3000 printable area scales by 4 across and by 6
  // down, so the aspect is not kept.
  painter.scale(area.width() / static_cast<double>(Width), area.height() / static_cast<double>(Height));
  QtCanvas canvas(painter, Width, Height);
  draw(canvas);
}

}  // namespace

std::vector<std::string> InstalledPrinterNames() {
  const QString standard = QPrinterInfo::defaultPrinterName();
  std::vector<std::string> names;
  if (!standard.isEmpty()) names.push_back(standard.toStdString());
  for (const QString& name : QPrinterInfo::availablePrinterNames()) {
    // The default printer is skipped here so that it appears only once, in first place.
    if (name != standard) names.push_back(name.toStdString());
  }
  return names;
}

bool QtPagePrinter::SelectPrinter(const std::string& PrinterName) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(PrinterName));
  if (info.isNull()) {
    failure_ = "the printer " + PrinterName + " is not installed";
    return false;
  }
  printer_->setPrinterName(info.printerName());
  available_ = true;
  return true;
}

bool QtPagePrinter::PrintJob(int Width, int Height, const std::function<void(Canvas& page)>& draw) {
  failure_.clear();
  if (!available_) {
    failure_ = "no printer is installed";
    return false;
  }
  if (Width <= 0 || Height <= 0) {
    failure_ = "the page has no size";
    return false;
  }
  // Each job goes to a file of its own: with the base "out", the first job writes out-1.pdf and
  // the second out-2.pdf. jobs_ counts only finished jobs, so a failed job's number is used again.
  if (!pdfBase_.empty()) {
    printer_->setOutputFileName(QString::fromStdString(pdfBase_ + "-" + std::to_string(jobs_ + 1) + ".pdf"));
  }
  QPainter painter;
  if (!painter.begin(printer_.get())) {
    failure_ = "the printer " + Name() + " could not start the page";
    return false;
  }
  try {
    DrawJob(painter, printer_->pageLayout().paintRectPixels(printer_->resolution()), Width, Height, draw);
  } catch (...) {
    // A throwing draw aborts the printer's job so nothing half-drawn is sent, and the exception is
    // passed on.
    printer_->abort();
    throw;
  }
  if (!painter.end()) {
    failure_ = "the printer " + Name() + " could not finish the page";
    return false;
  }
  // A job is counted only once end() has finished it.
  ++jobs_;
  return true;
}

// One document in progress. Members are destroyed in reverse order, so the painter goes before the
// writer it paints on, and the writer before the file it writes to.
struct PdfFilePrinter::Open {
  QSaveFile file;
  std::unique_ptr<QPdfWriter> writer;
  QPainter painter;
  // The painter is ended first if it is still drawing; then the temporary file is dropped, so the
  // file at the target path is left untouched.
  void Abandon() {
    if (painter.isActive()) painter.end();
    file.cancelWriting();
  }
};

PdfFilePrinter::PdfFilePrinter(std::string Path, const QPageLayout& layout) : path_(std::move(Path)), layout_(layout) {}

PdfFilePrinter::~PdfFilePrinter() {
  if (open_) open_->Abandon();
}

void PdfFilePrinter::SetLandscape(bool Landscape) {
  layout_.setOrientation(Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  // With a document open, the change also reaches the writer, so it applies to the pages still to
  // come.
  if (open_) open_->writer->setPageOrientation(layout_.orientation());
}

bool PdfFilePrinter::PrintJob(int Width, int Height, const std::function<void(Canvas& page)>& draw) {
  failure_.clear();
  if (Width <= 0 || Height <= 0) {
    failure_ = "the page has no size";
    return false;
  }
  // The first job of a document opens the file, the writer and the painter; each later job only
  // starts a new page on them.
  if (!open_) {
    auto open = std::make_unique<Open>();
    open->file.setFileName(QString::fromStdString(path_));
    if (!open->file.open(QIODevice::WriteOnly)) {
      failure_ = "the file could not be made: " + open->file.errorString().toStdString();
      return false;
    }
    open->writer = std::make_unique<QPdfWriter>(&open->file);
    open->writer->setCreator("Fretloom");
    open->writer->setPageLayout(layout_);
    if (!open->painter.begin(open->writer.get())) {
      failure_ = "the PDF file could not be started";
      // The temporary file is discarded and open is freed, while open_ stays empty, so the next
      // job tries to open the file again.
      open->file.cancelWriting();
      return false;
    }
    open_ = std::move(open);
  } else if (!open_->writer->newPage()) {
    failure_ = "the PDF file could not take another page";
    return false;
  }
  // The same painter draws every page; save and restore keep one page's scale from stacking onto
  // the next.
  open_->painter.save();
  try {
    DrawJob(open_->painter, open_->writer->pageLayout().paintRectPixels(open_->writer->resolution()), Width, Height,
            draw);
  } catch (...) {
    // A throwing draw drops the whole document, not only the page: the file is cancelled and the
    // page count reset, so the next job starts a new file.
    open_->painter.restore();
    open_->Abandon();
    open_.reset();
    pages_ = 0;
    throw;
  }
  open_->painter.restore();
  ++pages_;
  return true;
}

bool PdfFilePrinter::EndDocument() {
  if (!open_) {
    // A failure left by an earlier failed PrintJob is kept, so the user sees the first cause.
    if (failure_.empty()) failure_ = "no page was printed";
    return false;
  }
  // open_ is emptied before the file is finished, so after success or failure alike the next job
  // begins a new document.
  std::unique_ptr<Open> open = std::move(open_);
  const bool ended = open->painter.end();
  if (!ended || !open->file.commit()) {
    failure_ = "the file could not be written: " + open->file.errorString().toStdString();
    open->file.cancelWriting();
    return false;
  }
  return true;
}

}  // namespace fl
