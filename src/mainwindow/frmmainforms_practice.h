#pragma once
// The practice and reference tools, given to the main window.
#include "platform/settingsstore.h"

namespace fl {

class frmMain;

// Registers frmFretboardKnowledge, frmPitchPerfector, frmBandManager, frmLessons, frmWebsites,
// frmGlossary and frmRegister, with the main window's boxes, settings, desktop, MIDI output (through
// playback) and web-site menu behind them.
void RegisterPracticeForms(frmMain& window, SettingsStore& store);

}  // namespace fl
