#pragma once
// The bar dialogs, given to the main window: the windows of the Bar menu's Cut, Copy, Paste,
// Insert, Remove, Time Signature, Key Signature, Coda and Repeat Close, of Go > Add GoTo Point and
// Show Points, of Edit > Find / Replace, of Operations > Batch > Note Settings, and the View menu's
// shortcut-key panel.
namespace fl {

class frmMain;

// Registers them with the main window's song and cursor behind them. Each opening makes a fresh
// window, so that every one starts from its design state; the bar clipboard lives as long as the
// program.
void RegisterBarDialogForms(frmMain& window);

}  // namespace fl
