#pragma once
// The chord manager, given to the main window.
#include "platform/settingsstore.h"

namespace fl {

class frmMain;

// Registers frmChordManager, with the main window's song, edit lock, undo, playback, settings and
// boxes behind it.
void RegisterChordForms(frmMain& window, SettingsStore& store);

}  // namespace fl
