#pragma once
// The note-effect editors, given to the main window.

namespace fl {

class frmMain;

// Registers kvex_frmTrill, kvex_frmGraceNote, kvex_frmBend and kvex_frmTremolo, on the main
// window's song, cursor, keys, playback and prompter.
void RegisterEffectForms(frmMain& window);

}  // namespace fl
