#pragma once
// The track and song windows, given to the main window.
#include "platform/settingsstore.h"

namespace fl {

class frmMain;

// Registers frmTrackProperties, kvex_frmAddTrack, kvex_frmTranspose, frmFileProperties and
// kvex_frmPercAssTAB, with the main window's song, redraw, track change, prompter, settings,
// undo ring and MIDI output behind them.
void RegisterSongDialogForms(frmMain& window, SettingsStore& store);

}  // namespace fl
