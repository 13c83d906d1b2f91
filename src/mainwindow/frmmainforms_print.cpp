// frmMain: the windows of File > Page Setup, Print, Print Preview, Export > Bitmap, Wave and MIDI,
// and Tools > Music Paper.
#include "mainwindow/frmmainforms_print.h"

#include <QColorDialog>

#include <memory>

#include "common/folders.h"
#include "document/current.h"
#include "exchange/qt/frmmusicpaper.h"
#include "exchange/qt/kvex_frmexport.h"
#include "exchange/qt/kvex_frmpagesetup.h"
#include "exchange/qt/kvex_frmprint.h"
#include "exchange/qt/kvex_frmprintpreview.h"
#include "exchange/qt/pageprinter.h"
#include "mainwindow/core/launchers.h"
#include "mainwindow/core/viewglobals.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/playbacksettingsof.h"
#include "platform/waverecordercapture.h"
#include "playback/engine.h"

namespace fl {

namespace {

// Copies the six program-wide page globals into one value; SetProgramPageValues writes them back,
// and the page setup window gets both, so it edits those globals directly.
PageValues ProgramPageValues() {
  return {PageWidth, PageHeight, PageLandscape, PaperSizeIndex, PageScaleIndex, PageScaleMode};
}

void SetProgramPageValues(const PageValues& v) {
  PageWidth = v.PageWidth;
  PageHeight = v.PageHeight;
  PageLandscape = v.PageLandscape;
  PaperSizeIndex = v.PaperSizeIndex;
  PageScaleIndex = v.PageScaleIndex;
  PageScaleMode = v.PageScaleMode;
}

// The page as it stands when the pages are put out.
PrintFrame ProgramPrintFrame(const Settings& settings) {
  // Built on each call from the page globals and the settings' MinTabX and MaxTabX, so a page
  // change made in Page Setup shows in the next print or preview.
  PrintFrame f;
  f.Page = {PageWidth, PageHeight, PageLeftMargin, PageReservedHeight, settings.MinTabX};
  f.PageScaleMode = PageScaleMode;
  f.HeaderTopOffset = SongHeaderTextTop;
  f.HeaderColumnLeft = SongHeaderTextLeft;
  f.HeaderDetailFontSize = SongHeaderDetailFontSize;
  f.MaxTabX = settings.MaxTabX;
  return f;
}

// Shared by the print, music paper and export windows: one printer, first the system default, and
// one wave capture, set in RegisterPrintForms.
struct PrintServices {
  std::unique_ptr<QtPagePrinter> Printer = QtPagePrinter::SystemDefault();
  std::unique_ptr<PlaybackWaveCapture> Capture;
};

// Used both by the Page Setup command and from inside the print dialog, with a different owner
// each time.
std::unique_ptr<QWidget> MakePageSetup(frmMain& window, QWidget& owner) {
  auto form = std::make_unique<kvex_frmPageSetup>(
      &owner, PageSetupContext{ProgramPageValues, SetProgramPageValues, CurrentEdit, [&window] { window.DrawDocument(); }});
  form->setAttribute(Qt::WA_DeleteOnClose);
  form->Form_Load();
  return form;
}

}  // namespace

void RegisterPrintForms(frmMain& window, SettingsStore& store) {
  auto services = std::make_shared<PrintServices>();
  // The capture hears what the program sends to its MIDI output. The output outlives the windows
  // (a capture still recording is closed by its window's unload, also when the main window goes).
  MidiOut* output = nullptr;
  // The callback stores the output's address in the local pointer; the capture's lambda copies
  // that pointer as it stands, and while it is null no sink is set.
  window.Playback().Send([&output](MidiOut& out) { output = &out; });
  services->Capture = std::make_unique<PlaybackWaveCapture>([output](MidiSink* sink) {
    if (output != nullptr) output->SetCaptureSink(sink);
  });
  // Reads the options on each call, so every window gets the frame in force when it puts its pages
  // out.
  const auto frame = [&window] { return ProgramPrintFrame(window.Options()); };

  window.Forms().Register("kvex_frmPageSetup", [&window](QWidget& owner) { return MakePageSetup(window, owner); });
  window.Forms().Register("kvex_frmPrint", [&window, services, frame](QWidget& owner) {
    PrintContext context{CurrentDocument, CurrentEdit, window.Ask(), *services->Printer, frame,
                         [] { return PageLandscape; },
                         [&window](QWidget& dialog) {
                           // Owned by the print dialog, over it.
                           std::unique_ptr<QWidget> setup = MakePageSetup(window, dialog);
                           // Released from the unique_ptr because the dialog is its parent and has
                           // WA_DeleteOnClose, so Qt deletes it when it closes.
                           window.Forms().RunModal(*setup.release());
                         }};
    // The printer names are read once, when the print window is created.
    context.Printers = InstalledPrinterNames();
    // This changes the shared printer, so music paper and later print windows also use the chosen
    // printer.
    context.SelectPrinter = [services](const std::string& name) { return services->Printer->SelectPrinter(name); };
    // On the paper the default printer would take.
    context.OpenPdfFile = [services](const std::string& path) -> std::unique_ptr<PagePrinter> {
      return std::make_unique<PdfFilePrinter>(path, services->Printer->Printer().pageLayout());
    };
    // The proposed PDF name is derived from the open document's path with the .pdf extension.
    context.PdfFileName = [] { return ProposedExportName(DocumentPath, ".pdf"); };
    auto form = std::make_unique<kvex_frmPrint>(&owner, std::move(context));
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Form_Load();
    return form;
  });
  window.Forms().Register("kvex_frmPrintPreview", [&window, frame](QWidget& owner) {
    PrintPreviewContext context{CurrentDocument, CurrentEdit, window.Ask(), frame,
                                [&window] { window.Forms().ShowModal("kvex_frmPrint"); }};
    auto form = std::make_unique<kvex_frmPrintPreview>(&owner, std::move(context));
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Form_Load();
    return form;
  });
  window.Forms().Register("frmMusicPaper", [&window, services, frame](QWidget& owner) {
    // Colour keeps red in the low byte, green in the next and blue in the third: 0x0000FF becomes
    // QColor(255, 0, 0) and converts back to 0x0000FF. A cancelled dialog gives an invalid QColor,
    // returned as nullopt.
    MusicPaperContext context{window.Ask(), *services->Printer, frame, [&owner](Colour current) -> std::optional<Colour> {
                                const QColor chosen = QColorDialog::getColor(
                                    QColor(current & 0xFF, (current >> 8) & 0xFF, (current >> 16) & 0xFF), &owner);
                                if (!chosen.isValid()) return std::nullopt;
                                return static_cast<Colour>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
                              }};
    auto form = std::make_unique<frmMusicPaper>(&owner, std::move(context));
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Form_Load();
    return form;
  });
  window.Forms().Register("kvex_frmExport", [&window, &store, services, frame](QWidget& owner) {
    // The effects are exported with the settings in force when the file is written.
    ExportContext context{CurrentDocument, window.Ask(),
                          [&window] { return MidiExportSettingsOf(PlaybackSettingsOf(window.Options())); }};
    context.Edit = &CurrentEdit;
    context.Store = &store;
    context.Frame = frame;
    context.Capture = services->Capture.get();
    context.PlayTab = [&window](std::int16_t first, std::int16_t last) {
      // The settings are copied to the engine before each play, so the tab is played with the
      // options in force at that moment.
      window.Playback().SetSettings(PlaybackSettingsOf(window.Options()));
      window.Playback().PlayTab(CurrentDocument, CurrentEdit, first, last);
    };
    context.StopTab = [&window] { window.Playback().StopTab(); };
    context.Playing = [&window] { return window.Playback().IsPlaying(); };
    context.TempFolder = [] { return DataFolder(); };
    // Lets the export hide the main window and show it again.
    context.ShowMainWindow = [&window](bool visible) { window.setVisible(visible); };
    context.AfterPictureExport = [&window] {
      // The window is resized first, then RelayoutNeeded forces a new layout before the document
      // is drawn again.
      window.Form_Resize();
      CurrentEdit.RelayoutNeeded = 1;
      window.DrawDocument();
    };
    auto form = std::make_unique<kvex_frmExport>(&owner, std::move(context));
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Form_Load();
    return form;
  });
}

}  // namespace fl
