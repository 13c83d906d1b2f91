#pragma once
// The windows of printing and of the picture and wave exports, given to the main window.

namespace fl {

class frmMain;
class SettingsStore;

// Registers kvex_frmPageSetup, kvex_frmPrint, kvex_frmPrintPreview, frmMusicPaper and kvex_frmExport
// with all its panels (the MIDI one included). Each opening makes a window of its own. They share
// the program's printer, the system's default printer, and the capture device of the wave export.
void RegisterPrintForms(frmMain& window, SettingsStore& store);

}  // namespace fl
