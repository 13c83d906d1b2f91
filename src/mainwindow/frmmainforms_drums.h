#pragma once
// The drum machine, given to the main window.
#include <string>

namespace fl {

class frmMain;

// Registers frmDrumMachine, with the main window's song, edit lock, undo, MIDI output, desktop and
// form registry behind it.
void RegisterDrumForms(frmMain& window);

// The command line's drum-beat file: opens the drum machine with it. The reason of a failure, or "".
std::string OpenDrumBeatFile(frmMain& window, const std::string& path);

}  // namespace fl
