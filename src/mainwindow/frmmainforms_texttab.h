#pragma once
// The text-tablature import window and the text, HTML and PDF exports, given to the main window.
#include "exchange/textexport.h"
#include "platform/settingsstore.h"

namespace fl {

class frmMain;

// The options of the text exports in force: the row limit and the notice from the settings, and
// the product's site, the home page of the settings when one is set.
TextExportOptions TextExportOptionsOf(frmMain& window, const SettingsStore& store);

// Registers kvex_frmASCIIImport and the three text exports' writers. The product's site that the
// exports name is the home page of the settings when one is set.
void RegisterTextTabForms(frmMain& window, const SettingsStore& store);

}  // namespace fl
