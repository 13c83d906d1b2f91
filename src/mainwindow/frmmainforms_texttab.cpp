// frmMain: the text-tablature import window and the writers of File > Export > ASCII Tab, Web Page
// and PDF File.
#include "mainwindow/frmmainforms_texttab.h"

#include <memory>

#include "common/folders.h"
#include "document/current.h"
#include "exchange/htmlexport.h"
#include "exchange/pdfexport.h"
#include "exchange/qt/kvex_frmasciiimport.h"
#include "exchange/textexport.h"
#include "mainwindow/core/launchers.h"
#include "mainwindow/frmmain.h"

namespace fl {

TextExportOptions TextExportOptionsOf(frmMain& window, const SettingsStore& store) {
  TextExportOptions o;
  o.MaxLineLength = window.Options().MaxLineLength;
  o.IncludeCopyrightWarning = window.Options().IncludeCopyrightWarning;
  if (const std::string site = HomePage(store); !site.empty()) o.SiteAddress = site;
  return o;
}

void RegisterTextTabForms(frmMain& window, const SettingsStore& store) {
  auto net = std::make_shared<CurlInternet>();
  window.Forms().Register("kvex_frmASCIIImport", [&window, net](QWidget& owner) {
    ASCIIImportContext context{CurrentDocument,
                               CurrentEdit,
                               DocumentPath,
                               window.Ask(),
                               *net,
                               // A download opens like a file, but its temporary file goes at once: the recent list does not take it.
                               [&window](const std::string& FileName) { return window.ForceOpenFile(FileName, false); },
                               [&window] { window.DrawDocument(); },
                               DataFolder()};
    auto form = std::make_unique<kvex_frmASCIIImport>(&owner, std::move(context));
    // Every import starts from a window of its own, with the design values: a closed one goes.
    form->setAttribute(Qt::WA_DeleteOnClose);
    return form;
  });

  const auto options = [&window, &store] { return TextExportOptionsOf(window, store); };
  window.SetTextExporter("mnuFileExportASCII", [options](const std::string& FileName) {
    ExportASCII(CurrentDocument, CurrentEdit.CursorTrack, options(), FileName);
  });
  window.SetTextExporter("mnuFileExportHTML", [options](const std::string& FileName) {
    ExportHTML(CurrentDocument, CurrentEdit.CursorTrack, options(), FileName);
  });
  window.SetTextExporter("mnuFileExportPDF", [options](const std::string& FileName) {
    ExportPDF(CurrentDocument, CurrentEdit.CursorTrack, options(), FileName);
  });
}

}  // namespace fl
