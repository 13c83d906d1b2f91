#pragma once
// The MIDI import window and the export window with its MIDI panel, given to the main window.

namespace fl {

class frmMain;

// Registers kvex_frmMIDIImport and kvex_frmExport. Each opening makes a window of its own: the
// import window starts with its design values, as every import should.
void RegisterMidiFileForms(frmMain& window);

}  // namespace fl
