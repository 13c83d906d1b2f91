#pragma once
// The batch-conversion window, given to the main window.
#include "platform/settingsstore.h"

namespace fl {

class frmMain;

// Registers kvex_frmBatchConvert. Each batch takes the settings in force when it starts: the
// new-song defaults and pass phrase of the store, the text exports' options and the MIDI export's
// effect settings.
void RegisterBatchForms(frmMain& window, const SettingsStore& store);

}  // namespace fl
