// frmMain: the scale tools and the tuner, and what they ask of the main window.
#include "mainwindow/frmmainforms_scales.h"

#include <QPainter>
#include <QPrinter>

#include <memory>

#include "mainwindow/frmmain.h"
#include "playback/engine.h"
#include "render/qt/qtcanvas.h"
#include "tools/scales/qt/frmscalemanager.h"
#include "tools/tuner/qt/frmguitartuner.h"
#include "tools/tuner/qt/frmtuningloader.h"

namespace fl {

namespace {

constexpr int kPageUnits = 1200;

class MainWindowToolHost : public ToolWindowHost {
 public:
  MainWindowToolHost(frmMain& window, SettingsStore& store) : w_(window), store_(store) {}

  Prompter& Ask() override { return w_.Ask(); }
  SettingsStore& Store() override { return store_; }
  Shell& Desktop() override { return w_.Desktop(); }
  void SendMidi(const std::function<void(MidiOut&)>& fn) override { w_.Playback().Send(fn); }
  const bool& ScaleReverb() const override { return w_.Options().ScaleReverb; }
  const std::int16_t& OutputProgram() const override { return w_.Options().OutputProgram; }
  void PopulateScaleList() override { w_.PopulateScaleList(); }
  int RunModal(QWidget& window) override { return w_.Forms().RunModal(window); }

  bool PrintPage(const std::function<void(Canvas& page)>& draw) override {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    painter.scale(area.width() / double(kPageUnits), area.height() / double(kPageUnits));
    QtCanvas canvas(painter, kPageUnits, kPageUnits);
    try {
      draw(canvas);
    } catch (...) {
      // A page that failed half-way is not sent.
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
    auto form = std::make_unique<frmTuningLoader>(&owner, host->Ask());
    form->Form_Load();
    return form;
  });
}

}  // namespace fl
