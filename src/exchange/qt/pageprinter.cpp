#include "exchange/qt/pageprinter.h"

#include <QPainter>
#include <QPrinterInfo>

#include <utility>

#include "render/qt/qtcanvas.h"

namespace fl {

QtPagePrinter::QtPagePrinter(std::unique_ptr<QPrinter> printer, bool available, std::string pdfBase)
    : printer_(std::move(printer)), available_(available), pdfBase_(std::move(pdfBase)) {}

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

bool QtPagePrinter::PrintJob(int Width, int Height, const std::function<void(Canvas& page)>& draw) {
  if (!available_ || Width <= 0 || Height <= 0) return false;
  if (!pdfBase_.empty()) {
    printer_->setOutputFileName(QString::fromStdString(pdfBase_ + "-" + std::to_string(jobs_ + 1) + ".pdf"));
  }
  QPainter painter;
  if (!painter.begin(printer_.get())) return false;
  // The painter starts at the printable area's top-left corner.
  const QRect area = printer_->pageLayout().paintRectPixels(printer_->resolution());
  painter.scale(area.width() / static_cast<double>(Width), area.height() / static_cast<double>(Height));
  QtCanvas canvas(painter, Width, Height);
  try {
    draw(canvas);
  } catch (...) {
    printer_->abort();
    throw;
  }
  if (!painter.end()) return false;
  ++jobs_;
  return true;
}

}  // namespace fl
