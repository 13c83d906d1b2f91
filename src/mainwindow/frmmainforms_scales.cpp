// frmMain: the scale tools and the tuner, and what they ask of the main window.
#include "mainwindow/frmmainforms_scales.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>
#include <stdexcept>

#include "mainwindow/frmmain.h"
#include "playback/engine.h"
#include "render/qt/qtcanvas.h"
#include "tools/scales/qt/frmscalemanager.h"
#include "tools/tuner/qt/frmguitartuner.h"
#include "tools/tuner/qt/frmtuningloader.h"

namespace fl {

namespace {

// Every page is drawn in a 1200 by 1200 logical space that is stretched over the printable area.
// For an area of 9600 by 12800 pixels, sx is 8.0 and sy is about 10.67, so the logical point (600,
// 600) lands at (4800, 6400), the middle of the page.
constexpr int kPageUnits = 1200;

// Adapts the main window to ToolWindowHost for the scale tools and the tuner. It keeps references
// only, so the main window and the settings store must outlive it.
class MainWindowToolHost : public ToolWindowHost {
 public:
  MainWindowToolHost(frmMain& window, SettingsStore& store) : w_(window), store_(store) {}

  Prompter& Ask() override { return w_.Ask(); }
  SettingsStore& Store() override { return store_; }
  Shell& Desktop() override { return w_.Desktop(); }
  void SendMidi(const std::function<void(MidiOut&)>& fn) override { w_.Playback().Send(fn); }
  // These two return references to the live option fields, so a tool that keeps the reference sees
  // later changes.
  const bool& ScaleReverb() const override { return w_.Options().ScaleReverb; }
  const std::int16_t& OutputProgram() const override { return w_.Options().OutputProgram; }
  void PopulateScaleList() override { w_.PopulateScaleList(); }
  int RunModal(QWidget& window) override { return w_.Forms().RunModal(window); }

  // Returns false when there is no default printer, the painter cannot begin, a page cannot start
  // or draw throws. Otherwise it returns painter.end(). With pages at zero or below, the loop does
  // not run and an empty job is ended.
  bool PrintPages(int pages, const std::function<void(Canvas& page, int index)>& draw) override {
    // No printer: nothing is printed, and the caller says so.
    if (QPrinterInfo::defaultPrinter().isNull()) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The printable rectangle, in device pixels at the printer's resolution.
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    const double sx = area.width() / double(kPageUnits), sy = area.height() / double(kPageUnits);
    try {
      for (int index = 0; index < pages; ++index) {
        // A failed page start becomes an exception so that it takes the same abort path as a
        // failure inside draw.
        if (index > 0 && !printer.newPage()) throw std::runtime_error("the next page does not start");
        // Without the reset, each page's scale would build on the one before, and page two would
        // be drawn at sx squared.
        painter.resetTransform();
        painter.scale(sx, sy);
        // The canvas is told the page is 1200 by 1200, so the draw callback never sees the
        // printer's resolution.
        QtCanvas canvas(painter, kPageUnits, kPageUnits);
        draw(canvas, index);
      }
    } catch (...) {
      // A job that failed half-way is not sent.
      printer.abort();
      return false;
    }
    return painter.end();
  }

 private:
  frmMain& w_;
  SettingsStore& store_;
};

}  // namespace

void RegisterScaleForms(frmMain& window, SettingsStore& store) {
  // One host serves all three factories. Each factory holds the shared_ptr by value, which keeps
  // the host alive as long as the registry keeps that factory.
  auto host = std::make_shared<MainWindowToolHost>(window, store);
  window.Forms().Register("frmScaleManager", [host](QWidget& owner) {
    auto form = std::make_unique<frmScaleManager>(&owner, *host);
    form->Form_Load();
    return form;
  });
  window.Forms().Register("frmGuitarTuner", [host](QWidget& owner) {
    auto form = std::make_unique<frmGuitarTuner>(&owner, *host);
    form->Form_Load();
    return form;
  });
  window.Forms().Register("frmTuningLoader", [host](QWidget& owner) {
    // The tuning loader gets only the prompter, not the whole host.
    auto form = std::make_unique<frmTuningLoader>(&owner, host->Ask());
    form->Form_Load();
    return form;
  });
}

}  // namespace fl
