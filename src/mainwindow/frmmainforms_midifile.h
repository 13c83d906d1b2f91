#pragma once
// The MIDI import window, given to the main window.

namespace fl {

class frmMain;

// Registers kvex_frmMIDIImport. Each opening makes a window of its own that starts with its design
// values, as every import should.
void RegisterMidiFileForms(frmMain& window);

}  // namespace fl
