#pragma once
// The scale manager, the guitar tuner and the tuning loader, given to the main window.
#include "platform/settingsstore.h"

namespace fl {

class frmMain;

// Registers frmScaleManager, frmGuitarTuner and frmTuningLoader, with the main window's boxes,
// settings, MIDI output (through playback), desktop, scale list and printer behind them.
void RegisterScaleForms(frmMain& window, SettingsStore& store);

}  // namespace fl
